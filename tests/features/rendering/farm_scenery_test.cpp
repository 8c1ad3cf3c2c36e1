// The island scenery over a new packaged farm: every placed object shown once (modelled or batched),
// the landmarks, rails between fence posts, stable per-cell variation and the clearing animations.
#include "features/rendering/farm_scenery.h"

#include <gtest/gtest.h>

#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/island_ground.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

class FarmSceneryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenery = &farm.scene.root().add<FarmScenery>();
    scenery->configure(farm.grid(), &farm.session->expansion, world_test::library(), farm.tweens);
  }
  IslandObjects& objects() { return *farm.grid().objects(); }
  void post(const std::string& id, Cell c) {
    objects().place(id, "fence", c, 1, 0);
    scenery->refresh_instance(id);
  }
  Farm farm;
  FarmScenery* scenery = nullptr;
};

TEST_F(FarmSceneryTest, ShowsEveryPlacedObjectOnceWithItsBounds) {
  const auto ids = objects().placed_ids();
  ASSERT_FALSE(ids.empty());
  int batched = 0;
  for (const auto& id : ids) {
    const auto definition = objects().definition(id);
    ASSERT_TRUE(definition) << id;
    EXPECT_TRUE(scenery->shows(id)) << id;
    EXPECT_EQ(scenery->models().count(id) == 1, !FarmScenery::is_batched(*definition)) << id;
    EXPECT_TRUE(scenery->bounds().count(id)) << id;
    if (FarmScenery::is_batched(*definition)) {
      ++batched;
      EXPECT_TRUE(scenery->wild_batch(definition->id)->has(*objects().anchor_of(id)));
    }
  }
  ASSERT_NE(scenery->barn, nullptr);
  EXPECT_EQ(scenery->barn, scenery->models().at("barn"));
  EXPECT_EQ(scenery->market, scenery->models().at("market"));
  EXPECT_EQ(scenery->processor("barn"), "barn");
  EXPECT_EQ(scenery->processor(""), "");
  EXPECT_FALSE(scenery->opens_panel("no_such_object"));
  EXPECT_NE(scenery->models().at("market")->find_child("Slot5"), nullptr);
  EXPECT_EQ(scenery->ground, farm.scene.root().find<IslandGround>("Island"));
  (void)batched;
}

TEST_F(FarmSceneryTest, VariationIsStableAndBounded) {
  for (Cell c : {Cell{0, 0}, Cell{3, 9}, Cell{31, 31}}) {
    const float turn = FarmScenery::variation_turn(c), size = FarmScenery::variation_size(c);
    EXPECT_GE(turn, 0.0f);
    EXPECT_LT(turn, 6.2832f);
    EXPECT_GE(size, 0.85f);
    EXPECT_LE(size, 1.15f);
    // A whole number of degrees.
    const float degrees = turn * 180.0f / 3.14159265f;
    EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
  }
  EXPECT_NE(FarmScenery::variation_turn({3, 9}), FarmScenery::variation_turn({9, 3}));
}

TEST_F(FarmSceneryTest, FencePostsGetRailsButASquareNeverADiagonal) {
  const std::size_t base = scenery->rail_count();  // the layout's own fences
  post("fence_901", {7, 7});
  post("fence_902", {8, 7});
  post("fence_903", {8, 8});
  EXPECT_EQ(scenery->rail_count(), base + 2);
  EXPECT_TRUE(scenery->has_rail({7, 7}, {8, 7}));
  EXPECT_TRUE(scenery->has_rail({8, 7}, {8, 8}));
  post("fence_904", {7, 8});
  EXPECT_EQ(scenery->rail_count(), base + 4);
  EXPECT_FALSE(scenery->has_rail({7, 7}, {8, 8}));
  // Two posts only diagonal to each other share one rail.
  post("fence_905", {12, 12});
  post("fence_906", {13, 13});
  EXPECT_TRUE(scenery->has_rail({12, 12}, {13, 13}));
  // Taking a post away drops its rails and only those.
  const std::size_t with_diagonal = scenery->rail_count();
  ASSERT_TRUE(objects().remove_anchor("fence_906"));
  scenery->refresh_instance("fence_906");
  EXPECT_FALSE(scenery->has_rail({12, 12}, {13, 13}));
  EXPECT_EQ(scenery->rail_count(), with_diagonal - 1);
}

TEST_F(FarmSceneryTest, ClearingAWildObjectLeavesItsNeighboursInPlace) {
  const auto rock = farm.session->registry->placeables()->find("wild_rock");
  ASSERT_TRUE(rock);
  ASSERT_TRUE(FarmScenery::is_batched(*rock));
  objects().place("wild_rock_901", "wild_rock", {9, 14}, 1, 0);
  objects().place("wild_rock_902", "wild_rock", {11, 14}, 1, 0);
  scenery->refresh_instance("wild_rock_901");
  scenery->refresh_instance("wild_rock_902");
  CellMultiMesh* batch = scenery->wild_batch("wild_rock");
  ASSERT_NE(batch, nullptr);
  const int before = batch->count();
  scenery->reduced_motion = true;
  objects().erase("wild_rock_901");
  scenery->drop("wild_rock_901", {9, 14}, rock);
  EXPECT_EQ(batch->count(), before - 1);
  EXPECT_TRUE(batch->has({11, 14}));
  EXPECT_FALSE(scenery->shows("wild_rock_901"));
  EXPECT_EQ(farm.scene.root().find_child("Remnant"), nullptr);
  // A modelled object tips over and is freed when the animation ends.
  scenery->reduced_motion = false;
  const std::string barn_like = "barn";
  Node* model = scenery->models().at(barn_like);
  std::weak_ptr<Node> watch = model->weak_from_this();
  scenery->drop(barn_like, *objects().anchor_of(barn_like), objects().definition(barn_like));
  EXPECT_FALSE(scenery->shows(barn_like));
  EXPECT_FALSE(watch.expired());
  farm.tween(0.3f);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace brotelia
