// The controller over the real scenery and crop view: what the player's pointer hits on screen.
#include <gtest/gtest.h>

#include "../rendering/world_fixture.h"
#include "engine/render/camera.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/farm_scenery.h"

namespace brotelia {
namespace {

// Feeds the controller screen points projected from world positions, so camera, model bounds and
// picking are exercised together. SetUp builds the rig, scenery and crop view in one scene,
// assigns the controller's collaborators, then calls configure. Tests pass the result of screen()
// to hover or tap, then read the controller's state, the barn counter or the scenery's move ghost.
class InteractionSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FarmGrid& grid = farm.grid();
    rig = &farm.scene.root().add<IsometricCamera>();
    rig->reduced_motion = true;
    rig->configure(grid.get_world_bounds(), farm.tweens);
    // The viewport is set by hand because there is no window here; projected points depend on its
    // size.
    rig->camera()->set_viewport(QSize(1280, 720));
    farm.scene.camera = rig->camera();
    scenery = &farm.scene.root().add<FarmScenery>();
    scenery->configure(grid, &farm.session->expansion, world_test::library(), farm.tweens);
    scenery->farming = &farm.session->farming;
    crops = &farm.scene.root().add<CropView>();
    crops->configure(grid, world_test::library(), farm.tweens);

    auto& s = *farm.session;
    controller.registry = s.registry;
    controller.tool_upgrades = &s.tool_upgrades;
    controller.gathering = &s.gathering;
    controller.buildings = &s.buildings;
    controller.scenery = scenery;
    controller.crops = crops;
    controller.dialog_open = [] { return false; };
    controller.configure(&grid, rig, &s.farming, s.registry->get_crops().front());
    links.emplace_back(controller.barn_requested.connect([this] { ++barn; }));
  }

  // Despite its name, unproject_position goes from world to screen here: it takes a 3D point and
  // returns a 2D one.
  QPointF screen(const QVector3D& world) const { return rig->camera()->unproject_position(world); }
  QPointF screen(Cell cell) const {
    const WorldPoint w = farm.session->grid.cell_to_world(cell);
    // Height 0 puts the point on the ground plane, where the cell lies.
    return screen(QVector3D(float(w.x), 0.0f, float(w.z)));
  }

  world_test::Farm farm;
  IsometricCamera* rig = nullptr;
  FarmScenery* scenery = nullptr;
  CropView* crops = nullptr;
  InteractionController controller;
  int barn = 0;
  // Declared last, so it is destroyed first and the barn link is cut before the counter and the
  // controller go.
  std::vector<ScopedConnection> links;
};

TEST_F(InteractionSceneTest, TappingTheBarnModelAsksForTheBarn) {
  // Stops the test here, since at() below would throw on a missing key.
  ASSERT_TRUE(scenery->bounds().count("barn"));
  const QPointF on_barn = screen(scenery->bounds().at("barn").center());
  controller.hover(on_barn);
  EXPECT_EQ(controller.hovered_landmark(), "barn");
  controller.tap(on_barn);
  EXPECT_EQ(barn, 1);
}

TEST_F(InteractionSceneTest, HoveringAShownCropInspectsItsCell) {
  const Cell cell{14, 14};
  farm.stock(farm.crop("carrot")->seed_item->id);
  ASSERT_TRUE(farm.plant(cell));
  // The view is handed the planted definition directly, so the crop is on show before the pointer
  // arrives.
  crops->show_plant(cell, farm.session->farming.get_definition(cell), false);
  controller.hover(screen(cell));
  EXPECT_EQ(controller.hovered_cell(), cell);
  EXPECT_TRUE(controller.hovered_landmark().empty());
}

TEST_F(InteractionSceneTest, TheMoveGhostTurnsRedWhenTheGamePauses) {
  controller.begin_move("fence_1");
  const Cell free{15, 15};
  controller.hover(screen(free));
  ASSERT_TRUE(scenery->ghost_shown());
  EXPECT_EQ(scenery->ghost_key(), "fence_1");
  EXPECT_TRUE(scenery->ghost_valid());
  farm.session->farming.set_simulation_active(false);
  // The pointer stays on the same point, so the inspection is dropped first and the next hover
  // judges the cell afresh, now paused.
  controller.invalidate_inspection();
  controller.hover(screen(free));
  EXPECT_TRUE(scenery->ghost_shown());
  EXPECT_FALSE(scenery->ghost_valid());
  // Letting go hides it.
  EXPECT_TRUE(controller.cancel_key());
  EXPECT_FALSE(scenery->ghost_shown());
}

}  // namespace
}  // namespace brotelia
