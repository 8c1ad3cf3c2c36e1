/*
 * Checks which lots and which divisions of the land are accepted, and how they load from JSON. The
 * first two tests run tables: each case builds a fresh valid lot or config, applies one edit, and
 * compares `is_valid` for a given grid size, so a failure points to that edit. The last test
 * writes small record files into a temporary folder and loads them through RecordLoader, including
 * the catalog and layout that the config leaves unnamed.
 */
#include "features/expansion/expansion_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "features/buildings/test_placeables.h"

namespace brotelia {
namespace {

using namespace test_placeables;

// Builds a lot that is valid on an 8 by 8 grid when its cells fit. The price follows `owned`,
// because a starting lot must cost 0 and a lot to buy must cost something. The lot is returned
// mutable so that a case can break one field.
std::shared_ptr<LandArea> lot(std::string id, CellRect cells, bool owned) {
  auto a = std::make_shared<LandArea>();
  a->id = std::move(id);
  a->display_name = "Lote";
  a->cells = cells;
  a->initially_owned = owned;
  a->price = owned ? 0 : 20;
  return a;
}

TEST(LandAreaTest, Rules) {
  using Edit = std::function<void(LandArea&)>;
  struct Case {
    const char* what;
    // Chooses the lot to start from, since some values are allowed for one sort only: price 20
    // suits a lot to buy but spoils a starting lot.
    bool owned;
    Edit edit;
    bool valid;
  };
  // clang-format off
  const Case cases[] = {
      {"bought lot", false, [](LandArea&) {}, true},
      {"starting lot", true, [](LandArea&) {}, true},
      {"empty id", false, [](LandArea& a) { a.id = ""; }, false},
      {"blank name", false, [](LandArea& a) { a.display_name = "  "; }, false},
      {"no width", false, [](LandArea& a) { a.cells.width = 0; }, false},
      {"negative depth", false, [](LandArea& a) { a.cells.depth = -2; }, false},
      {"past the grid edge", false, [](LandArea& a) { a.cells.position.x = 5; }, false},
      {"before the grid", false, [](LandArea& a) { a.cells.position.z = -1; }, false},
      {"huge size cannot wrap", false, [](LandArea& a) { a.cells.width = 2147483647; }, false},
      {"level 99", false, [](LandArea& a) { a.required_level = 99; }, true},
      {"level 100", false, [](LandArea& a) { a.required_level = 100; }, false},
      {"level 0", false, [](LandArea& a) { a.required_level = 0; }, false},
      {"every discovery kind", false, [](LandArea& a) { a.discovery = "ruin"; }, true},
      {"unknown discovery", false, [](LandArea& a) { a.discovery = "cave"; }, false},
      {"bought lot for free", false, [](LandArea& a) { a.price = 0; }, false},
      {"price at the cap", false, [](LandArea& a) { a.price = 2147483647; }, true},
      {"price above the cap", false, [](LandArea& a) { a.price = 2147483648LL; }, false},
      {"starting lot with a price", true, [](LandArea& a) { a.price = 20; }, false},
      {"starting lot above level 1", true, [](LandArea& a) { a.required_level = 2; }, false},
      {"starting lot with a discovery", true, [](LandArea& a) { a.discovery = "forest"; }, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Columns 4 to 7 and all 8 rows, flush with the grid's edge, so moving x to 5 already ends at
    // 9. With a width of 2147483647 the end is 2147483651, which would wrap to a negative number
    // in 32 bits and look as if it fitted; the rule has to hold without that sum wrapping.
    auto a = lot("east", {{4, 0}, 4, 8}, c.owned);
    c.edit(*a);
    // Prices are 64-bit, so 2147483648 reaches the check as a number above the cap instead of
    // wrapping before it.
    EXPECT_EQ(a->is_valid(8, 8), c.valid) << c.what;
  }
}

// An 8 by 8 island: the starting lot at the corner, two lots to buy, barn and a fence on the start.
ExpansionConfig island() {
  // The lots hold 16 + 32 + 16 = 64 cells, exactly the 8 by 8 grid.
  ExpansionConfig c;
  c.island_layout = true;
  c.placeables = island_catalog();
  // The fence stands on (3, 3), the last cell of the starting lot, so changing its x to 4 is
  // enough to put it on "east".
  auto layout = std::make_shared<IslandLayout>();
  layout->instances = Json::parse(R"([{"id": "barn", "def_id": "barn", "x": 0, "z": 0, "level": 1},
                                      {"id": "fence_1", "def_id": "fence", "x": 3, "z": 3, "level": 1}])")
                          .get<std::vector<Json>>();
  c.initial_layout = layout;
  // Cases pick lots by position: 0 is home, 1 is east and 2 is south. Changing this order would
  // redirect their edits.
  c.areas = {lot("home", {{0, 0}, 4, 4}, true), lot("east", {{4, 0}, 4, 8}, false),
             lot("south", {{0, 4}, 4, 4}, false)};
  return c;
}

TEST(ExpansionConfigTest, PartitionMustCoverTheGridExactlyOnce) {
  using Edit = std::function<void(ExpansionConfig&)>;
  // Several cases also switch `island_layout` off. For "no starting lot" and "no lots" this takes
  // the layout rules out of play, so that only the lots can make the config fail.
  struct Case {
    const char* what;
    Edit edit;
    int width;
    int depth;
    bool valid;
  };
  // Makes an edit that swaps one lot for a copy with other cells. Index and cells are captured by
  // value because the edit runs later, from the table. Shortening south to 3 rows leaves row 7
  // bare in columns 0 to 3, for 60 cells in total; starting it at row 3 overlaps home and makes
  // 68.
  auto replace = [](std::size_t index, CellRect cells) {
    return [index, cells](ExpansionConfig& c) {
      auto a = std::make_shared<LandArea>(*c.areas[index]);
      a->cells = cells;
      c.areas[index] = a;
    };
  };
  // clang-format off
  const Case cases[] = {
      {"island", [](ExpansionConfig&) {}, 8, 8, true},
      {"one cell uncovered", replace(2, {{0, 4}, 4, 3}), 8, 8, false},
      {"one cell covered twice", replace(2, {{0, 3}, 4, 5}), 8, 8, false},
      {"a bigger grid than the lots", [](ExpansionConfig&) {}, 8, 9, false},
      {"grid too small for the lots", [](ExpansionConfig&) {}, 7, 8, false},
      {"grid of 65", [](ExpansionConfig&) {}, 65, 8, false},
      {"grid of 0", [](ExpansionConfig&) {}, 0, 8, false},
      {"no starting lot", [](ExpansionConfig& c) { auto a = std::make_shared<LandArea>(*c.areas[0]); a->initially_owned = false; a->price = 5; c.areas[0] = a; c.island_layout = false; }, 8, 8, false},
      {"starting lot with a price", [](ExpansionConfig& c) { auto a = std::make_shared<LandArea>(*c.areas[0]); a->price = 5; c.areas[0] = a; }, 8, 8, false},
      {"starting lot above level 1", [](ExpansionConfig& c) { auto a = std::make_shared<LandArea>(*c.areas[0]); a->required_level = 2; c.areas[0] = a; }, 8, 8, false},
      {"starting lot with a discovery", [](ExpansionConfig& c) { auto a = std::make_shared<LandArea>(*c.areas[0]); a->discovery = "lake"; c.areas[0] = a; }, 8, 8, false},
      {"missing lot", [](ExpansionConfig& c) { c.areas.push_back(nullptr); }, 8, 8, false},
      {"two lots with one id", [](ExpansionConfig& c) { auto a = std::make_shared<LandArea>(*c.areas[2]); a->id = "east"; c.areas[2] = a; }, 8, 8, false},
      {"no lots", [](ExpansionConfig& c) { c.areas.clear(); c.island_layout = false; }, 8, 8, false},
      {"island without layout", [](ExpansionConfig& c) { c.initial_layout = nullptr; }, 8, 8, false},
      {"plain grid needs no layout", [](ExpansionConfig& c) { c.initial_layout = nullptr; c.placeables = nullptr; c.island_layout = false; }, 8, 8, true},
      {"island without catalog", [](ExpansionConfig& c) { c.placeables = nullptr; }, 8, 8, false},
      {"layout on a lot to buy", [](ExpansionConfig& c) { auto l = std::make_shared<IslandLayout>(*c.initial_layout); l->instances[1]["x"] = 4; c.initial_layout = l; }, 8, 8, false},
      {"bad layout ignored on a plain grid", [](ExpansionConfig& c) { auto l = std::make_shared<IslandLayout>(*c.initial_layout); l->instances[1]["x"] = 4; c.initial_layout = l; c.island_layout = false; }, 8, 8, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Rebuilt for every case, so no edit carries over into the next one.
    ExpansionConfig config = island();
    c.edit(config);
    EXPECT_EQ(config.is_valid(c.width, c.depth), c.valid) << c.what;
  }
}

// Gives each test its own folder of record files and removes it afterwards.
class ExpansionConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Leftovers of an earlier process with the same id are cleared before anything is written.
    root = std::filesystem::temp_directory_path() / ("brotelia_expansion_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // An ofstream does not create folders, so both must exist before `write` is called.
    std::filesystem::create_directories(root / "features/buildings");
    std::filesystem::create_directories(root / "features/expansion");
    write("features/buildings/default_placeables",
          R"({"definitions": [{"id": "barn", "display_name": "Celeiro", "scene": "assets/models/barn.glb",
                               "footprint": [2, 2]}]})");
    // The barn's 2 by 2 footprint at (0, 0) exactly fills the home lot that the test below
    // declares, which keeps the layout on owned land.
    write("features/buildings/default_layout",
          R"({"instances": [{"id": "barn", "def_id": "barn", "x": 0, "z": 0, "level": 1}]})");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // Takes the path without its extension, the form the loader is given too. The stream is a
  // temporary, so the file is flushed and closed when the statement ends, before a test loads it.
  void write(const std::string& path, const std::string& text) {
    std::ofstream(root / (path + ".json")) << text;
  }
  std::filesystem::path root;
};

TEST_F(ExpansionConfigFileTest, UnnamedCatalogAndLayoutAreTheDefaults) {
  write("features/expansion/small",
        R"({"island_layout": true, "areas": [
              {"id": "home", "display_name": "Casa", "cells": {"x": 0, "z": 0, "width": 2, "depth": 2},
               "initially_owned": true, "price": 0},
              {"id": "far", "display_name": "Longe", "cells": {"x": 2, "z": 0, "width": 1, "depth": 2},
               "price": 40, "required_level": 3, "discovery": "rocky"}]})");
  RecordLoader loader(root);
  auto config = loader.load<ExpansionConfig>("features/expansion/small");
  ASSERT_TRUE(config) << loader.first_error();
  // These compare pointers, not contents: the config has to hold the very object that the loader
  // hands out for the default path.
  EXPECT_EQ(config->placeables, loader.load<PlaceableCatalog>(PlaceableCatalog::DEFAULT_PATH));
  EXPECT_EQ(config->initial_layout, loader.load<IslandLayout>(IslandLayout::DEFAULT_PATH));
  ASSERT_EQ(config->areas.size(), 2u);
  EXPECT_EQ(config->areas[1]->cells, (CellRect{{2, 0}, 1, 2}));
  EXPECT_EQ(config->areas[1]->price, 40);
  EXPECT_EQ(config->areas[1]->required_level, 3);
  EXPECT_EQ(config->areas[1]->discovery, "rocky");
  // Widths 2 + 1 cover a 3 by 2 grid exactly; a third row would be left without a lot.
  EXPECT_TRUE(config->is_valid(3, 2));
  EXPECT_FALSE(config->is_valid(3, 3));

  // Loading only fills in defaults and leaves the grid rules to `is_valid`: this lot loads
  // although it has no area, which `is_valid` refuses.
  auto defaults = loader.from_json<LandArea>(Json::parse(R"({"id": "x"})"), "a.json", "");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->price, 20);
  EXPECT_EQ(defaults->discovery, "common");
  EXPECT_FALSE(defaults->cells.has_area());
  // A record that says "w" for the width comes back null, not as a lot with a default width.
  EXPECT_FALSE(loader.from_json<LandArea>(Json::parse(R"({"cells": {"x": 0, "w": 2}})"), "a.json", ""));
}

}  // namespace
}  // namespace brotelia
