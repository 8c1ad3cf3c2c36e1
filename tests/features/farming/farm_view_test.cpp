// Soil beds over the real farming rules: tapered ends follow the beds' north and south neighbours,
// watering moves a bed between the dry and wet batches, the ground draws the beds from afar, and the
// markers follow their states.
#include "features/farming/farm_view.h"

#include <gtest/gtest.h>

#include "../rendering/world_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_node.h"
#include "features/farming/crop_view.h"
#include "features/rendering/cell_indicator.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/island_ground.h"

namespace brotelia {
namespace {

using world_test::Farm;

// Runs a FarmView on the real rules of a farm, without a ground to draw into. The links are
// declared last and so destroyed first, before the view their callbacks use and the farm whose
// signals they listen to.
class FarmViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.configure(farm.grid(), world_test::library());
    // One handler serves four signals because each passes just the cell. Without these links the
    // rules would change the grid and the view would keep its old beds.
    auto redraw = [this](Cell c) { view.on_tilled(c); };
    links.emplace_back(farm.session->farming.tilled.connect(redraw));
    links.emplace_back(farm.session->farming.grass_restored.connect(redraw));
    links.emplace_back(farm.session->farming.fertilized.connect(redraw));
    links.emplace_back(farm.session->farming.watered.connect(redraw));
    links.emplace_back(farm.session->farming.crop_changed.connect(
        [this](Cell c, const Ref<PlantDefinition>& d) { view.show_crop_state(c, d); }));
  }
  // Reads the taper data of a bed from the batch that draws it now, dry or wet. x is 1 when the
  // north end (smaller z) is open and y is 1 when the south end is open. A cell without a batch
  // gives -1 in all four, which matches no expected value, so the test fails instead of reading
  // through null.
  QVector4D ends(Cell c) {
    CellMultiMesh* batch = view.soil_batch(c);
    EXPECT_NE(batch, nullptr);
    return batch ? batch->custom()[std::size_t(batch->slots().at(c))] : QVector4D(-1, -1, -1, -1);
  }
  Farm farm;
  FarmView view;
  std::vector<ScopedConnection> links;
};

TEST_F(FarmViewTest, BedEndsTaperWhereABedEnds) {
  auto& rules = farm.session->farming;
  // A column of home land with four free cells, and a free cell east of it.
  int x = 6;
  auto free = [&](Cell c) {
    return farm.grid().is_empty(c) && !farm.grid().has_object(c) && !farm.grid().is_water(c);
  };
  // The east cell is part of the search because the test tills it later. If no column fits, x
  // stops at 17 and the assertion below ends the test before a bed is made.
  while (x < 17 && !(free({x, 9}) && free({x, 10}) && free({x, 11}) && free({x, 12}) && free({x + 1, 11})))
    ++x;
  ASSERT_LT(x, 17);
  // Tilled from north to south, so each new bed must also redraw the one before it: the bed at z
  // 10 starts open at both ends and its south end closes once z 11 is tilled.
  for (int z = 10; z <= 12; ++z) ASSERT_EQ(rules.till({x, z}), FarmingSystem::TillResult::SUCCESS);
  EXPECT_EQ(ends({x, 10}), QVector4D(1, 0, 0, 0));
  EXPECT_EQ(ends({x, 11}), QVector4D(0, 0, 0, 0));
  EXPECT_EQ(ends({x, 12}), QVector4D(0, 1, 0, 0));
  ASSERT_EQ(rules.till({x + 1, 11}), FarmingSystem::TillResult::SUCCESS);  // east neighbours never matter
  EXPECT_EQ(ends({x, 11}), QVector4D(0, 0, 0, 0));
  // A bed joined at the north takes over the open end: z 9 now has it and z 10 is closed on both
  // sides.
  ASSERT_EQ(rules.till({x, 9}), FarmingSystem::TillResult::SUCCESS);
  EXPECT_EQ(ends({x, 9}), QVector4D(1, 0, 0, 0));
  EXPECT_EQ(ends({x, 10}), QVector4D(0, 0, 0, 0));
  // Grass again: the bed goes and its neighbours open towards it.
  ASSERT_TRUE(rules.restore_grass({x, 11}));
  // With z 11 gone, z 10 still has z 9 to its north and opens south only, while z 12 has no
  // neighbour left and opens at both ends.
  EXPECT_EQ(view.soil_batch({x, 11}), nullptr);
  EXPECT_EQ(ends({x, 10}), QVector4D(0, 1, 0, 0));
  EXPECT_EQ(ends({x, 12}), QVector4D(1, 1, 0, 0));
  EXPECT_EQ(view.drawn_state({x, 11}), "grass");
  EXPECT_EQ(view.drawn_state({0, 0}), "locked");
  EXPECT_EQ(view.soil_batch({0, 0}), nullptr);
}

TEST_F(FarmViewTest, WateringMovesTheBedToTheWetBatch) {
  farm.stock("carrot_seed");
  ASSERT_TRUE(farm.plant({8, 8}));
  EXPECT_EQ(view.soil_batch({8, 8}), view.dry_batch());
  ASSERT_EQ(farm.session->farming.water({8, 8}), FarmingSystem::WaterResult::SUCCESS);
  EXPECT_EQ(view.soil_batch({8, 8}), view.wet_batch());
  // The old slot has to be given up, or the bed would be drawn in both batches.
  EXPECT_FALSE(view.dry_batch()->has({8, 8}));
  EXPECT_EQ(ends({8, 8}), QVector4D(1, 1, 0, 0));
  EXPECT_EQ(view.drawn_state({8, 8}), "wet");
  // Fertiliser: one overlay batch tapered like the beds.
  farm.stock("fertilizer", 5);
  ASSERT_TRUE(farm.session->farming.fertilize({8, 8}));
  EXPECT_TRUE(view.shows_fertilizer({8, 8}));
  ASSERT_NE(view.fertilizer_batch(), nullptr);
  // The overlay numbers its slots by itself, so the slot comes from its own table and not from the
  // soil batch.
  EXPECT_EQ(view.fertilizer_batch()->custom()[std::size_t(view.fertilizer_batch()->slots().at({8, 8}))],
            QVector4D(1, 1, 0, 0));
}

// From afar the beds and the fertiliser hide and the ground draws them into its top instead: one layer
// over the island rather than two. The ground follows every bed's state in one rebuild per frame.
TEST(FarmViewFar, TheGroundDrawsTheBedsFromAfar) {
  Farm farm;
  auto& ground = farm.scene.root().add<IslandGround>();
  ground.configure(farm.grid());
  FarmView& view = farm.scene.root().add<FarmView>();
  view.configure(farm.grid(), world_test::library(), &ground);
  farm.stock("fertilizer", 5);
  farm.stock("carrot_seed");
  const auto before = ground.mesh();
  const int rebuilds = ground.rebuild_count();
  std::vector<Cell> beds;
  // The rules may refuse some cells of the row, so the refused ones are skipped. At least four
  // beds are needed, since beds[0] to beds[3] each get a state of their own below.
  for (int x = 6; x < 18 && beds.size() < 10; ++x) {
    if (farm.session->farming.till({x, 8}) != FarmingSystem::TillResult::SUCCESS) continue;
    view.on_tilled({x, 8});
    beds.push_back({x, 8});
  }
  ASSERT_GT(beds.size(), 3u);
  EXPECT_EQ(ground.mesh(), before);  // not before the frame
  view.process_frame();
  EXPECT_NE(ground.mesh(), before);
  EXPECT_EQ(ground.rebuild_count(), rebuilds + 1);
  view.process_frame();
  EXPECT_EQ(ground.rebuild_count(), rebuilds + 1);  // nothing changed since

  // A cell without soil gives an invalid colour, which the isValid check on the dry bed would
  // catch.
  auto ridge = [&](Cell c) { return ground.soil(c) ? ground.soil(c)->ridge : QColor(); };
  const QColor dry = ridge(beds[0]);
  EXPECT_TRUE(dry.isValid());
  // The beds lie in a row along x, so none has a neighbour to the north or south.
  EXPECT_TRUE(ground.soil(beds[0])->open_north && ground.soil(beds[0])->open_south);
  ASSERT_EQ(farm.session->farming.plant(beds[1], farm.crop("carrot")), FarmingSystem::PlantResult::SUCCESS);
  ASSERT_EQ(farm.session->farming.water(beds[1]), FarmingSystem::WaterResult::SUCCESS);
  view.on_tilled(beds[1]);
  ASSERT_TRUE(farm.session->farming.fertilize(beds[2]));
  view.on_tilled(beds[2]);
  ASSERT_TRUE(farm.session->farming.restore_grass(beds[3]));
  view.on_tilled(beds[3]);
  // Three beds changed since the last frame, and they still cost a single rebuild.
  view.process_frame();
  EXPECT_EQ(ground.rebuild_count(), rebuilds + 2);
  EXPECT_LT(ridge(beds[1]).lightness(), dry.lightness());  // wet soil is darker
  EXPECT_LT(ridge(beds[2]).lightness(), dry.lightness());  // so is compost
  EXPECT_NE(ridge(beds[2]), ridge(beds[1]));
  EXPECT_FALSE(ground.soil(beds[3]));

  auto& camera = farm.scene.root().add<Camera>("Camera");
  const WorldPoint middle = farm.grid().cell_to_world(beds[1]);
  const QVector3D at(float(middle.x), 0, float(middle.z));
  camera.look_at(at + QVector3D(18, 18, 18), at);
  camera.set_viewport({1200, 680});
  farm.scene.camera = &camera;
  // Draws one frame at the given camera size and adds up the triangles that one node sent in one
  // pass. Sizes just below and just above the limit show on which side the switch happens.
  auto triangles = [&](float size, RecordingDevice::Pass pass, const std::string& node) {
    camera.size = size;
    farm.draw();
    std::int64_t n = 0;
    for (const auto& d : farm.device.draws_in(pass)) n += d.node == node ? d.triangles : 0;
    return n;
  };
  // beds[0] is still dry, beds[1] is wet and beds[2] is fertilised, so each node has something to
  // draw up close. That makes the zeros from afar mean hidden and not empty.
  for (const std::string node : {"DrySoil", "WetSoil", "Fertilizer"}) {
    SCOPED_TRACE(node);
    EXPECT_GT(triangles(CropView::FAR_CAMERA_SIZE - 1, RecordingDevice::Pass::Opaque, node), 0);
    EXPECT_EQ(triangles(CropView::FAR_CAMERA_SIZE + 1, RecordingDevice::Pass::Opaque, node), 0);
    EXPECT_EQ(triangles(CropView::FAR_CAMERA_SIZE + 1, RecordingDevice::Pass::Shadow, node), 0);
  }
}

TEST_F(FarmViewTest, MarkersFollowPreviewAndColourBlindPreference) {
  CellIndicator& hover = *view.hover();
  view.show_hover({9, 9});
  EXPECT_TRUE(hover.visible());
  hover.set_preview(-1);
  EXPECT_EQ(hover.color(), QColor(0xff, 0x49, 0x3b));
  EXPECT_TRUE(hover.denied()->visible());
  // The preference recolours a marker that is already showing, with no new set_preview call.
  view.set_colour_blind(true);
  EXPECT_EQ(hover.color(), QColor(0xff, 0x8a, 0x1f));
  hover.set_preview(2);
  EXPECT_TRUE(hover.dashed()->visible());
  EXPECT_FALSE(hover.solid()->visible());
  view.show_hover({-1, -1});
  EXPECT_FALSE(hover.visible());

  // Cells and preview values are parallel lists. The refused cell (-1) gets an indicator too, so
  // the count is 2.
  view.show_area_preview({9, 9}, {{10, 9}, {11, 9}}, {1, -1});
  EXPECT_EQ(view.area_indicator_count(), 2);
  // A centre off the grid clears the whole area, even though the one cell in the list is valid.
  view.show_area_preview({-3, 9}, {{10, 9}}, {1});
  EXPECT_EQ(view.area_indicator_count(), 0);
}

}  // namespace
}  // namespace brotelia
