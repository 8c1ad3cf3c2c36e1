/*
 * Answers the world interface with empty bodies, so a caller can configure, show and advance in
 * any order without testing for views.
 */
#pragma once
// The world before the 3D views exist: draws nothing, has no action feedback.
#include "app/world_services.h"

namespace brotelia {

class NullWorldServices : public WorldServices {
 public:
  void configure_farm_view(const FarmGrid&) override {}
  void configure_crop_view(const FarmGrid&) override {}
  void show_plant(Cell, const Ref<PlantDefinition>&, bool) override {}
  void show_giant(Cell, const Ref<PlantDefinition>&, int, bool) override {}
  void queue_stage_changes(const StageChanges&) override {}
  void advance_effects(double, bool) override {}
  // Fixed at false whatever was configured or queued before, since no override here keeps any
  // state.
  bool has_feedback() const override { return false; }
  void begin_maturation() override {}
  void end_maturation() override {}
  void advance_wind(double, bool, double) override {}
  void configure_graphics() override {}
  void apply_graphics() override {}
};

}  // namespace brotelia
