/*
 * Checks giant crops, 3 by 3 blocks of one ripe crop that merge and are harvested as one. The
 * first tests look at the rules record alone: its valid ranges, loading, yield, quality vote and
 * roll. The rest place crops straight into the grid at a chosen age, advance the clock one step or
 * restore a giant directly, and then compare the giant table, the inventory and the event log. A
 * carrot is ripe at 30 s, so an age of 29.95 ripens within a single 0.1 s step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "features/farming/farming_fixture.h"

namespace brotelia {
namespace {

using testing_farm::FarmFixture;
using HarvestResult = FarmingSystem::HarvestResult;

TEST(GiantCropRulesRecord, ValidityAndChance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double chance, fertilized, multiplier;
    bool valid;
  };
  // Both chances must lie in 0 to 1, ends included, and the multiplier must be finite and at least
  // 1. NaN needs its own case because every ordered comparison with it is false, so a check for
  // "too small or too large" would let it through.
  const Case cases[] = {{0.03, 0.06, 1.7, true},
                        {0.0, 1.0, 1.0, true},
                        {-0.01, 0.06, 1.7, false},
                        {0.03, 1.01, 1.7, false},
                        {nan, 0.06, 1.7, false},
                        {0.03, 0.06, 0.99, false},
                        {0.03, 0.06, std::numeric_limits<double>::infinity(), false}};
  for (const Case& c : cases) {
    GiantCropRules rules;
    rules.chance = c.chance;
    rules.fertilized_chance = c.fertilized;
    rules.yield_multiplier = c.multiplier;
    EXPECT_EQ(rules.is_valid(), c.valid) << c.chance << " " << c.fertilized << " " << c.multiplier;
  }
  GiantCropRules rules;
  EXPECT_EQ(rules.chance_for(false), 0.03);
  EXPECT_EQ(rules.chance_for(true), 0.06);
}

TEST(GiantCropRulesRecord, PackagedRecordLoads) {
  RecordLoader loader(RecordLoader::default_root());
  Ref<GiantCropRules> rules = loader.load<GiantCropRules>("features/farming/default_giants");
  ASSERT_TRUE(rules);
  EXPECT_TRUE(rules->is_valid());
  EXPECT_EQ(rules->chance, 0.03);
  EXPECT_EQ(rules->fertilized_chance, 0.06);
  EXPECT_EQ(rules->yield_multiplier, 1.7);
}

// Values unlike every default, so a field read under the wrong key would show.
TEST(GiantCropRulesRecord, EveryFieldIsReadFromItsOwnKey) {
  RecordLoader loader(RecordLoader::default_root());
  const Json record = {
      {"type", "GiantCropRules"}, {"chance", 0.25}, {"fertilized_chance", 0.5}, {"yield_multiplier", 2.75}};
  Ref<GiantCropRules> rules = loader.from_json<GiantCropRules>(record, "giants.json", "");
  ASSERT_TRUE(rules) << loader.first_error();
  const GiantCropRules defaults;
  // Guards the test itself: if a default ever became one of these values, a field that was not
  // read could still pass below.
  for (double value : {0.25, 0.5, 2.75}) {
    EXPECT_NE(value, defaults.chance);
    EXPECT_NE(value, defaults.fertilized_chance);
    EXPECT_NE(value, defaults.yield_multiplier);
  }
  EXPECT_EQ(rules->chance, 0.25);
  EXPECT_EQ(rules->fertilized_chance, 0.5);
  EXPECT_EQ(rules->yield_multiplier, 2.75);
}

TEST(GiantCropRulesRecord, QuantityAndMajority) {
  // The nine yields are summed, multiplied and rounded down: 9 x 1.7 = 15.3 gives 15 and 18 x 1.7
  // = 30.6 gives 30. An empty list still yields 1, and a huge sum stops at 2147483647.
  EXPECT_EQ(GiantCropRules::quantity_for(std::vector<std::int64_t>(9, 1), 1.7), 15);
  EXPECT_EQ(GiantCropRules::quantity_for(std::vector<std::int64_t>(9, 2), 1.7), 30);
  EXPECT_EQ(GiantCropRules::quantity_for({}, 1.7), 1);
  EXPECT_EQ(GiantCropRules::quantity_for(std::vector<std::int64_t>(9, 2147483647), 10.0), 2147483647);

  // Four 0s and four 1s tie, so 1 wins. In the next case five 0s beat four 2s, so a higher quality
  // counts only to break a tie.
  EXPECT_EQ(GiantCropRules::majority_quality({0, 0, 0, 0, 1, 1, 1, 1, 2}), 1) << "a tie goes to the higher";
  EXPECT_EQ(GiantCropRules::majority_quality({0, 0, 0, 0, 0, 2, 2, 2, 2}), 0);
  EXPECT_EQ(GiantCropRules::majority_quality({3}), 3);
  EXPECT_EQ(GiantCropRules::majority_quality({}), 0);
}

TEST(GiantCropRulesRecord, RollIsPinnedAndNearUniform) {
  // The roll depends on the origin and the nine seeds alone, so the same block gives the same
  // answer each time. Pinned values reveal a change to the formula, which would change which
  // blocks become giants.
  EXPECT_DOUBLE_EQ(GiantCropRules::roll({0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 0.15487978750720616);
  EXPECT_DOUBLE_EQ(GiantCropRules::roll({1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 0.69470953654840339);
  int plain = 0, fed = 0;
  const int n = 20000;
  GiantCropRules rules;
  for (int t = 0; t < n; ++t) {
    std::vector<std::int64_t> seeds;
    // Seeds do not repeat between rounds: round 0 uses 0 to 8, round 1 uses 9 to 17.
    for (int i = 0; i < 9; ++i) seeds.push_back(t * 9 + i);
    const double r = GiantCropRules::roll({t % 5, t % 7}, seeds);
    if (r < rules.chance_for(false)) ++plain;
    if (r < rules.chance_for(true)) ++fed;
  }
  // The inputs are fixed, so the result does not vary between runs. The margins are about five
  // standard deviations for 20000 rolls (roughly 0.0012 and 0.0017), wide enough for a fair roll
  // and narrow enough to show a skewed one.
  EXPECT_NEAR(plain / double(n), 0.03, 0.006);
  EXPECT_NEAR(fed / double(n), 0.06, 0.008);
}

// Sets both chances to 1, so a block that may form does form and the tests do not depend on the
// roll unless they call set_rules.
class GiantCrops : public FarmFixture {
 protected:
  void SetUp() override {
    FarmFixture::SetUp();
    auto rules = std::make_shared<GiantCropRules>();
    rules->chance = 1.0;
    rules->fertilized_chance = 1.0;
    farming->giant_rules = rules;
  }
  void set_rules(double chance, double fertilized_chance) {
    auto rules = std::make_shared<GiantCropRules>();
    rules->chance = chance;
    rules->fertilized_chance = fertilized_chance;
    farming->giant_rules = rules;
  }
  // Restores watered crops of `crop` over the rectangle, `age` seconds grown, seeds from `seed` on.
  void block(Cell at, int width, int depth, const Ref<PlantDefinition>& crop, double age,
             std::int64_t seed = 100) {
    // Cells are filled row by row, and the seed goes up by one per cell: offset (dx, dz) gets seed
    // + dz * width + dx. The cells must be untilled, or the assertion on till ends the fill early.
    for (int dz = 0; dz < depth; ++dz) {
      for (int dx = 0; dx < width; ++dx) {
        const Cell c{at.x + dx, at.z + dz};
        ASSERT_TRUE(grid.till(c));
        ASSERT_TRUE(farming->restore_crop(c, crop, true, age, false, seed++));
      }
    }
  }
};

TEST_F(GiantCrops, FormsInTheStepItsLastCropRipens) {
  block({1, 1}, 3, 3, carrot, 30.0);
  ASSERT_TRUE(grid.clear_crop({3, 3}));  // the last crop is not yet ripe...
  ASSERT_TRUE(farming->restore_crop({3, 3}, carrot, true, 29.95, false, 7));  // ...until the next step
  EXPECT_FALSE(farming->can_form_giant({1, 1}));
  log.clear();
  farming->advance_time(0.1);
  // Any cell of the giant leads back to its origin, the corner with the smallest x and z; a cell
  // outside gives NO_GIANT.
  EXPECT_EQ(farming->giant_origin({3, 3}), (Cell{1, 1}));
  EXPECT_EQ(farming->giant_origin({1, 1}), (Cell{1, 1}));
  EXPECT_EQ(farming->giant_origin({4, 4}), FarmingSystem::NO_GIANT);
  // The crop's own events come first, then the giant, and growth_progressed closes the step. Only
  // 3,3 is logged as matured, since the other eight were already ripe when placed.
  EXPECT_EQ(log, (std::vector<std::string>{"crop_changed 3,3 carrot", "matured 3,3",
                                           "giant_formed 1,1 carrot", "growth_progressed"}));
  ASSERT_EQ(farming->get_giants().size(), 1u);
  EXPECT_EQ(farming->get_giants()[0], (std::pair<Cell, std::string>{{1, 1}, "carrot"}));
}

TEST_F(GiantCrops, RegrowingOrMixedBlocksNeverForm) {
  block({0, 0}, 3, 3, tomato, 29.95);
  block({4, 0}, 3, 3, carrot, 29.95);
  // Swaps the centre of the carrot block for another crop of the same age, so the mixture is the
  // only thing that stops it. The tomato block is uniform and fails because tomatoes regrow.
  grid.clear_crop({5, 1});
  auto beet = testing_farm::crop("beet");
  ASSERT_TRUE(farming->restore_crop({5, 1}, beet, true, 29.95, false, 1));
  farming->advance_time(0.1);
  EXPECT_TRUE(farming->get_giants().empty());
}

TEST_F(GiantCrops, WithoutRulesNothingFormsButARestoredGiantYieldsTimes17) {
  farming->giant_rules = nullptr;
  block({0, 0}, 3, 3, carrot, 29.95);
  farming->advance_time(0.1);
  EXPECT_TRUE(farming->get_giants().empty());
  EXPECT_TRUE(farming->restore_giant({0, 0}));
  // Nine crops of one carrot each give 9 x 1.7 = 15.3, so 15. The yield has to work without a
  // rules record, since a restored giant can stand when there is none.
  EXPECT_EQ(farming->giant_quantity({0, 0}), 15);
  EXPECT_EQ(farming->giant_quantity({1, 1}), 0) << "not an origin";
}

TEST_F(GiantCrops, AllNineFertilisedUseTheFertilisedChance) {
  // With 0 for plain and 1 for fertilised blocks, forming shows directly which chance was used.
  set_rules(0.0, 1.0);
  block({0, 0}, 3, 3, carrot, 29.95);
  block({4, 4}, 3, 3, carrot, 29.95);
  for (Cell c : FarmingSystem::giant_cells({0, 0})) grid.set_fertilizer(c, 1);
  for (Cell c : FarmingSystem::giant_cells({4, 4})) grid.set_fertilizer(c, 1);
  // Eight fertilised cells out of nine are not enough: the second block falls back to the plain
  // chance, which is 0.
  grid.set_fertilizer({6, 6}, 0);
  farming->advance_time(0.1);
  EXPECT_EQ(farming->giant_origin({2, 2}), (Cell{0, 0}));
  EXPECT_EQ(farming->giant_origin({4, 4}), FarmingSystem::NO_GIANT);
}

// Twelve crops 4 wide and 3 deep hold two overlapping blocks: the one at the smaller x is tried first,
// and the other forms only when the first fails its roll.
TEST_F(GiantCrops, OverlappingBlocksFormAtMostOneSmallerXFirst) {
  set_rules(0.5, 0.5);
  // Works out the seeds that block() will give a 3 x 3 part of the 4-wide field, in the same row
  // order. For base 0 and x0 = 1 that is 1, 2, 3, 5, 6, 7, 9, 10, 11. It must change together with
  // the numbering in block().
  auto seeds_of = [](std::int64_t base, int x0) {
    std::vector<std::int64_t> seeds;
    for (int dz = 0; dz < 3; ++dz) {
      for (int dx = 0; dx < 3; ++dx) seeds.push_back(base + dz * 4 + x0 + dx);
    }
    return seeds;
  };
  std::int64_t first_wins = -1, second_wins = -1;
  // Looks for one base seed where both blocks would pass and one where only the second does. The
  // step is 12 because the field uses twelve seeds, so no two tries share any.
  for (std::int64_t base = 0; base < 12000 && (first_wins < 0 || second_wins < 0); base += 12) {
    const bool first = GiantCropRules::roll({0, 0}, seeds_of(base, 0)) < 0.5;
    const bool second = GiantCropRules::roll({1, 0}, seeds_of(base, 1)) < 0.5;
    if (first && second && first_wins < 0) first_wins = base;
    if (!first && second && second_wins < 0) second_wins = base;
  }
  ASSERT_GE(first_wins, 0);
  ASSERT_GE(second_wins, 0);

  block({0, 0}, 4, 3, carrot, 29.95, first_wins);
  farming->advance_time(0.1);
  // Both rolls pass here, yet the second block shares six cells with the first and so cannot form
  // as well.
  EXPECT_EQ(farming->get_giants(), (FarmingSystem::GiantTable{{{0, 0}, "carrot"}}));

  // The grass has to come back too, since block() tills every cell again.
  for (int z = 0; z < 3; ++z) {
    for (int x = 0; x < 4; ++x) {
      ASSERT_TRUE(grid.clear_crop({x, z}));
      ASSERT_TRUE(grid.restore_grass({x, z}));
    }
  }
  SetUp();  // a fresh farming system over the emptied grid
  // SetUp has put both chances back to 1, which would let the first block win whatever its roll.
  set_rules(0.5, 0.5);
  block({0, 0}, 4, 3, carrot, 29.95, second_wins);
  farming->advance_time(0.1);
  EXPECT_EQ(farming->get_giants(), (FarmingSystem::GiantTable{{{1, 0}, "carrot"}}));
}

TEST_F(GiantCrops, SickleOnACornerHarvestsTheWholeGiant) {
  block({2, 2}, 3, 3, carrot, 29.95);
  farming->advance_time(0.1);
  ASSERT_EQ(farming->giant_origin({4, 4}), (Cell{2, 2}));
  // Read before the harvest, which clears the cells the quality is worked out from.
  const int quality = farming->giant_quality({2, 2});
  log.clear();
  EXPECT_EQ(farming->use_sickle({4, 4}), HarvestResult::SUCCESS);
  EXPECT_EQ(inventory.get_quantity(ItemQuality::key("carrot", quality)), 15);
  EXPECT_EQ(inventory.get_quantity("crop_scraps"), 0);
  // The inventory changes before any event about the crop, and the cells are uprooted in the order
  // of giant_cells. The harvest events then name the centre 3,3, while giant_harvested names the
  // origin 2,2.
  std::vector<std::string> expected = {"inventory_changed"};
  for (Cell c : FarmingSystem::giant_cells({2, 2})) {
    expected.push_back("uprooted " + testing_farm::cell_text(c) + " carrot");
    EXPECT_TRUE(grid.is_empty(c));
    EXPECT_TRUE(grid.is_tilled(c));
    EXPECT_EQ(farming->giant_origin(c), FarmingSystem::NO_GIANT);
  }
  expected.push_back("harvested 3,3 carrot");
  expected.push_back(fill("produce_harvested 3,3 carrot x15 q%d", quality));
  expected.push_back(fill("giant_harvested 2,2 carrot x15 q%d", quality));
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(farming->get_giants().empty());
}

TEST_F(GiantCrops, QualityIsTheMajorityOfTheNineCells) {
  block({0, 0}, 3, 3, carrot, 30.0);
  ASSERT_TRUE(farming->restore_giant({0, 0}));
  const int qualities[9] = {0, 0, 0, 0, 1, 1, 1, 1, 2};
  int i = 0;
  // Locks a 4 to 4 tie between qualities 0 and 1 into the cells; the higher one wins, which is
  // SILVER.
  for (Cell c : FarmingSystem::giant_cells({0, 0})) grid.lock_quality(c, qualities[i++]);
  EXPECT_EQ(farming->giant_quality({0, 0}), ItemQuality::SILVER);
}

TEST_F(GiantCrops, AFullStackRefusesEveryCellAndKeepsTheGiant) {
  block({0, 0}, 3, 3, carrot, 30.0);
  ASSERT_TRUE(farming->restore_giant({0, 0}));
  // Leaves room for 14 while the giant yields 15. The stock has the giant's own quality because
  // each quality is counted under its own key.
  ASSERT_TRUE(inventory.add(carrot->harvest_item, InventorySystem::MAX_QUANTITY - 14, false,
                            farming->giant_quality({0, 0})));
  // Tried from each of the nine cells, since a cell treated as a single carrot would fit in the
  // remaining room and break up the giant.
  for (Cell c : FarmingSystem::giant_cells({0, 0})) {
    EXPECT_EQ(farming->validate_harvest(c), HarvestResult::INVENTORY_REJECTED);
    EXPECT_EQ(farming->use_basket(c), HarvestResult::INVENTORY_REJECTED);
  }
  EXPECT_EQ(farming->get_giants().size(), 1u);
}

TEST_F(GiantCrops, RestoreRefusesBlocksThatCannotStand) {
  block({0, 0}, 3, 2, carrot, 30.0);  // incomplete: one row short
  EXPECT_FALSE(farming->restore_giant({0, 0}));

  block({4, 0}, 3, 3, carrot, 30.0);
  ASSERT_TRUE(grid.clear_crop({6, 2}));
  ASSERT_TRUE(farming->restore_crop({6, 2}, carrot, true, 20.0, false, 1));  // unripe
  EXPECT_FALSE(farming->restore_giant({4, 0}));

  block({0, 4}, 3, 3, tomato, 30.0);  // regrows
  EXPECT_FALSE(farming->restore_giant({0, 4}));

  block({4, 4}, 3, 3, carrot, 30.0);
  ASSERT_TRUE(grid.clear_crop({5, 5}));
  ASSERT_TRUE(farming->restore_crop({5, 5}, testing_farm::crop("beet"), true, 30.0, false, 1));  // mixed
  EXPECT_FALSE(farming->restore_giant({4, 4}));
  // A block from 6,6 would reach 8,8, but the last column and row of the 8 x 8 grid are 7.
  EXPECT_FALSE(farming->restore_giant({6, 6})) << "runs past the grid";
  EXPECT_TRUE(farming->get_giants().empty());
}

TEST_F(GiantCrops, AGiantHarvestedBeforeItsEventIsNotAnnounced) {
  block({0, 0}, 3, 3, carrot, 29.95);
  // The listener harvests while the step is still sending its matured events. The giant already
  // exists by then, so one giant_harvested goes out, and the later giant_formed must be dropped
  // because there is nothing left to announce.
  ScopedConnection harvest_early = farming->matured.connect([this](Cell c) { farming->use_basket(c); });
  farming->advance_time(0.1);
  EXPECT_TRUE(farming->get_giants().empty());
  EXPECT_EQ(std::count(log.begin(), log.end(), "giant_formed 0,0 carrot"), 0);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.starts_with("giant_harvested"); }),
            1);
}

}  // namespace
}  // namespace brotelia
