// The main scene's world over a packaged farm: its named objects, and the rule events that redraw the
// soil, the crops and the scenery once the scene's wiring links them.
#include "app/farm_world.h"

#include <gtest/gtest.h>

#include "../features/rendering/world_fixture.h"
#include "app/scene_wiring.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/farm_scenery.h"

namespace brotelia {
namespace {

TEST(FarmWorld, ComposesTheViewsAndRedrawsOnRuleEvents) {
  world_test::Farm farm;
  FarmWorld world;
  world.configure_scenery(*farm.session);
  world.configure_farm_view(farm.grid());
  world.configure_crop_view(farm.grid());
  SceneWiring::Objects objects;
  objects.session = farm.session.get();
  objects.views = world.views();
  SceneWiring wiring(objects);
  wiring.wire();
  Node& root = world.scene().root();
  for (const char* name : {"Scenery", "FarmView", "CropView", "CameraRig", "Island", "ActionFeedback"}) {
    EXPECT_NE(root.find_child(name), nullptr) << name;
  }
  EXPECT_EQ(world.scene().camera, world.camera_rig()->camera());
  EXPECT_FALSE(world.scenery()->models().empty());

  farm.stock("carrot_seed");
  Cell cell{-1, -1};
  for (int x = 6; x < 18 && cell.x < 0; ++x)
    if (farm.plant({x, 12})) cell = {x, 12};
  ASSERT_GE(cell.x, 0);
  EXPECT_EQ(world.farm_view()->soil_batch(cell), world.farm_view()->dry_batch());
  EXPECT_NE(world.crop_view()->transient_model(cell), nullptr);  // the pop-in
  for (int i = 0; i < 30; ++i) world.advance_effects(1.0 / 60.0, true);
  EXPECT_EQ(world.crop_view()->transient_model(cell), nullptr);
  EXPECT_NE(world.crop_view()->batch_for(cell), nullptr);
  ASSERT_EQ(farm.session->farming.water(cell), FarmingSystem::WaterResult::SUCCESS);
  EXPECT_EQ(world.farm_view()->soil_batch(cell), world.farm_view()->wet_batch());

  // The keyboard pans the camera while the window has focus.
  world.camera_keys().press(Qt::Key_D);
  for (int i = 0; i < 10; ++i) world.advance_effects(1.0 / 60.0, true);
  EXPECT_GT(world.camera_rig()->position().length(), 0.0f);
  world.set_window_focused(false);
  const QVector3D held = world.camera_rig()->position();
  world.advance_effects(0.5, true);
  EXPECT_EQ(world.camera_rig()->position(), held);
}

// The farming step's ripening wave reaches the feedback, and the frame runs its deferred work.
TEST(FarmWorld, HoldsTheFeedbackAndDrivesItsWaveAndFrames) {
  world_test::Farm farm;
  FarmWorld world;
  EXPECT_FALSE(world.has_feedback());
  world.configure_scenery(*farm.session);
  ASSERT_TRUE(world.has_feedback());
  ActionFeedback* feedback = world.feedback();
  EXPECT_EQ(world.scene().root().find<ActionFeedback>("ActionFeedback"), feedback);
  EXPECT_EQ(feedback->grid, &farm.grid());

  farm.stock("carrot_seed", 100);
  std::vector<Cell> cells;
  for (int z = 12; z < 18; ++z)
    for (int x = 6; x < 18; ++x)
      if (farm.plant({x, z})) cells.push_back({x, z});
  ASSERT_GT(cells.size(), 40u);
  world.begin_maturation();
  EXPECT_TRUE(feedback->is_maturation_open());
  for (std::size_t i = 0; i < 40; ++i) feedback->matured(cells[i]);
  world.end_maturation();
  EXPECT_FALSE(feedback->is_maturation_open());
  EXPECT_EQ(feedback->pending_sparkles(), 8u);
  for (int i = 0; i < 6; ++i) world.advance_effects(1.0 / 60.0, true);
  EXPECT_FALSE(feedback->is_processing_frames());
  // The effects free themselves on the world's real-time tweens, paused game or not.
  for (int i = 0; i < 90; ++i) world.advance_effects(1.0 / 60.0, false);
  EXPECT_TRUE(feedback->children().empty());
}

}  // namespace
}  // namespace brotelia
