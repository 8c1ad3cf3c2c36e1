/*
 * Drives the farming system through tilling, planting, watering, fertilising, harvesting and
 * restoring, and compares the result code, the grid, the inventory and the ordered event log.
 * Where an action has a validating twin, several tests call the twin first and expect the same
 * answer with no side effect. Setup often writes to the grid directly, and the log is usually
 * cleared just before the call under test so that only its events remain. The shared fixture
 * covers a plain farm; later tests build an island with unowned land and a farm with level locks.
 * Several expectations fix the order of checks by giving a call more than one reason to fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "features/buildings/island_layout.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_fixture.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/farming/farming_fixture.h"
#include "features/progression/progression_system.h"

namespace brotelia {
namespace {

using testing_farm::FarmFixture;
using TillResult = FarmingSystem::TillResult;
using PlantResult = FarmingSystem::PlantResult;
using WaterResult = FarmingSystem::WaterResult;
using HarvestResult = FarmingSystem::HarvestResult;

using CropActions = FarmFixture;

TEST_F(CropActions, TillRefusesInOrderBeforeAnyChange) {
  const Cell water{1, 1}, planted{2, 2}, bed{3, 3};
  grid.set_soil_type(water, "water");
  sow(planted, carrot, false);
  ASSERT_TRUE(grid.till(bed));
  // Taken after the setup, which changes soil itself. Together with the empty log it shows that
  // the refused calls below left no trace.
  const std::int64_t revision = grid.soil_revision();
  log.clear();

  // Valid coordinates run from 0 to 7, so -1 and 8 are the first cells outside on either side.
  EXPECT_EQ(farming->till({-1, 0}), TillResult::INVALID_CELL);
  EXPECT_EQ(farming->till({8, 0}), TillResult::INVALID_CELL);
  EXPECT_EQ(farming->till(water), TillResult::WATER);
  EXPECT_EQ(farming->till(planted), TillResult::OCCUPIED);
  EXPECT_EQ(farming->till(bed), TillResult::ALREADY_TILLED);
  farming->set_simulation_active(false);
  EXPECT_EQ(farming->till({-1, 0}), TillResult::PAUSED);  // paused is tested before the cell
  EXPECT_EQ(farming->till({0, 0}), TillResult::PAUSED);
  EXPECT_EQ(grid.soil_revision(), revision);
  EXPECT_TRUE(log.empty());

  farming->set_simulation_active(true);
  // The same kind of call that was refused while paused now succeeds, so the pause was the only
  // obstacle at (0, 0).
  EXPECT_EQ(farming->till({0, 0}), TillResult::SUCCESS);
  EXPECT_TRUE(grid.is_tilled({0, 0}));
  EXPECT_EQ(log, std::vector<std::string>{"tilled 0,0"});
}

TEST_F(CropActions, RestoreGrassDropsTheFertiliser) {
  const Cell c{1, 1};
  ASSERT_TRUE(grid.till(c));
  // Written straight to the grid, as is the tilling above. Neither logs anything, which is why the
  // log needs no clearing in this test.
  grid.set_fertilizer(c, 1);
  farming->set_simulation_active(false);
  EXPECT_FALSE(farming->restore_grass(c));
  farming->set_simulation_active(true);
  EXPECT_TRUE(farming->restore_grass(c));
  EXPECT_FALSE(grid.is_tilled(c));
  // The level must fall from 1 to 0 with the bed, or the grass cell would still carry fertiliser.
  EXPECT_EQ(grid.fertilizer_at(c), 0);
  EXPECT_FALSE(farming->restore_grass(c));  // grass already
  // One entry for three calls: the paused call and the repeated one are silent.
  EXPECT_EQ(log, std::vector<std::string>{"grass_restored 1,1"});
}

TEST_F(CropActions, PlantChecksRunInOrderAndTheTwinAgrees) {
  const Cell grass{0, 0}, bed{1, 0}, occupied{2, 0};
  ASSERT_TRUE(grid.till(bed));
  sow(occupied, tomato, false);
  auto invalid = testing_farm::crop("carrot");
  // Records are held as pointers to const, so the cast is needed to damage this one.
  std::const_pointer_cast<PlantDefinition>(invalid)->growth_stages.pop_back();  // one stage: not valid
  auto impostor = testing_farm::crop("tomato");                                 // same id, other record

  struct Case {
    const char* what;
    Cell cell;
    Ref<PlantDefinition> crop;
    bool with_seed;
    PlantResult expected;
  };
  // Rows follow the order of the checks, and several would fail a later check too. The occupied
  // row has no seeds, and the no-seeds row is also on grass, so the expected code shows which
  // check runs first. Success comes last because it occupies the bed that earlier rows use.
  const Case cases[] = {
      {"outside", {8, 8}, carrot, true, PlantResult::INVALID_CELL},
      {"no record", bed, nullptr, true, PlantResult::INVALID_DEFINITION},
      {"invalid record", bed, invalid, true, PlantResult::INVALID_DEFINITION},
      {"another record under a known id", bed, impostor, true, PlantResult::INVALID_DEFINITION},
      {"occupied before seeds and tilling", occupied, carrot, false, PlantResult::OCCUPIED},
      {"no seeds before tilling", grass, carrot, false, PlantResult::NO_SEEDS},
      {"untilled", grass, carrot, true, PlantResult::UNTILLED},
      {"success", bed, carrot, true, PlantResult::SUCCESS},
  };
  for (const Case& c : cases) {
    // Keeps the stock at 0 or 1 as the row asks. One seed is added for the first row and kept
    // through the invalid records, removed for the two rows without seeds, and added again for the
    // untilled row; the success row then spends it.
    if (c.with_seed && inventory.get_quantity("carrot_seed") == 0) {
      ASSERT_TRUE(inventory.add(carrot->seed_item, 1));
    }
    if (!c.with_seed && inventory.get_quantity("carrot_seed") > 0) {
      ASSERT_TRUE(inventory.remove("carrot_seed", 1));
    }
    // Validation runs first and must not use up the seed: with one in stock, the planting in the
    // success row would otherwise answer NO_SEEDS.
    EXPECT_EQ(farming->validate_plant(c.cell, c.crop), c.expected) << c.what;
    EXPECT_EQ(farming->plant(c.cell, c.crop), c.expected) << c.what;
  }
  farming->set_simulation_active(false);
  // The cell is outside and the record is null, yet the pause is reported, so it is checked before
  // both.
  EXPECT_EQ(farming->validate_plant({8, 8}, nullptr), PlantResult::PAUSED);
}

TEST_F(CropActions, PlantingTakesOneNormalSeedAndStartsUnwatered) {
  const Cell c{4, 4};
  ASSERT_TRUE(grid.till(c));
  ASSERT_TRUE(inventory.add(carrot->seed_item, 2));
  // Gold seeds are stacked under their own key. Planting takes the normal stack from 2 to 1 and
  // leaves the 5 gold seeds alone.
  ASSERT_TRUE(inventory.add(carrot->seed_item, 5, true, ItemQuality::GOLD));
  log.clear();
  ASSERT_EQ(farming->plant(c, carrot), PlantResult::SUCCESS);
  EXPECT_EQ(inventory.get_quantity("carrot_seed"), 1);
  EXPECT_EQ(inventory.get_quantity("carrot_seed@gold"), 5);
  // The seed leaves the inventory before the planting is announced, so a listener to the second
  // event already sees the new stock.
  EXPECT_EQ(log, (std::vector<std::string>{"inventory_changed", "planted 4,4 carrot"}));
  EXPECT_EQ(grid.plant_id_at(c), "carrot");
  EXPECT_FALSE(grid.is_watered(c));
  EXPECT_EQ(grid.growth_age(c), 0.0);
  EXPECT_GE(grid.crop_seed(c), 0);
  EXPECT_LE(grid.crop_seed(c), FarmingSystem::MAX_QUALITY_SEED);
  EXPECT_EQ(farming->get_definition(c), carrot);
}

TEST_F(CropActions, QualitySeedsComeFromTheConstructionSeed) {
  // Two farms built with the same seed hand out the same cycle seeds: a saved generator replays.
  FarmGrid other_grid(make_config(8, 8));
  InventorySystem other_inventory;
  // The last argument is the construction seed. Both farms must start from the same one and plant
  // the same number of times before the comparison, as each planting takes a cycle seed from the
  // generator.
  FarmingSystem other(&other_grid, &other_inventory, nullptr, testing_farm::game_providers(), fertilizer, 7);
  sow({0, 0}, carrot, false);
  ASSERT_TRUE(other_grid.till({0, 0}));
  ASSERT_TRUE(other_inventory.add(carrot->seed_item, 1));
  ASSERT_EQ(other.plant({0, 0}, carrot), PlantResult::SUCCESS);
  EXPECT_EQ(grid.crop_seed({0, 0}), other_grid.crop_seed({0, 0}));
}

TEST_F(CropActions, WaterOncePerPlanting) {
  const Cell c{2, 3};
  EXPECT_EQ(farming->water(c), WaterResult::EMPTY_CELL);
  EXPECT_EQ(farming->water({0, 8}), WaterResult::INVALID_CELL);
  sow(c, carrot, false);
  log.clear();
  // Asking first must not water the crop, or the real call on the next line would answer
  // ALREADY_WATERED.
  EXPECT_EQ(farming->validate_water(c), WaterResult::SUCCESS);
  EXPECT_EQ(farming->water(c), WaterResult::SUCCESS);
  EXPECT_EQ(log, (std::vector<std::string>{"crop_changed 2,3 carrot", "watered 2,3"}));
  EXPECT_EQ(farming->water(c), WaterResult::ALREADY_WATERED);
  // Watering is what puts a crop on the growing list; the second, refused call must not list it
  // twice.
  EXPECT_EQ(farming->growing_cells(), std::vector<Cell>{c});
  farming->set_simulation_active(false);
  EXPECT_EQ(farming->validate_water({0, 8}), WaterResult::PAUSED);
}

TEST_F(CropActions, FertiliserIsRefusedWhereItCannotHelp) {
  const Cell bed{1, 1}, grass{2, 2}, ripe{3, 3}, done{4, 4}, young{5, 5}, mystery{6, 6};
  ASSERT_TRUE(grid.till(bed));
  ASSERT_TRUE(grid.till(done));
  grid.set_fertilizer(done, 1);
  sow(ripe, carrot);
  // Time passes before the other two crops are placed, so only the carrot at (3, 3) ripens.
  grow(30);
  // A quality of 0 or more marks a ripe crop; an unripe one holds -1.
  ASSERT_GE(grid.crop_quality(ripe), 0);
  // Two crops just planted: one this system knows, one it has no record of.
  sow(young, carrot, false);
  ASSERT_TRUE(grid.till(mystery));
  ASSERT_TRUE(grid.try_occupy(mystery, "mystery", 5));

  EXPECT_FALSE(farming->can_fertilize(bed)) << "an item the barn never held";
  ASSERT_TRUE(inventory.add(fertilizer, 3));
  EXPECT_TRUE(farming->can_fertilize(bed));
  EXPECT_FALSE(farming->can_fertilize(grass));
  EXPECT_FALSE(farming->can_fertilize(ripe));
  EXPECT_FALSE(farming->can_fertilize(done));
  EXPECT_TRUE(farming->can_fertilize(young));
  EXPECT_FALSE(farming->can_fertilize(mystery)) << "no record to tell whether it is ripe";
  // The id and the tags are right, but the object differs from the one the inventory holds, so a
  // matching id alone is not enough.
  EXPECT_FALSE(
      farming->can_fertilize(bed, testing_farm::item("fertilizer", {"fertilizer", "consumable_tool"})))
      << "another record under the barn's id";
  EXPECT_FALSE(farming->can_fertilize(bed, testing_farm::item("compost", {"fertilizer"})))
      << "not a hotbar tool";
  // The bed was accepted above, so only the pause can cause this refusal.
  farming->set_simulation_active(false);
  EXPECT_FALSE(farming->apply_fertilizer(bed));
  farming->set_simulation_active(true);

  log.clear();
  // A refusal must cost nothing: the stock stays at 3 and the level at 0. The accepted call on the
  // bed then takes the stock to 2 and sets the level to 1.
  EXPECT_FALSE(farming->fertilize(mystery));
  EXPECT_EQ(grid.fertilizer_at(mystery), 0);
  EXPECT_EQ(inventory.get_quantity("fertilizer"), 3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(farming->fertilize(bed));
  EXPECT_EQ(grid.fertilizer_at(bed), 1);
  EXPECT_EQ(inventory.get_quantity("fertilizer"), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"inventory_changed", "fertilized 1,1"}));
}

TEST_F(CropActions, FertiliserOnAnEmptyBedLastsOneCropCycle) {
  const Cell c{5, 5};
  ASSERT_TRUE(grid.till(c));
  ASSERT_TRUE(inventory.add(fertilizer, 1));
  ASSERT_TRUE(farming->fertilize(c));
  sow(c, carrot);
  // Sowing keeps the level set on the empty bed. It is the harvest that ends the cycle and clears
  // it, while the bed stays tilled for the next crop.
  EXPECT_EQ(grid.fertilizer_at(c), 1);
  grow(30);
  ASSERT_EQ(farming->use_basket(c), HarvestResult::SUCCESS);
  EXPECT_EQ(grid.fertilizer_at(c), 0);
  EXPECT_TRUE(grid.is_tilled(c));
}

TEST_F(CropActions, BasketLeavesAnUnripeCropAndTheSickleCutsItForOneScrap) {
  const Cell c{1, 2};
  sow(c, carrot);
  grow(10);
  // The whole cell state is compared, so any field changed by the refused basket call would show.
  const auto before = grid.get_cell_state(c);
  log.clear();
  EXPECT_EQ(farming->use_basket(c), HarvestResult::NOT_MATURE);
  EXPECT_EQ(grid.get_cell_state(c), before);
  EXPECT_TRUE(log.empty());

  // Cutting an unripe crop answers REMOVED, not SUCCESS: the bed is freed and one scrap is given,
  // but no carrot.
  EXPECT_EQ(farming->use_sickle(c), HarvestResult::REMOVED);
  EXPECT_TRUE(grid.is_empty(c));
  EXPECT_TRUE(grid.is_tilled(c));
  EXPECT_EQ(inventory.get_quantity("crop_scraps"), 1);
  EXPECT_EQ(inventory.get_quantity("carrot"), 0);
  // The inventory changes first, then the plant is reported by id, then the cell as emptied.
  EXPECT_EQ(log, (std::vector<std::string>{"inventory_changed", "uprooted 1,2 carrot", "removed 1,2"}));
  EXPECT_TRUE(farming->growing_cells().empty());

  sow(c, carrot, false);  // never watered
  EXPECT_EQ(farming->use_sickle(c), HarvestResult::REMOVED);
  // The total goes from 1 to 2, so a crop that never grew gives a scrap as well.
  EXPECT_EQ(inventory.get_quantity("crop_scraps"), 2);
}

TEST_F(CropActions, SickleOnACropWithoutARecordClearsItWithoutAMissingRecord) {
  const Cell c{6, 1};
  ASSERT_TRUE(grid.till(c));
  // Occupying through the grid skips planting, so the farming system never receives a record for
  // this id.
  ASSERT_TRUE(grid.try_occupy(c, "mystery", 5));  // planted by nothing this system knows
  EXPECT_EQ(farming->validate_harvest(c), HarvestResult::NOT_MATURE);
  EXPECT_EQ(farming->harvest_quantity(c), 0);
  log.clear();
  EXPECT_EQ(farming->use_sickle(c), HarvestResult::REMOVED);
  EXPECT_TRUE(grid.is_empty(c));
  // The scrap is still given, hence the inventory entry, but there is no "uprooted" entry because
  // that event carries a record.
  EXPECT_EQ(log, (std::vector<std::string>{"inventory_changed", "removed 6,1"}));

  // Watering such a crop reports the watering but shows no record either.
  ASSERT_TRUE(grid.try_occupy(c, "mystery", 6));
  log.clear();
  EXPECT_EQ(farming->water(c), WaterResult::SUCCESS);
  EXPECT_EQ(log, std::vector<std::string>{"watered 6,1"});
}

TEST_F(CropActions, HarvestRefusalsMatchTheTwinAndChangeNothing) {
  const Cell empty{0, 0}, young{1, 0}, dry{2, 0};
  ASSERT_TRUE(grid.till(empty));
  sow(young, carrot);
  grow(5);
  // Sown after the time has passed and never watered, so it is unripe for another reason than the
  // young crop.
  sow(dry, carrot, false);
  struct Case {
    Cell cell;
    bool paused;
    HarvestResult expected;
  };
  const Case cases[] = {
      {{8, 0}, false, HarvestResult::INVALID_CELL}, {empty, false, HarvestResult::EMPTY_CELL},
      {young, false, HarvestResult::NOT_MATURE},    {dry, false, HarvestResult::NOT_MATURE},
      {{8, 0}, true, HarvestResult::PAUSED},        {young, true, HarvestResult::PAUSED}};
  // The pause is set again for every row, so rows do not depend on the one before. In the paused
  // rows PAUSED wins over both the invalid cell and the unripe crop.
  for (const Case& k : cases) {
    farming->set_simulation_active(!k.paused);
    const auto before = grid.get_cell_state(k.cell);
    log.clear();
    EXPECT_EQ(farming->validate_harvest(k.cell), k.expected) << testing_farm::cell_text(k.cell);
    EXPECT_EQ(farming->use_basket(k.cell), k.expected) << testing_farm::cell_text(k.cell);
    // Holds for the cell outside the grid too, where the state is read twice and must come out the
    // same.
    EXPECT_EQ(grid.get_cell_state(k.cell), before);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(CropActions, BasketOnARegrowingCropKeepsItAndTheSickleClearsIt) {
  const Cell c{3, 1};
  sow(c, tomato);
  grow(30);
  // Seed and quality are read before the harvest, because picking resets the quality to -1 and
  // starts a new cycle with another seed.
  const std::int64_t first_seed = grid.crop_seed(c);
  const int quality = static_cast<int>(grid.crop_quality(c));
  ASSERT_GE(quality, 0);
  log.clear();
  ASSERT_EQ(farming->use_basket(c), HarvestResult::SUCCESS);
  EXPECT_EQ(inventory.get_quantity(ItemQuality::key("tomato", quality)), 1);
  EXPECT_EQ(grid.plant_id_at(c), "tomato");
  // The plant stays watered, so the next cycle can run at once; its age restarts at 0.
  EXPECT_TRUE(grid.is_watered(c));
  EXPECT_TRUE(grid.is_regrowing(c));
  EXPECT_EQ(grid.growth_age(c), 0.0);
  EXPECT_EQ(grid.crop_quality(c), -1);
  EXPECT_NE(grid.crop_seed(c), first_seed);
  EXPECT_EQ(farming->growing_cells(), std::vector<Cell>{c});
  // Guards the subtractions below: the size is unsigned and would wrap round for a log of fewer
  // than three entries. Only the last three are compared, so the inventory entries ahead of them
  // are left open.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 3], "crop_changed 3,1 tomato");
  EXPECT_EQ(log[log.size() - 2], "harvested 3,1 tomato");
  // The quality is part of the text: for quality 0 the entry ends in " tomato x1 q0".
  EXPECT_EQ(log.back(),
            testing_farm::cell_text(c).insert(0, "produce_harvested ") + fill(" tomato x1 q%d", quality));

  grow(30);  // regrows without watering
  log.clear();
  // On a ripe regrowing crop the sickle brings in the harvest, hence SUCCESS, and also removes the
  // plant that the basket would leave.
  ASSERT_EQ(farming->use_sickle(c), HarvestResult::SUCCESS);
  EXPECT_TRUE(grid.is_empty(c));
  EXPECT_EQ(std::count(log.begin(), log.end(), "uprooted 3,1 tomato"), 1);
  EXPECT_TRUE(farming->growing_cells().empty());
}

TEST_F(CropActions, AFullStackRejectsTheHarvestAndLeavesTheCrop) {
  const Cell c{0, 7};
  sow(c, carrot);
  grow(30);
  const int quality = static_cast<int>(grid.crop_quality(c));
  // The stack filled must be of the crop's own quality. Qualities are stacked apart, so a full
  // stack of another one would not block the harvest.
  ASSERT_TRUE(inventory.add(carrot->harvest_item, InventorySystem::MAX_QUANTITY, false, quality));
  EXPECT_EQ(farming->validate_harvest(c), HarvestResult::INVENTORY_REJECTED);
  EXPECT_EQ(farming->use_sickle(c), HarvestResult::INVENTORY_REJECTED);
  EXPECT_EQ(grid.plant_id_at(c), "carrot");
  // The rejected crop keeps its quality, so trying again after making room cannot change it.
  EXPECT_EQ(grid.crop_quality(c), quality);
}

// Scraps of a ripe harvest come from the cycle's seed: pinned outcomes, identical after a reload.
TEST_F(CropActions, RipeScrapsAreFixedByTheCycleSeed) {
  struct Case {
    std::int64_t seed;
    std::int64_t scraps;
  };
  const Case cases[] = {{0, 1}, {1, 0}, {2, 0}, {7, 1}, {4294967295LL, 0}};
  // Gives every seed its own column in row 6.
  int x = 0;
  for (const Case& c : cases) {
    for (int reload = 0; reload < 2; ++reload) {
      const Cell cell{x, 6};
      // The second pass finds the bed already tilled, where tilling returns false, so either
      // answer is accepted.
      ASSERT_TRUE(grid.till(cell) || grid.is_tilled(cell));
      // An age equal to the growth time of 30 restores the crop as ripe, so no time has to pass.
      ASSERT_TRUE(farming->restore_crop(cell, carrot, true, 30.0, false, c.seed));
      const std::int64_t before = inventory.get_quantity("crop_scraps");
      ASSERT_EQ(farming->use_basket(cell), HarvestResult::SUCCESS);
      // Scraps pile up across rows and passes, so the difference is checked and not the total.
      EXPECT_EQ(inventory.get_quantity("crop_scraps") - before, c.scraps) << "seed " << c.seed;
    }
    ++x;
  }
}

TEST_F(CropActions, NoScrapsWithoutAScrapsItemOrRoomForThem) {
  const Cell c{2, 2};
  // Unlike a full stack of produce, a full stack of scraps does not stop the cut: the crop is
  // removed and the scrap is lost.
  ASSERT_TRUE(inventory.add(scraps, InventorySystem::MAX_QUANTITY));
  sow(c, carrot, false);
  EXPECT_EQ(farming->use_sickle(c), HarvestResult::REMOVED);
  EXPECT_EQ(inventory.get_quantity("crop_scraps"), InventorySystem::MAX_QUANTITY);
  farming->scraps_item = nullptr;
  sow(c, carrot, false);
  log.clear();
  EXPECT_EQ(farming->use_sickle(c), HarvestResult::REMOVED);
  EXPECT_EQ(log, (std::vector<std::string>{"uprooted 2,2 carrot", "removed 2,2"}))
      << "nothing added, no change";
}

TEST_F(CropActions, RestoreCropRefusals) {
  // NaN needs its own row because every ordered comparison with it is false: a test such as "age <
  // 0 or age > 30" would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto impostor = testing_farm::crop("carrot");
  struct Case {
    const char* what;
    Ref<PlantDefinition> crop;
    bool watered;
    double age;
    bool regrowing;
    std::int64_t seed;
  };
  ASSERT_TRUE(grid.till({7, 7}));
  ASSERT_TRUE(farming->restore_crop({7, 7}, carrot, false, 0.0));  // makes "carrot" known
  // The rows cover the limits from just outside: 30.5 against a growth time of 30, and 4294967296
  // against a largest seed of 4294967295. An unwatered crop may have neither an age above 0 nor a
  // regrowing state.
  const Case cases[] = {
      {"no record", nullptr, true, 1.0, false, 1},
      {"age NaN", carrot, true, nan, false, 1},
      {"age below 0", carrot, true, -0.5, false, 1},
      {"age above the growth time", carrot, true, 30.5, false, 1},
      {"regrowing unwatered", tomato, false, 0.0, true, 1},
      {"regrowing without a regrowth stage", carrot, true, 1.0, true, 1},
      {"unwatered with an age", carrot, false, 5.0, false, 1},
      {"another record under a known id", impostor, true, 1.0, false, 1},
      {"seed below -1", carrot, true, 1.0, false, -2},
      {"seed above 4294967295", carrot, true, 1.0, false, 4294967296LL},
  };
  const Cell c{1, 1};
  ASSERT_TRUE(grid.till(c));
  for (const Case& k : cases) {
    EXPECT_FALSE(farming->restore_crop(c, k.crop, k.watered, k.age, k.regrowing, k.seed)) << k.what;
    EXPECT_TRUE(grid.is_empty(c)) << k.what;
  }
  EXPECT_FALSE(farming->restore_crop({2, 2}, carrot, true, 1.0)) << "untilled";
  // The largest seed is accepted in the same cell that refused every row, so the bed itself was
  // not the cause. This call must come last, as it occupies the cell.
  EXPECT_TRUE(farming->restore_crop(c, carrot, true, 1.0, false, 4294967295LL));
}

TEST_F(CropActions, RestoreCropWorksWhilePausedAndSilently) {
  farming->set_simulation_active(false);
  const Cell ripe{0, 0}, growing{1, 0}, regrowing{2, 0}, dry{3, 0};
  // The grid can be tilled directly while the farming system is paused.
  for (Cell c : {ripe, growing, regrowing, dry}) ASSERT_TRUE(grid.till(c));
  ASSERT_TRUE(farming->restore_crop(ripe, carrot, true, 30.0, false, 11));
  ASSERT_TRUE(farming->restore_crop(growing, carrot, true, 12.5, false, 12));
  ASSERT_TRUE(farming->restore_crop(regrowing, tomato, true, 3.0, true, 13));
  ASSERT_TRUE(farming->restore_crop(dry, carrot, false, 0.0, false, 14));
  EXPECT_TRUE(log.empty());

  // A crop restored at full age has its quality at once, while the one at 12.5 of 30 still holds
  // -1.
  EXPECT_EQ(grid.crop_quality(ripe), ItemQuality::NORMAL);
  EXPECT_EQ(grid.crop_seed(ripe), 11);
  EXPECT_DOUBLE_EQ(grid.growth_age(growing), 12.5);
  EXPECT_EQ(grid.crop_quality(growing), -1);
  EXPECT_TRUE(grid.is_regrowing(regrowing));
  EXPECT_EQ(grid.crop_seed(regrowing), 13);
  EXPECT_DOUBLE_EQ(grid.growth_age(regrowing), 3.0);
  EXPECT_FALSE(grid.is_watered(dry));
  // The ripe crop has finished and the dry one has not started, so neither is listed.
  EXPECT_EQ(farming->growing_cells(), (std::vector<Cell>{growing, regrowing}));
}

// Crops saved before seeds existed get a seed from their cell and record. The unsigned 32-bit hash
// keeps it in range: the seed of (0, 1) has the top bit set and must not come out negative.
TEST_F(CropActions, LegacySeedIsFixedAndNeverNegative) {
  ASSERT_TRUE(grid.till({0, 1}));
  // No seed is passed here, which makes the system derive one.
  ASSERT_TRUE(farming->restore_crop({0, 1}, carrot, true, 2.0));
  // This value is above 2147483647, the largest signed 32-bit number; read as signed it would be
  // -1769654328.
  EXPECT_EQ(grid.crop_seed({0, 1}), 2525312968LL);
  // The hash is a static function of cell and record, so it can be checked without planting. Same
  // record, other cell: (3, 0) gives a different seed.
  EXPECT_EQ(FarmingSystem::legacy_quality_seed({0, 0}, *carrot), 1946131008LL);
  EXPECT_EQ(FarmingSystem::legacy_quality_seed({3, 0}, *carrot), 1152576207LL);
  for (int x = 0; x < 8; ++x) {
    for (int z = 0; z < 8; ++z) {
      const std::int64_t seed = FarmingSystem::legacy_quality_seed({x, z}, *tomato);
      EXPECT_GE(seed, 0);
      EXPECT_LE(seed, FarmingSystem::MAX_QUALITY_SEED);
    }
  }
}

// ---- an island farm: owned lots and objects ----

class IslandCropActions : public ::testing::Test {
 protected:
  IslandCropActions() : grid(config(), expansion()) {
    grid.objects()->restore_instances(
        {Json{{"id", "rock_1"}, {"def_id", "rock"}, {"x", 2}, {"z", 2}, {"level", 1}},
         Json{{"id", "rock_2"}, {"def_id", "rock"}, {"x", 3}, {"z", 3}, {"level", 1}}});
    // The soil changes after the rocks are placed, which leaves (3, 3) with both water and an
    // object, as the check of their order requires.
    grid.set_soil_type({3, 3}, "water");
  }
  static GridConfig config() {
    GridConfig c;
    c.width = 8;
    c.depth = 8;
    return c;
  }
  // Static, like config(), because the constructor calls both to build the grid while the other
  // members do not exist yet.
  static Ref<ExpansionConfig> expansion() {
    auto rock = std::make_shared<PlaceableDefinition>();
    rock->id = "rock";
    rock->display_name = "Pedra";
    rock->scene = "assets/objects/rock.glb";
    auto catalog = std::make_shared<PlaceableCatalog>();
    catalog->definitions = {rock};
    auto home = std::make_shared<LandArea>();
    home->id = "home";
    home->display_name = "Casa";
    // Home covers x 0 to 5 and the east lot x 6 and 7, so together they fill the 8 x 8 grid and
    // (6, z) is the first unowned column.
    home->cells = CellRect{{0, 0}, 6, 8};
    home->initially_owned = true;
    home->price = 0;
    auto east = std::make_shared<LandArea>();
    east->id = "east";
    east->display_name = "Leste";
    east->cells = CellRect{{6, 0}, 2, 8};
    auto land = std::make_shared<ExpansionConfig>();
    land->island_layout = true;
    land->placeables = catalog;
    land->initial_layout = std::make_shared<IslandLayout>();
    land->areas = {home, east};
    return land;
  }

  // Grid and inventory are declared before the farming system, which is built with their
  // addresses. It gets no progression and no fertiliser item of its own, so tests pass the item
  // in.
  FarmGrid grid;
  InventorySystem inventory;
  Ref<PlantDefinition> carrot = testing_farm::crop("carrot");
  FarmingSystem farming{&grid, &inventory, nullptr, testing_farm::game_providers()};
};

TEST_F(IslandCropActions, UnownedCellsAndObjects) {
  // Without the rock in place, the OCCUPIED result below would test nothing.
  ASSERT_TRUE(grid.has_object({2, 2}));
  EXPECT_EQ(farming.till({6, 0}), TillResult::LOCKED);
  EXPECT_EQ(farming.till({3, 3}), TillResult::WATER) << "water comes before the object on it";
  EXPECT_EQ(farming.till({2, 2}), TillResult::OCCUPIED);
  EXPECT_EQ(farming.validate_plant({6, 0}, nullptr), PlantResult::LOCKED) << "before the record";
  EXPECT_EQ(farming.validate_water({6, 0}), WaterResult::LOCKED);
  EXPECT_EQ(farming.validate_harvest({6, 0}), HarvestResult::LOCKED);

  auto fertilizer = testing_farm::item("fertilizer", {"fertilizer", "consumable_tool"});
  ASSERT_TRUE(inventory.add(fertilizer, 5));
  ASSERT_TRUE(grid.till({1, 1}));
  EXPECT_TRUE(farming.can_fertilize({1, 1}, fertilizer));
  // The same item was just accepted at (1, 1), so the refusal comes from the cell and not from the
  // item or the stock.
  EXPECT_FALSE(farming.can_fertilize({6, 1}, fertilizer));
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// With a progression, a crop is planted only when both it and its seed are unlocked; the fertiliser too.
TEST(CropActionsWithProgression, LockedCropsSeedsAndFertiliser) {
  testing_content::Fixture content;
  ProgressionSystem progression(std::make_shared<ProgressionConfig>(), content.registry());
  ASSERT_EQ(progression.level(), 1);
  GridConfig config;
  FarmGrid grid(config);
  InventorySystem inventory;
  // Unlocks at level 2, while this progression starts at level 1.
  auto late_fertilizer = testing_content::make_item("fertilizer", 2, {"fertilizer", "consumable_tool"});
  FarmingSystem farming(&grid, &inventory, &progression, testing_farm::game_providers(), late_fertilizer);
  // An early crop whose seed comes later still waits for the seed.
  auto early_crop_late_seed = testing_content::make_crop("early", content.beet_seed, content.beet, 1);
  ASSERT_TRUE(grid.till({0, 0}));
  // Both seeds and the fertiliser are in stock, so the refusals below cannot be blamed on an empty
  // inventory.
  ASSERT_TRUE(inventory.add(content.beet_seed, 1));
  ASSERT_TRUE(inventory.add(content.carrot_seed, 1));
  ASSERT_TRUE(inventory.add(late_fertilizer, 1));
  EXPECT_EQ(farming.validate_plant({0, 0}, content.beet_crop), FarmingSystem::PlantResult::CROP_LOCKED);
  EXPECT_EQ(farming.validate_plant({0, 0}, early_crop_late_seed), FarmingSystem::PlantResult::CROP_LOCKED);
  EXPECT_EQ(farming.validate_plant({1, 1}, content.beet_crop), FarmingSystem::PlantResult::CROP_LOCKED)
      << "the lock comes before the untilled bed";
  EXPECT_EQ(farming.plant({0, 0}, content.carrot_crop), FarmingSystem::PlantResult::SUCCESS);
  // The bed is tilled, its carrot was planted a moment ago and the item is in stock, which leaves
  // the level lock as the reason.
  EXPECT_FALSE(farming.can_fertilize({0, 0}));
}

}  // namespace
}  // namespace brotelia
