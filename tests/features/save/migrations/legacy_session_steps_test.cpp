// The legacy steps that rebuild a session from the save and read it back.
#include <gtest/gtest.h>

#include <memory>

#include "features/grid/farm_grid.h"
#include "features/save/farm_save_codec.h"
#include "features/save/farm_session.h"
#include "features/save/migration_registry.h"
#include "features/save/migrations/legacy_migrations.h"
#include "features/save/packaged_save_records.h"
#include "features/shop/market_queue.h"
#include "packaged_lands.h"

namespace brotelia {
namespace {

struct FrozenIsland {
  std::unique_ptr<FarmSaveCodec> codec;
  std::unique_ptr<LegacyMigrations> legacy;

  explicit FrozenIsland(Ref<ShopConfig> shop = PackagedLands::get().shop) {
    const auto& p = PackagedLands::get();
    codec = std::make_unique<FarmSaveCodec>(p.v21_grid, p.registry, shop, p.v21_land, p.progression);
    FarmSaveCodec* capturing = codec.get();
    legacy = std::make_unique<LegacyMigrations>(
        p.v21_grid, codec->registry(), shop, p.v21_land, p.progression, codec->layout_block(),
        [capturing](const FarmSession& session, double elapsed, bool paused, std::int64_t speed) {
          return capturing->capture(session, elapsed, paused, speed);
        });
  }
};

Json layout_objects(bool with_market) {
  Json objects = {{"barn", {{"x", 10}, {"z", 6}}}};
  if (with_market) objects["market"] = {{"x", 10}, {"z", 8}};
  const int cells[8][2] = {{6, 11}, {8, 11}, {10, 11}, {10, 10}, {7, 11}, {9, 11}, {11, 11}, {11, 10}};
  for (int n = 0; n < 8; ++n)
    objects["fence_" + std::to_string(n + 1)] = {{"x", cells[n][0]}, {"z", cells[n][1]}};
  return objects;
}

Json schema5_save() {
  const auto& p = PackagedLands::get();
  return Json{{"schema_version", 5},
              {"layout", layout_block(*p.v21_grid, *p.v21_land)},
              {"coins", 30},
              {"elapsed_seconds", 10.0},
              {"manually_paused", false},
              {"unlocked_areas", {"home"}},
              {"inventory", {{"carrot", 1}}},
              {"tilled_cells", Json::array()},
              {"crops", Json::array()},
              {"objects", layout_objects(false)},
              {"market",
               {{"lots",
                 {{{"slot", 0}, {"quantity", 2}, {"item", "carrot"}},
                  {{"slot", 1}, {"quantity", 1}, {"item", "potato"}}}},
                {"elapsed", 4.5}}}};
}

TEST(LegacySessionStepsTest, SchemaFiveGivesTheQueueProgressToTheFirstLotAndPlacesTheStall) {
  auto shop = std::make_shared<ShopConfig>(*PackagedLands::get().shop);
  shop->seconds_per_sale = 3.0;
  FrozenIsland island(shop);
  ASSERT_EQ(island.codec->validate(schema5_save()), "");
  Json data = schema5_save();
  Json migrated = island.legacy->migrate_v5_to_v6(data);
  EXPECT_EQ(migrated["schema_version"], 6);
  EXPECT_EQ(migrated["market"],
            Json({{"lots",
                   {{{"slot", 0}, {"quantity", 2}, {"item", "carrot"}, {"elapsed", 3.0}},
                    {{"slot", 1}, {"quantity", 1}, {"item", "potato"}, {"elapsed", 0.0}}}}}));
  // The stall comes to the free place nearest the front of the barn, and every old object keeps its cell.
  EXPECT_EQ(migrated["objects"]["market"], Json({{"x", 9}, {"z", 8}}));
  EXPECT_EQ(migrated["objects"]["fence_8"], Json({{"x", 11}, {"z", 10}}));
  EXPECT_EQ(migrated["objects"].size(), 10u);
  EXPECT_EQ(island.codec->validate(migrated), "");
}

TEST(LegacySessionStepsTest, AProjectionCopiesOnlyItsKeys) {
  FrozenIsland island;
  Json data = schema5_save();
  data["schema_version"] = 7;
  data["objects"] = layout_objects(true);
  data["market"] = {{"lots", Json::array()}};
  data["inventory"] = {{"carrot_seed", 2}, {"wheat_seed", 1}};
  data["note"] = "kept";
  Json migrated = island.legacy->migrate_v7_to_v8(data);
  EXPECT_EQ(migrated["schema_version"], 8);
  // A wheat seed in the barn means the farm reached level 2 (the estimate of a save without
  // experience), so wheat is unlocked and both seeds go into the new hotbar.
  EXPECT_EQ(migrated["hotbar"], Json::array({"carrot_seed", "wheat_seed", "", ""}));
  EXPECT_EQ(migrated["note"], "kept");
  EXPECT_FALSE(migrated.contains("progression"));
  EXPECT_FALSE(migrated.contains("soil_cells"));
  EXPECT_EQ(migrated["objects"], layout_objects(true));
}

Json first_farm_save(std::int64_t schema) {
  const auto& p = PackagedLands::get();
  Json save = {
      {"schema_version", schema},
      {"layout", layout_block(*p.old_grid, *p.old_land)},
      {"coins", 12},
      {"elapsed_seconds", 77.25},
      {"manually_paused", true},
      {"speed", 5},
      {"unlocked_areas", {"home"}},
      {"inventory", {{"carrot_seed", 1}}},
      {"crops", {{{"x", 1}, {"z", 2}, {"plant_id", "carrot"}, {"watered", true}, {"growth_seconds", 5.0}}}}};
  if (schema == 2) save["tilled_cells"] = {{{"x", 1}, {"z", 2}}};
  return save;
}

TEST(LegacySessionStepsTest, FirstFarmLoadsOnItsOwnLand) {
  const auto& p = PackagedLands::get();
  FarmSaveCodec old_land(p.old_grid, p.registry, p.shop, p.old_land, p.progression);
  std::unique_ptr<FarmSession> farm = old_land.create_session(first_farm_save(1));
  ASSERT_NE(farm, nullptr);
  // Schema 1 knew no tilling: every owned cell is a bed.
  int tilled = 0;
  for (int z = 0; z < p.old_grid->depth; ++z) {
    for (int x = 0; x < p.old_grid->width; ++x) tilled += farm->grid.is_tilled({x, z}) ? 1 : 0;
  }
  EXPECT_EQ(tilled, 16);
  EXPECT_EQ(farm->grid.plant_id_at({1, 2}), "carrot");
  EXPECT_DOUBLE_EQ(farm->saved_clock.elapsed_seconds, 77.25);
  EXPECT_TRUE(farm->saved_clock.manually_paused);
  EXPECT_EQ(farm->saved_clock.speed, 5);
  EXPECT_EQ(farm->economy.get_balance(), 12);
}

TEST(LegacySessionStepsTest, StallGoodsBeyondACounterGoBackToTheBarn) {
  const auto& p = PackagedLands::get();
  FarmSaveCodec old_land(p.old_grid, p.registry, p.shop, p.old_land, p.progression);
  Json save = first_farm_save(2);
  save["market"] = {{"lots", {{{"slot", 6}, {"quantity", 15}, {"item", "carrot"}}}}, {"elapsed", 4.5}};
  ASSERT_EQ(old_land.validate(save), "");
  std::unique_ptr<FarmSession> farm = old_land.create_session(save);
  ASSERT_NE(farm, nullptr);
  MarketQueue& stall = farm->market.active();
  ASSERT_EQ(stall.lots.size(), 1u);
  EXPECT_EQ(stall.lots[0].quantity, stall.slot_capacity);
  EXPECT_EQ(farm->inventory.get_quantity("carrot"), 15 - stall.slot_capacity);
  EXPECT_EQ(stall.slot_count, 7);  // a counter for the lot's slot
  // The old queue-wide progress goes to the first lot, cut to one sale.
  EXPECT_DOUBLE_EQ(stall.lots[0].elapsed, stall.seconds_per_sale());
}

TEST(LegacySessionStepsTest, FirstFarmReachesTodaysIslandAtItsSavedSpeed) {
  const auto& p = PackagedLands::get();
  FarmSaveCodec codec(p.grid, p.registry, p.shop, p.land, p.progression);
  std::unique_ptr<FarmSession> farm = codec.create_session(first_farm_save(2));
  ASSERT_NE(farm, nullptr);
  // Two cells in from the old island's corner, then six more onto today's island.
  EXPECT_EQ(farm->grid.plant_id_at({1 + 8, 2 + 8}), "carrot");
  EXPECT_TRUE(farm->grid.is_tilled({9, 10}));
  EXPECT_EQ(farm->saved_clock.speed, 5);
  EXPECT_DOUBLE_EQ(farm->saved_clock.elapsed_seconds, 77.25);
  EXPECT_TRUE(farm->saved_clock.manually_paused);
  const IslandObjects* objects = farm->grid.objects();
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(objects->anchor_of("barn"), (Cell{16, 12}));
  EXPECT_EQ(objects->anchor_of("market"), (Cell{15, 14}));
}

TEST(LegacySessionStepsTest, SchemaTwoTakesTheSchemaThreeIsland) {
  FrozenIsland island;
  Json data = first_farm_save(2);
  data["unlocked_areas"] = {"home", "east"};
  Json migrated = island.legacy->migrate_v2_to_v3(data);
  EXPECT_EQ(migrated["schema_version"], 3);
  EXPECT_EQ(migrated["unlocked_areas"], Json::array({"home", "east"}));
  EXPECT_EQ(migrated["tilled_cells"], Json::array({{{"x", 3}, {"z", 4}}}));
  EXPECT_EQ(migrated["crops"][0]["x"], 3);
  EXPECT_EQ(migrated["crops"][0]["z"], 4);
  EXPECT_FALSE(migrated["objects"].contains("market"));
  EXPECT_FALSE(migrated["objects"].contains("fence_5"));
  EXPECT_EQ(migrated["objects"].size(), 5u);
  EXPECT_EQ(migrated["market"], Json({{"lots", Json::array()}, {"elapsed", 0.0}}));
  EXPECT_EQ(migrated["layout"]["areas"].size(), PackagedLands::get().v3_land->areas.size());
  EXPECT_EQ(migrated["layout"]["width"], 20);
  EXPECT_EQ(island.codec->validate(migrated), "");

  // A first farm that its own land refuses stops the chain instead of reaching the island half-read.
  Json broken = first_farm_save(2);
  broken["coins"] = -1;
  EXPECT_EQ(island.legacy->migrate_v2_to_v3(broken), Json::object());
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

TEST(MigrationChainTest, OneStepPerOlderSchemaAndTheIslandMoveOnlyOffTheOldIsland) {
  const auto& p = PackagedLands::get();
  FarmSaveCodec running(p.grid, p.registry, p.shop, p.land, p.progression);
  MigrationRegistry chain = running.migration_registry();
  for (std::int64_t version = 1; version <= 21; ++version) EXPECT_TRUE(chain.has_step(version)) << version;
  EXPECT_FALSE(chain.has_step(22));

  // The very record of the old island, not an equal copy: a codec on it has nothing to move.
  FarmSaveCodec old_island(PackagedSaveRecords::v21_grid(), p.registry, p.shop,
                           PackagedSaveRecords::v21_land(), p.progression);
  MigrationRegistry frozen = old_island.migration_registry();
  EXPECT_TRUE(frozen.has_step(20));
  EXPECT_FALSE(frozen.has_step(21));
}

}  // namespace
}  // namespace brotelia

#include <filesystem>
#include <fstream>
#include <sstream>

#include "features/save/save_file_form.h"

namespace brotelia {
namespace {

// The shortcuts over steps 7 to 16 and 9 to 16 rebuild the session once where the steps rebuild it at
// every step: for every fixture that passes through them, they must give exactly what the steps give.
TEST(MigrationChainTest, ShortcutsGiveWhatTheSingleStepsGive) {
  const auto& p = PackagedLands::get();
  FarmSaveCodec running(p.grid, p.registry, p.shop, p.land, p.progression);
  MigrationRegistry chain = running.migration_registry();
  int checked = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(BROTELIA_FIXTURES_DIR) / "saves")) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with("-input.json") || name > "schema09") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<Json> save = SaveFileForm::decode(text.str());
    ASSERT_TRUE(save) << name;
    for (std::int64_t start : {SaveSchema::SHORTER_GROWTH, SaveSchema::PROGRESSION}) {
      Json stepped = chain.migrate(*save, start);
      if (stepped.empty() || stepped["schema_version"] != start) continue;  // starts above this span
      const Json at_start = stepped;
      // A target inside a span takes the single step.
      for (std::int64_t target = start + 1; target <= SaveSchema::TOOL_LEVELS; ++target) {
        stepped = chain.migrate(stepped, target);
      }
      EXPECT_EQ(chain.migrate(at_start, SaveSchema::TOOL_LEVELS), stepped) << name << " from " << start;
      EXPECT_EQ(stepped["schema_version"], SaveSchema::TOOL_LEVELS) << name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace brotelia
