/*
 * Tests the arithmetic and the limits of ProgressionConfig. The curve tests go from single level
 * steps to running totals and back from a total to a level, with overrides from a table and sums
 * too large for the limit. The reward tests cover the conversion of sale values and costs into
 * experience. The rest checks is_valid() one rule at a time and loads configurations from JSON
 * text and from the packaged record.
 */
#include "features/progression/progression_config.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/log.h"

namespace brotelia {
namespace {

constexpr std::int64_t MAX_XP = ProgressionConfig::MAX_XP;

TEST(ProgressionConfigCurve, DefaultCurveStepsAndStarts) {
  ProgressionConfig c;
  EXPECT_EQ(c.xp_for_level(0), 0);
  EXPECT_EQ(c.xp_for_level(1), 40);
  EXPECT_EQ(c.xp_for_level(2), 110);
  EXPECT_EQ(c.xp_for_level(3), 210);
  EXPECT_EQ(c.xp_for_level(4), 320);
  EXPECT_EQ(c.xp_for_level(5), 450);
  EXPECT_EQ(c.xp_for_level(30), 0);  // nothing beyond the top level
  EXPECT_EQ(c.total_xp_for_level(1), 0);
  // The total is the sum of the steps before that level: 40 + 110 + 210 + 320 = 680 to start level
  // 5.
  EXPECT_EQ(c.total_xp_for_level(5), 680);
  std::int64_t sum = 0;
  // Stops at 29 because level 30 is the top and has no step of its own. Asking for level 31 below
  // gives this same sum, and levels under 1 give 0.
  for (int k = 1; k < 30; ++k) sum += c.xp_for_level(k);
  EXPECT_EQ(c.xp_cap(), sum);
  EXPECT_EQ(c.total_xp_for_level(31), sum);
  EXPECT_EQ(c.total_xp_for_level(-3), 0);
  EXPECT_TRUE(c.is_valid());
}

TEST(ProgressionConfigCurve, LevelForXpIsTheHighestLevelStarted) {
  ProgressionConfig c;
  struct Case {
    std::int64_t xp, level;
  };
  // The values sit on both sides of each threshold: 39 is still level 1 and 40 starts level 2.
  // Negative experience counts as level 1, and anything past the cap stays at 30.
  for (Case k : {Case{-5, 1}, Case{0, 1}, Case{39, 1}, Case{40, 2}, Case{679, 4}, Case{680, 5},
                 Case{c.xp_cap() - 1, 29}, Case{c.xp_cap(), 30}, Case{MAX_XP, 30}})
    EXPECT_EQ(c.level_for_xp(k.xp), k.level) << k.xp;
}

TEST(ProgressionConfigCurve, TableReplacesSingleSteps) {
  ProgressionConfig c;
  c.max_level = 4;
  // Only the step out of level 2 is replaced; levels 1 and 3 keep the curve. The cap becomes 40 +
  // 7 + 210 = 257, and level 3 starts at 47.
  c.xp_table = {{2, 7}};
  EXPECT_EQ(c.xp_for_level(1), 40);
  EXPECT_EQ(c.xp_for_level(2), 7);
  EXPECT_EQ(c.xp_for_level(3), 210);
  EXPECT_EQ(c.xp_cap(), 257);
  EXPECT_EQ(c.level_for_xp(46), 2);
  EXPECT_EQ(c.level_for_xp(47), 3);
  EXPECT_EQ(c.level_for_xp(257), 4);
}

TEST(ProgressionConfigCurve, SingleLevelHasNoRoomAtAll) {
  ProgressionConfig c;
  c.max_level = 1;
  EXPECT_TRUE(c.is_valid());
  // With one level there is no step to sum, so the cap is 0 and any amount of experience is level
  // 1.
  EXPECT_EQ(c.xp_cap(), 0);
  EXPECT_EQ(c.level_for_xp(1000), 1);
}

// A table whose steps add up beyond MAX_XP must be refused, not wrap into a small (or negative) cap.
TEST(ProgressionConfigCurve, OversizedTotalsSaturateAndAreInvalid) {
  ProgressionConfig c;
  c.max_level = 4;
  c.xp_table = {{1, MAX_XP}, {2, MAX_XP}, {3, MAX_XP}};
  EXPECT_FALSE(c.is_valid());
  EXPECT_EQ(c.total_xp_for_level(4), MAX_XP);
  // The totals for levels 2 and 4 are both held at MAX_XP, so they no longer tell the levels
  // apart. level_for_xp still answers 2 for MAX_XP, since the first step uses it all up and
  // nothing is left for the second.
  EXPECT_EQ(c.total_xp_for_level(2), MAX_XP);
  EXPECT_EQ(c.level_for_xp(MAX_XP - 1), 1);
  EXPECT_EQ(c.level_for_xp(MAX_XP), 2);

  c.xp_table = {{1, MAX_XP - 250}};  // 2147483397 + 110 + 210 is just above the limit
  EXPECT_FALSE(c.is_valid());
  // With the curve's 110 + 210 the total is exactly MAX_XP, the largest sum accepted.
  c.xp_table = {{1, MAX_XP - 320}};
  EXPECT_TRUE(c.is_valid());
  EXPECT_EQ(c.xp_cap(), MAX_XP);
}

TEST(ProgressionConfigRewards, HarvestBuildAndExpansionExperience) {
  ProgressionConfig c;
  EXPECT_EQ(c.harvest_xp(0), 0);
  EXPECT_EQ(c.harvest_xp(-8), 0);
  EXPECT_EQ(c.harvest_xp(3), 0);
  // The divisor is 4 and the default rounds down: 9 / 4 gives 2, and a sale worth 3 gives nothing.
  // Rounding up turns these into 3 for 9 and 1 for a value of 1, while 8 divides evenly and stays
  // 2.
  EXPECT_EQ(c.harvest_xp(9), 2);
  c.xp_harvest_round_up = true;
  EXPECT_EQ(c.harvest_xp(9), 3);
  EXPECT_EQ(c.harvest_xp(8), 2);
  EXPECT_EQ(c.harvest_xp(1), 1);

  struct Case {
    std::int64_t value, build, expansion;
  };
  // A quarter of the value, halves rounded up, then held to 25..200 for builds and 50..300 for
  // expansions. So 101 gives 25, 102 (25.5) gives 26, and 1202 (300.5) is cut to 200 and 300.
  // INT64_MAX checks that the rounding does not overflow: adding half the divisor first would.
  for (Case k : {Case{-50, 25, 50}, Case{0, 25, 50}, Case{101, 25, 50}, Case{102, 26, 50}, Case{202, 51, 51},
                 Case{797, 199, 199}, Case{798, 200, 200}, Case{1202, 200, 300}, Case{INT64_MAX, 200, 300}}) {
    EXPECT_EQ(c.build_xp(k.value), k.build) << k.value;
    EXPECT_EQ(c.expansion_xp(k.value), k.expansion) << k.value;
  }
}

TEST(ProgressionConfigRewards, HarvestSaleValueIsHeldAtTheLimit) {
  ProgressionConfig c;
  // The sale value that is worth the whole cap. It is a multiple of the divisor, so converting it
  // back in the last line gives exactly xp_cap().
  std::int64_t limit = c.xp_cap() * c.xp_harvest_divisor;
  EXPECT_EQ(c.harvest_sale_value(12, 3), 36);
  EXPECT_EQ(c.harvest_sale_value(0, 3), 0);
  EXPECT_EQ(c.harvest_sale_value(1000, MAX_XP), limit);
  EXPECT_EQ(c.harvest_sale_value(MAX_XP, MAX_XP), limit);
  EXPECT_EQ(c.harvest_xp(c.harvest_sale_value(MAX_XP, MAX_XP)), c.xp_cap());
}

TEST(ProgressionConfigValidity, EachRuleRefusesItsBadValue) {
  struct Case {
    const char* name;
    std::function<void(ProgressionConfig&)> change;
    bool valid;
  };
  // Each change is applied to a default configuration, so the bounds are relative to its values:
  // build maximum 200, expansion maximum 300, top level 30.
  const Case cases[] = {
      {"max_level 0", [](auto& c) { c.max_level = 0; }, false},
      {"max_level 1001", [](auto& c) { c.max_level = 1001; }, false},
      {"xp_plant -1", [](auto& c) { c.xp_plant = -1; }, false},
      {"xp_plant 0", [](auto& c) { c.xp_plant = 0; }, true},
      {"harvest divisor 0", [](auto& c) { c.xp_harvest_divisor = 0; }, false},
      {"level coins above max", [](auto& c) { c.level_reward_coins = MAX_XP + 1; }, false},
      {"build min above max", [](auto& c) { c.build_xp_min = 201; }, false},
      {"build min equals max", [](auto& c) { c.build_xp_min = 200; }, true},
      {"expansion max negative", [](auto& c) { c.expansion_xp_max = -1; }, false},
      {"expansion min above max", [](auto& c) { c.expansion_xp_min = 301; }, false},
      {"cost divisor 0", [](auto& c) { c.cost_xp_divisor = 0; }, false},
      {"table key 0",
       [](auto& c) {
         c.xp_table = {{0, 5}};
       },
       false},
      {"table key is the top level",
       [](auto& c) {
         // A table key names the level being left, so valid keys run from 1 to max_level - 1;
         // nobody leaves level 30.
         c.xp_table = {{30, 5}};
       },
       false},
      {"table key below the top",
       [](auto& c) {
         c.xp_table = {{29, 5}};
       },
       true},
      {"table value 0",
       [](auto& c) {
         c.xp_table = {{3, 0}};
       },
       false},
      {"table value above max",
       [](auto& c) {
         c.xp_table = {{3, MAX_XP + 1}};
       },
       false},
      {"a thousand levels of the curve", [](auto& c) { c.max_level = 1000; }, true},
  };
  for (const auto& k : cases) {
    ProgressionConfig c;
    k.change(c);
    EXPECT_EQ(c.is_valid(), k.valid) << k.name;
  }
}

TEST(ProgressionConfigRecord, ReadsTheTableFromText) {
  RecordLoader loader(RecordLoader::default_root());
  ScopedLogCapture logs;
  auto ok = loader.from_json<ProgressionConfig>(
      Json::parse(R"({"max_level": 5, "xp_table": {"2": 15, "4": 9.0}, "xp_harvest_round_up": true})"), "p",
      "");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->max_level, 5);
  // JSON object keys are text, so the loader turns "2" into 2, and it takes the whole real 9.0 as
  // 9. A key that is not a plain number, or has a leading zero, fails the whole record instead of
  // being skipped.
  EXPECT_EQ(ok->xp_table, (std::map<std::int64_t, std::int64_t>{{2, 15}, {4, 9}}));
  EXPECT_TRUE(ok->xp_harvest_round_up);
  EXPECT_EQ(ok->xp_plant, 1);
  EXPECT_EQ(loader.from_json<ProgressionConfig>(Json::parse(R"({"xp_table": {"two": 15}})"), "p", ""),
            nullptr);
  EXPECT_EQ(loader.from_json<ProgressionConfig>(Json::parse(R"({"xp_table": {"02": 15}})"), "p", ""),
            nullptr);
}

TEST(ProgressionConfigRecord, PackagedConfigurationIsValid) {
  RecordLoader loader(RecordLoader::default_root());
  auto config = loader.load<ProgressionConfig>("features/progression/default_progression");
  ASSERT_TRUE(config) << loader.first_error();
  EXPECT_TRUE(config->is_valid());
  // A single level would be valid too, but its cap of 0 would refuse every gain.
  EXPECT_GE(config->max_level, 2);
}

}  // namespace
}  // namespace brotelia
