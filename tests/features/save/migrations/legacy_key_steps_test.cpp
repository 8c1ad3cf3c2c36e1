// The legacy steps that only rewrite keys of the save, on small dictionaries.
#include <gtest/gtest.h>

#include "features/save/migrations/legacy_migrations.h"
#include "packaged_lands.h"

namespace brotelia {
namespace {

// Steps bound to the schema 21 land, grid and layout. The last argument, the callback that
// captures a session, is null, so tests using this helper must keep to steps that never capture
// one.
LegacyMigrations frozen_island() {
  const auto& p = PackagedLands::get();
  return LegacyMigrations(p.v21_grid, p.registry, p.shop, p.v21_land, p.progression,
                          layout_block(*p.v21_grid, *p.v21_land), nullptr);
}

Json area(const char* id, int x, int z, int width, int depth) {
  return Json{{"id", id}, {"x", x}, {"z", z}, {"width", width}, {"depth", depth}};
}

TEST(LegacyKeyStepsTest, SchemaOneTillsEveryOwnedCellInRowOrder) {
  // 4 x 6 owned (24) plus 4 x 4 bought (16): 40 beds; the unbought lot stays grass.
  Json data = {
      {"schema_version", 1},
      {"layout",
       {{"width", 8},
        {"depth", 6},
        {"cell_size", 1.25},
        {"areas", {area("home", 0, 0, 4, 6), area("east", 4, 0, 4, 4), area("corner", 4, 4, 4, 2)}}}},
      {"unlocked_areas", {"home", "east"}}};
  // The beds come from the 8 x 6 layout inside the save, not from the frozen land the migrations
  // were built with.
  Json migrated = frozen_island().migrate_v1_to_v2(data);
  EXPECT_EQ(migrated["schema_version"], 2);
  const Json& tilled = migrated["tilled_cells"];
  ASSERT_EQ(tilled.size(), 40u);
  // Rows 0 to 3 have 8 owned cells each, 4 of home and 4 of east, so row 4 starts at index 4 * 8 =
  // 32. Rows 4 and 5 hold only home's 4 cells, which makes (3, 5) the last, at index 39.
  EXPECT_EQ(tilled[0], Json({{"x", 0}, {"z", 0}}));
  EXPECT_EQ(tilled[7], Json({{"x", 7}, {"z", 0}}));
  EXPECT_EQ(tilled[32], Json({{"x", 0}, {"z", 4}}));
  EXPECT_EQ(tilled[39], Json({{"x", 3}, {"z", 5}}));
  for (std::size_t i = 1; i < tilled.size(); ++i) {
    // Row first, then column; the factor 100 works while x stays below 100. Strictly rising keys
    // also rule out a cell listed twice.
    const auto key = [](const Json& c) { return c["z"].get<int>() * 100 + c["x"].get<int>(); };
    EXPECT_LT(key(tilled[i - 1]), key(tilled[i]));
  }
}

// Objects as schema 3 stored them: four fence posts, each given by its left cell and also covering
// the cell to its right.
Json schema3_objects() {
  return Json{{"barn", {{"x", 10}, {"z", 6}}},
              {"fence_1", {{"x", 6}, {"z", 11}}},
              {"fence_2", {{"x", 8}, {"z", 11}}},
              {"fence_3", {{"x", 10}, {"z", 11}}},
              {"fence_4", {{"x", 10}, {"z", 10}}}};
}

TEST(LegacyKeyStepsTest, SchemaThreeSplitsFencesAndLotsAndTakesTheFrozenLayout) {
  Json data = {{"schema_version", 3},
               {"layout", {{"width", 20}}},
               {"unlocked_areas", {"home", "east", "south"}},
               {"objects", schema3_objects()}};
  const LegacyMigrations legacy = frozen_island();
  Json migrated = legacy.migrate_v3_to_v4(data);
  EXPECT_EQ(migrated["schema_version"], 4);
  // The new halves are appended behind the lots already owned, and the comparison is sensitive to
  // that order.
  EXPECT_EQ(migrated["unlocked_areas"], Json::array({"home", "east", "south", "east_lower", "south_right"}));
  // Post n keeps its left cell and post n + 4 takes the right one: fence_1 at (6, 11) yields
  // fence_5 at (7, 11), and fence_4 at (10, 10) yields fence_8 at (11, 10).
  EXPECT_EQ(migrated["objects"]["fence_5"], Json({{"x", 7}, {"z", 11}}));
  EXPECT_EQ(migrated["objects"]["fence_6"], Json({{"x", 9}, {"z", 11}}));
  EXPECT_EQ(migrated["objects"]["fence_7"], Json({{"x", 11}, {"z", 11}}));
  EXPECT_EQ(migrated["objects"]["fence_8"], Json({{"x", 11}, {"z", 10}}));
  EXPECT_EQ(migrated["objects"]["fence_1"], Json({{"x", 6}, {"z", 11}}));
  EXPECT_EQ(migrated["layout"], legacy.layout());
  // The source the registry would still hold is untouched by the copy the upgrade works on.
  EXPECT_FALSE(data["objects"].contains("fence_5"));

  // Without the east and south lots there is nothing to split, so the player must not be given
  // their second halves.
  Json only_home = {{"schema_version", 3}, {"unlocked_areas", {"home"}}, {"objects", schema3_objects()}};
  EXPECT_EQ(legacy.migrate_v3_to_v4(only_home)["unlocked_areas"], Json::array({"home"}));
}

// The step to schema 5 brings in the market record, but a save may already carry one. It may add
// the empty queue only where the key is absent, or the player's 7 carrots and the 2.5 seconds of
// progress would be lost.
TEST(LegacyKeyStepsTest, SchemaThreeMarketWithGoodsSurvivesTheUpgrade) {
  const Json market = {{"lots", {{{"slot", 0}, {"quantity", 7}, {"item", "carrot"}}}}, {"elapsed", 2.5}};
  Json data = {{"schema_version", 3},
               {"unlocked_areas", {"home"}},
               {"objects", schema3_objects()},
               {"market", market}};
  const LegacyMigrations legacy = frozen_island();
  Json v4 = legacy.migrate_v3_to_v4(data);
  EXPECT_EQ(v4["market"], market);
  EXPECT_EQ(legacy.migrate_v4_to_v5(v4)["market"], market);

  Json without = {{"schema_version", 3}, {"unlocked_areas", {"home"}}, {"objects", schema3_objects()}};
  Json bare = legacy.migrate_v3_to_v4(without);
  EXPECT_FALSE(bare.contains("market"));
  Json v5 = legacy.migrate_v4_to_v5(bare);
  EXPECT_EQ(v5["schema_version"], 5);
  EXPECT_EQ(v5["market"], Json({{"lots", Json::array()}, {"elapsed", 0.0}}));
}

TEST(LegacyKeyStepsTest, SchemaSixAgesAreCutToTheGrowthTime) {
  Json data = {{"schema_version", 6},
               {"crops",
                {{{"x", 1}, {"z", 1}, {"plant_id", "potato"}, {"watered", true}, {"growth_seconds", 300.0}},
                 {{"x", 2}, {"z", 1}, {"plant_id", "carrot"}, {"watered", true}, {"growth_seconds", 12.5}}}}};
  const auto& p = PackagedLands::get();
  Json migrated = frozen_island().migrate_v6_to_v7(data);
  EXPECT_EQ(migrated["schema_version"], 7);
  // The potato's 300 seconds lie beyond its growth time and are cut to it, while the carrot's 12.5
  // stay. The limit is read from the registry, so a potato growth time raised above 300 would need
  // a larger age in this save.
  EXPECT_DOUBLE_EQ(migrated["crops"][0]["growth_seconds"].get<double>(),
                   p.registry->get_crop("potato")->growth_duration_seconds);
  EXPECT_DOUBLE_EQ(migrated["crops"][1]["growth_seconds"].get<double>(), 12.5);
}

TEST(LegacyKeyStepsTest, SchemaSixteenGetsAnUnknownSaveTime) {
  Json data = {{"schema_version", 16}, {"coins", 3}};
  Json migrated = frozen_island().migrate_v16_to_v17(data);
  // Comparing the whole save shows that these two keys are all the step adds.
  EXPECT_EQ(migrated,
            Json({{"schema_version", 17}, {"coins", 3}, {"saved_at_unix", 0}, {"game_version", ""}}));
}

// Two experience totals compete and the larger wins; they are not added. One is the harvest
// experience of the farm's wealth, the other the total needed for the level of the most advanced
// thing found in the save.
TEST(LegacyProgressionEstimateTest, WealthAndTheMostAdvancedThingTouchedDecide) {
  const auto& p = PackagedLands::get();
  const ProgressionConfig& config = *p.progression;
  const LegacyMigrations legacy = frozen_island();
  // Level and experience both come from one total, so a record whose level does not match its
  // experience fails.
  const auto expect = [&](std::int64_t xp) { return Json{{"level", config.level_for_xp(xp)}, {"xp", xp}}; };
  // 100 coins and 5 carrots (sell 12): 160 coins of wealth.
  Json wealth_only = {{"schema_version", 8}, {"coins", 100}, {"inventory", {{"carrot", 5}}}};
  EXPECT_EQ(legacy.progression_estimate(wealth_only), expect(config.harvest_xp(160)));
  // Seeds count at the larger of buy and sell price (carrot seed buys for 5); market lots at their sale.
  Json with_market = {{"schema_version", 5},
                      {"coins", 0},
                      {"inventory", {{"carrot_seed", 4}}},
                      {"market", {{"lots", {{{"slot", 0}, {"quantity", 2}, {"item", "carrot"}}}}}}};
  // Seeds give 4 * 5 = 20 and the carrots on the stall 2 * 12 = 24, so the wealth is 44.
  EXPECT_EQ(legacy.progression_estimate(with_market), expect(config.harvest_xp(4 * 5 + 2 * 12)));
  // A potato in the ground needs level 3 however poor the farm.
  Json potato = {
      {"schema_version", 7},
      {"coins", 0},
      {"crops", {{{"x", 0}, {"z", 0}, {"plant_id", "potato"}, {"watered", false}, {"growth_seconds", 0}}}}};
  EXPECT_EQ(legacy.progression_estimate(potato), expect(config.total_xp_for_level(3)));
  // A wheat seed in the hotbar counts from schema 8, not before.
  Json hotbar = {{"schema_version", 8}, {"coins", 0}, {"hotbar", {"wheat_seed", "", "", ""}}};
  EXPECT_EQ(legacy.progression_estimate(hotbar), expect(config.total_xp_for_level(2)));
  // Only the version changes, so the drop to zero experience shows that the estimate skips the
  // hotbar of an older save.
  hotbar["schema_version"] = 7;
  EXPECT_EQ(legacy.progression_estimate(hotbar), expect(0));
  // Strawberries bought at the shop: the crop that grows them needs level 7.
  Json berries = {{"schema_version", 8}, {"coins", 0}, {"inventory", {{"strawberry", 1}}}};
  // One strawberry is worth 9 and there are no coins, so the wealth side is harvest_xp(9).
  EXPECT_EQ(legacy.progression_estimate(berries),
            expect(std::max(config.harvest_xp(9), config.total_xp_for_level(7))));
  // Wealth is held at what the top level is worth.
  Json rich = {{"schema_version", 8}, {"coins", 2147483647}, {"inventory", {{"pumpkin", 2147483647}}}};
  const Json top = legacy.progression_estimate(rich);
  EXPECT_EQ(top["level"], config.max_level);
  EXPECT_EQ(top["xp"], config.total_xp_for_level(config.max_level));

  Json data = wealth_only;
  // The step must store this same estimate as the save's progression.
  Json migrated = legacy.migrate_v8_to_v9(data);
  EXPECT_EQ(migrated["schema_version"], 9);
  EXPECT_EQ(migrated["progression"], expect(config.harvest_xp(160)));
}

}  // namespace
}  // namespace brotelia
