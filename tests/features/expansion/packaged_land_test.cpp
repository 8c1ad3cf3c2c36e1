// The packaged island must load and validate as shipped: start-up refuses to build a farm otherwise.
#include <gtest/gtest.h>

#include "features/expansion/expansion_config.h"

namespace brotelia {
namespace {

// The island grid the packaged lots are cut for.
constexpr int ISLAND_SIDE = 32;

TEST(PackagedLandTest, IslandLoadsAndValidates) {
  RecordLoader loader(RecordLoader::default_root());
  auto island = loader.load<ExpansionConfig>("features/expansion/island_expansion");
  ASSERT_TRUE(island) << loader.first_error();
  EXPECT_TRUE(island->island_layout);
  EXPECT_TRUE(island->is_valid(ISLAND_SIDE, ISLAND_SIDE));
  EXPECT_EQ(island->placeables, loader.load<PlaceableCatalog>(PlaceableCatalog::DEFAULT_PATH));
  EXPECT_EQ(island->initial_layout, loader.load<IslandLayout>(IslandLayout::DEFAULT_PATH));
  ASSERT_TRUE(island->placeables->is_valid());

  // Kinds the rules name by id.
  for (const char* id :
       {"barn", "market", "fence", "wild_tree", "wild_rock", "ruin", "weeds", "stump", "broken_fence"})
    EXPECT_TRUE(island->placeables->find(id)) << id;
  EXPECT_FALSE(island->placeables->find("fence")->can_rotate());

  auto preview = loader.load<PlaceableCatalog>("features/buildings/preview_placeables");
  ASSERT_TRUE(preview) << loader.first_error();
  ASSERT_FALSE(preview->definitions.empty());
  EXPECT_FALSE(island->placeables->find(preview->definitions[0]->id));
  EXPECT_TRUE(PlaceableCatalog::merged(*island->placeables, *preview).is_valid());
  EXPECT_TRUE(loader.first_error().empty()) << loader.first_error();
}

}  // namespace
}  // namespace brotelia
