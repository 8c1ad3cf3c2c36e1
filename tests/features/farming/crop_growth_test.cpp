/*
 * Steps a farming system through time over a shared grid and checks what the cells, the inventory
 * and the event log hold afterwards. Crops are sown or restored with a chosen age and seed,
 * advance_time moves them on, and the step on which a crop ripens rolls its quality from the
 * summed provider weights and locks it on the grid. Some tests build a second system on the same
 * grid with stub providers, to isolate how contributions are summed, rejected or shared between
 * cells. Soil and fertiliser must be in place before the step meant to see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "features/farming/farming_fixture.h"

namespace brotelia {
namespace {

using testing_farm::FarmFixture;
using CropGrowth = FarmFixture;

// A provider with a fixed contribution that counts how often it is evaluated.
class FixedProvider : public CropModifierProvider {
 public:
  // A nullopt result stands for a provider with nothing to add; shareable decides whether
  // evaluation_key offers a key at all.
  explicit FixedProvider(std::optional<CropModifierResult> result, bool shareable = true)
      : _result(std::move(result)), _shareable(shareable) {}
  std::optional<CropModifierResult> evaluate(Cell, const PlantDefinition&, const FarmGrid&) const override {
    ++evaluations;
    return _result;
  }
  // The key is the same for each cell, which declares all cells to be in one situation; nullopt
  // instead forbids reusing a total.
  EvaluationKey evaluation_key(Cell, const PlantDefinition&, const FarmGrid&) const override {
    if (!_shareable) return std::nullopt;
    return 0;
  }
  // Answered apart, as the game providers do, so only the maturation totals count evaluations.
  double growth_multiplier(Cell, const PlantDefinition&, const FarmGrid&) const override {
    // The stored factor is passed on unchecked, so an out-of-range value such as 5000 reaches the
    // system and has to be rejected there.
    return _result ? _result->growth_multiplier : 1.0;
  }
  mutable int evaluations = 0;

 private:
  std::optional<CropModifierResult> _result;
  bool _shareable;
};

// Index order is the quality order: 0 normal, 1 silver, 2 gold, 3 diamond.
std::vector<double> weights_of(const CropModifierResult& r) {
  return {r.weight(0), r.weight(1), r.weight(2), r.weight(3)};
}

TEST_F(CropGrowth, InvalidStepsAndPausedTimeGrowNothing) {
  const Cell c{1, 1};
  sow(c, carrot);
  // Sowing may log events of its own; clearing here lets the final check prove that the rejected
  // steps logged nothing.
  log.clear();
  for (double s :
       {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    farming->advance_time(s);
  }
  farming->set_simulation_active(false);
  // A valid step length, so only the paused state can be what holds the crop at age 0.
  farming->advance_time(5.0);
  EXPECT_EQ(grid.growth_age(c), 0.0);
  EXPECT_TRUE(log.empty());
}

TEST_F(CropGrowth, OnlyWateredCropsGrowAndALongStepStopsAtRipeness) {
  const Cell dry{0, 0}, wet{1, 0};
  sow(dry, carrot, false);
  sow(wet, carrot);
  farming->advance_time(5.0);
  EXPECT_EQ(grid.growth_age(dry), 0.0);
  EXPECT_DOUBLE_EQ(grid.growth_age(wet), 5.0);
  ASSERT_EQ(farming->water(dry), FarmingSystem::WaterResult::SUCCESS);
  // The dry crop goes from 0 and the wet one from 5, yet both end at exactly 30: the age is capped
  // at the carrot's duration, and ripe crops leave growing_cells.
  farming->advance_time(1000.0);
  EXPECT_EQ(grid.growth_age(dry), 30.0);
  EXPECT_EQ(grid.growth_age(wet), 30.0);
  EXPECT_TRUE(farming->growing_cells().empty());
}

// Plain soil ripens a 30 s crop on the 300th step of 0.1 s; fertilised (x1.1) on the 273rd.
TEST_F(CropGrowth, StepsToRipenPlainAndFertilised) {
  const Cell plain{0, 0}, fed{1, 0};
  ASSERT_TRUE(grid.till(fed));
  ASSERT_TRUE(inventory.add(fertilizer, 1));
  ASSERT_TRUE(farming->fertilize(fed));
  sow(plain, carrot);
  sow(fed, carrot);
  int plain_step = 0, fed_step = 0;
  // crop_quality stays negative until ripening locks a value, so the first step with a value of 0
  // or more is the ripening step. Fertilised growth is 0.11 per step, and 30 / 0.11 = 272.7 rounds
  // up to 273. The bound of 400 ends the loop if a crop fails to ripen, leaving its step at 0.
  for (int step = 1; step <= 400 && (plain_step == 0 || fed_step == 0); ++step) {
    farming->advance_time(0.1);
    if (plain_step == 0 && grid.crop_quality(plain) >= 0) plain_step = step;
    if (fed_step == 0 && grid.crop_quality(fed) >= 0) fed_step = step;
  }
  EXPECT_EQ(plain_step, 300);
  EXPECT_EQ(fed_step, 273);
}

TEST_F(CropGrowth, FertiliserAfterPlantingSpeedsTheNextStep) {
  const Cell c{2, 2};
  sow(c, carrot);
  farming->advance_time(1.0);
  ASSERT_TRUE(inventory.add(fertilizer, 1));
  ASSERT_TRUE(farming->fertilize(c));
  farming->advance_time(1.0);
  // One second at factor 1.0 plus one at 1.1 gives 2.1; the second already grown is not scaled
  // again.
  EXPECT_NEAR(grid.growth_age(c), 2.1, 1e-12);
  EXPECT_NEAR(farming->modifiers_for(c).growth_multiplier, 1.1, 1e-12);
}

// The step keeps each cell's record and growth factor between steps; changes made straight on the grid
// and a record learnt later must still reach the next step.
TEST_F(CropGrowth, TheNextStepSeesSoilChangesAndRecordsLearntSince) {
  const Cell c{2, 2}, stray{4, 4}, other{5, 5};
  sow(c, carrot);
  farming->advance_time(1.0);
  // Written to the grid without going through farming->fertilize, so a growth factor kept from the
  // first step would give 2.0 here instead of 2.1.
  grid.set_fertilizer(c, 1);
  farming->advance_time(1.0);
  EXPECT_NEAR(grid.growth_age(c), 2.1, 1e-12);
  // This puts the cell back to a factor of 1.0, so the third second adds 1.0 to 2.1. A stale
  // fertilised factor would give 3.2.
  grid.restore_soil(c, "common", 100, 0, {"carrot"}, -1);
  farming->advance_time(1.0);
  EXPECT_NEAR(grid.growth_age(c), 3.1, 1e-12);

  // Planted by nothing this system knows: no record, no growth, until a carrot is planted here.
  auto lone = std::make_unique<FarmingSystem>(&grid, &inventory, nullptr, testing_farm::game_providers(),
                                              fertilizer, 7);
  ASSERT_TRUE(grid.till(stray));
  // The grid now holds the id "carrot", but lone has not been given the definition behind it and
  // so cannot tell how the crop grows.
  ASSERT_TRUE(grid.try_occupy(stray, "carrot", 3));
  ASSERT_EQ(lone->water(stray), FarmingSystem::WaterResult::SUCCESS);
  lone->advance_time(1.0);
  EXPECT_EQ(grid.growth_age(stray), 0.0);
  ASSERT_EQ(lone->till(other), FarmingSystem::TillResult::SUCCESS);
  ASSERT_TRUE(inventory.add(carrot->seed_item, 1, false));
  ASSERT_EQ(lone->plant(other, carrot), FarmingSystem::PlantResult::SUCCESS);
  lone->advance_time(1.0);
  // Planting on another cell taught lone the carrot record, which then serves this cell too. The
  // age is 1.0 and not 2.0: the second spent without a record is not made up.
  EXPECT_EQ(grid.growth_age(stray), 1.0);
}

TEST_F(CropGrowth, ModifierTotalsOfTheGameProviders) {
  const Cell plain{0, 0}, fed{1, 0}, fertile{2, 0}, both{3, 0};
  for (Cell c : {fed, both}) grid.set_fertilizer(c, 1);
  for (Cell c : {fertile, both}) grid.set_soil_type(c, "fertile");
  struct Case {
    Cell cell;
    std::vector<double> weights;
    double growth;
  };
  // Contributions add up per quality. Fertiliser shifts the plain odds by -27, +20, +7 and fertile
  // soil by -10, +7, +3, so with both, normal is 85 - 27 - 10 = 48, silver 12 + 20 + 7 = 39 and
  // gold 3 + 7 + 3 = 13. Only fertiliser touches growth.
  const Case cases[] = {{plain, {85, 12, 3, 0}, 1.0},
                        {fed, {58, 32, 10, 0}, 1.1},
                        {fertile, {75, 19, 6, 0}, 1.0},
                        {both, {48, 39, 13, 0}, 1.1}};
  for (const Case& k : cases) {
    // The cells are unplanted, so the crop is passed in; without it the total would be the neutral
    // one.
    const CropModifierResult total = farming->modifiers_for(k.cell, carrot);
    const std::vector<double> w = weights_of(total);
    for (int q = 0; q < 4; ++q) EXPECT_NEAR(w[q], k.weights[q], 1e-9) << testing_farm::cell_text(k.cell);
    EXPECT_NEAR(total.growth_multiplier, k.growth, 1e-12);
    EXPECT_NEAR(farming->growth_multiplier_for(k.cell, carrot), k.growth, 1e-12);
    EXPECT_EQ(total.yield_bonus, 0);
  }
}

TEST_F(CropGrowth, EmptyCellsAndCellsOutsideGetTheNeutralTotal) {
  for (Cell c : {Cell{0, 0}, Cell{-1, 3}}) {
    const CropModifierResult total = farming->modifiers_for(c);
    EXPECT_EQ(weights_of(total), (std::vector<double>{100, 0, 0, 0}));
    EXPECT_EQ(total.growth_multiplier, 1.0);
    EXPECT_EQ(farming->growth_multiplier_for(c), 1.0);
    EXPECT_EQ(farming->harvest_quantity(c), 0);
  }
  // Naming a crop does not help outside the grid, whereas an empty cell inside it gets the normal
  // odds of 85, 12, 3, 0 for a named crop.
  EXPECT_EQ(weights_of(farming->modifiers_for({-1, 3}, carrot)), (std::vector<double>{100, 0, 0, 0}));
}

TEST_F(CropGrowth, FaultyProvidersCannotStopGrowthOrEmptyTheOdds) {
  // Negative weights are within the valid range, so this result is counted. It leaves no quality
  // with a positive weight, and the total falls back to 100 for normal.
  CropModifierResult negative = CropModifierResult::with_weights(-500, -1, -1, -1);
  // One bad field discards the whole result: were the 1000 for diamond still added, diamond would
  // win the total with 999.
  CropModifierResult invalid =
      CropModifierResult::with_weights(0, 0, 0, 1000, 5000.0);  // growth out of range
  CropModifierResult bonus;
  bonus.yield_bonus = -10;
  FarmingSystem faulty(
      &grid, &inventory, nullptr,
      {nullptr, std::make_shared<FixedProvider>(negative), std::make_shared<FixedProvider>(invalid),
       std::make_shared<FixedProvider>(std::nullopt), std::make_shared<FixedProvider>(bonus)});
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(faulty.restore_crop({0, 0}, testing_farm::crop("big", false, 30.0, 4), true, 0.0));
  const CropModifierResult total = faulty.modifiers_for({0, 0});
  EXPECT_EQ(weights_of(total), (std::vector<double>{100, 0, 0, 0}));
  EXPECT_EQ(total.growth_multiplier, 1.0);
  EXPECT_EQ(total.yield_bonus, -10);
  EXPECT_EQ(faulty.growth_multiplier_for({0, 0}), 1.0);  // 5000 is left out of the product
  EXPECT_EQ(faulty.harvest_quantity({0, 0}), 1);         // 4 - 10, never below 1
}

// The base yield of 3 plus the bonus of 2 gives 5, and the basket harvest must put the same 5 into
// the inventory that harvest_quantity announced.
TEST_F(CropGrowth, YieldBonusRaisesTheHarvest) {
  CropModifierResult bonus;
  bonus.yield_bonus = 2;
  FarmingSystem bonused(&grid, &inventory, nullptr, {std::make_shared<FixedProvider>(bonus)});
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(bonused.restore_crop({0, 0}, testing_farm::crop("big", false, 30.0, 3), true, 30.0, false, 4));
  EXPECT_EQ(bonused.harvest_quantity({0, 0}), 5);
  ASSERT_EQ(bonused.use_basket({0, 0}), FarmingSystem::HarvestResult::SUCCESS);
  EXPECT_EQ(inventory.get_quantity("big"), 5);
}

// Pinned outcomes: a seed always gives the same quality, and better odds move the same draw up.
TEST(QualityRoll, PinnedOutcomes) {
  const CropModifierResult plain = CropModifierResult::with_weights(85, 12, 3, 0);
  const CropModifierResult fed = CropModifierResult::with_weights(58, 32, 10, 0);
  struct Case {
    std::int64_t seed;
    int plain;
    int fed;
  };
  // Read as running totals, the plain odds change quality at 85 and 97 and the fertilised odds at
  // 58 and 90. Seed 0 giving silver and then gold fits one draw between 90 and 97. The last seed
  // is too large for a signed 32-bit integer.
  const Case cases[] = {{0, 1, 2}, {1, 0, 0}, {2, 0, 1}, {93, 2, 2}, {4294967295LL, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FarmingSystem::roll_quality(c.seed, plain), c.plain) << c.seed;
    EXPECT_EQ(FarmingSystem::roll_quality(c.seed, fed), c.fed) << c.seed;
  }
  // The weights sum to 5 rather than 100, so the draw has to scale with the sum, and qualities of
  // weight 0 must be passed over.
  const CropModifierResult diamond_only = CropModifierResult::with_weights(0, 0, 0, 5);
  EXPECT_EQ(FarmingSystem::roll_quality(93, diamond_only), 3) << "the top draw still lands inside the sum";
}

TEST(QualityRoll, PlainOddsOverManySeeds) {
  const CropModifierResult plain = CropModifierResult::with_weights(85, 12, 3, 0);
  int counts[4] = {0, 0, 0, 0};
  const int n = 20000;
  // The seeds are fixed, so the counts repeat on each run. Of 20000 rolls about 17000, 2400 and
  // 600 are expected, with leeway of 300, 300 and 120; a weight of 0 allows no hit at all.
  for (int seed = 0; seed < n; ++seed) ++counts[FarmingSystem::roll_quality(seed * 7919LL, plain)];
  EXPECT_NEAR(counts[0] / double(n), 0.85, 0.015);
  EXPECT_NEAR(counts[1] / double(n), 0.12, 0.015);
  EXPECT_NEAR(counts[2] / double(n), 0.03, 0.006);
  EXPECT_EQ(counts[3], 0);
}

TEST_F(CropGrowth, RipeningLocksTheRolledQualityWhateverTheSteps) {
  // Seed 0 rolls silver on plain soil and gold when fertilised; step sizes do not matter.
  const Cell plain{0, 0}, fed{1, 0};
  ASSERT_TRUE(grid.till(plain));
  ASSERT_TRUE(grid.till(fed));
  grid.set_fertilizer(fed, 1);
  ASSERT_TRUE(farming->restore_crop(plain, carrot, true, 0.5, false, 0));
  ASSERT_TRUE(farming->restore_crop(fed, carrot, true, 0.5, false, 0));
  // Ends at 7.8 s, or 8.53 s when fertilised, well short of ripe; the next step overshoots the 30
  // s by far, and the roll depends on neither.
  farming->advance_time(7.3);
  farming->advance_time(100.0);
  EXPECT_EQ(grid.crop_quality(plain), ItemQuality::SILVER);
  EXPECT_EQ(grid.crop_quality(fed), ItemQuality::GOLD);
}

TEST_F(CropGrowth, ARestoredRipeCropIsNotRolledAgain) {
  const Cell c{0, 0};
  ASSERT_TRUE(grid.till(c));
  ASSERT_TRUE(farming->restore_crop(c, carrot, true, 30.0, false, 93));  // 93 would roll gold
  // Sets the locked quality after the crop is back. Silver differs from what the seed would roll,
  // so a second roll would show up as a change.
  grid.restore_soil(c, "common", 100, 0, {"carrot"}, ItemQuality::SILVER);
  farming->advance_time(10.0);
  EXPECT_EQ(grid.crop_quality(c), ItemQuality::SILVER);
}

TEST_F(CropGrowth, EventsOfOneStepComeInGrowingOrder) {
  const Cell a{4, 0}, b{0, 3}, slow{2, 2};
  ASSERT_TRUE(grid.till(a));
  ASSERT_TRUE(grid.till(b));
  ASSERT_TRUE(farming->restore_crop(a, carrot, true, 29.95, false, 1));
  ASSERT_TRUE(farming->restore_crop(b, carrot, true, 29.99, false, 2));
  sow(slow, carrot);
  log.clear();
  farming->advance_time(0.1);
  // Cells report in the order they were restored, each with its stage change before its ripening,
  // and growth_progressed closes the step once. The crop at 2,2 grew too, but only to 0.1 s,
  // within its first stage.
  EXPECT_EQ(log, (std::vector<std::string>{"crop_changed 4,0 carrot", "matured 4,0",
                                           "crop_changed 0,3 carrot", "matured 0,3", "growth_progressed"}));
  log.clear();
  farming->advance_time(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"growth_progressed"});  // growth without a new stage
  log.clear();
  farming->advance_time(15.0);
  EXPECT_EQ(log, (std::vector<std::string>{"crop_changed 2,2 carrot", "growth_progressed"}));
}

// The listener runs while advance_time is still under way. If the nested call were carried out,
// the age would pass 1.0 and the signal would fire again from inside itself.
TEST_F(CropGrowth, AListenerCallingBackInDoesNothing) {
  const Cell c{0, 0};
  sow(c, carrot);
  int calls = 0;
  ScopedConnection again = farming->growth_progressed.connect([&] {
    ++calls;
    farming->advance_time(10.0);
  });
  farming->advance_time(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(grid.growth_age(c), 1.0);
}

TEST_F(CropGrowth, CellsRipeningInTheSameSituationShareOneEvaluation) {
  auto shared = std::make_shared<FixedProvider>(CropModifierResult::with_weights(0, 0, 0, 0));
  auto alone = std::make_shared<FixedProvider>(CropModifierResult::with_weights(0, 0, 0, 0), false);
  FarmingSystem sharing(&grid, &inventory, nullptr, {shared});
  for (int x = 0; x < 5; ++x) {
    ASSERT_TRUE(grid.till({x, 0}));
    // The crops differ only in their seeds, which affect the roll and not the total. All pass 30 s
    // in the same step, so one evaluation can serve the five.
    ASSERT_TRUE(sharing.restore_crop({x, 0}, carrot, true, 29.0, false, x));
  }
  sharing.advance_time(2.0);
  EXPECT_EQ(shared->evaluations, 1);

  // A total can be shared only if each provider gives a key. The one without forces a full
  // evaluation per cell, so even the shareable provider is asked 5 times.
  FarmingSystem unshared(&grid, &inventory, nullptr, {shared, alone});
  for (int x = 0; x < 5; ++x) {
    ASSERT_TRUE(grid.till({x, 1}));
    ASSERT_TRUE(unshared.restore_crop({x, 1}, carrot, true, 29.0, false, x));
  }
  shared->evaluations = 0;
  unshared.advance_time(2.0);
  EXPECT_EQ(alone->evaluations, 5);
  EXPECT_EQ(shared->evaluations, 5);
}

// Equal keys promise equal contributions, so a key has to differ wherever a provider's answer
// does: by fertiliser for one, by soil type for another, and not at all for the base odds. A cell
// outside the grid counts as ordinary soil.
TEST(CropModifierProviders, KeysFollowTheConditions) {
  GridConfig config;
  FarmGrid grid(config);
  const PlantDefinition& crop = *testing_farm::crop("carrot");
  grid.set_fertilizer({1, 0}, 1);
  grid.set_soil_type({2, 0}, "fertile");
  BaseQualityProvider base;
  FertilizerProvider fertilizer;
  FertileSoilProvider soil;
  EXPECT_EQ(base.evaluation_key({0, 0}, crop, grid), base.evaluation_key({1, 0}, crop, grid));
  EXPECT_NE(fertilizer.evaluation_key({0, 0}, crop, grid), fertilizer.evaluation_key({1, 0}, crop, grid));
  EXPECT_NE(soil.evaluation_key({0, 0}, crop, grid), soil.evaluation_key({2, 0}, crop, grid));
  EXPECT_EQ(soil.evaluation_key({-5, 0}, crop, grid), soil.evaluation_key({0, 0}, crop, grid));
  EXPECT_EQ(fertilizer.growth_multiplier({1, 0}, crop, grid), FertilizerProvider::GROWTH);
  EXPECT_EQ(fertilizer.growth_multiplier({0, 0}, crop, grid), 1.0);
  // The base class derives the factor and the key from evaluate.
  CropModifierProvider neutral;
  EXPECT_EQ(neutral.growth_multiplier({0, 0}, crop, grid), 1.0);
  EXPECT_FALSE(neutral.evaluation_key({0, 0}, crop, grid).has_value());
  // Overrides evaluate alone, leaving the inherited growth_multiplier to take its factor from the
  // result: 2.5 comes through, while -2.0 makes the result invalid and yields the neutral 1.0.
  struct EvaluateOnly : CropModifierProvider {
    double growth;
    explicit EvaluateOnly(double g) : growth(g) {}
    std::optional<CropModifierResult> evaluate(Cell, const PlantDefinition&, const FarmGrid&) const override {
      return CropModifierResult::with_weights(0, 0, 0, 0, growth);
    }
  };
  EXPECT_EQ(EvaluateOnly(2.5).growth_multiplier({0, 0}, crop, grid), 2.5);
  EXPECT_EQ(EvaluateOnly(-2.0).growth_multiplier({0, 0}, crop, grid), 1.0);
}

// The step keeps each crop's stage between stage starts; in many small steps whose sums round, the
// stage still changes on exactly the step where the definition's stage changes, and on no other.
TEST_F(CropGrowth, SmallStepsChangeTheStageExactlyWhereTheDefinitionDoes) {
  int x = 0;
  for (double step : {0.1, 0.7, 1.0 / 3.0}) {
    const Cell c{x++, 1};
    ASSERT_TRUE(grid.till(c));
    ASSERT_TRUE(farming->restore_crop(c, carrot, true, 0.0, false, 1));
    const std::string event = "crop_changed " + testing_farm::cell_text(c) + " carrot";
    int changes = 0;
    // Ends because the age is capped at exactly the full duration, even when the last step, such
    // as one of 0.7 s, would overshoot it.
    while (grid.growth_age(c) < carrot->growth_duration_seconds) {
      const double before = grid.growth_age(c);
      log.clear();
      farming->advance_time(step);
      const bool changed = std::find(log.begin(), log.end(), event) != log.end();
      // The expected answer is worked out afresh from the ages before and after the step,
      // independent of any stage the system keeps.
      const bool should = carrot->stage_at(before, false) != carrot->stage_at(grid.growth_age(c), false);
      ASSERT_EQ(changed, should) << "step " << step << " at " << before;
      changes += changed;
    }
    EXPECT_EQ(changes, 2) << step;
  }
}

}  // namespace
}  // namespace brotelia
