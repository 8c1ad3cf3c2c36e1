#pragma once
// The HUD before it exists: shows nothing, only keeps its visibility.
#include "app/hud_services.h"

namespace brotelia {

class NullHudServices : public HudServices {
 public:
  void configure_achievements(Achievements&) override {}
  void configure_objectives(ObjectiveSystem&) override {}
  void configure_first_time_tips(FarmSession&) override {}
  void set_inspection_learned(bool) override {}
  void set_visible(bool visible) override { _visible = visible; }
  bool is_visible() const override { return _visible; }

 private:
  bool _visible = false;
};

}  // namespace brotelia
