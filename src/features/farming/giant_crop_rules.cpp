/*
 * Decides which crops may merge into a giant, draws the chance, and works out the giant's quantity
 * and quality. The functions keep no state, so equal inputs give equal answers.
 */
#include "features/farming/giant_crop_rules.h"

#include <cmath>

#include "core/caps.h"
#include "core/pcg32.h"
#include "core/stable_hash.h"
#include "features/farming/plant_definition.h"

namespace brotelia {

bool GiantCropRules::is_valid() const {
  auto is_chance = [](double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; };
  return is_chance(chance) && is_chance(fertilized_chance) && std::isfinite(yield_multiplier) &&
         yield_multiplier >= 1.0;
}

bool GiantCropRules::is_eligible(const PlantDefinition* definition) {
  return definition != nullptr && definition->regrowth_stage == nullptr;
}

double GiantCropRules::roll(Cell origin, const std::vector<std::int64_t>& seeds) {
  std::vector<HashValue> parts;
  parts.reserve(seeds.size() + 2);
  parts.emplace_back(origin.x);
  parts.emplace_back(origin.z);
  for (std::int64_t seed : seeds) parts.emplace_back(seed);
  // The generator is local and seeded only from the origin and seeds, so asking again for the same
  // block repeats the draw instead of rerolling it.
  Pcg32 rng(stable_hash(HashValue(std::move(parts))));
  return rng.randf();
}

std::int64_t GiantCropRules::quantity_for(const std::vector<std::int64_t>& yields, double multiplier) {
  double sum = 0.0;
  for (std::int64_t y : yields) sum += static_cast<double>(y);
  // Nine yields of 2 at 1.7 give 18 x 1.7 = 30.6, floored to 30. The limits are tested while still
  // a double, because casting an oversized value to an integer is undefined.
  const double total = std::floor(sum * multiplier);
  if (!(total >= 1.0)) return 1;  // also catches NaN
  if (total >= static_cast<double>(MAX_VALUE)) return MAX_VALUE;
  return static_cast<std::int64_t>(total);
}

int GiantCropRules::majority_quality(const std::vector<int>& qualities) {
  int counts[4] = {0, 0, 0, 0};
  for (int q : qualities) {
    if (q >= 0 && q <= 3) ++counts[q];
  }
  int best = 0;
  for (int q = 1; q <= 3; ++q) {
    // The >= lets a later, higher quality win a tie: two of 0 and two of 2 give 2.
    if (counts[q] >= counts[best]) best = q;
  }
  // With no countable quality the ties carry best up to 3, so the zero count has to be caught
  // here.
  return counts[best] > 0 ? best : 0;
}

GiantCropRules GiantCropRules::from_record(RecordReader& reader) {
  GiantCropRules rules;
  rules.chance = reader.number("chance", rules.chance);
  rules.fertilized_chance = reader.number("fertilized_chance", rules.fertilized_chance);
  rules.yield_multiplier = reader.number("yield_multiplier", rules.yield_multiplier);
  return rules;
}

}  // namespace brotelia
