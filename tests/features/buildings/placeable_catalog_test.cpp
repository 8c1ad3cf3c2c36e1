/*
 * Checks lookup, validity, merging and reading of the catalog of placeable kinds. The validity
 * test is a table: each row edits a copy of the island catalog and then asks is_valid with a list
 * of known items and a highest player level. The small factories before the table build those
 * edits, so a row differs from a valid catalog in one respect.
 */
#include "features/buildings/placeable_catalog.h"

#include <gtest/gtest.h>

#include <functional>

#include "features/buildings/test_placeables.h"

namespace brotelia {
namespace {

using namespace test_placeables;

Ref<ItemDefinition> item(std::string id) {
  auto i = std::make_shared<ItemDefinition>();
  i->id = std::move(id);
  i->display_name = "Item";
  return i;
}

TEST(PlaceableCatalogTest, FindGivesTheFirstPresentDefinition) {
  PlaceableCatalog c;
  auto first = kind("fence");
  // The null entry must be skipped and not dereferenced, and the second fence must not hide the
  // first. The comparison below is by pointer, so it tells the two fences apart.
  c.definitions = {nullptr, first, kind("fence")};
  EXPECT_EQ(c.find("fence"), first);
  EXPECT_EQ(c.find("barn"), nullptr);
}

TEST(PlaceableCatalogTest, ValidityOverKindsItemsAndLevels) {
  const std::vector<Ref<ItemDefinition>> items = {item("wood"), item("stone")};
  using Edit = std::function<void(PlaceableCatalog&)>;
  // An empty items list turns the material check off: a price in gold passes with no items and
  // fails when wood and stone are given.
  struct Case {
    const char* what;
    Edit edit;
    std::vector<Ref<ItemDefinition>> items;
    int max_level;
    bool valid;
  };
  // Returns an edit that adds a shed costing 2 of the material. The inner lambda copies its
  // captures because it runs after the factory has returned.
  auto priced = [](std::string material) {
    return [material](PlaceableCatalog& c) {
      auto d = kind("shed");
      d->cost_materials = {{material, 2}};
      c.definitions.push_back(d);
    };
  };
  // Same price on an upgrade step, since the materials of steps have to be known as well.
  auto stepped = [](std::string material) {
    return [material](PlaceableCatalog& c) {
      auto d = kind("shed");
      auto u = std::make_shared<PlaceableUpgrade>();
      u->cost_materials = {{material, 2}};
      d->upgrades = {u};
      c.definitions.push_back(d);
    };
  };
  auto at_level = [](int level) {
    return [level](PlaceableCatalog& c) {
      auto d = kind("shed");
      d->unlock_level = level;
      c.definitions.push_back(d);
    };
  };
  // A kind with the "market" processor has extra rules. Its id must begin with market, so
  // big_market fails, and it needs a limit of its own, so max_owned 0 fails. The limits of all
  // stalls count together: beside the island catalog, 63 more fit and 64 do not.
  auto stall = [](std::string id, std::int64_t max_owned = 1) {
    return [id, max_owned](PlaceableCatalog& c) {
      auto d = kind(id);
      d->processor_id = "market";
      d->max_owned = max_owned;
      c.definitions.push_back(d);
    };
  };
  // clang-format off
  const Case cases[] = {
      {"island catalog", [](PlaceableCatalog&) {}, items, 30, true},
      {"island catalog without items", [](PlaceableCatalog&) {}, {}, 30, true},
      {"empty", [](PlaceableCatalog& c) { c.definitions.clear(); }, {}, 30, false},
      {"missing definition", [](PlaceableCatalog& c) { c.definitions.push_back(nullptr); }, {}, 30, false},
      {"invalid definition", [](PlaceableCatalog& c) { auto d = kind("shed"); d->display_name = ""; c.definitions.push_back(d); }, {}, 30, false},
      {"repeated id", [](PlaceableCatalog& c) { c.definitions.push_back(kind("fence")); }, {}, 30, false},
      {"missing item entry", [](PlaceableCatalog&) {}, {item("wood"), nullptr}, 30, false},
      {"known material", priced("stone"), items, 30, true},
      {"unknown material", priced("gold"), items, 30, false},
      {"unknown material, no items to check", priced("gold"), {}, 30, true},
      {"unknown material of a step", stepped("gold"), items, 30, false},
      {"known material of a step", stepped("wood"), items, 30, true},
      {"unlock at the maximum", at_level(30), {}, 30, true},
      {"unlock above the maximum", at_level(31), {}, 30, false},
      {"unlock above a lower maximum", at_level(11), {}, 10, false},
      {"unlock high with content maximum", at_level(1000), {}, 1000, true},
      {"second stall", stall("market_stall"), {}, 30, true},
      {"stall not named market", stall("stall"), {}, 30, false},
      {"stall with market inside its id", stall("big_market"), {}, 30, false},
      {"stall without a limit of its own", stall("market_stall", 0), {}, 30, false},
      {"stalls filling what the save keeps", stall("market_stall", 63), {}, 30, true},
      {"stalls beyond what the save keeps", stall("market_stall", 64), {}, 30, false},
      {"unknown clearing yield", [](PlaceableCatalog& c) { c.definitions.push_back(wild("wild_rock", "ore")); }, items, 30, false},
      {"known clearing yield", [](PlaceableCatalog& c) { c.definitions.push_back(wild("wild_rock", "stone")); }, items, 30, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The copy has its own vector but shares the definitions in it. Edits may add or clear
    // entries; changing an existing definition in place could leak into later rows.
    PlaceableCatalog catalog = *island_catalog();
    c.edit(catalog);
    EXPECT_EQ(catalog.is_valid(c.items, c.max_level), c.valid) << c.what;
  }
}

TEST(PlaceableCatalogTest, MergedKeepsBaseThenExtra) {
  PlaceableCatalog base;
  base.definitions = {kind("barn"), kind("fence")};
  PlaceableCatalog extra;
  extra.definitions = {kind("fence"), kind("statue")};
  PlaceableCatalog m = PlaceableCatalog::merged(base, extra);
  ASSERT_EQ(m.definitions.size(), 4u);
  // Merging shares the definitions and does not clone them. The order matters because find returns
  // the first match, so the base fence wins over the extra one.
  EXPECT_EQ(m.definitions[0], base.definitions[0]);
  EXPECT_EQ(m.definitions[3], extra.definitions[1]);
  EXPECT_EQ(m.find("fence"), base.definitions[1]);
  // Merging itself neither removes nor reports duplicates; is_valid has to be asked afterwards.
  EXPECT_FALSE(m.is_valid());  // the repeated fence
}

TEST(PlaceableCatalogTest, ReadsDefinitionsByPathOrInline) {
  RecordLoader loader(RecordLoader::default_root());
  // The record names no type and leaves most fields out; the defaults must be enough to make it
  // valid.
  auto c = loader.from_json<PlaceableCatalog>(
      Json::parse(
          R"({"definitions": [{"id": "fence", "display_name": "Cerca", "scene": "assets/models/fence.glb"}]})"),
      "catalog.json", "");
  ASSERT_TRUE(c) << loader.first_error();
  ASSERT_EQ(c->definitions.size(), 1u);
  EXPECT_EQ(c->find("fence")->display_name, "Cerca");
  EXPECT_TRUE(c->is_valid());
}

}  // namespace
}  // namespace brotelia
