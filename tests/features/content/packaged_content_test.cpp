#include <gtest/gtest.h>

#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/progression/progression_config.h"

namespace brotelia {
namespace {

// The shipped content must pass every catalog rule, alone and with the preview crops and kinds, and every
// unlock must be reachable with the shipped progression.
TEST(PackagedContent, ValidWithTheIslandCatalogAndReachable) {
  RecordLoader loader(RecordLoader::default_root());
  auto content = loader.load<GameContent>("features/content/default_content");
  auto catalog = loader.load<PlaceableCatalog>("features/buildings/default_placeables");
  auto progression = loader.load<ProgressionConfig>("features/progression/default_progression");
  ASSERT_TRUE(content && catalog && progression) << loader.first_error();

  auto registry = ContentRegistry::create(content, catalog);
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;
  EXPECT_TRUE(progression->supports(registry.get()));
  EXPECT_GT(registry->get_expansion_reserve_price(), 0);
  EXPECT_TRUE(registry->with_placeables(nullptr)->is_valid());

  auto preview = loader.load<GameContent>("features/content/preview_crops");
  auto preview_kinds = loader.load<PlaceableCatalog>("features/buildings/preview_placeables");
  ASSERT_TRUE(preview && preview_kinds) << loader.first_error();
  auto merged = ContentRegistry::create(
      std::make_shared<GameContent>(GameContent::merged(*content, *preview)),
      std::make_shared<PlaceableCatalog>(PlaceableCatalog::merged(*catalog, *preview_kinds)));
  ASSERT_TRUE(merged->is_valid()) << merged->validation_error;
  EXPECT_TRUE(progression->supports(merged.get()));
}

}  // namespace
}  // namespace brotelia
