// The main scene's two dialogs around entering the farm: the statistics consent before the farm opens,
// and the welcome-back report of the offline catch-up once it has.
#include "app/farm_main.h"
#include "features/platform/local_telemetry.h"
#include "features/ui/dialogs/farm_telemetry_prompt.h"
#include "features/ui/dialogs/farm_welcome_panel.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {

bool FarmMain::ask_telemetry_consent(std::function<void()> closed) {
  FarmHUD* farm_hud = hud().farm_hud();
  FarmTelemetryPrompt* prompt = farm_hud ? farm_hud->telemetry_prompt : nullptr;
  if (!prompt) return panels().ask_telemetry(std::move(closed));
  // The HUD stays hidden until the farm opens, and the question with it: it is asked over the HUD's host
  // meanwhile, in the HUD's theme, and goes back when it closes.
  QWidget* layer = farm_hud->layout_root();
  if (layer && layer->isHidden() && farm_hud->host()) {
    _consent_parent = prompt->parentWidget();
    prompt->setParent(farm_hud->host());
    FarmSkin::apply_theme(prompt);
  }
  QPointer<FarmTelemetryPrompt> asked(prompt);
  _consent_closed = prompt->opened_changed.connect([this, asked, closed = std::move(closed)](bool open) {
    if (open) return;
    if (asked && _consent_parent) asked->setParent(_consent_parent);
    _consent_parent = nullptr;
    const auto then = closed;
    _consent_closed.disconnect();
    if (then) then();
  });
  prompt->ask();
  return true;
}

void FarmMain::present_welcome() {
  FarmHUD* farm_hud = hud().farm_hud();
  if (farm_hud && farm_hud->welcome_panel && registry)
    farm_hud->welcome_panel->present(offline_report, *registry);
}

}  // namespace brotelia
