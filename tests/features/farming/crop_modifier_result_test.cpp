/*
 * Checks the value that providers hand to the farming rules: a fresh result contributes nothing
 * yet is valid, and is_valid accepts each field up to its limit and rejects it just beyond. Each
 * table row changes one aspect of a fresh result, so a failure points to a single rule.
 */
#include "features/farming/crop_modifier_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brotelia {
namespace {

TEST(CropModifierResult, DefaultIsNeutralAndValid) {
  CropModifierResult r;
  EXPECT_TRUE(r.is_valid());
  EXPECT_DOUBLE_EQ(r.growth_multiplier, 1.0);
  EXPECT_EQ(r.yield_bonus, 0);
  // All weights are 0 because a result is an amount to add; the 100 for normal appears only in a
  // finished total.
  for (int q = 0; q < 4; ++q) EXPECT_DOUBLE_EQ(r.weight(q), 0.0);
}

TEST(CropModifierResult, ValidityBounds) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, which is what lets them convert to this plain function pointer.
    void (*change)(CropModifierResult&);
    bool valid;
  };
  const Case cases[] = {
      {"growth at the top", [](CropModifierResult& r) { r.growth_multiplier = 1000.0; }, true},
      {"growth above 1000", [](CropModifierResult& r) { r.growth_multiplier = 1000.5; }, false},
      {"growth zero", [](CropModifierResult& r) { r.growth_multiplier = 0.0; }, false},
      {"growth negative", [](CropModifierResult& r) { r.growth_multiplier = -1.0; }, false},
      {"growth infinite",
       [](CropModifierResult& r) { r.growth_multiplier = std::numeric_limits<double>::infinity(); }, false},
      {"bonus at the floor", [](CropModifierResult& r) { r.yield_bonus = -2147483647; }, true},
      {"bonus below the floor", [](CropModifierResult& r) { r.yield_bonus = -2147483648LL; }, false},
      {"bonus above the top", [](CropModifierResult& r) { r.yield_bonus = 2147483648LL; }, false},
      {"weight at the limit", [](CropModifierResult& r) { r.set_weight(3, -1000000.0); }, true},
      {"weight past the limit", [](CropModifierResult& r) { r.set_weight(1, 1000000.5); }, false},
      {"weight NaN", [](CropModifierResult& r) { r.set_weight(2, std::numeric_limits<double>::quiet_NaN()); },
       false},
      {"a missing quality", [](CropModifierResult& r) { r.quality_weights.erase("gold"); }, false},
      {"an extra entry", [](CropModifierResult& r) { r.quality_weights["bronze"] = 1.0; }, false},
      {"a renamed entry",
       [](CropModifierResult& r) {
         // Still four entries, so counting them would not be enough: the names themselves must
         // match.
         r.quality_weights.erase("silver");
         r.quality_weights["prata"] = 0.0;
       },
       false},
  };
  for (const Case& c : cases) {
    CropModifierResult r;
    c.change(r);
    EXPECT_EQ(r.is_valid(), c.valid) << c.what;
  }
}

}  // namespace
}  // namespace brotelia
