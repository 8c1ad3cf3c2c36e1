// The sections that carry a rule system's record: each passes the system's own verdict through, only on
// island land and only from its schema on, adds its own cross-checks against the saved level, and
// restores through the system, which keeps its fresh state for a record it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/grid/grid_config.h"
#include "features/save/sections/achievements_save_section.h"
#include "features/save/sections/animals_save_section.h"
#include "features/save/sections/objectives_save_section.h"
#include "features/save/sections/orders_save_section.h"
#include "features/save/sections/processing_save_section.h"
#include "features/save/sections/section_fixture.h"
#include "features/save/sections/tools_save_section.h"

namespace brotelia {
namespace {

using namespace section_test;

// One section under test. key is both the payload key and the trace label, schema is the first
// save schema whose records the section checks, and verdict recomputes the message to expect.
struct Carried {
  const char* key;
  std::int64_t schema;
  std::unique_ptr<SaveSection> section;
  // The owning system's verdict on a record, with the arguments the section must hand it.
  std::function<std::string(const Json&, const SaveContext&)> verdict;
};

// Builds new sections on each call, so a test may reconfigure them freely. The verdict lambdas
// hold the registry by reference and rely on the packaged config outliving the list.
std::vector<Carried> carried() {
  const auto& registry = *config().registry;
  std::vector<Carried> out;
  out.push_back(
      {"processing", 14, make<ProcessingSaveSection>(), [&registry](const Json& r, const SaveContext& c) {
         // Reads the context's buildings, which the fixture's context() leaves at their default
         // value.
         return ProcessorSystem::validate_snapshot(r, c.buildings, registry);
       }});
  out.push_back({"orders", 15, make<OrdersSaveSection>(), [&registry](const Json& r, const SaveContext& c) {
                   // value() is fine here because context() always writes an integer level.
                   return OrderBoard::validate_snapshot(r, registry,
                                                        as_integer(c.progression["level"]).value());
                 }});
  out.push_back(
      {"tool_levels", 16, make<ToolsSaveSection>(), [&registry](const Json& r, const SaveContext& c) {
         return ToolUpgradeSystem::validate_snapshot(r, registry, as_integer(c.progression["level"]).value());
       }});
  out.push_back({"achievements", 18, make<AchievementsSaveSection>(),
                 [](const Json& r, const SaveContext&) { return Achievements::validate_snapshot(r); }});
  out.push_back({"objectives", 19, make<ObjectivesSaveSection>(),
                 [](const Json& r, const SaveContext&) { return ObjectiveSystem::validate_snapshot(r); }});
  out.push_back({"animals", 21, make<AnimalsSaveSection>(), [&registry](const Json& r, const SaveContext&) {
                   return AnimalSystem::validate_snapshot(r, registry);
                 }});
  return out;
}

// Compares the section's message with the system's own for values of the wrong shape, at the
// section's first schema, at schema 22 and one schema too early. For processing that means 14, 22
// and 13.
TEST(SnapshotSections, PassTheSystemsVerdictFromTheirSchemaOn) {
  auto farm = config().new_session();
  for (Carried& c : carried()) {
    SCOPED_TRACE(c.key);
    const Json fresh = c.section->capture(*farm);
    ASSERT_TRUE(fresh.contains(c.key));
    const SaveContext at = context(c.schema, 3);
    EXPECT_EQ(check(*c.section, fresh, at), "");
    for (const Json& broken : {Json::array(), Json("x"), Json(3)}) {
      const Json payload = Json::object({{c.key, broken}});
      const std::string expected = c.verdict(broken, at);
      // Without this an accepting system would make the comparisons below hold for two empty
      // strings.
      ASSERT_NE(expected, "");
      EXPECT_EQ(check(*c.section, payload, at), expected);
      EXPECT_EQ(check(*c.section, payload, context(22, 3)), expected);
      // One schema earlier the key is not the section's to judge, so the same broken value passes.
      EXPECT_EQ(check(*c.section, payload, context(c.schema - 1, 3)), "");
    }
    // A save of the section's schema must carry the record.
    EXPECT_EQ(check(*c.section, Json::object(), at), c.verdict(Json(), at));
    // The line above treats a missing key as a null record; this one makes sure that null is
    // really refused.
    EXPECT_NE(check(*c.section, Json::object(), at), "");
    // A payload that is not an object never reaches the system: the section answers with its own
    // message.
    EXPECT_EQ(check(*c.section, Json::array(), at), "Seção de salvamento inválida.");
  }
}

TEST(SnapshotSections, OldLandCarriesNoneOfThem) {
  RecordLoader loader(RecordLoader::default_root());
  auto grid = loader.load<GridConfig>("features/grid/default_grid");
  auto land = loader.load<ExpansionConfig>("features/expansion/default_expansion");
  ASSERT_TRUE(grid && land) << loader.first_error();
  // The premise of the test: if this record became an island layout, the empty verdicts below
  // would mean nothing.
  ASSERT_FALSE(land->island_layout);
  const packaged::PackagedConfig& c = config();
  for (Carried& carried_section : carried()) {
    SCOPED_TRACE(carried_section.key);
    // Replaces the island setup that make() gave the section; registry, shop and progression stay
    // the same.
    carried_section.section->configure(grid, c.registry, c.shop, land, c.progression);
    // Schema 22 is past the newest entry in the list (animals, 21) and an array is refused on
    // island land, so the old land alone explains the empty message.
    EXPECT_EQ(
        check(*carried_section.section, Json::object({{carried_section.key, Json::array()}}), context(22)),
        "");
  }
}

TEST(SnapshotSections, LevelledRecordsAreCheckedAtTheSavedLevel) {
  // The second hoe level opens at player level 4.
  const auto tools = make<ToolsSaveSection>();
  auto farm = config().new_session();
  Json levels = tools->capture(*farm);
  // capture() returns the whole payload, so the level is reached through the section's key first.
  levels["tool_levels"]["hoe"] = 2;
  EXPECT_EQ(check(*tools, levels, context(16, 4)), "");
  // The same record one level lower. Matching the system's message for level 3 shows that the
  // section passes on the saved level.
  const std::string low = check(*tools, levels, context(16, 3));
  EXPECT_NE(low, "");
  EXPECT_EQ(low, ToolUpgradeSystem::validate_snapshot(levels["tool_levels"], *config().registry, 3));
}

TEST(SnapshotSections, LedgerMayNotCountMoreLevelUpsThanTheSavedLevel) {
  const auto section = make<AchievementsSaveSection>();
  Json record = Achievements::empty_snapshot();
  // Starts from a valid empty record, so the count is its one unusual value.
  record["statistics"]["level_up"] = 5;
  const Json payload = Json::object({{"achievements", record}});
  // A count equal to the saved level passes (5 against 5) and one above it fails (5 against 4). At
  // schema 17 the mismatch is not looked at.
  EXPECT_EQ(check(*section, payload, context(18, 5)), "");
  EXPECT_EQ(check(*section, payload, context(18, 4)), "Conquista de nível incompatível com a progressão.");
  EXPECT_EQ(check(*section, payload, context(17, 4)), "");
}

TEST(SnapshotSections, TipsAreCheckedOnlyOnceTheObjectivesPass) {
  const auto section = make<ObjectivesSaveSection>();
  const Json objectives = ObjectiveSystem::empty_snapshot();
  const Json bad_tips = Json::object({{"seen", 3}});
  const std::string tips_message = FirstTimeTips::validate_snapshot(bad_tips);
  ASSERT_NE(tips_message, "");
  // Tips are optional: the objectives alone make a valid payload.
  EXPECT_EQ(check(*section, Json::object({{"objectives", objectives}}), context(19)), "");
  EXPECT_EQ(
      check(*section, Json::object({{"objectives", objectives}, {"first_time_tips", bad_tips}}), context(19)),
      tips_message);
  // Both records are bad here, and the objectives' message wins.
  EXPECT_EQ(check(*section, Json::object({{"objectives", 1}, {"first_time_tips", bad_tips}}), context(19)),
            ObjectiveSystem::validate_snapshot(1));
}

TEST(SnapshotSections, RefusedRecordLeavesTheSystemFresh) {
  // Two farms with equal coins and experience. One receives the refused records, the other stays
  // untouched for comparison.
  auto played = config().new_session(
      Json::object({{"coins", 5000}, {"progression", Json::object({{"xp", xp_of(5)}})}}));
  auto fresh = config().new_session(
      Json::object({{"coins", 5000}, {"progression", Json::object({{"xp", xp_of(5)}})}}));
  for (Carried& c : carried()) {
    SCOPED_TRACE(c.key);
    const Json before = c.section->capture(*played);
    c.section->restore(*played, Json::object({{c.key, Json::array({1, 2})}}));
    // Not const, since the achievements case edits it before the comparison.
    Json after = c.section->capture(*played);
    // The string_view compares the text; comparing the bare pointers would compare addresses.
    if (std::string_view(c.key) == "achievements") {
      // The reconcile after the ledger runs anyway: the level reached is unlocked.
      EXPECT_EQ(after["achievements"]["unlocked"], Json::array({"level_5"}));
      // Takes out the one expected difference, so the rest of the ledger can still be compared.
      after["achievements"]["unlocked"] = Json::array();
    }
    EXPECT_EQ(after, before);
    // The refused records pile up on one farm, so this also shows that an earlier refusal did not
    // disturb the section now being tried.
    EXPECT_EQ(before, c.section->capture(*fresh));
  }
}

TEST(SnapshotSections, LoadedFarmGetsTheLandAchievementsItHasEarnedQuietly) {
  const std::vector<std::string> bought = {"east", "south", "east_lower", "south_right", "southeast"};
  auto farm = config().new_session(Json::object({{"coins", 0}}));
  for (const std::string& id : bought)
    ASSERT_TRUE(farm->grid.unlock_area(farm->expansion.find_area(id)->cells)) << id;
  // The lots are opened directly on the grid, with no purchase. This pins the count that lots_5
  // depends on.
  ASSERT_EQ(farm->lots_owned(), 5);
  int unlocks = 0;
  // Connected before the restore, so an unlock announced during loading would be counted.
  ScopedConnection link = farm->achievements.unlocked.connect([&](const auto&) { ++unlocks; });
  Json record = Achievements::empty_snapshot();
  record["statistics"]["harvested"] = 1;  // reached, but the save did not list it as unlocked
  // The record lists nothing as unlocked. lots_5 has to come from the land and first_harvest from
  // the statistic, both without a signal.
  make<AchievementsSaveSection>()->restore(*farm, Json::object({{"achievements", record}}));
  EXPECT_TRUE(farm->achievements.is_unlocked("lots_5"));
  EXPECT_TRUE(farm->achievements.is_unlocked("first_harvest"));
  EXPECT_FALSE(farm->achievements.is_unlocked("lots_all"));
  EXPECT_EQ(unlocks, 0);
}

}  // namespace
}  // namespace brotelia
