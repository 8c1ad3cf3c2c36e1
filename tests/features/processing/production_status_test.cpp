/*
 * Checks the status shown for a building: its state, the item concerned, the share done, the
 * seconds left and the sentence made from them. The first tests read it from live queues and
 * shelters, the later ones fill a status by hand and look at the sentence alone. Sentences go
 * through a translator set for the whole program, so a test that sets one must also take it away.
 */
#include "features/processing/production_status.h"

#include <gtest/gtest.h>

#include <map>

#include "features/animals/animal_test_world.h"
#include "features/processing/processing_fixture.h"

namespace brotelia {
namespace {

using animal_test::AnimalWorld;
using testing_processing::entry;
using testing_processing::Farm;

// ---- processing buildings ----

TEST(ProcessorStatus, AQueueShowsItsHeadBatch) {
  struct Case {
    const char* name;
    Json entries;
    const char* state;
    double progress;
    double remaining;
  };
  // make_cheese lasts 10 s, so 4 s done are 0.4 with 6 s left. The entries behind it play no part:
  // with butter waiting, the item is still cheese and its time is not added.
  const Case cases[] = {
      {"working at 4 of 10 s", Json::array({entry("make_cheese", 4.0), entry("make_butter")}), "working", 0.4,
       6.0},
      {"not started", Json::array({entry("make_cheese")}), "working", 0.0, 10.0},
      {"ready head", Json::array({entry("make_cheese", 10.0, 0, true), entry("make_cheese")}), "ready", 1.0,
       0.0},
  };
  for (const Case& c : cases) {
    Farm farm;
    ASSERT_TRUE(farm.processor.restore(Json{{"dairy_1", c.entries}})) << c.name;
    const auto status = ProductionStatus::processor(farm.processor, "dairy_1");
    EXPECT_EQ(status.state, c.state) << c.name;
    EXPECT_EQ(status.item_id, "cheese") << c.name;
    EXPECT_DOUBLE_EQ(status.progress, c.progress) << c.name;
    EXPECT_DOUBLE_EQ(status.remaining, c.remaining) << c.name;
    EXPECT_FALSE(status.shelter) << c.name;
  }
  Farm farm;
  ASSERT_TRUE(farm.processor.restore(Json{{"dairy_1", Json::array({entry("make_cheese", 10.0, 0, true)})}}));
  EXPECT_EQ(ProductionStatus::processor(farm.processor, "dairy_1").description(*farm.registry),
            "Pronto para coletar");
}

TEST(ProcessorStatus, AnEmptyQueueAsksForWhatTheBarnLacks) {
  struct Case {
    const char* name;
    const char* instance;
    std::int64_t milk;
    std::int64_t xp;
    const char* state;
    const char* item;
    const char* sentence;
  };
  // One milk is too little for make_cheese but enough for gold_cheese, so the dairy is idle and
  // not short of anything. The well's generator needs no inputs and names no item, which is why
  // its sentence falls back to the general word. Buildings without recipes, or not known at all,
  // count as lacking inputs, whatever the barn holds.
  const Case cases[] = {
      {"no milk", "dairy_1", 0, 0, "missing_input", "milk", "Sem milk no celeiro"},
      {"one unit is enough for the one-unit recipe", "dairy_1", 1, 0, "idle", "milk",
       "Parado: coloque milk para produzir"},
      {"a generator always has its inputs", "well_1", 0, 0, "idle", "",
       "Parado: coloque insumos para produzir"},
      {"a panel kind has no recipes", "barn", 5, 0, "missing_input", "", "Sem insumos no celeiro"},
      {"not a processor", "shed_1", 5, 0, "missing_input", "", "Sem insumos no celeiro"},
      {"not on the island", "dairy_9", 5, 0, "missing_input", "", "Sem insumos no celeiro"},
  };
  for (const Case& c : cases) {
    Farm farm;
    if (c.milk > 0) farm.give("milk", c.milk);
    const auto status = ProductionStatus::processor(farm.processor, c.instance);
    EXPECT_EQ(status.state, c.state) << c.name;
    EXPECT_EQ(status.item_id, c.item) << c.name;
    EXPECT_EQ(status.description(*farm.registry), c.sentence) << c.name;
  }
}

// ---- shelters ----

TEST(AnimalStatus, ShowsTheMealNearestItsEnd) {
  AnimalWorld w;
  // Asks anew at each call, so the checks below follow the shelter as it changes.
  auto status = [&] { return ProductionStatus::animal(w.animals, "coop_1"); };
  EXPECT_TRUE(status().shelter);
  EXPECT_EQ(status().state, "idle");
  EXPECT_EQ(status().description(*w.content.registry), "Sem animais");

  ASSERT_TRUE(w.animals.buy("coop_1", "hen"));
  ASSERT_TRUE(w.animals.buy("coop_1", "hen"));
  EXPECT_EQ(status().state, "missing_input");
  // With nothing in the feeder the item is the feed that is missing. Once a meal can start, it
  // becomes the product, egg.
  EXPECT_EQ(status().item_id, "hay");
  EXPECT_EQ(status().description(*w.content.registry), "Sem ração");

  // Idle animals and a whole corn meal in the feeder: about to start a whole 90 s meal.
  w.give(w.content.corn, 1);
  w.give(w.content.hay, 1);
  w.animals.add_feed("coop_1", "hay", 1);
  w.animals.add_feed("coop_1", "corn", 1);
  // No time has passed and no hen is eating yet. The status looks ahead to the meal they would
  // take, with corn's 90 s and not hay's 60 s.
  EXPECT_EQ(status().state, "working");
  EXPECT_EQ(status().item_id, "egg");
  EXPECT_DOUBLE_EQ(status().remaining, 90.0);
  EXPECT_DOUBLE_EQ(status().progress, 0.0);

  struct Case {
    const char* name;
    Json animals;
    const char* state;
    double remaining;
    double progress;
  };
  // One animal as it is saved. An empty meal name stands for a hen that is not eating.
  auto hen = [](const char* eating, double elapsed) {
    return Json{{"animal", "hen"}, {"eating", eating}, {"elapsed", elapsed}, {"cycles", 0}};
  };
  // A hay meal lasts 60 s and a corn meal 90 s. Hay at 40 and corn at 70 both have 20 s left, and
  // the later in the list gives the progress, 70 of 90. In the second case 60, 30 and 10 s are
  // left, so the last hen is shown. In the third, two finished meals win over one with 1 s to go.
  const Case cases[] = {
      {"equal time left shows the later one", Json::array({hen("hay", 40), hen("corn", 70), hen("", 0)}),
       "working", 20.0, 70.0 / 90.0},
      {"the nearest end", Json::array({hen("corn", 30), hen("hay", 30), hen("corn", 80)}), "working", 10.0,
       80.0 / 90.0},
      {"a finished meal waiting for room wins",
       Json::array({hen("hay", 59), hen("corn", 90), hen("hay", 60)}), "ready", 0.0, 1.0},
  };
  for (const Case& c : cases) {
    // The feeder is restored empty, so the feed added above has no part in these cases.
    ASSERT_TRUE(
        w.animals.restore(Json{{"coop_1", Json{{"animals", c.animals}, {"feeder", Json::object()}}}}));
    EXPECT_EQ(status().state, c.state) << c.name;
    EXPECT_EQ(status().item_id, "egg") << c.name;
    EXPECT_DOUBLE_EQ(status().remaining, c.remaining) << c.name;
    EXPECT_DOUBLE_EQ(status().progress, c.progress) << c.name;
  }
  // Reads the state left by the last case, which therefore has to stay the one with a finished
  // meal.
  EXPECT_EQ(status().description(*w.content.registry), "Pronto para coletar");
}

// ---- sentences ----

TEST(ProductionStatusText, TimeLeftIsRealTimeRoundedUp) {
  AnimalWorld w;
  struct Case {
    double remaining;
    double speed;
    const char* sentence;
  };
  // The time left is divided by the speed and rounded up: 0.5 s at speed 5 is 0.1 s and shows as 1
  // s, so a running batch never shows 0. A tiny excess over a whole second is ignored first. At
  // speed 0 there is no division by zero: 3 s become 5 min, as at a speed of 0.01.
  const Case cases[] = {
      {6.0, 1.0, "Trabalhando · falta 6 s"},
      {6.0, 2.0, "Trabalhando · falta 3 s"},
      {0.5, 5.0, "Trabalhando · falta 1 s"},
      {6.2, 1.0, "Trabalhando · falta 7 s"},
      {6.0000000001, 1.0, "Trabalhando · falta 6 s"},  // a sum of clock steps a hair past 6 s
      {150.0, 1.0, "Trabalhando · falta 2 min 30 s"},
      {3.0, 0.0, "Trabalhando · falta 5 min"},  // a stopped clock counts as the slowest speed
  };
  for (const Case& c : cases) {
    // A shelter and a processing building must share the same words while working.
    for (bool shelter : {false, true}) {
      ProductionStatus status;
      status.state = "working";
      status.remaining = c.remaining;
      status.shelter = shelter;
      EXPECT_EQ(status.description(*w.content.registry, c.speed), c.sentence)
          << c.remaining << " " << c.speed;
    }
  }
}

TEST(ProductionStatusText, SentencesAreLookedUpBeforeTheNameIsFilledIn) {
  testing_content::Fixture fixture;
  fixture.milk = testing_content::changed(fixture.milk,
                                          [](ItemDefinition& item) { item.display_name = "Leite Fresco"; });
  auto registry = fixture.registry();
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;
  // std::less<> lets find take the string_view directly, without building a string for each
  // lookup.
  const std::map<std::string, std::string, std::less<>> english = {
      {"Sem %s no celeiro", "No %s in the barn"},
      {"Leite Fresco", "Fresh Milk"},
      {"insumos", "inputs"},
      {"Parado: coloque %s para produzir", "Idle: add %s"}};
  // Refers to the local map, so it must not stay set after this test ends. Text without an entry
  // comes back as it is.
  set_translator([&](std::string_view text) {
    auto it = english.find(text);
    return it == english.end() ? std::string(text) : it->second;
  });
  ProductionStatus status;
  status.state = "missing_input";
  status.item_id = "milk";
  // The pattern and the name are looked up separately, the name as it is written in the content,
  // with capitals. Lower case comes after that: Leite Fresco becomes Fresh Milk and then fresh
  // milk. A sentence filled in first would match no entry.
  EXPECT_EQ(status.description(*registry), "No fresh milk in the barn");
  status.item_id = "unknown";
  // An unknown item id gives the general word, which is translated too, instead of an empty gap.
  EXPECT_EQ(status.description(*registry), "No inputs in the barn");
  // A state without a sentence of its own reads as idle.
  status.state = "anything else";
  EXPECT_EQ(status.description(*registry), "Idle: add inputs");
  // Clears the translator before the map it refers to is destroyed, and gives later tests the
  // Portuguese text they expect.
  set_translator({});
}

}  // namespace
}  // namespace brotelia
