// The interactive side of the island scenery over a new packaged farm: ray picking (boxes first, the
// barn and the market on their triangles), the hover, group and tutorial outlines as the renderer
// receives them through the recording device, and the placement ghost's visibility and palette.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/mesh_node.h"
#include "engine/render/ray_test.h"
#include "engine/render/standard_material.h"
#include "engine/render/text_label.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/farming/farming_system.h"
#include "features/grid/farm_grid.h"
#include "features/rendering/barn_outline.h"
#include "features/rendering/cell_indicator.h"
#include "features/rendering/farm_art.h"
#include "features/rendering/farm_scenery.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

// True when at least one MeshNode sits below the model and every one of them has the bit. A model
// without meshes gives false, so an empty model cannot pass as outlined. The node passed in is not
// tested itself, just its descendants.
bool carries(const Node& model, std::uint32_t bit) {
  bool any = false, all = true;
  std::function<void(const Node&)> walk = [&](const Node& n) {
    for (const auto& c : n.children()) {
      if (auto* m = dynamic_cast<const MeshNode*>(c.get())) {
        any = true;
        all = all && (m->layers & bit);
      }
      walk(*c);
    }
  };
  walk(model);
  return any && all;
}

// Not the opposite of carries(): a model with the bit on some of its meshes fails both checks. It
// tests every VisualNode below the model, and a model with none counts as clear.
bool carries_none(const Node& model, std::uint32_t bit) {
  bool clear = true;
  std::function<void(const Node&)> walk = [&](const Node& n) {
    for (const auto& c : n.children()) {
      if (auto* m = dynamic_cast<const VisualNode*>(c.get())) clear = clear && !(m->layers & bit);
      walk(*c);
    }
  };
  walk(model);
  return clear;
}

// Fixture with a camera and a FarmScenery living in the farm's own scene. Both pointers refer to
// nodes held by that scene's root, so they stay valid as long as the farm member does. No frame
// loop runs here: a test refreshes, previews and draws by hand.
class SceneryPickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = &farm.scene.root().add<Camera>("Camera");
    // Screen points in these tests are pixels of this 800 by 600 viewport, both those from
    // screen() and those written out by hand.
    camera->set_viewport({800, 600});
    camera->size = 14.0f;
    farm.scene.camera = camera;
    scenery = &farm.scene.root().add<FarmScenery>();
    scenery->scene = &farm.scene;
    scenery->farming = &farm.session->farming;
    scenery->configure(farm.grid(), &farm.session->expansion, world_test::library(), farm.tweens);
  }
  IslandObjects& objects() { return *farm.grid().objects(); }
  // Looks from the south-east and above at a cell, like the game's camera.
  void look_at(Cell c) {
    // The target lies on the ground at the cell. The offset (14, 16, 14) puts the camera about
    // 25.5 units away and looking down at roughly 39 degrees, since the horizontal part is 14 *
    // sqrt(2), or about 19.8.
    const WorldPoint p = farm.grid().cell_to_world(c);
    const QVector3D target(float(p.x), 0.0f, float(p.z));
    camera->look_at(target + QVector3D(14, 16, 14), target);
  }
  QPointF screen(const QVector3D& world) const { return camera->unproject_position(world); }
  // Places the object in the grid's records and then refreshes its view. Both steps belong
  // together, because the tests read bounds() and models() of the id straight afterwards.
  void put(const std::string& id, const std::string& def, Cell c, int level = 1) {
    objects().place(id, def, c, level, 0);
    scenery->refresh_instance(id);
  }
  // Draws a frame first, so the names come from the current state, one for each draw in the
  // outline pass. It also renews the device's last_plan(), which callers may read next.
  std::vector<std::string> outlined() {
    farm.draw();
    std::vector<std::string> names;
    for (const auto& d : farm.device.draws_in(RecordingDevice::Pass::Outline)) names.push_back(d.node);
    return names;
  }

  Farm farm;
  Camera* camera = nullptr;
  FarmScenery* scenery = nullptr;
};

TEST_F(SceneryPickingTest, PicksWhatTheRayMeetsFirstAndNothingOffObjects) {
  put("bench_901", "bench", {12, 14});
  put("bench_902", "bench", {12, 15});  // south of the first: nearer to a camera looking north
  const WorldPoint p = farm.grid().cell_to_world({12, 14});
  // A level view at height 0.2 along -z, from 14 units to the south. The benches line up one
  // behind the other, so their boxes can overlap on screen.
  camera->look_at({float(p.x), 0.2f, float(p.z) + 14}, {float(p.x), 0.2f, float(p.z)});
  const QVector3D a = scenery->bounds().at("bench_901").center();
  const QVector3D b = scenery->bounds().at("bench_902").center();
  EXPECT_EQ(scenery->inspect_at(*camera, screen(b)), "bench_902");
  // Where the two boxes overlap on screen, the one the ray enters first wins.
  int overlaps = 0;
  // Walks the screen segment from the centre of one bench to the other in 51 samples, with i = 25
  // halfway. Dividing by 50.0 keeps the fraction from being cut to an integer.
  for (int i = 0; i <= 50; ++i) {
    const QPointF s = screen(a) + (screen(b) - screen(a)) * (i / 50.0);
    const Ray ray = camera->ray_through(s);
    // A ray that meets a single box says nothing about which of the two comes first, so those
    // samples are skipped.
    if (!RayTest::box(ray, scenery->bounds().at("bench_901")) ||
        !RayTest::box(ray, scenery->bounds().at("bench_902")))
      continue;
    ++overlaps;
    EXPECT_EQ(scenery->object_at(*camera, s), "bench_902") << i;
  }
  // Without this count the loop could skip every sample and the test would pass having compared
  // nothing.
  EXPECT_GT(overlaps, 0);
  // From straight above each is picked on its own.
  camera->look_at(a + QVector3D(0, 20, 0), a, {0, 0, -1});
  // The view now points straight down, so -z is given as the up direction; a vertical up vector
  // would be parallel to the view and leave the camera's roll undefined.
  EXPECT_EQ(scenery->object_at(*camera, screen(a)), "bench_901");
  EXPECT_EQ(scenery->object_at(*camera, screen(b)), "bench_902");
  // Open grass far from everything.
  look_at({15, 16});
  EXPECT_EQ(scenery->object_at(*camera, screen({9999, 0, 9999})), "");
  EXPECT_EQ(scenery->object_at(*camera, QPointF(400, 5)), "");
}

TEST_F(SceneryPickingTest, TheBarnIsPickedOnlyOnItsShape) {
  const auto anchor = objects().anchor_of("barn");
  ASSERT_TRUE(anchor);
  look_at(*anchor);
  const Aabb box = scenery->bounds().at("barn");
  EXPECT_TRUE(scenery->hits_barn(*camera, screen(box.center())));
  EXPECT_EQ(scenery->object_at(*camera, screen(box.center())), "barn");
  // Points inside the box's outline on screen that miss every triangle of the barn.
  const Node& model = *scenery->models().at("barn");
  // Every triangle of the barn as a flat list of corners in world space. Each mesh's global
  // transform is applied, because the camera rays tested against the list are in world space too.
  std::vector<QVector3D> corners;
  std::function<void(const Node&)> walk = [&](const Node& n) {
    for (const auto& c : n.children()) {
      if (auto* m = dynamic_cast<const MeshNode*>(c.get()); m && m->mesh()) {
        for (const auto& s : m->mesh()->surfaces())
          for (const auto& p : s.triangle_corners()) corners.push_back(m->global_transform().map(p));
      }
      walk(*c);
    }
  };
  walk(model);
  int yard_points = 0;
  // Samples the top face of the box on a 41 by 41 grid: i and j run from 0 to 40 inclusive, so
  // both edges are covered, and the height stays at the box's top.
  for (int i = 0; i <= 40; ++i) {
    for (int j = 0; j <= 40; ++j) {
      const QVector3D p =
          box.position + QVector3D(box.size.x() * i / 40.0f, box.size.y(), box.size.z() * j / 40.0f);
      const QPointF s = screen(p);
      const Ray ray = camera->ray_through(s);
      // Keeps the rays that enter the box yet miss every triangle, the case where a test on the
      // box alone would wrongly report the barn.
      if (!RayTest::box(ray, box) || RayTest::triangles(ray, corners)) continue;
      ++yard_points;
      // Asks for anything but the barn instead of nothing at all, since the ray may go on to meet
      // another object behind the empty part of the box.
      EXPECT_NE(scenery->object_at(*camera, s), "barn") << s.x() << "," << s.y();
      EXPECT_FALSE(scenery->hits_barn(*camera, s));
    }
  }
  EXPECT_GT(yard_points, 0);
}

TEST_F(SceneryPickingTest, HoverOutlinesShelterAndMarketButNoDecoration) {
  put("chicken_coop_901", "chicken_coop", {13, 14});
  put("bench_901", "bench", {16, 16});
  look_at({13, 14});
  const Node* coop = scenery->models().at("chicken_coop_901");
  // The later calls pass a default cell and still get their outlines, so what is outlined here
  // follows from the id.
  scenery->show_inspection({13, 14}, "chicken_coop_901");
  EXPECT_EQ(scenery->highlighted_object(), "chicken_coop_901");
  EXPECT_TRUE(scenery->hover_outline().is_shown());
  EXPECT_FALSE(scenery->market_outline().is_shown());
  EXPECT_TRUE(carries(*coop, BarnOutline::BARN_LAYER));
  // This call draws the frame whose plan is read just below, so it has to come before the
  // last_plan() checks.
  const auto names = outlined();
  EXPECT_FALSE(names.empty());
  EXPECT_FALSE(farm.device.last_plan().outlines.empty());
  EXPECT_EQ(farm.device.last_plan().outlines[0].color, QColor(Qt::white));

  // Moving the hover to the market must take the bit off the coop's meshes as well as hide its
  // outline. The market has an outline and a layer of its own, so the two are checked separately.
  scenery->show_inspection({}, "market");
  EXPECT_TRUE(carries_none(*coop, BarnOutline::BARN_LAYER));
  EXPECT_FALSE(scenery->hover_outline().is_shown());
  EXPECT_TRUE(scenery->market_outline().is_shown());
  EXPECT_TRUE(carries(*scenery->models().at("market"), BarnOutline::MARKET_LAYER));

  scenery->show_inspection({}, "bench_901");
  EXPECT_FALSE(scenery->hover_outline().is_shown());
  EXPECT_FALSE(scenery->market_outline().is_shown());
  EXPECT_TRUE(carries_none(*scenery->models().at("market"), BarnOutline::MARKET_LAYER));
  EXPECT_TRUE(carries_none(*scenery->models().at("bench_901"), BarnOutline::BARN_LAYER));
  EXPECT_TRUE(outlined().empty());

  // A hovered building that is rebuilt keeps its outline on the new model.
  scenery->show_inspection({}, "chicken_coop_901");
  scenery->refresh_instance("chicken_coop_901");
  EXPECT_NE(scenery->models().at("chicken_coop_901"), nullptr);
  // The model is looked up again because the coop pointer taken earlier belongs to the model from
  // before the rebuild.
  EXPECT_TRUE(carries(*scenery->models().at("chicken_coop_901"), BarnOutline::BARN_LAYER));
  EXPECT_TRUE(scenery->hover_outline().is_shown());
  // Clearing the hovered object takes the hover with it.
  scenery->show_inspection({}, "bench_901");
  // The bench is still placed in the grid's records at this point; dropping its view is enough to
  // end the hover.
  scenery->drop("bench_901", {16, 16}, objects().definition("bench_901"));
  EXPECT_EQ(scenery->highlighted_object(), "");
}

TEST_F(SceneryPickingTest, GroupOutlineKeepsModelledIdsOnceAndSurvivesAnUpgrade) {
  put("chicken_coop_901", "chicken_coop", {13, 14});
  const std::string rock = "wild_rock_901";
  put(rock, "wild_rock", {16, 16});
  // Pins the premise of the next check: a batched object has no model of its own to outline, so
  // the rock must be left out of the group.
  ASSERT_TRUE(FarmScenery::is_batched(*objects().definition(rock)));
  // Four ids go in and one comes out: the repeated coop is kept once, while the batched rock and
  // the unknown id are left out.
  scenery->highlight_objects({"chicken_coop_901", rock, "chicken_coop_901", "no_such_object"});
  EXPECT_EQ(scenery->highlighted_ids, std::vector<std::string>{"chicken_coop_901"});
  EXPECT_TRUE(scenery->group_outline().is_shown());
  EXPECT_EQ(scenery->group_outline().color(), BarnOutline::HIGHLIGHT);
  // An upgrade replaces the model: the new one keeps the group outline.
  objects().place("chicken_coop_901", "chicken_coop", {13, 14}, 2, 0);
  // Held, so the new model cannot take the old one's address.
  const std::shared_ptr<const Node> before = scenery->models().at("chicken_coop_901")->shared_from_this();
  // The old model was read after place() and still differs from the new one, so the swap happens
  // in this call and the group bit has to be set again on the new meshes.
  scenery->refresh_instance("chicken_coop_901");
  const Node* after = scenery->models().at("chicken_coop_901");
  EXPECT_NE(before.get(), after);
  EXPECT_TRUE(carries(*after, BarnOutline::OBJECT_GROUP_LAYER));
  EXPECT_TRUE(scenery->group_outline().is_shown());
  // Every fence of the layout by its definition, then nothing.
  scenery->highlight_definition(objects().definition("fence_1"));
  // A lower bound, so a layout with more fences still passes. The next check shows that a new
  // highlight replaces the group: the coop loses its bit.
  EXPECT_GE(scenery->highlighted_ids.size(), 8u);
  EXPECT_TRUE(carries_none(*after, BarnOutline::OBJECT_GROUP_LAYER));
  scenery->highlight_objects({});
  EXPECT_FALSE(scenery->group_outline().is_shown());
  // Storing a highlighted object drops it from the group.
  scenery->highlight_objects({"chicken_coop_901"});
  // The anchor has to go before the refresh, which then finds the object no longer placed and
  // takes it out of the group.
  objects().remove_anchor("chicken_coop_901");
  scenery->refresh_instance("chicken_coop_901");
  EXPECT_TRUE(scenery->highlighted_ids.empty());
  EXPECT_FALSE(scenery->group_outline().is_shown());
}

TEST_F(SceneryPickingTest, TutorialOutlinePulsesOnlyWithAList) {
  // Asking for the outline before any id is marked must show nothing. The 0.5 does not linger
  // either: marking ids below starts at full opacity.
  scenery->show_tutorial(true, 0.5f);
  EXPECT_FALSE(scenery->tutorial_outline().is_shown());
  scenery->mark_tutorial({"barn", "not_modelled"});
  // Unlike the group highlight, the tutorial list keeps an id that has no model.
  EXPECT_EQ(scenery->tutorial_ids, (std::vector<std::string>{"barn", "not_modelled"}));
  EXPECT_TRUE(scenery->tutorial_outline().is_shown());
  EXPECT_FLOAT_EQ(scenery->tutorial_outline().opacity(), 1.0f);
  EXPECT_TRUE(carries(*scenery->models().at("barn"), BarnOutline::TUTORIAL_LAYER));
  scenery->show_tutorial(true, 0.5f);
  // Half opacity is 127.5 on the 0 to 255 scale, which is expected to come out as 128.
  EXPECT_EQ(scenery->tutorial_outline().color().alpha(), 128);
  look_at(*objects().anchor_of("barn"));
  farm.draw();
  // Stops the test here if the plan has no outline, since the next line reads the first entry.
  ASSERT_EQ(farm.device.last_plan().outlines.size(), 1u);
  EXPECT_EQ(farm.device.last_plan().outlines[0].color.alpha(), 128);
  // Rebuilding everything re-marks the new models.
  scenery->refresh_instance("");
  EXPECT_TRUE(carries(*scenery->models().at("barn"), BarnOutline::TUTORIAL_LAYER));
  scenery->mark_tutorial({});
  EXPECT_FALSE(scenery->tutorial_outline().is_shown());
  EXPECT_TRUE(carries_none(*scenery->models().at("barn"), BarnOutline::TUTORIAL_LAYER));
}

class GhostTest : public SceneryPickingTest {
 protected:
  // The ghost's meshes share one material, so its albedo gives the colour and the opacity of the
  // whole ghost.
  QColor ghost_colour() const { return scenery->ghost_material()->albedo; }
  // Scans row by row from z = 0 and returns the first cell that is not unlocked, or INVALID_CELL
  // when the whole grid is owned.
  Cell locked_cell() {
    for (int z = 0; z < farm.grid().depth(); ++z)
      for (int x = 0; x < farm.grid().width(); ++x)
        if (!farm.grid().is_unlocked({x, z})) return {x, z};
    return FarmGrid::INVALID_CELL;
  }
};

TEST_F(GhostTest, MoveGhostIsGreenOnFreeGrassRedOnOccupiedAndHiddenOffOwnedLand) {
  // preview() takes the id of an object already placed and judges the cell itself, whereas
  // preview_build() below is handed its verdict by the caller.
  scenery->preview("market", {13, 14});
  ASSERT_NE(scenery->ghost(), nullptr);
  EXPECT_EQ(scenery->ghost_key(), "market");
  EXPECT_TRUE(scenery->ghost_shown());
  EXPECT_TRUE(scenery->ghost_valid());
  // QColor::rgb() reports an opaque colour whatever the alpha is, so the opacity needs its own
  // check.
  EXPECT_EQ(ghost_colour().rgb(), CellIndicator::preview_color(1).rgb());
  EXPECT_NEAR(ghost_colour().alphaF(), 0.56, 0.01);
  EXPECT_FALSE(scenery->denied_mark()->visible());
  // Every mesh of the ghost is drawn translucent with the one ghost material, casting no shadow.
  look_at({13, 14});
  farm.draw();
  bool drawn = false;
  for (const auto& d : farm.device.draws_in(RecordingDevice::Pass::Transparent)) {
    if (d.material == scenery->ghost_material().get()) drawn = true;
  }
  EXPECT_TRUE(drawn);
  for (const auto& d : farm.device.draws_in(RecordingDevice::Pass::Shadow))
    EXPECT_NE(d.material, scenery->ghost_material().get());

  const Node* ghost = scenery->ghost();
  scenery->preview("market", *objects().anchor_of("barn"));
  EXPECT_EQ(scenery->ghost(), ghost) << "moving the ghost keeps its model";
  EXPECT_FALSE(scenery->ghost_valid());
  EXPECT_EQ(ghost_colour().rgb(), CellIndicator::preview_color(-1).rgb());
  EXPECT_NEAR(ghost_colour().alphaF(), 0.392, 0.01);
  EXPECT_TRUE(scenery->denied_mark()->visible());
  EXPECT_EQ(scenery->denied_mark()->text, QStringLiteral("\u2715"));
  const Aabb box = FarmArt::world_bounds(*scenery->ghost());
  EXPECT_GT(scenery->denied_mark()->position().y(), box.end().y());

  const Cell locked = locked_cell();
  ASSERT_NE(locked, FarmGrid::INVALID_CELL);
  // A move over locked land hides the ghost and its mark altogether, while the build preview in
  // the next test stays visible there in red.
  scenery->preview("market", locked);
  EXPECT_FALSE(scenery->ghost_shown());
  EXPECT_FALSE(scenery->denied_mark()->visible());
  scenery->preview("", FarmGrid::INVALID_CELL);
  EXPECT_EQ(scenery->ghost(), nullptr);
}

TEST_F(GhostTest, BuildGhostShowsRedOverLockedLandAndFollowsTheColourBlindPalette) {
  const auto coop = objects().catalog()->find("chicken_coop");
  ASSERT_TRUE(coop);
  const Cell locked = locked_cell();
  scenery->preview_build(coop, locked, false);
  EXPECT_EQ(scenery->ghost_key(), "build:chicken_coop");
  EXPECT_TRUE(scenery->ghost_shown());
  EXPECT_NEAR(ghost_colour().alphaF(), 0.392, 0.01);
  EXPECT_EQ(ghost_colour().rgb(), QColor(0xff, 0x49, 0x3b).rgb());
  EXPECT_TRUE(scenery->denied_mark()->visible());
  // The palette change must recolour the ghost and the mark already on show, with no new preview
  // call in between.
  scenery->set_colour_blind(true);
  EXPECT_EQ(ghost_colour().rgb(), QColor(0xff, 0x8a, 0x1f).rgb());
  EXPECT_EQ(scenery->denied_mark()->color.rgb(), QColor(0xff, 0x8a, 0x1f).rgb());
  scenery->preview_build(coop, {13, 14}, true, 1, 1);
  EXPECT_EQ(ghost_colour().rgb(), QColor(0x4a, 0xa3, 0xff).rgb());
  EXPECT_FALSE(scenery->denied_mark()->visible());
  // A quarter turn about the footprint's centre.
  const QVector3D p = scenery->ghost()->position();
  const WorldPoint cell = farm.grid().cell_to_world({13, 14});
  const auto turned = coop->rotated_footprint(1);
  const float cs = float(farm.grid().cell_size());
  // The ghost is centred on its turned footprint, not on its anchor cell. With a turned footprint
  // of 3 by 2 and a cell size of 1, the shift would be (3 - 1) / 2 = 1 in x and (2 - 1) / 2 = 0.5
  // in z; a 1 by 1 footprint would not shift.
  EXPECT_NEAR(p.x(), float(cell.x) + (float(turned.x) - 1) * cs / 2, 1e-4);
  EXPECT_NEAR(p.z(), float(cell.z) + (float(turned.y) - 1) * cs / 2, 1e-4);
  EXPECT_NEAR(p.y(), -0.06f, 1e-6);
  // Any rebuild of a placed object removes the ghost.
  scenery->refresh_instance("barn");
  EXPECT_EQ(scenery->ghost(), nullptr);
  EXPECT_EQ(scenery->ghost_key(), "");
}

TEST_F(GhostTest, MoveGhostShowsThePauseRefusal) {
  scenery->preview("market", {13, 14});
  EXPECT_TRUE(scenery->ghost_valid());
  // The fixture's farm starts with the simulation active, so the same cell was accepted just
  // before. The preview is asked again because that call works out the verdict.
  farm.session->farming.set_simulation_active(false);
  scenery->preview("market", {13, 14});
  EXPECT_FALSE(scenery->ghost_valid());
  EXPECT_TRUE(scenery->denied_mark()->visible());
  EXPECT_EQ(ghost_colour().rgb(), CellIndicator::preview_color(-1).rgb());
}

}  // namespace
}  // namespace brotelia
