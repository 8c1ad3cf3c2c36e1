/*
 * Owns one FarmHUD and hands each HUD call of the main scene on to it, passing the HUD's own
 * inspection_learned signal up as the service's signal.
 */
#include "app/farm_hud_services.h"

#include <QWidget>

#include "features/ui/hud/farm_hud.h"

namespace brotelia {

FarmHudServices::FarmHudServices(QWidget* host, FrameDriver& driver, TweenSystem& tweens)
    : _hud(std::make_unique<FarmHUD>(host, driver, tweens)) {
  _hud->set_visible(false);
  _learned = _hud->inspection_learned.connect([this] { inspection_learned.emit(); });
}

FarmHudServices::~FarmHudServices() {
  // The connected lambda captures this, so the link is cut before the HUD that emits the signal is
  // destroyed.
  _learned.disconnect();
  _hud.reset();
}

void FarmHudServices::configure_achievements(Achievements& ledger) {
  _hud->configure_achievements(ledger);
}

void FarmHudServices::configure_objectives(ObjectiveSystem& objectives) {
  _hud->configure_objectives(objectives);
}

void FarmHudServices::configure_first_time_tips(FarmSession& session) {
  _hud->configure_first_time_tips(session);
}

void FarmHudServices::set_inspection_learned(bool learned) {
  _hud->set_inspection_learned(learned);
}

void FarmHudServices::set_visible(bool visible) {
  _hud->set_visible(visible);
}

void FarmHudServices::show_help_card() {
  _hud->show_help_card(true);
}

bool FarmHudServices::is_visible() const {
  return _hud->is_visible();
}

}  // namespace brotelia
