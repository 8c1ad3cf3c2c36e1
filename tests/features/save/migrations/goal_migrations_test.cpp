// The steps from schema 17 on that only add a new record to the save.
#include <gtest/gtest.h>

#include <string>

#include "features/objectives/objective_catalog.h"
#include "features/objectives/objective_system.h"
#include "features/platform/achievements.h"
#include "features/save/migrations/achievement_migrations.h"
#include "features/save/migrations/animal_migrations.h"
#include "features/save/migrations/giant_migrations.h"
#include "features/save/migrations/objective_migrations.h"

namespace brotelia {
namespace {

// Smallest save these steps accept here. The level is what the achievement and objective steps go
// by, while the 12 coins are a bystander that must come out unchanged.
Json save_at(std::int64_t schema, std::int64_t level) {
  return Json{{"schema_version", schema}, {"coins", 12}, {"progression", {{"level", level}, {"xp", 0}}}};
}

// The expected list is rebuilt from the achievement catalog, so retuned targets are followed.
// Order counts too, because JSON arrays compare element by element: the step must unlock in
// catalog order.
TEST(AchievementMigrationsTest, LevelAchievementsReachedAreUnlocked) {
  for (std::int64_t level : {1, 5, 7, 30}) {
    Json data = save_at(17, level);
    Json migrated = AchievementMigrations().migrate_v17_to_v18(data);
    EXPECT_EQ(migrated["schema_version"], 18);
    EXPECT_EQ(migrated["coins"], 12);
    const Json& record = migrated["achievements"];
    EXPECT_EQ(record["statistics"]["level_up"], level);
    Json expected = Json::array();
    for (const auto& definition : Achievements::default_catalog()->definitions) {
      if (definition->statistic == "level_up" && definition->target <= level)
        expected.push_back(definition->id);
    }
    EXPECT_EQ(record["unlocked"], expected) << level;
    EXPECT_EQ(Achievements::validate_snapshot(record), "") << level;
    // With the two filled fields cleared, the record must equal a fresh one, so the step can
    // neither leave out a field of the empty snapshot nor fill in another.
    Json zeroed = record;
    zeroed["statistics"]["level_up"] = 0;
    zeroed["unlocked"] = Json::array();
    EXPECT_EQ(zeroed, Achievements::empty_snapshot());
  }
  // A fixed answer beside the computed one: at level 7, level_5 is the only level target reached.
  Json data = save_at(17, 7);
  EXPECT_EQ(AchievementMigrations().migrate_v17_to_v18(data)["achievements"]["unlocked"],
            Json::array({"level_5"}));
}

TEST(ObjectiveMigrationsTest, FreshChainAtLevelOneFinishedTutorialAbove) {
  Json beginner = save_at(18, 1);
  Json migrated = ObjectiveMigrations().migrate_v18_to_v19(beginner);
  EXPECT_EQ(migrated["schema_version"], 19);
  EXPECT_EQ(migrated["objectives"], ObjectiveSystem::empty_snapshot());
  EXPECT_EQ(migrated["objectives"]["active"], ObjectiveCatalog::packaged()->definitions.front()->id);
  EXPECT_EQ(migrated["objectives"]["progress"], 0);

  // Level 2 is the lowest level above the beginner's, so it pins the edge. The whole old chain
  // counts as completed and the active id is empty, as nothing is left running.
  Json player = save_at(18, 2);
  const Json record = ObjectiveMigrations().migrate_v18_to_v19(player)["objectives"];
  Json chain = Json::array();
  for (std::string_view id : ObjectiveMigrations::V19_CHAIN) chain.push_back(std::string(id));
  EXPECT_EQ(record["completed"], chain);
  EXPECT_EQ(record["active"], "");
  EXPECT_EQ(record["progress"], 0);
  EXPECT_EQ(ObjectiveSystem::validate_snapshot(record), "");
}

// The step writes these ids as completed, so they must stay the catalog's first entries in this
// order. Objectives may be added behind them, but one inserted, renamed or moved among them fails
// here.
TEST(ObjectiveMigrationsTest, ThePackagedChainStillStartsWithTheOldTutorial) {
  const auto catalog = ObjectiveCatalog::packaged();
  ASSERT_NE(catalog, nullptr);
  for (std::size_t i = 0; i < ObjectiveMigrations::V19_CHAIN.size(); ++i) {
    ASSERT_LT(i, catalog->definitions.size());
    EXPECT_EQ(catalog->definitions[i]->id, ObjectiveMigrations::V19_CHAIN[i]);
  }
}

TEST(NewRecordMigrationsTest, GiantsAndAnimalsStartEmpty) {
  Json data = save_at(19, 3);
  Json giants = GiantMigrations().migrate_v19_to_v20(data);
  EXPECT_EQ(giants["schema_version"], 20);
  EXPECT_EQ(giants["giants"], Json::array());
  // The second step takes the first one's result, so the coins checked at the end have come
  // through both. Giants start as a list and animals as an object, and an empty array does not
  // equal an empty object.
  Json animals = AnimalMigrations().migrate_v20_to_v21(giants);
  EXPECT_EQ(animals["schema_version"], 21);
  EXPECT_EQ(animals["animals"], Json::object());
  EXPECT_EQ(animals["coins"], 12);
}

}  // namespace
}  // namespace brotelia
