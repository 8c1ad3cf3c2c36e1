/*
 * Checks the rules for a single goal, then those for a catalog of goals, then loading a catalog
 * from Json. The first test is a table: each row changes one valid goal and states whether it is
 * still valid. The loading test relies on a goal's defaults and on the loader refusing fields it
 * does not know.
 */
#include "features/objectives/objective_catalog.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/log.h"

namespace brotelia {
namespace {

// Leaves event and rewards at their defaults. It returns a new object per call, so a change made
// to one goal never leaks into the next.
ObjectiveDefinition valid_goal() {
  ObjectiveDefinition d;
  d.id = "plant_carrots";
  d.text = "Plante 3 cenouras.";
  d.subject = "carrot";
  d.target = 3;
  return d;
}

TEST(ObjectiveDefinitionTest, ValidityRules) {
  EXPECT_TRUE(valid_goal().is_valid());
  // The default event "planted" is counted as it happens, not read from the state of the farm.
  EXPECT_FALSE(valid_goal().is_state());
  struct Case {
    const char* what;
    std::function<void(ObjectiveDefinition&)> change;
    bool valid;
  };
  std::vector<Case> cases = {
      {"empty id", [](auto& d) { d.id = ""; }, false},
      {"id shape", [](auto& d) { d.id = "9lives"; }, false},
      {"id of 64", [](auto& d) { d.id = std::string(64, 'a'); }, true},
      {"id of 65", [](auto& d) { d.id = std::string(65, 'a'); }, false},
      {"empty text", [](auto& d) { d.text = ""; }, false},
      // Measured in characters, so accented Portuguese text is not cut short.
      {"text of 120 accented",
       [](auto& d) {
         d.text = "";
         // In UTF-8 this letter takes two bytes, so the text is 240 bytes long but 120 characters,
         // just at the limit.
         for (int i = 0; i < 120; ++i) d.text += "ç";
       },
       true},
      {"text of 121", [](auto& d) { d.text = std::string(121, 'a'); }, false},
      {"unknown kind", [](auto& d) { d.event = "mined"; }, false},
      {"subject shape", [](auto& d) { d.subject = "bad subject"; }, false},
      {"counter without subject", [](auto& d) { d.subject = ""; }, true},
      {"target 0", [](auto& d) { d.target = 0; }, false},
      {"target 999", [](auto& d) { d.target = 999; }, true},
      {"target 1000", [](auto& d) { d.target = 1000; }, false},
      {"coins 1000", [](auto& d) { d.reward_coins = 1000; }, true},
      {"coins 1001", [](auto& d) { d.reward_coins = 1001; }, false},
      {"negative coins", [](auto& d) { d.reward_coins = -1; }, false},
      {"xp 1001", [](auto& d) { d.reward_xp = 1001; }, false},
      {"level without subject",
       [](auto& d) {
         d.event = "level";
         // The subject "carrot" from the base goal has to go, because a level goal must not name
         // one.
         d.subject = "";
       },
       true},
      {"level with subject", [](auto& d) { d.event = "level"; }, false},
      {"state goal with xp",
       [](auto& d) {
         d.event = "level";
         d.subject = "";
         // Event and subject are valid here, so the single point of experience is what makes the
         // goal invalid.
         d.reward_xp = 1;
       },
       false},
      {"owned with subject",
       [](auto& d) {
         // Unlike "level", this state kind has to say what is owned.
         d.event = "owned";
         d.subject = "mill";
       },
       true},
      {"owned without subject",
       [](auto& d) {
         d.event = "owned";
         d.subject = "";
       },
       false},
      {"animals without subject",
       [](auto& d) {
         d.event = "animals";
         d.subject = "";
       },
       false},
  };
  for (const Case& c : cases) {
    ObjectiveDefinition d = valid_goal();
    c.change(d);
    // Prints the row's label, since the line number is the same for all rows.
    EXPECT_EQ(d.is_valid(), c.valid) << c.what;
  }
}

TEST(ObjectiveCatalogTest, ValidityFindAndIds) {
  ObjectiveCatalog catalog;
  // A catalog without goals is not valid.
  EXPECT_FALSE(catalog.is_valid());
  auto a = std::make_shared<ObjectiveDefinition>(valid_goal());
  auto b = std::make_shared<ObjectiveDefinition>(valid_goal());
  b->id = "second";
  catalog.definitions = {a, b};
  EXPECT_TRUE(catalog.is_valid());
  EXPECT_EQ(catalog.find("second"), b);
  EXPECT_EQ(catalog.find("none"), nullptr);
  EXPECT_EQ(catalog.ids(), (std::vector<std::string>{"plant_carrots", "second"}));
  // The same goal twice means the same id twice, which would leave find() ambiguous.
  catalog.definitions = {a, a};
  EXPECT_FALSE(catalog.is_valid());
  catalog.definitions = {a, nullptr};
  EXPECT_FALSE(catalog.is_valid());
  catalog.definitions.assign(65, a);
  EXPECT_FALSE(catalog.is_valid());
}

TEST(ObjectiveCatalogTest, LoadsInlineGoalsWithDefaultsAndRefusesUnknownFields) {
  RecordLoader loader(RecordLoader::default_root());
  Json data = {
      {"type", "ObjectiveCatalog"},
      {"definitions", {{{"type", "ObjectiveDefinition"}, {"id", "first"}, {"text", "Plante algo."}}}}};
  Ref<ObjectiveCatalog> catalog = loader.from_json<ObjectiveCatalog>(data, "test.json", "");
  ASSERT_TRUE(catalog) << loader.first_error();
  ASSERT_EQ(catalog->definitions.size(), 1u);
  const ObjectiveDefinition& d = *catalog->definitions[0];
  // The Json gives only type, id and text; event and target come from the defaults.
  EXPECT_EQ(d.event, "planted");
  EXPECT_EQ(d.target, 1);
  EXPECT_TRUE(catalog->is_valid());

  // Has to exist before the load, as it is there to catch the message logged during it.
  ScopedLogCapture capture;
  // The same data loaded without complaint above, so this extra field is the only reason for the
  // refusal, and the log must name it.
  data["definitions"][0]["goal"] = "planted";
  EXPECT_FALSE(loader.from_json<ObjectiveCatalog>(data, "test.json", ""));
  EXPECT_TRUE(capture.contains("goal"));
}

}  // namespace
}  // namespace brotelia
