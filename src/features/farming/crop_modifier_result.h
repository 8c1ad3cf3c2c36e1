#pragma once
// One provider's contribution to a crop cell (growth speed, extra yield, quality odds), or the total of
// all providers for that cell.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace brotelia {

struct CropModifierResult {
  // Quality names in level order (normal 0 .. diamond 3); the weights are keyed by them.
  static constexpr std::array<std::string_view, 4> QUALITY_NAMES = {"normal", "silver", "gold", "diamond"};
  static constexpr double MAX_GROWTH_MULTIPLIER = 1000.0;
  static constexpr double MAX_WEIGHT = 1000000.0;
  static constexpr std::int64_t MAX_YIELD_BONUS = 2147483647;

  double growth_multiplier = 1.0;
  std::int64_t yield_bonus = 0;
  std::map<std::string, double, std::less<>> quality_weights = {
      {"normal", 0.0}, {"silver", 0.0}, {"gold", 0.0}, {"diamond", 0.0}};

  // A neutral contribution with the given weights, in level order.
  static CropModifierResult with_weights(double normal, double silver, double gold, double diamond,
                                         double growth = 1.0);

  // A provider may hand back any map; only a well-formed one counts in a total.
  bool is_valid() const;
  // The weight of a level 0..3; 0 when the entry is missing.
  double weight(int quality) const;
  void set_weight(int quality, double value);
};

}  // namespace brotelia
