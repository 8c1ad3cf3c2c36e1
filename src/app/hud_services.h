#pragma once
// What the main scene calls on the HUD ("HUD"): the goal displays and the first inspection hint. The
// HUD owns the panels too; those are reached through PanelServices.
#include "core/signal.h"

namespace brotelia {

class Achievements;
class FarmHUD;
class FarmSession;
class ObjectiveSystem;

class HudServices {
 public:
  virtual ~HudServices() = default;

  // The HUD itself, whose parts and dialogs the main scene links to the rules; none for the null HUD.
  virtual FarmHUD* farm_hud() { return nullptr; }

  virtual void configure_achievements(Achievements& ledger) = 0;
  virtual void configure_objectives(ObjectiveSystem& objectives) = 0;
  virtual void configure_first_time_tips(FarmSession& session) = 0;
  // Whether the player has inspected a cell before (only the real game remembers it).
  virtual void set_inspection_learned(bool learned) = 0;
  virtual void set_visible(bool visible) = 0;
  // The help card "Guia da fazenda", shown once when a first-time player enters the farm.
  virtual void show_help_card() {}
  virtual bool is_visible() const = 0;

  // The first inspection of a cell inside the grid.
  Signal<> inspection_learned;
};

}  // namespace brotelia
