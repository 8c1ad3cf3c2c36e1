/*
 * Checks the step from schema 21 to 22, which carries a farm onto the larger island by adding 6 to
 * x and z of every stored cell, so (2, 3) becomes (8, 9). The layout block is replaced by the one
 * given to the constructor, and keys without cells pass through. A save that lacks some of the
 * lists must migrate as well.
 */
#include "features/save/migrations/island_migrations.h"

#include <gtest/gtest.h>

#include "features/grid/farm_grid.h"

namespace brotelia {
namespace {

TEST(IslandMigrationsTest, EveryCellListMovesAndTheParkedMarketStays) {
  const Json layout = {{"width", 32}, {"depth", 32}, {"cell_size", 1.25}, {"areas", Json::array()}};
  Json data = {{"schema_version", 21},
               {"crops", {{{"x", 2}, {"z", 3}, {"plant_id", "carrot"}, {"growth_seconds", 4.5}}}},
               {"tilled_cells", {{{"x", 2.0}, {"z", 3.0}}}},
               {"soil_cells", {{{"x", 0}, {"z", 19}, {"fertility", 90}}}},
               {"giants", {{{"x", 10}, {"z", 11}}}},
               {"objects",
                {{{"id", "barn"}, {"def_id", "barn"}, {"x", 3}, {"z", 4}, {"level", 2}},
                 {{"id", "market"}, {"def_id", "market"}, {"x", -1}, {"z", -1}, {"level", 1}}}},
               {"building_storage", {{{"id", "mill_3"}, {"def_id", "mill"}, {"level", 1}}}},
               {"layout", {{"width", 20}}},
               {"coins", 9}};
  IslandMigrations migrations(layout);
  Json migrated = migrations.migrate_v21_to_v22(data);
  EXPECT_EQ(migrated["schema_version"], 22);
  EXPECT_EQ(migrated["crops"][0],
            Json({{"x", 8}, {"z", 9}, {"plant_id", "carrot"}, {"growth_seconds", 4.5}}));
  // The type needs its own check: 8 and 8.0 compare equal in JSON, so the next comparison would
  // accept a cell still stored as a double.
  EXPECT_TRUE(migrated["tilled_cells"][0]["x"].is_number_integer());
  EXPECT_EQ(migrated["tilled_cells"][0], Json({{"x", 8}, {"z", 9}}));
  EXPECT_EQ(migrated["soil_cells"][0]["z"], 25);
  EXPECT_EQ(migrated["giants"][0], Json({{"x", 16}, {"z", 17}}));
  EXPECT_EQ(migrated["objects"][0]["x"], 9);
  EXPECT_EQ(migrated["objects"][0]["z"], 10);
  // A parked market has no cell. Shifting (-1, -1) like the others would give (5, 5) and put it on
  // the land.
  EXPECT_EQ(migrated["objects"][1]["x"], FarmGrid::INVALID_CELL.x);
  EXPECT_EQ(migrated["objects"][1]["z"], FarmGrid::INVALID_CELL.z);
  EXPECT_EQ(migrated["building_storage"][0], Json({{"id", "mill_3"}, {"def_id", "mill"}, {"level", 1}}));
  EXPECT_EQ(migrated["layout"], layout);
  EXPECT_EQ(migrated["coins"], 9);
}

TEST(IslandMigrationsTest, ASaveWithoutSomeListsStillMigrates) {
  Json data = {{"schema_version", 21}, {"crops", Json::array()}};
  Json migrated = IslandMigrations(Json::object()).migrate_v21_to_v22(data);
  EXPECT_EQ(migrated["schema_version"], 22);
  // The step must not invent a list the save never had. Reading the key with [] would itself add a
  // null entry, hence contains.
  EXPECT_FALSE(migrated.contains("giants"));
  EXPECT_EQ(migrated["crops"], Json::array());
}

}  // namespace
}  // namespace brotelia
