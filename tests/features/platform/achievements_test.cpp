/*
 * Checks the achievement ledger without the game systems: the rules for definitions and catalogs,
 * the packaged catalog, and how statistics are recorded, saved and restored. The ledger tests
 * mostly use a catalog of six small goals, whose targets a few calls can cross. An accepted record
 * updates the value and the unlocks first and then publishes its signals, and EventLog writes
 * these down in order. While signals are going out, the ledger refuses further changes. Restoring
 * and catching up stay silent.
 */
#include "features/platform/achievements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/progression/progression_config.h"

namespace brotelia {
namespace {

// The highest value a statistic or a target may have, the largest signed 32-bit integer. It is
// held in 64 bits so that MAX + 1 is an ordinary number to test with and does not overflow.
constexpr std::int64_t MAX = 2147483647;

// Fills in all the fields a valid definition needs, so a test breaks one rule by passing one bad
// argument. The title is never empty here, even for an empty id.
Ref<AchievementDefinition> make_achievement(const std::string& id, const std::string& statistic,
                                            std::int64_t target) {
  auto definition = std::make_shared<AchievementDefinition>();
  definition->id = id;
  definition->display_name = "Título " + id;
  definition->description = "Descrição\nde " + id;
  definition->statistic = statistic;
  definition->target = target;
  return definition;
}

// Two harvest targets close together (one record crosses both), a level, the lots and the species.
Ref<AchievementCatalog> small_catalog() {
  // The target of 3 stands before the target of 2, so that catalog order and target order differ
  // and a test can tell which one the ledger follows.
  auto catalog = std::make_shared<AchievementCatalog>();
  catalog->definitions = {
      make_achievement("harvest_3", "harvested", 3),       make_achievement("harvest_2", "harvested", 2),
      make_achievement("level_5", "level_up", 5),          make_achievement("lots_2", "lots_owned", 2),
      make_achievement("species_2", "species_planted", 2), make_achievement("sold_10", "sold", 10)};
  // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
  // function that returns a catalog.
  EXPECT_TRUE(catalog->is_valid());
  return catalog;
}

// Records every event of the ledger in one list, with whether the ledger refused a change meanwhile.
struct EventLog {
  // The callbacks hold this log and the ledger by address, so the log must stay where it was built
  // and be declared after its ledger. Events from before it was built are not in the list.
  explicit EventLog(Achievements& ledger) {
    connections.emplace_back(ledger.changed.connect([this, &ledger] {
      events.push_back("changed");
      // Tries both ways of changing the ledger from inside a signal. One accepted change turns the
      // flag false for good, and the && then stops further attempts.
      reentry_refused = reentry_refused && !ledger.record("harvested") && !ledger.plant("reentry");
    }));
    connections.emplace_back(
        ledger.statistic_changed.connect([this](const std::string& name, std::int64_t value) {
          events.push_back(name + "=" + std::to_string(value));
        }));
    connections.emplace_back(ledger.unlocked.connect(
        [this](Ref<AchievementDefinition> d) { events.push_back("unlocked " + d->id); }));
  }
  std::vector<std::string> events;
  // Starts true and also stays true when no change was ever signalled, so it proves something only
  // together with a list of events that is not empty.
  bool reentry_refused = true;
  // Last member, so it is destroyed first and the callbacks are disconnected before the list they
  // write to is gone.
  std::vector<ScopedConnection> connections;
};

TEST(AchievementDefinitionTest, ValidityRules) {
  struct Case {
    const char* what;
    std::string id;
    std::string statistic;
    std::int64_t target;
    std::string display_name;
    bool valid;
  };
  // Each refused row differs from an accepted one in a single field, so a failure points at one
  // rule. The bounds are tried on both sides: 64 and 65 characters, targets MAX and MAX + 1, and
  // targets 1 and 0.
  const std::vector<Case> cases = {
      {"plain", "first_harvest", "harvested", 1, "T", true},
      {"last statistic, top target", "a", "fast_seconds", MAX, "T", true},
      {"64 characters", std::string(64, 'a'), "harvested", 1, "T", true},
      {"65 characters", std::string(65, 'a'), "harvested", 1, "T", false},
      {"empty id", "", "harvested", 1, "T", false},
      {"id starts with a digit", "1st", "harvested", 1, "T", false},
      {"unknown statistic", "a", "harvest", 1, "T", false},
      {"target 0", "a", "harvested", 0, "T", false},
      {"target above the cap", "a", "harvested", MAX + 1, "T", false},
      {"no title", "a", "harvested", 1, "", false},
  };
  for (const auto& c : cases) {
    auto definition = make_achievement(c.id, c.statistic, c.target);
    // The title is replaced on a copy because make_achievement always writes one, and the "no
    // title" row needs it empty.
    auto copy = std::make_shared<AchievementDefinition>(*definition);
    copy->display_name = c.display_name;
    EXPECT_EQ(copy->is_valid(), c.valid) << c.what;
  }
  AchievementDefinition no_description = *make_achievement("a", "harvested", 1);
  no_description.description.clear();
  EXPECT_FALSE(no_description.is_valid());
}

TEST(AchievementCatalogTest, DistinctValidDefinitionsAndFind) {
  AchievementCatalog catalog;
  // A catalog without definitions is valid.
  EXPECT_TRUE(catalog.is_valid());
  catalog.definitions = {make_achievement("a", "harvested", 1), make_achievement("b", "sold", 2)};
  EXPECT_TRUE(catalog.is_valid());
  // Compares pointers, so find must return the catalog's own definition and not an equal copy. An
  // unknown id gives null.
  EXPECT_EQ(catalog.find("b"), catalog.definitions[1]);
  EXPECT_EQ(catalog.find("c"), nullptr);

  // The copy has its own list but shares the definitions, so adding to it leaves the first catalog
  // valid for the next check.
  AchievementCatalog repeated = catalog;
  // Statistic and target differ from the first "a": a repeated id is enough to make the catalog
  // invalid.
  repeated.definitions.push_back(make_achievement("a", "sold", 5));
  EXPECT_FALSE(repeated.is_valid());
  AchievementCatalog with_null = catalog;
  with_null.definitions.push_back(nullptr);
  EXPECT_FALSE(with_null.is_valid());
  AchievementCatalog too_many;
  // Counts from 0 to 256, which makes 257 definitions, one too many. Taking the last one off
  // leaves 256, the largest valid size.
  for (int i = 0; i <= 256; ++i)
    too_many.definitions.push_back(make_achievement("a" + std::to_string(i), "sold", 1));
  EXPECT_FALSE(too_many.is_valid());
  too_many.definitions.pop_back();
  EXPECT_TRUE(too_many.is_valid());
}

TEST(PackagedAchievementsTest, LoadsValidAndWatchesEveryStatistic) {
  RecordLoader loader(RecordLoader::default_root());
  auto catalog = loader.load<AchievementCatalog>("features/platform/default_achievements");
  ASSERT_TRUE(catalog) << loader.first_error();
  EXPECT_TRUE(catalog->is_valid());
  // A statistic that no packaged achievement watches fails here, so adding one to the list also
  // calls for a definition in the packaged catalog.
  for (std::string_view statistic : Achievements::STATISTICS) {
    bool watched = false;
    for (const auto& definition : catalog->definitions)
      watched = watched || definition->statistic == statistic;
    EXPECT_TRUE(watched) << statistic;
  }
  // Every target can be reached on the packaged farm.
  auto progression = loader.load<ProgressionConfig>("features/progression/default_progression");
  auto land = loader.load<ExpansionConfig>("features/expansion/island_expansion");
  auto content = loader.load<GameContent>("features/content/default_content");
  ASSERT_TRUE(progression && land && content) << loader.first_error();
  std::int64_t lots = 0;
  // Counts the lots that can be bought. The starting land is left out because the statistic does
  // not count it either.
  for (const auto& area : land->areas) lots += area->initially_owned ? 0 : 1;
  for (const auto& definition : catalog->definitions) {
    if (definition->statistic == "level_up") {
      EXPECT_LE(definition->target, progression->max_level) << definition->id;
    }
    if (definition->statistic == "lots_owned") {
      EXPECT_LE(definition->target, lots) << definition->id;
    }
    // The statistic counts different crops, so a target above the number of packaged crops could
    // not be reached.
    if (definition->statistic == "species_planted") {
      EXPECT_LE(definition->target, static_cast<std::int64_t>(content->crops.size())) << definition->id;
    }
  }
  // The ledger's default is the same packaged catalog.
  Achievements ledger;
  EXPECT_EQ(ledger.catalog->definitions.size(), catalog->definitions.size());
}

TEST(AchievementsTest, AdditiveRecordCapsAtTheLimit) {
  Achievements ledger(small_catalog());
  EXPECT_TRUE(ledger.record("sold", 7));
  // 7 + MAX would pass the limit, so the value stops at MAX. The call still returns true because
  // the value moved, while one more unit changes nothing and is refused without events.
  EXPECT_TRUE(ledger.record("sold", MAX));
  EXPECT_EQ(ledger.value("sold"), MAX);
  EventLog log(ledger);
  EXPECT_FALSE(ledger.record("sold", 1));
  EXPECT_TRUE(log.events.empty());
}

// A single amount must lie between 1 and MAX. MAX + 1 is refused outright and not cut down to the
// limit, unlike a sum that grows past it. Reading an unknown statistic gives 0.
TEST(AchievementsTest, RefusedRecords) {
  Achievements ledger(small_catalog());
  EXPECT_FALSE(ledger.record("unknown"));
  EXPECT_FALSE(ledger.record("harvested", 0));
  EXPECT_FALSE(ledger.record("harvested", -3));
  EXPECT_FALSE(ledger.record("harvested", MAX + 1));
  EXPECT_EQ(ledger.value("harvested"), 0);
  EXPECT_EQ(ledger.value("unknown"), 0);
}

// A peak statistic takes the new value instead of adding it: 6 after 4 gives 6, not 10. Equal or
// lower values are refused without events. The step from 4 to 6 passes the target of 5, so the
// unlock follows the value in the list.
TEST(AchievementsTest, PeakRecordKeepsTheHighestAndIgnoresLowerValues) {
  Achievements ledger(small_catalog());
  EXPECT_TRUE(ledger.record("level_up", 4));
  EventLog log(ledger);
  EXPECT_FALSE(ledger.record("level_up", 4));
  EXPECT_FALSE(ledger.record("level_up", 2));
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(ledger.record("level_up", 6));
  EXPECT_EQ(ledger.value("level_up"), 6);
  EXPECT_EQ(log.events, (std::vector<std::string>{"changed", "level_up=6", "unlocked level_5"}));
}

TEST(AchievementsTest, OneRecordCrossingTwoTargetsUnlocksBothInCatalogOrderAfterTheState) {
  Achievements ledger(small_catalog());
  EventLog log(ledger);
  bool state_complete = false;
  // Reads the ledger from inside the signal, where the value and both unlocks must already be in
  // place while publishing is still under way.
  ScopedConnection check = ledger.unlocked.connect([&](Ref<AchievementDefinition>) {
    state_complete = ledger.is_unlocked("harvest_2") && ledger.is_unlocked("harvest_3") &&
                     ledger.value("harvested") == 3 && ledger.is_publishing();
  });
  EXPECT_TRUE(ledger.record("harvested", 3));
  // Both targets are crossed by one step from 0 to 3. The target of 3 is announced first because
  // the catalog lists it first.
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"changed", "harvested=3", "unlocked harvest_3", "unlocked harvest_2"}));
  EXPECT_EQ(ledger.unlocked_ids(), (std::vector<std::string>{"harvest_3", "harvest_2"}));
  EXPECT_TRUE(state_complete);
  EXPECT_TRUE(log.reentry_refused);
  EXPECT_FALSE(ledger.is_publishing());
  EXPECT_EQ(ledger.value("harvested"), 3);  // the listener's record was refused
}

TEST(AchievementsTest, PlantingNotesEachCropOnceAndAtMost64) {
  Achievements ledger(small_catalog());
  EventLog log(ledger);
  EXPECT_TRUE(ledger.plant("carrot"));
  EXPECT_FALSE(ledger.plant("carrot"));
  // A space makes the name unfit as an identifier, and so does an empty name. The refused calls
  // leave no trace in the event list below.
  EXPECT_FALSE(ledger.plant("not a crop"));
  EXPECT_FALSE(ledger.plant(""));
  EXPECT_TRUE(ledger.plant("wheat"));
  EXPECT_EQ(ledger.value("species_planted"), 2);
  EXPECT_EQ(log.events, (std::vector<std::string>{"changed", "species_planted=1", "changed",
                                                  "species_planted=2", "unlocked species_2"}));
  // Carrot and wheat are already noted, so the 62 names from crop_2 to crop_63 fill the list to
  // 64, and crop_64 would be the 65th.
  for (int i = 2; i < 64; ++i) EXPECT_TRUE(ledger.plant("crop_" + std::to_string(i)));
  EXPECT_FALSE(ledger.plant("crop_64"));
  EXPECT_EQ(ledger.planted().size(), 64u);
  EXPECT_EQ(ledger.value("species_planted"), 64);
}

TEST(AchievementsTest, CatchUpRaisesOnlyPeakStatisticsSilently) {
  Achievements ledger(small_catalog());
  EventLog log(ledger);
  // Raises the value to 3 and unlocks the goal of 2 lots, all without a signal. The calls after it
  // are ignored: a lower value, an additive statistic, and a value above the limit, which is not
  // capped but dropped.
  ledger.catch_up("lots_owned", 3);
  ledger.catch_up("lots_owned", 1);  // not above
  ledger.catch_up("harvested", 5);   // additive
  ledger.catch_up("level_up", MAX + 1);
  EXPECT_EQ(ledger.value("lots_owned"), 3);
  EXPECT_EQ(ledger.value("harvested"), 0);
  EXPECT_EQ(ledger.value("level_up"), 0);
  EXPECT_TRUE(ledger.is_unlocked("lots_2"));
  EXPECT_TRUE(log.events.empty());
}

TEST(AchievementsTest, NewFarmRecordHoldsOnlyTheAlwaysSavedStatistics) {
  Achievements ledger(small_catalog());
  Json empty = Achievements::empty_snapshot();
  // The empty record lists 15 statistics, zeros included, but a ledger's own snapshot leaves out
  // the sparse ones that are zero. That is why the text below has five.
  EXPECT_EQ(empty["statistics"].size(), 15u);
  empty["statistics"]["level_up"] = 1;
  ASSERT_TRUE(ledger.restore(empty));
  Json saved = ledger.snapshot();
  // Compared as text, so the order of the keys matters too. The planted list is absent while no
  // crop has been planted.
  EXPECT_EQ(saved.dump(), R"({"statistics":{"harvested":0,"order_completed":0,"level_up":1,"placed":0,)"
                          R"("giant_harvested":0},"unlocked":[]})");
}

// Saves a ledger and loads it into a second one. Lots and species are not written as statistics:
// species are counted again from the planted list, while lots stay at 0 until they are supplied
// from outside.
TEST(AchievementsTest, SnapshotRoundTripKeepsOrderAndRebuildsDerivedValues) {
  Achievements ledger(small_catalog());
  ledger.record("sold", 12);
  ledger.record("harvested", 2);
  ledger.plant("wheat");
  ledger.plant("carrot");
  ledger.record("lots_owned", 2);
  Json saved = ledger.snapshot();
  // Unlocks are saved in the order they were earned, not in catalog order: sold_10 comes first
  // because 12 sales were recorded first, although the catalog lists it last.
  EXPECT_EQ(saved.dump(),
            R"({"statistics":{"harvested":2,"order_completed":0,"level_up":0,"placed":0,)"
            R"("giant_harvested":0,"sold":12},"unlocked":["sold_10","harvest_2","species_2","lots_2"],)"
            R"("planted":["wheat","carrot"]})");

  Achievements loaded(small_catalog());
  loaded.catch_up("level_up", 9);  // cleared by the restore
  EventLog log(loaded);
  // Whole reals stand for integers in a record read from disk.
  saved["statistics"]["sold"] = 12.0;
  ASSERT_TRUE(loaded.restore(saved));
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(loaded.value("sold"), 12);
  EXPECT_EQ(loaded.value("level_up"), 0);
  EXPECT_EQ(loaded.value("species_planted"), 2);
  EXPECT_EQ(loaded.value("lots_owned"), 0);
  // The unlock survives although the lot count reads 0 after loading, so an earned achievement
  // does not lock again.
  EXPECT_TRUE(loaded.is_unlocked("lots_2"));
  EXPECT_EQ(loaded.unlocked_ids(), ledger.unlocked_ids());
  EXPECT_EQ(loaded.planted(), ledger.planted());
  // The planted list came back with the record, so a crop from before the save is still a repeat.
  EXPECT_FALSE(loaded.plant("wheat"));
}

TEST(AchievementsTest, ReconcileUnlocksWhatRestoredStatisticsReachWithoutEvents) {
  Achievements ledger(small_catalog());
  Json data = Achievements::empty_snapshot();
  data["statistics"]["harvested"] = 5;
  data["unlocked"] = {"harvest_2"};
  // Restoring takes the unlocked list as it stands. The 5 harvests also meet the target of 3, but
  // that goal stays locked until reconcile is called.
  ASSERT_TRUE(ledger.restore(data));
  EXPECT_FALSE(ledger.is_unlocked("harvest_3"));
  EventLog log(ledger);
  ledger.reconcile();
  EXPECT_TRUE(log.events.empty());
  // The new unlock is added behind the restored one, so the order differs from the catalog, where
  // harvest_3 comes first.
  EXPECT_EQ(ledger.unlocked_ids(), (std::vector<std::string>{"harvest_2", "harvest_3"}));
}

TEST(AchievementsTest, RestoreRefusesAnInvalidRecordAndKeepsTheState) {
  Achievements ledger(small_catalog());
  ledger.record("harvested", 2);
  Json data = Achievements::empty_snapshot();
  // Claims the goal of 3 harvests while the record holds 0, so the whole record is refused and the
  // earlier 2 harvests stay.
  data["unlocked"] = {"harvest_3"};
  EXPECT_FALSE(ledger.restore(data));
  EXPECT_EQ(ledger.value("harvested"), 2);
  EXPECT_EQ(ledger.unlocked_ids(), (std::vector<std::string>{"harvest_2"}));

  // Nor while the ledger publishes.
  bool restored = true;
  ScopedConnection c =
      ledger.changed.connect([&] { restored = ledger.restore(Achievements::empty_snapshot()); });
  ledger.record("harvested");
  EXPECT_FALSE(restored);
  // The refused restore does not disturb the record in progress: 2 harvests and 1 more make 3.
  EXPECT_EQ(ledger.value("harvested"), 3);
}

// The validator returns an empty text for a good record and otherwise the message of the first
// rule that fails. Rows with two faults pin the order of the checks, so moving a check can change
// the message even when the record is refused either way.
TEST(AchievementsTest, ValidateSnapshotMessages) {
  const std::string BAD = "Conquistas salvas inválidas.";
  const std::string CROPS = "Culturas plantadas inválidas.";
  const std::string STAT = "Estatística de conquista inválida.";
  const std::string REPEATED = "Conquista repetida ou inválida.";
  const std::string UNMET = "Conquista sem condição cumprida.";
  auto base = [] { return Achievements::empty_snapshot(); };
  // Applies one change to a fresh empty record, so no row sees the change of another.
  auto with = [&](auto&& change) {
    Json data = base();
    change(data);
    return data;
  };
  struct Case {
    const char* what;
    Json data;
    std::string message;
  };
  // The limit on unlocks is the size of the catalog: six goals, so seven entries fail before their
  // names are looked at. A whole real such as 4.0 passes as an integer, while 4.5, true and "3" do
  // not.
  const std::vector<Case> cases = {
      {"empty record", base(), ""},
      {"not a dictionary", Json::array(), BAD},
      {"statistics not a dictionary", with([](Json& d) { d["statistics"] = Json::array(); }), BAD},
      {"unlocked missing", with([](Json& d) { d.erase("unlocked"); }), BAD},
      {"more unlocked than the catalog has",
       with([](Json& d) { d["unlocked"] = {"a", "b", "c", "d", "e", "f", "g"}; }), BAD},
      {"derived statistic saved", with([](Json& d) { d["statistics"]["lots_owned"] = 1; }), BAD},
      {"unknown statistic", with([](Json& d) { d["statistics"]["bogus"] = 1; }), BAD},
      {"planted not a list", with([](Json& d) { d["planted"] = "wheat"; }), CROPS},
      {"planted repeated", with([](Json& d) {
         d["planted"] = {"wheat", "wheat"};
       }),
       CROPS},
      {"planted not identifier-shaped", with([](Json& d) { d["planted"] = {"9wheat"}; }), CROPS},
      {"planted not text", with([](Json& d) { d["planted"] = {3}; }), CROPS},
      {"planted checked before required statistics", with([](Json& d) {
         // Both the crop list and a required statistic are wrong here. The crop message is
         // expected, so the list has to be checked first.
         d["planted"] = {""};
         d["statistics"].erase("placed");
       }),
       CROPS},
      {"required statistic missing", with([](Json& d) { d["statistics"].erase("order_completed"); }), BAD},
      {"sparse statistic may be missing", with([](Json& d) { d["statistics"].erase("sold"); }), ""},
      {"whole real", with([](Json& d) { d["statistics"]["sold"] = 4.0; }), ""},
      {"fraction", with([](Json& d) { d["statistics"]["sold"] = 4.5; }), STAT},
      {"boolean", with([](Json& d) { d["statistics"]["harvested"] = true; }), STAT},
      {"text", with([](Json& d) { d["statistics"]["harvested"] = "3"; }), STAT},
      {"negative", with([](Json& d) { d["statistics"]["placed"] = -1; }), STAT},
      {"above the cap", with([](Json& d) { d["statistics"]["placed"] = MAX + 1; }), STAT},
      {"at the cap", with([](Json& d) { d["statistics"]["placed"] = MAX; }), ""},
      {"unlocked not text", with([](Json& d) { d["unlocked"] = {1}; }), REPEATED},
      {"unlocked repeated before unknown", with([](Json& d) {
         d["statistics"]["level_up"] = 5;
         // The unknown name comes first in the list, yet the repeat is reported: the list is
         // searched for repeats before any name is looked up in the catalog.
         d["unlocked"] = {"nope", "level_5", "level_5"};
       }),
       REPEATED},
      {"unknown achievement", with([](Json& d) { d["unlocked"] = {"nope"}; }), UNMET},
      {"target not reached", with([](Json& d) {
         // One harvest short of the target of 3, so the claimed unlock is not accepted.
         d["statistics"]["harvested"] = 2;
         d["unlocked"] = {"harvest_3"};
       }),
       UNMET},
      {"target reached", with([](Json& d) {
         d["statistics"]["harvested"] = 3;
         // 3 harvests meet both targets, and a record may list the unlocks in either order.
         d["unlocked"] = {"harvest_3", "harvest_2"};
       }),
       ""},
      {"lots whatever the statistics say", with([](Json& d) { d["unlocked"] = {"lots_2"}; }), ""},
      {"species from the planted list", with([](Json& d) {
         // Two names in the list stand for a species count of 2. No such statistic is saved, so
         // the list is what the target is checked against.
         d["planted"] = {"wheat", "corn"};
         d["unlocked"] = {"species_2"};
       }),
       ""},
      {"species short of the target", with([](Json& d) {
         d["planted"] = {"wheat"};
         d["unlocked"] = {"species_2"};
       }),
       UNMET},
      {"missing sparse statistic reads 0", with([](Json& d) {
         // A missing sparse statistic is no fault in itself, but it counts as 0, which is below
         // the target of 10.
         d["statistics"].erase("sold");
         d["unlocked"] = {"sold_10"};
       }),
       UNMET},
  };
  // One catalog serves all the rows, as validating needs no ledger and changes none.
  auto catalog = small_catalog();
  for (const auto& c : cases)
    EXPECT_EQ(Achievements::validate_snapshot(c.data, catalog), c.message) << c.what;
}

}  // namespace
}  // namespace brotelia
