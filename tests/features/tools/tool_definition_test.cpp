/*
 * Checks the rules that tool records must meet, and how they are read from JSON. The validity
 * tests start from a level or a hoe known to be valid and apply one small edit per table row, so a
 * failing row points to a single rule. The loading tests treat reading and validity as separate
 * stages: a malformed or unknown field stops the load, while a record with missing fields loads
 * with defaults and may then be found invalid. The last test looks only at the form of the
 * packaged tools' paths.
 */
#include "features/tools/tool_definition.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/caps.h"
#include "core/log.h"
#include "features/tools/tool_selection.h"

namespace brotelia {
namespace {

// Refuses the one image path it is told to, accepts every other.
class RefusingAssets : public AssetChecker {
 public:
  explicit RefusingAssets(std::string refused) : _refused(std::move(refused)) {}
  bool can_instantiate_scene(std::string_view) const override { return true; }
  // Comparing against one exact path lets a test show that a tool asks about its own icon and not
  // some other image.
  bool can_load_texture(std::string_view path) const override { return path != _refused; }

 private:
  std::string _refused;
};

Ref<ToolLevel> make_level(std::function<void(ToolLevel&)> edit = {}) {
  auto level = std::make_shared<ToolLevel>();
  // Calling an empty std::function throws, so the table rows without an edit depend on this check.
  // Each call returns a new level, so an edit never leaks into another tool.
  if (edit) edit(*level);
  return level;
}

// A hoe with a free first level and a bought 3 by 1 second level.
ToolDefinition make_hoe() {
  // The table below leans on these values: the first level is free because the hoe starts owned,
  // and the second unlocks at 3, which sets the lowest unlock level an appended one may have.
  ToolDefinition tool;
  tool.id = "hoe";
  tool.display_name = "Enxada";
  tool.icon = "assets/icons/hoe.png";
  tool.action = "till";
  tool.hotkey_slot = 1;
  tool.levels = {make_level(), make_level([](ToolLevel& l) {
                   l.area_pattern = {{-1, 0}, {0, 0}, {1, 0}};
                   l.cost_coins = 150;
                   l.cost_materials = {{"wood", 5}};
                   l.unlock_level = 3;
                 })};
  return tool;
}

std::vector<AreaOffset> square(int radius) {
  std::vector<AreaOffset> cells;
  // Gives (2 * radius + 1) squared distinct offsets, target cell included: radius 4 yields 9 by 9,
  // or 81.
  for (int x = -radius; x <= radius; ++x)
    for (int z = -radius; z <= radius; ++z) cells.push_back({x, z});
  return cells;
}

TEST(ToolLevelTest, Validity) {
  struct Case {
    const char* name;
    std::function<void(ToolLevel&)> edit;
    bool valid;
  };
  const Case cases[] = {
      {"default", {}, true},
      {"full 9 by 9 square", [](ToolLevel& l) { l.area_pattern = square(4); }, true},
      {"empty pattern", [](ToolLevel& l) { l.area_pattern.clear(); }, false},
      {"target missing",
       [](ToolLevel& l) {
         // A pattern must contain the offset 0, 0, so the cell aimed at is always among those
         // worked.
         l.area_pattern = {{1, 0}};
       },
       false},
      {"offset twice",
       [](ToolLevel& l) {
         l.area_pattern = {{0, 0}, {1, 1}, {1, 1}};
       },
       false},
      {"x reaches 5",
       [](ToolLevel& l) {
         // Offsets may reach 4 cells from the target along either axis, in both directions, so 5
         // and -5 are the first values refused.
         l.area_pattern = {{0, 0}, {5, 0}};
       },
       false},
      {"z reaches -5",
       [](ToolLevel& l) {
         l.area_pattern = {{0, 0}, {0, -5}};
       },
       false},
      {"82 offsets",
       [](ToolLevel& l) {
         // Only 81 distinct offsets fit in the range of -4 to 4, so an 82nd has to repeat one.
         // This row therefore breaks the rule against duplicates as well as any limit on size.
         l.area_pattern = square(4);
         l.area_pattern.push_back({0, 0});
       },
       false},
      {"largest price", [](ToolLevel& l) { l.cost_coins = MAX_VALUE; }, true},
      {"negative price", [](ToolLevel& l) { l.cost_coins = -1; }, false},
      {"price beyond the wallet", [](ToolLevel& l) { l.cost_coins = MAX_VALUE + 1; }, false},
      {"unlock 0", [](ToolLevel& l) { l.unlock_level = 0; }, false},
      {"unlock 1000", [](ToolLevel& l) { l.unlock_level = 1000; }, true},
      {"unlock 1001", [](ToolLevel& l) { l.unlock_level = 1001; }, false},
      {"material",
       [](ToolLevel& l) {
         // Price and material quantity share the same upper bound, MAX_VALUE, which is itself
         // allowed. The lower bounds differ: a price may be 0, a listed material needs at least 1.
         l.cost_materials = {{"wood", MAX_VALUE}};
       },
       true},
      {"material id",
       [](ToolLevel& l) {
         // An id may not begin with a digit.
         l.cost_materials = {{"2wood", 1}};
       },
       false},
      {"material quantity 0",
       [](ToolLevel& l) {
         l.cost_materials = {{"wood", 0}};
       },
       false},
      {"material beyond a stack",
       [](ToolLevel& l) {
         l.cost_materials = {{"wood", MAX_VALUE + 1}};
       },
       false},
  };
  // The edit of the default row is empty, so that row checks an untouched level.
  for (const auto& c : cases) EXPECT_EQ(make_level(c.edit)->is_valid(), c.valid) << c.name;
}

TEST(ToolDefinitionTest, Validity) {
  struct Case {
    const char* name;
    std::function<void(ToolDefinition&)> edit;
    bool valid;
  };
  // Rows that change levels are judged against the hoe's own two. An appended level at unlock 3
  // ties with the one before it and passes, while 2 falls below it and fails. The 64 and 65 level
  // rows repeat one shared level, which passes the order rule because equal unlock levels are
  // allowed.
  const Case cases[] = {
      {"hoe", {}, true},
      {"id", [](ToolDefinition& t) { t.id = "hoe-1"; }, false},
      {"blank name", [](ToolDefinition& t) { t.display_name = "  "; }, false},
      {"no icon", [](ToolDefinition& t) { t.icon.clear(); }, false},
      {"icon not an image", [](ToolDefinition& t) { t.icon = "assets/icons/hoe.glb"; }, false},
      {"unknown action", [](ToolDefinition& t) { t.action = "dig"; }, false},
      {"hotkey 10", [](ToolDefinition& t) { t.hotkey_slot = 10; }, true},
      {"hotkey 11", [](ToolDefinition& t) { t.hotkey_slot = 11; }, false},
      {"hotkey -1", [](ToolDefinition& t) { t.hotkey_slot = -1; }, false},
      {"no levels", [](ToolDefinition& t) { t.levels.clear(); }, false},
      {"64 levels", [](ToolDefinition& t) { t.levels.assign(64, make_level()); }, true},
      {"65 levels", [](ToolDefinition& t) { t.levels.assign(65, make_level()); }, false},
      {"missing level", [](ToolDefinition& t) { t.levels.push_back(nullptr); }, false},
      {"invalid level",
       [](ToolDefinition& t) {
         // The level lacks the target cell, so it is invalid by itself, and one invalid level
         // makes the whole tool invalid.
         t.levels.push_back(make_level([](ToolLevel& l) { l.area_pattern = {{1, 1}}; }));
       },
       false},
      {"same unlock level twice",
       [](ToolDefinition& t) { t.levels.push_back(make_level([](ToolLevel& l) { l.unlock_level = 3; })); },
       true},
      {"unlock levels fall",
       [](ToolDefinition& t) { t.levels.push_back(make_level([](ToolLevel& l) { l.unlock_level = 2; })); },
       false},
      {"starts owned but costs coins",
       [](ToolDefinition& t) { t.levels[0] = make_level([](ToolLevel& l) { l.cost_coins = 1; }); }, false},
      {"starts owned but costs materials",
       [](ToolDefinition& t) {
         // The first level of a tool owned from the start must be free and available at once;
         // coins, materials and a later unlock are each refused in a row of their own.
         t.levels[0] = make_level([](ToolLevel& l) { l.cost_materials = {{"wood", 1}}; });
       },
       false},
      {"starts owned but unlocks later",
       [](ToolDefinition& t) { t.levels[0] = make_level([](ToolLevel& l) { l.unlock_level = 2; }); }, false},
      {"bought tool may cost and unlock later",
       [](ToolDefinition& t) {
         // Clearing starts_owned lifts that rule. Unlock level 2 still fits in front of the second
         // level's 3, so the order rule holds too.
         t.starts_owned = false;
         t.levels[0] = make_level([](ToolLevel& l) {
           l.cost_coins = 500;
           l.unlock_level = 2;
         });
       },
       true},
      {"move tool on its target cell",
       [](ToolDefinition& t) {
         // Removing the 3 by 1 level leaves only the target cell, the one area a move tool may
         // have. The next row keeps that level and fails.
         t.action = "move";
         t.levels.pop_back();
       },
       true},
      {"move tool covering more cells", [](ToolDefinition& t) { t.action = "move"; }, false},
  };
  for (const auto& c : cases) {
    // Each row gets a newly built hoe, so edits do not add up from row to row.
    ToolDefinition tool = make_hoe();
    if (c.edit) c.edit(tool);
    EXPECT_EQ(tool.is_valid(), c.valid) << c.name;
  }
}

TEST(ToolDefinitionTest, IconGoesThroughTheAssetChecker) {
  const ToolDefinition hoe = make_hoe();
  // Refusing an unrelated image must not matter. Refusing the hoe's own icon must fail it although
  // every other field is valid.
  EXPECT_TRUE(hoe.is_valid(RefusingAssets("assets/icons/other.png")));
  EXPECT_FALSE(hoe.is_valid(RefusingAssets(hoe.icon)));
}

TEST(ToolDefinitionTest, LevelsAreNumberedFromOne) {
  const ToolDefinition hoe = make_hoe();
  EXPECT_EQ(hoe.max_level(), 2);
  // level(n) returns the same record as levels[n - 1]. 0 and 3 lie just outside the two levels and
  // give null instead of reading past the list.
  EXPECT_EQ(hoe.level(1), hoe.levels[0]);
  EXPECT_EQ(hoe.level(2), hoe.levels[1]);
  EXPECT_EQ(hoe.level(0), nullptr);
  EXPECT_EQ(hoe.level(3), nullptr);
}

TEST(ToolRecordLoadTest, ReadsFieldsAndDefaults) {
  RecordLoader loader(RecordLoader::default_root());
  // 4.0 and 2.0 are written with a decimal point on purpose: a whole number in that form is
  // accepted for an integer field. The first level leaves out its pattern and materials to show
  // their defaults.
  const Json json = Json::parse(R"({
    "type": "ToolDefinition", "id": "sickle", "display_name": "Foice", "icon": "assets/icons/sickle.png",
    "action": "sickle", "hotkey_slot": 4.0, "starts_owned": false,
    "levels": [
      {"cost_coins": 80, "unlock_level": 2},
      {"area_pattern": [[0, 0], [1, 0], [0, -1]], "cost_coins": 200,
       "cost_materials": {"wood": 3, "stone": 2.0}, "unlock_level": 4}
    ]})");
  Ref<ToolDefinition> tool = loader.from_json<ToolDefinition>(json, "data/test.json", "");
  ASSERT_TRUE(tool) << loader.first_error();
  EXPECT_TRUE(tool->is_valid());
  EXPECT_EQ(tool->id, "sickle");
  EXPECT_EQ(tool->hotkey_slot, 4);
  EXPECT_FALSE(tool->starts_owned);
  ASSERT_EQ(tool->levels.size(), 2u);
  // A level without a pattern covers just the target cell.
  EXPECT_EQ(tool->levels[0]->area_pattern, (std::vector<AreaOffset>{{0, 0}}));
  EXPECT_TRUE(tool->levels[0]->cost_materials.empty());
  EXPECT_EQ(tool->levels[1]->area_pattern, (std::vector<AreaOffset>{{0, 0}, {1, 0}, {0, -1}}));
  using Materials = std::vector<std::pair<std::string, std::int64_t>>;
  // Materials keep the order of the file: wood stays ahead of stone, although sorting by name
  // would swap them.
  EXPECT_EQ(tool->levels[1]->cost_materials, (Materials{{"wood", 3}, {"stone", 2}}));
  EXPECT_EQ(tool->levels[1]->unlock_level, 4);

  // A record that leaves everything out gets the defaults: owned from the start, no shortcut.
  Ref<ToolDefinition> bare = loader.from_json<ToolDefinition>(Json::object(), "data/bare.json", "");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->starts_owned);
  EXPECT_EQ(bare->hotkey_slot, 0);
  EXPECT_TRUE(bare->levels.empty());
  // Loading succeeds without any field, but the empty record breaks rules such as having an id and
  // at least one level, so callers must check validity after a load.
  EXPECT_FALSE(bare->is_valid());
}

TEST(ToolRecordLoadTest, MalformedPatternsFailTheLoad) {
  // Each offset must be a list of exactly two whole numbers. The rows try text, too few and too
  // many numbers, a quoted number, a fraction, a boolean, a pair without its outer list, and
  // 3000000000, which is above the 32-bit signed maximum of 2147483647.
  const char* patterns[] = {R"("0,0")",   "[[0]]",       "[[0, 0, 0]]", R"([[0, "1"]])",
                            "[[0, 0.5]]", "[[0, true]]", "[0, 0]",      "[[0, 3000000000]]"};
  for (const char* pattern : patterns) {
    // The capture is made anew for each pattern, so a message left by an earlier row cannot
    // satisfy the check below.
    ScopedLogCapture logs;
    RecordLoader loader(RecordLoader::default_root());
    const Json json = Json::parse(std::string(R"({"levels": [{"area_pattern": )") + pattern + "}]}");
    EXPECT_FALSE(loader.from_json<ToolDefinition>(json, "data/bad.json", "")) << pattern;
    // The message must name the index of the level as well as the field, so an author can find the
    // faulty entry.
    EXPECT_TRUE(logs.contains("field 'levels[0].area_pattern'")) << pattern << ": " << loader.first_error();
  }
}

TEST(ToolRecordLoadTest, UnknownFieldsFailTheLoad) {
  ScopedLogCapture logs;
  RecordLoader loader(RecordLoader::default_root());
  // The keys are close to real ones, hotkey_slot and cost_coins. Failing the load turns such a
  // slip into an error instead of a silent default, and each refused record logs exactly one.
  EXPECT_FALSE(loader.from_json<ToolDefinition>(Json::parse(R"({"hotkey": 1})"), "data/bad.json", ""));
  EXPECT_FALSE(loader.from_json<ToolLevel>(Json::parse(R"({"cost": 1})"), "data/bad.json", ""));
  EXPECT_EQ(logs.errors().size(), 2u);
}

TEST(ToolSelectionTest, NamesTheTenPackagedTools) {
  const std::string_view paths[] = {ToolSelection::TILL,     ToolSelection::WATER,   ToolSelection::BASKET,
                                    ToolSelection::HARVEST,  ToolSelection::MOVE,    ToolSelection::RESTORE,
                                    ToolSelection::AXE,      ToolSelection::PICKAXE, ToolSelection::PLANT,
                                    ToolSelection::FERTILIZE};
  // Only the form of each path is checked here; no record is opened.
  for (std::string_view path : paths) EXPECT_TRUE(RecordLoader::is_valid_record_path(path)) << path;
  EXPECT_TRUE(ToolSelection::INSPECT.empty());
}

}  // namespace
}  // namespace brotelia
