// Which records the level-up and the next-unlock preview present, over the small test content, and
// the icon control that shows them.
#include "features/ui/unlock_presentation.h"

#include <gtest/gtest.h>

#include "../content/content_fixture.h"
#include "engine/render/model_library.h"
#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/unlock_icon.h"

namespace brotelia {
namespace {

using namespace testing_content;

// Turns a missing record into a plain word, so a failed comparison prints readable text instead of
// an optional.
std::string id_of(const std::optional<UnlockPresentation::Record>& record) {
  return record ? UnlockPresentation::id(*record) : std::string("none");
}

// The ids go in mixed and come out by kind: crop, item, placeable. The seed is dropped because its
// crop stands for it, and the cow and the cheese recipe produce no record at all.
TEST(UnlockPresentation, CropHidesItsSeedAndHarvestAndKindsKeepTheirOrder) {
  Fixture f;
  auto registry = f.registry();
  auto shown = UnlockPresentation::definitions(*registry,
                                               {"dairy", "beet_seed", "milk", "beet", "cow", "make_cheese"});
  std::vector<std::string> ids;
  for (const auto& record : shown) ids.push_back(UnlockPresentation::id(record));
  EXPECT_EQ(ids, (std::vector<std::string>{"beet", "milk", "dairy"}));
  // The crop and its harvest can both answer to the id "beet", so the id alone doesn't show which
  // was kept. The type held by the record does.
  EXPECT_TRUE(std::holds_alternative<Ref<PlantDefinition>>(shown[0]));
}

TEST(UnlockPresentation, NextUnlockPassesOverLevelsWithNothingToShow) {
  Fixture f;
  // Level 2 now unlocks only the cow and the cheese recipe; the preview moves on to level 3's beet.
  auto later = [](auto record) { return changed(record, [](auto& r) { r.unlock_level = 3; }); };
  f.milk = later(f.milk);
  f.cheese = later(f.cheese);
  f.cow_barn = later(f.cow_barn);
  f.dairy = later(f.dairy);
  auto registry = f.registry();
  // The second argument is the current level, which is itself excluded, and the third is the last
  // level searched. From 1 up to 10 the search reaches level 3; up to 2 it ends too early; from 3
  // to 3 there is no level left.
  EXPECT_EQ(id_of(UnlockPresentation::next_definition(*registry, 1, 10)), "beet");
  EXPECT_EQ(id_of(UnlockPresentation::next_definition(*registry, 1, 2)), "none");
  EXPECT_EQ(id_of(UnlockPresentation::next_definition(*registry, 3, 3)), "none");
}

TEST(UnlockPresentation, NextUnlockTakesTheCropOfItsLevelFirst) {
  Fixture f;
  // Puts the dairy on the beet's level, so the two compete and the crop must win. The second check
  // shows that the level still comes before the kind: from level 1, the milk of level 2 beats the
  // crop of level 3.
  f.dairy = changed(f.dairy, [](auto& r) { r.unlock_level = 3; });
  auto registry = f.registry();
  EXPECT_EQ(id_of(UnlockPresentation::next_definition(*registry, 2, 5)), "beet");
  EXPECT_EQ(id_of(UnlockPresentation::next_definition(*registry, 1, 5)), "milk");
}

TEST(UnlockPresentation, PurchaseItemsAndIcons) {
  Fixture f;
  f.carrot = changed(f.carrot, [](auto& r) { r.icon = "icons/carrot.png"; });
  // The crop is made again because the old one was built with the earlier carrot record. The icon
  // was set on the harvest alone, so finding it on the crop shows that a crop borrows its
  // harvest's icon.
  f.carrot_crop = make_crop("carrot", f.carrot_seed, f.carrot);
  UnlockPresentation::Record crop = f.carrot_crop;
  UnlockPresentation::Record item = f.milk;
  UnlockPresentation::Record placeable = f.dairy;
  EXPECT_EQ(UnlockPresentation::purchase_item(crop), f.carrot_seed);
  EXPECT_EQ(UnlockPresentation::purchase_item(item), f.milk);
  // A placeable has no item to buy, so callers must expect null here, and an empty icon path
  // below.
  EXPECT_EQ(UnlockPresentation::purchase_item(placeable), nullptr);
  EXPECT_EQ(UnlockPresentation::icon(crop), "icons/carrot.png");
  EXPECT_EQ(UnlockPresentation::icon(placeable), "");
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

using namespace testing_content;

TEST(UnlockIcon, DrawnIconOrTheOutlinedThumbnailOfAPlaceable) {
  Fixture f;
  UnlockIcon item_icon;
  auto carrot = changed(f.carrot, [](auto& r) { r.icon = "assets/ui/coin.png"; });
  item_icon.configure(UnlockPresentation::Record(carrot), 40);
  EXPECT_EQ(item_icon.minimumSize(), QSize(40, 40));
  EXPECT_FALSE(item_icon.pixmap().isNull());
  EXPECT_EQ(item_icon.cache(), nullptr);
  // The icon lets mouse events through to whatever lies under it, so it doesn't block clicks on
  // its parent.
  EXPECT_TRUE(item_icon.testAttribute(Qt::WA_TransparentForMouseEvents));

  // Placeables share one thumbnail cache: icons of one model keep one picture there.
  ModelLibrary models;
  // Declared after the model library, so both icons are destroyed before the library they were
  // given.
  UnlockIcon placeable_icon, second_icon;
  auto dairy = changed(f.dairy, [](auto& r) { r.scene = "assets/buildings/dairy/dairy.glb"; });
  placeable_icon.configure(UnlockPresentation::Record(dairy), 36, &models);
  ASSERT_NE(placeable_icon.cache(), nullptr);
  EXPECT_EQ(placeable_icon.cache(), PlaceableThumbnailCache::shared());
  // The cache is shared by the whole process and may already hold pictures from other tests, so
  // the size is compared with itself and not with a fixed number. The second icon asks for an edge
  // of 40 instead of 36 and must still add no entry.
  const std::size_t kept = placeable_icon.cache()->size();
  second_icon.configure(UnlockPresentation::Record(dairy), 40, &models);
  EXPECT_EQ(second_icon.cache(), placeable_icon.cache());
  EXPECT_EQ(second_icon.cache()->size(), kept);
  // Reconfigured with a drawn icon, it no longer names the cache.
  second_icon.configure(UnlockPresentation::Record(carrot), 40);
  EXPECT_EQ(second_icon.cache(), nullptr);
}

}  // namespace
}  // namespace brotelia
