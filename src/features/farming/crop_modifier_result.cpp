/*
 * Builds, checks and reads one contribution, translating quality levels 0 to 3 into the names that
 * key the weight map.
 */
#include "features/farming/crop_modifier_result.h"

#include <cmath>

namespace brotelia {

CropModifierResult CropModifierResult::with_weights(double normal, double silver, double gold, double diamond,
                                                    double growth) {
  CropModifierResult result;
  result.growth_multiplier = growth;
  result.set_weight(0, normal);
  result.set_weight(1, silver);
  result.set_weight(2, gold);
  result.set_weight(3, diamond);
  return result;
}

bool CropModifierResult::is_valid() const {
  // NaN passes ordinary range comparisons unnoticed, hence the isfinite test. Zero growth is
  // refused too.
  if (!std::isfinite(growth_multiplier) || growth_multiplier <= 0.0 ||
      growth_multiplier > MAX_GROWTH_MULTIPLIER) {
    return false;
  }
  if (yield_bonus < -MAX_YIELD_BONUS || yield_bonus > MAX_YIELD_BONUS) return false;
  // Four entries plus a hit for each of the four names leaves no room for an extra key.
  if (quality_weights.size() != QUALITY_NAMES.size()) return false;
  for (std::string_view name : QUALITY_NAMES) {
    auto it = quality_weights.find(name);
    if (it == quality_weights.end()) return false;
    // Negative weights are allowed, as a contribution may lower a level's odds.
    if (!std::isfinite(it->second) || std::fabs(it->second) > MAX_WEIGHT) return false;
  }
  return true;
}

double CropModifierResult::weight(int quality) const {
  if (quality < 0 || quality >= static_cast<int>(QUALITY_NAMES.size())) return 0.0;
  auto it = quality_weights.find(QUALITY_NAMES[static_cast<std::size_t>(quality)]);
  return it == quality_weights.end() ? 0.0 : it->second;
}

void CropModifierResult::set_weight(int quality, double value) {
  // A level outside 0 to 3 is ignored, so no foreign key enters the map.
  if (quality < 0 || quality >= static_cast<int>(QUALITY_NAMES.size())) return;
  quality_weights[std::string(QUALITY_NAMES[static_cast<std::size_t>(quality)])] = value;
}

}  // namespace brotelia
