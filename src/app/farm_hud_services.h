#pragma once
// The game's HUD behind the main scene's HUD services: the FarmHUD, the game window's own cards and
// dialogs over its 3D view, with its hotbar, status line, goal cards and dialogs.
#include <memory>

#include "app/hud_services.h"
#include "core/signal.h"

class QWidget;

namespace brotelia {

class FrameDriver;
class TweenSystem;

class FarmHudServices : public HudServices {
 public:
  // The HUD builds itself into `host` (the game window) and starts hidden.
  FarmHudServices(QWidget* host, FrameDriver& driver, TweenSystem& tweens);
  ~FarmHudServices() override;

  FarmHUD* farm_hud() override { return _hud.get(); }

  void configure_achievements(Achievements& ledger) override;
  void configure_objectives(ObjectiveSystem& objectives) override;
  void configure_first_time_tips(FarmSession& session) override;
  void set_inspection_learned(bool learned) override;
  void set_visible(bool visible) override;
  void show_help_card() override;
  bool is_visible() const override;

 private:
  std::unique_ptr<FarmHUD> _hud;
  ScopedConnection _learned;
};

}  // namespace brotelia
