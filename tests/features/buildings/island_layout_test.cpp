/*
 * Checks which island layouts pass validation, using a small fixed world: an 8 by 8 grid, three
 * lots and the catalog from the shared test placeables. Most tests are tables of JSON entries with
 * an expected verdict, which a helper turns into a layout and validates against that world. An
 * entry therefore has to satisfy the id, shape, level, ownership and overlap rules together, so a
 * failing row should break just the rule it is about. The last test goes through the record loader
 * instead of filling the layout by hand.
 */
#include "features/buildings/island_layout.h"

#include <gtest/gtest.h>

#include "features/buildings/test_placeables.h"
#include "features/expansion/land_area.h"

namespace brotelia {
namespace {

using namespace test_placeables;

// Owned lots cost 0 and the others 20; the display name is the same for all, so lots are told
// apart by id and cells.
Ref<LandArea> lot(std::string id, CellRect cells, bool owned) {
  auto a = std::make_shared<LandArea>();
  a->id = std::move(id);
  a->display_name = "Lote";
  a->cells = cells;
  a->initially_owned = owned;
  a->price = owned ? 0 : 20;
  return a;
}

// An 8 by 8 grid whose 4 by 4 corner at (0, 0) is owned at the start.
const std::vector<Ref<LandArea>>& areas() {
  // Together the three lots cover all 64 cells without overlap, so a cell inside the grid can be
  // refused for ownership but never for lacking a lot. The list is static because callers get a
  // reference to it.
  static const std::vector<Ref<LandArea>> list = {lot("home", {{0, 0}, 4, 4}, true),
                                                  lot("east", {{4, 0}, 4, 8}, false),
                                                  lot("south", {{0, 4}, 4, 4}, false)};
  return list;
}

bool layout_valid(const char* entries_json, Ref<PlaceableCatalog> catalog = island_catalog()) {
  IslandLayout layout;
  // Entries are pushed as raw JSON, bypassing the loader, so even a bare string reaches is_valid
  // and must be refused there.
  for (const Json& e : Json::parse(entries_json)) layout.instances.push_back(e);
  return layout.is_valid(catalog, 8, 8, areas());
}

TEST(IslandLayoutTest, InstanceIds) {
  struct Case {
    const char* id;
    const char* def_id;
    bool valid;
  };
  // An id is either the bare kind, accepted here for barn and market but not for fence, or the
  // kind, an underscore and a number. The number runs from 1 to 2147483646, one below the 32-bit
  // signed maximum, with no sign or leading zero. The 20-digit row would overflow a 64-bit
  // integer, so it must be refused rather than wrapped.
  const Case cases[] = {
      {"barn", "barn", true},
      {"barn", "fence", false},
      {"market", "market", true},
      {"market", "barn", false},
      {"fence_1", "fence", true},
      {"fence_2147483646", "fence", true},
      {"fence_01", "fence", false},
      {"fence_+1", "fence", false},
      {"fence_0", "fence", false},
      {"fence_2147483647", "fence", false},
      {"fence_99999999999999999999", "fence", false},
      {"fence_", "fence", false},
      {"fence", "fence", false},
      {"fence1", "fence", false},
      {"mill_1", "fence", false},
      {"fence_1_2", "fence", false},
      {"barn_2", "barn", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IslandLayout::valid_instance_id(c.id, c.def_id), c.valid) << c.id << " / " << c.def_id;
    // Cell (0, 0) at level 1 suits every kind in the table, which leaves the id as the only thing
    // that can decide the verdict. The outer braces make the array's single element and the inner
    // pairs make it an object.
    Json entries = Json::array({{{"id", c.id}, {"def_id", c.def_id}, {"x", 0}, {"z", 0}, {"level", 1}}});
    EXPECT_EQ(layout_valid(entries.dump().c_str()), c.valid) << c.id << " / " << c.def_id << " in a layout";
  }
}

// Numbers are judged by value, not by JSON type: 1.0 passes as a whole number, while 1.5, "1" and
// true do not. Rotation may be left out, but level and the coordinates may not. Level limits
// depend on the kind: 2 is fine for the barn and too high for the fence.
TEST(IslandLayoutTest, EntryShapes) {
  struct Case {
    const char* entry;
    bool valid;
  };
  // clang-format off
  const Case cases[] = {
      {R"({"id": "fence_1", "def_id": "fence", "x": 1, "z": 2, "level": 1})", true},
      {R"({"id": "fence_1", "def_id": "fence", "x": 1.0, "z": 2.0, "level": 1.0, "rotation": 0})", true},
      {R"({"id": "fence_1", "def_id": "fence", "x": 1.5, "z": 2, "level": 1})", false},
      {R"({"id": "fence_1", "def_id": "fence", "x": "1", "z": 2, "level": 1})", false},
      {R"({"id": "fence_1", "def_id": "fence", "x": true, "z": 2, "level": 1})", false},
      {R"({"id": "fence_1", "def_id": "fence", "x": 1, "z": 2})", false},
      {R"({"id": "fence_1", "def_id": "fence", "z": 2, "level": 1})", false},
      {R"({"id": 1, "def_id": "fence", "x": 1, "z": 2, "level": 1})", false},
      {R"({"id": "fence_1", "x": 1, "z": 2, "level": 1})", false},
      {R"({"id": "statue_1", "def_id": "statue", "x": 1, "z": 2, "level": 1})", false},
      {R"({"id": "fence_1", "def_id": "fence", "x": 1, "z": 2, "level": 0})", false},
      {R"({"id": "fence_1", "def_id": "fence", "x": 1, "z": 2, "level": 2})", false},
      {R"({"id": "barn", "def_id": "barn", "x": 0, "z": 0, "level": 2})", true},
      {R"({"id": "barn", "def_id": "barn", "x": 0, "z": 0, "level": 3})", false},
      {R"({"id": "fence_1", "def_id": "fence", "x": 1, "z": 2, "level": 1, "rotation": 1})", false},
      {R"({"id": "mill_1", "def_id": "mill", "x": 0, "z": 0, "level": 1, "rotation": 4})", false},
      {R"({"id": "mill_1", "def_id": "mill", "x": 0, "z": 0, "level": 1, "rotation": "1"})", false},
      {R"({"id": "wild_tree_1", "def_id": "wild_tree", "x": 3, "z": 3, "level": 1, "rotation": 2})", false},
      {R"("fence_1")", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Each row holds one bare entry, so it is wrapped in brackets to form the array that
    // layout_valid iterates over.
    EXPECT_EQ(layout_valid((std::string("[") + c.entry + "]").c_str()), c.valid) << c.entry;
  }
}

// The mill is 2 wide and 3 deep, and an odd rotation swaps the two. At (1, 2) unturned it covers
// rows 2 to 4, and row 4 belongs to the unowned south lot; turned once it covers columns 1 to 3
// and rows 2 to 3, all owned. The largest x is the 64-bit signed maximum: adding a width would
// overflow, and narrowing to 32 bits would give -1.
TEST(IslandLayoutTest, CellsMustBeOwnedInsideTheGridAndFree) {
  struct Case {
    // Printed when a row fails, since the entries alone don't show which rule is being tested.
    const char* what;
    const char* entries;
    bool valid;
  };
  // clang-format off
  const Case cases[] = {
      {"empty layout", "[]", true},
      {"objects touching edge to edge",
       R"([{"id": "barn", "def_id": "barn", "x": 0, "z": 0, "level": 1},
           {"id": "mill_1", "def_id": "mill", "x": 2, "z": 0, "level": 1},
           {"id": "fence_2", "def_id": "fence", "x": 0, "z": 2, "level": 1}])", true},
      {"two objects sharing one cell",
       R"([{"id": "barn", "def_id": "barn", "x": 0, "z": 0, "level": 1},
           {"id": "fence_2", "def_id": "fence", "x": 1, "z": 1, "level": 1}])", false},
      {"repeated id on other cells",
       R"([{"id": "fence_2", "def_id": "fence", "x": 0, "z": 0, "level": 1},
           {"id": "fence_2", "def_id": "fence", "x": 3, "z": 3, "level": 1}])", false},
      {"a 2 by 3 turned once covers 3 by 2 from the same anchor",
       R"([{"id": "mill_1", "def_id": "mill", "x": 1, "z": 2, "level": 1, "rotation": 1}])", true},
      {"unturned it reaches an unowned row",
       R"([{"id": "mill_1", "def_id": "mill", "x": 1, "z": 2, "level": 1}])", false},
      {"turned once it reaches an unowned column",
       R"([{"id": "mill_1", "def_id": "mill", "x": 2, "z": 0, "level": 1, "rotation": 3}])", false},
      {"turned object overlapping a neighbour",
       R"([{"id": "mill_1", "def_id": "mill", "x": 0, "z": 0, "level": 1, "rotation": 1},
           {"id": "fence_1", "def_id": "fence", "x": 2, "z": 1, "level": 1}])", false},
      {"on a lot not owned at the start", R"([{"id": "fence_1", "def_id": "fence", "x": 5, "z": 5, "level": 1}])", false},
      {"outside the grid", R"([{"id": "fence_1", "def_id": "fence", "x": -1, "z": 0, "level": 1}])", false},
      {"far outside the grid", R"([{"id": "fence_1", "def_id": "fence", "x": 9223372036854775807, "z": 0, "level": 1}])", false},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(layout_valid(c.entries), c.valid) << c.what;
}

TEST(IslandLayoutTest, NeedsAValidCatalog) {
  // This entry passes with the intact catalog, so each refusal below comes from the catalog alone.
  const char* entries = R"([{"id": "fence_1", "def_id": "fence", "x": 0, "z": 0, "level": 1}])";
  EXPECT_FALSE(layout_valid(entries, nullptr));
  auto broken = std::make_shared<PlaceableCatalog>(*island_catalog());
  // A second definition with the id fence makes the catalog ambiguous. It is added to a copy,
  // which keeps the extra entry out of the list island_catalog() returned.
  broken->definitions.push_back(kind("fence"));
  EXPECT_FALSE(layout_valid(entries, broken));
  // The layout check uses the default level limit of 30.
  auto late = std::make_shared<PlaceableCatalog>(*island_catalog());
  auto statue = kind("statue");
  // One above the limit. The layout never places a statue, so the refusal shows that the whole
  // catalog is checked, not just the kinds in use.
  statue->unlock_level = 31;
  late->definitions.push_back(statue);
  EXPECT_FALSE(layout_valid(entries, late));
}

TEST(IslandLayoutTest, ReadsInstances) {
  RecordLoader loader(RecordLoader::default_root());
  auto layout = loader.from_json<IslandLayout>(
      Json::parse(R"({"instances": [{"id": "barn", "def_id": "barn", "x": 0, "z": 0, "level": 1}]})"),
      "l.json", "");
  ASSERT_TRUE(layout);
  // Fatal assertions, because the lines after them dereference the layout and index its first
  // instance.
  ASSERT_EQ(layout->instances.size(), 1u);
  EXPECT_EQ(layout->instances[0]["id"], "barn");
  EXPECT_TRUE(layout->is_valid(island_catalog(), 8, 8, areas()));
  // An object in place of the array makes loading itself fail, so no layout comes back to
  // validate.
  EXPECT_FALSE(loader.from_json<IslandLayout>(Json::parse(R"({"instances": {}})"), "l.json", ""));
}

}  // namespace
}  // namespace brotelia
