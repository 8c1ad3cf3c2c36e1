#pragma once
// A farm of the packaged content with the world views' collaborators: the model library (loaded once
// per test binary), a tween system stepped by hand and a scene drawn by the recording device.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../../bench/packaged_config.h"
#include "engine/render/frame_planner.h"
#include "engine/render/model_library.h"
#include "engine/render/recording_device.h"
#include "engine/render/scene.h"
#include "engine/tween_system.h"
#include "features/farming/plant_definition.h"

namespace brotelia::world_test {

inline ModelLibrary& library() {
  static ModelLibrary models;
  return models;
}

inline const packaged::PackagedConfig& config() {
  return packaged::PackagedConfig::get();
}

struct Farm {
  std::unique_ptr<FarmSession> session;
  TweenSystem tweens;
  Scene scene;
  RecordingDevice device;

  explicit Farm(Json snapshot = Json::object({{"coins", 5000}})) {
    session = config().new_session(snapshot);
    session->farming.set_simulation_active(true);
  }
  FarmGrid& grid() { return session->grid; }
  Ref<PlantDefinition> crop(const std::string& id) { return session->registry->get_crop(id); }
  void stock(const std::string& id, std::int64_t amount = 50) {
    ASSERT_TRUE(session->inventory.add(session->registry->get_item(id), amount)) << id;
  }
  // Tills and plants a cell of owned land; false when the rules refuse.
  bool plant(Cell cell, const std::string& crop_id = "carrot") {
    if (session->farming.till(cell) != FarmingSystem::TillResult::SUCCESS) return false;
    return session->farming.plant(cell, crop(crop_id)) == FarmingSystem::PlantResult::SUCCESS;
  }
  void tween(float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0; t < seconds; t += step) tweens.advance(step, step);
  }
  void draw() { device.render(FramePlanner::plan(scene)); }
};

}  // namespace brotelia::world_test
