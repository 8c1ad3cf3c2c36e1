/*
 * Checks the two record types behind inventory stacks: item definitions, and the quality record
 * that supplies stack keys, names and sale prices. Validity is tested with tables that each start
 * from a good record or list values directly, using a fake asset checker where model paths matter.
 * Other tests go through the record loader, both from JSON built in memory and from the packaged
 * quality record. The key tests run in both directions, since a stack key has to lead back to the
 * quality it was built from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "features/content/fake_asset_checker.h"
#include "features/content/record_loader.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"

namespace brotelia {
namespace {

// Smallest record the tables treat as valid; each case changes it so that a failure points to that
// change.
ItemDefinition carrot() {
  ItemDefinition item;
  item.id = "carrot";
  item.display_name = "Cenoura";
  return item;
}

TEST(ItemDefinitionTest, ValidityRules) {
  struct Case {
    const char* what;
    std::function<void(ItemDefinition&)> change;
    bool valid;
  };
  // Materials need a model, and each name must be non-empty and unique. The unlock level starts at
  // 1, and a name made of whitespace counts as blank.
  const Case cases[] = {
      {"plain", [](ItemDefinition&) {}, true},
      {"icon model", [](ItemDefinition& i) { i.icon_scene = "assets/items/carrot.glb"; }, true},
      {"refused icon model", [](ItemDefinition& i) { i.icon_scene = "assets/broken.glb"; }, false},
      {"materials with a model",
       [](ItemDefinition& i) {
         i.icon_scene = "assets/items/carrot.glb";
         i.icon_materials = {"leaf", "root"};
       },
       true},
      {"materials without a model", [](ItemDefinition& i) { i.icon_materials = {"leaf"}; }, false},
      {"empty material",
       [](ItemDefinition& i) {
         i.icon_scene = "assets/items/carrot.glb";
         i.icon_materials = {"leaf", ""};
       },
       false},
      {"repeated material",
       [](ItemDefinition& i) {
         i.icon_scene = "assets/items/carrot.glb";
         i.icon_materials = {"leaf", "root", "leaf"};
       },
       false},
      {"unlock level 0", [](ItemDefinition& i) { i.unlock_level = 0; }, false},
      {"id starting with a digit", [](ItemDefinition& i) { i.id = "9carrot"; }, false},
      {"empty id", [](ItemDefinition& i) { i.id = ""; }, false},
      {"blank name", [](ItemDefinition& i) { i.display_name = " \t "; }, false},
  };
  FakeAssetChecker assets;
  assets.refused.insert("assets/broken.glb");
  for (const auto& c : cases) {
    // A fresh copy per case keeps one change from leaking into the next.
    ItemDefinition item = carrot();
    c.change(item);
    EXPECT_EQ(item.is_valid(assets), c.valid) << c.what;
  }
}

TEST(ItemDefinitionTest, PackagedCheckerRefusesAModelOutsideTheAssets) {
  ItemDefinition item = carrot();
  item.icon_scene = "models/carrot.glb";
  // Without an argument, is_valid uses the packaged checker, which refuses this path because it
  // lies outside "assets/".
  EXPECT_FALSE(item.is_valid());
  item.icon_scene = "assets/items/carrot.glb";
  EXPECT_TRUE(item.is_valid());
}

TEST(ItemDefinitionTest, LoadsEveryFieldFromJson) {
  RecordLoader loader(RecordLoader::default_root());
  // The level is written as 3.0 on purpose: a whole number in floating-point form must still load
  // into the integer field.
  Json json = {{"type", "ItemDefinition"},
               {"id", "tomato"},
               {"unlock_level", 3.0},
               {"tags", {"crop", "fertilizer"}},
               {"category", "produce"},
               {"icon", "assets/icons/tomato.png"},
               {"icon_scene", "assets/items/tomato.glb"},
               {"icon_materials", {"skin"}},
               {"display_name_plural", "Tomates"},
               {"market_scene", "assets/market/tomato.glb"},
               {"display_name", "Tomate"}};
  auto item = loader.from_json<ItemDefinition>(json, "tomato.json", "");
  // Stops the test here on failure, because the lines below dereference the result.
  ASSERT_TRUE(item) << loader.first_error();
  EXPECT_EQ(item->id, "tomato");
  EXPECT_EQ(item->unlock_level, 3);
  EXPECT_TRUE(item->has_tag("fertilizer"));
  EXPECT_FALSE(item->has_tag("consumable_tool"));
  EXPECT_EQ(item->category, "produce");
  EXPECT_EQ(item->icon, "assets/icons/tomato.png");
  EXPECT_EQ(item->icon_materials, std::vector<std::string>{"skin"});
  EXPECT_EQ(item->display_name_plural, "Tomates");
  EXPECT_EQ(item->market_scene, "assets/market/tomato.glb");
  EXPECT_EQ(item->display_name, "Tomate");
  EXPECT_TRUE(item->is_valid());

  // Fields missing from the JSON keep their defaults, here level 1 and no model.
  auto defaults = loader.from_json<ItemDefinition>(Json{{"id", "x"}}, "x.json", "");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->unlock_level, 1);
  EXPECT_TRUE(defaults->icon_scene.empty());
}

TEST(ItemQualityTest, StackKeys) {
  EXPECT_EQ(ItemQuality::key("carrot"), "carrot");
  EXPECT_EQ(ItemQuality::key("carrot", ItemQuality::NORMAL), "carrot");
  EXPECT_EQ(ItemQuality::key("carrot", 1), "carrot@silver");
  EXPECT_EQ(ItemQuality::key("carrot", 2), "carrot@gold");
  EXPECT_EQ(ItemQuality::key("carrot", 3), "carrot@diamond");
  EXPECT_EQ(ItemQuality::key("carrot", 4), "");
  EXPECT_EQ(ItemQuality::key("carrot", -1), "");
  // The low 32 bits of this value are all zero, so narrowing it to int before the range check
  // would give 0 and return "carrot".
  EXPECT_EQ(ItemQuality::key("carrot", std::int64_t{1} << 32), "");  // must not wrap to NORMAL
  EXPECT_EQ(ItemQuality::key("9carrot", 1), "");
  EXPECT_EQ(ItemQuality::key("", 0), "");
  EXPECT_EQ(ItemQuality::base_id("carrot@gold"), "carrot");
  EXPECT_EQ(ItemQuality::base_id("carrot"), "carrot");
  // base_id just returns what stands before the "@", even when that is empty; from_key is the one
  // that rejects such a key below.
  EXPECT_EQ(ItemQuality::base_id("@gold"), "");

  struct Case {
    const char* stack;
    int quality;
  };
  // A bare id is the only spelling of normal quality, so "carrot@normal" is refused. Suffixes are
  // case-sensitive, nothing may follow them, and the id part must itself be valid.
  const Case cases[] = {
      {"carrot", 0},         {"carrot@silver", 1},
      {"carrot@gold", 2},    {"carrot@diamond", 3},
      {"carrot@", -1},       {"carrot@normal", -1},
      {"carrot@gold@x", -1}, {"carrot@gold@", -1},
      {"@gold", -1},         {"", -1},
      {"9carrot@gold", -1},  {"carrot@Gold", -1},
      {"car rot", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemQuality::from_key(c.stack), c.quality) << c.stack;
  // Round trip for each quality, with an id that contains an underscore and a digit after the
  // first character.
  for (int q = 0; q < ItemQuality::COUNT; ++q)
    EXPECT_EQ(ItemQuality::from_key(ItemQuality::key("milk_2", q)), q);
}

TEST(ItemQualityTest, NamesGoThroughTheTranslation) {
  EXPECT_EQ(ItemQuality::name(ItemQuality::GOLD), "Ouro");
  EXPECT_EQ(ItemQuality::name(3), "Diamante");
  EXPECT_EQ(ItemQuality::name(4), "");
}

TEST(ItemQualityTest, RecordValidity) {
  // NaN compares false with everything, so a check that only looks for values below or above a
  // limit would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> multipliers;
    bool valid;
  };
  // Accepted lists have exactly four finite multipliers, start at exactly 1.0 and go no higher
  // than 100.0. Equal neighbours are allowed, while 0.9 after 1.0 is not.
  const Case cases[] = {
      {{1.0, 1.25, 1.6, 2.2}, true},       {{1.0, 1.0, 1.0, 100.0}, true},
      {{1.01, 1.25, 1.6, 2.2}, false},     {{1.0, 1.25, 1.6}, false},
      {{1.0, 1.25, 1.6, 2.2, 3.0}, false}, {{1.0, 0.9, 1.6, 2.2}, false},
      {{1.0, 1.25, 1.6, 100.5}, false},    {{1.0, nan, 1.6, 2.2}, false},
      {{1.0, 1.25, inf, 2.2}, false},      {{}, false},
  };
  for (const auto& c : cases) {
    ItemQuality quality;
    quality.multipliers = c.multipliers;
    EXPECT_EQ(quality.is_valid(), c.valid) << ::testing::PrintToString(c.multipliers);
  }
  // A default-constructed record must be usable without loading anything.
  EXPECT_TRUE(ItemQuality{}.is_valid());
}

TEST(ItemQualityTest, SalePrices) {
  const ItemQuality quality;
  // Fractions are dropped, not rounded: 10 at 1.25 is 12.5 and sells for 12, while 3 at 1.6 is 4.8
  // and sells for 4.
  const std::int64_t base10[] = {10, 12, 16, 22};
  const std::int64_t base3[] = {3, 3, 4, 6};
  for (int q = 0; q < ItemQuality::COUNT; ++q) {
    EXPECT_EQ(quality.sale_price(10, q), base10[q]) << q;
    EXPECT_EQ(quality.sale_price(3, q), base3[q]) << q;
  }
  // A quality outside 0 to 3 gives a price of 0 rather than an error.
  EXPECT_EQ(quality.sale_price(10, -1), 0);
  EXPECT_EQ(quality.sale_price(10, 4), 0);
  EXPECT_EQ(quality.sale_price(0, 3), 0);
}

TEST(ItemQualityTest, SalePriceSaturatesInsteadOfOverflowing) {
  ItemQuality quality;
  quality.multipliers = {1.0, 1.25, 50.0, 100.0};
  EXPECT_EQ(quality.sale_price(2147483647, 0), 2147483647);
  EXPECT_EQ(quality.sale_price(2147483647, 3), 2147483647);
  // This product does not fit in 64 bits either, so limiting it only after storing it as an
  // integer would be too late.
  EXPECT_EQ(quality.sale_price(std::numeric_limits<std::int64_t>::max(), 3), 2147483647);
  EXPECT_EQ(quality.sale_price(42949673, 2), 2147483647);  // 2147483650 before the cap
  EXPECT_EQ(quality.sale_price(-10, 1), 0);
  ItemQuality broken;
  broken.multipliers = {1.0};
  // Quality 2 is in range but this list has no entry for it; the price must be 0 instead of a read
  // past the end.
  EXPECT_EQ(broken.sale_price(10, 2), 0);
}

TEST(ItemQualityTest, PackagedQualityRecordLoadsAndIsValid) {
  RecordLoader loader(RecordLoader::default_root());
  // The path is given relative to the loader's root and without an extension.
  auto quality = loader.load<ItemQuality>("features/inventory/default_quality");
  ASSERT_TRUE(quality) << loader.first_error();
  EXPECT_TRUE(quality->is_valid());
  // One multiplier per quality, from normal to diamond.
  EXPECT_EQ(quality->multipliers.size(), 4u);
  EXPECT_EQ(quality->multipliers[0], 1.0);
}

}  // namespace
}  // namespace brotelia
