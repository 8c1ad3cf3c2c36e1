#pragma once
// Tuning of giant crops: a ripe 3 x 3 block of one crop may merge into one giant crop that is harvested
// as a whole and yields more than its nine crops would.
#include <cstdint>
#include <string_view>
#include <vector>

#include "features/content/record_loader.h"
#include "features/grid/cell.h"

namespace brotelia {

struct PlantDefinition;

struct GiantCropRules {
  static constexpr std::string_view RECORD_TYPE = "GiantCropRules";
  // Side of a giant in cells.
  static constexpr int SIZE = 3;
  // Used when a giant stands but no rules record is set (a giant restored from a save).
  static constexpr double DEFAULT_YIELD_MULTIPLIER = 1.7;

  double chance = 0.03;
  double fertilized_chance = 0.06;
  double yield_multiplier = DEFAULT_YIELD_MULTIPLIER;

  bool is_valid() const;
  double chance_for(bool all_fertilized) const { return all_fertilized ? fertilized_chance : chance; }

  // A crop that regrows keeps its bed, so it can never merge into a giant.
  static bool is_eligible(const PlantDefinition* definition);
  // The giant draw of one block: fixed by its origin and the nine cycles' quality seeds.
  static double roll(Cell origin, const std::vector<std::int64_t>& seeds);
  // floor(sum of yields x multiplier), within 1..2147483647.
  static std::int64_t quantity_for(const std::vector<std::int64_t>& yields, double multiplier);
  // The most frequent quality; a tie goes to the higher one; NORMAL for none.
  static int majority_quality(const std::vector<int>& qualities);

  static GiantCropRules from_record(RecordReader& reader);
};

}  // namespace brotelia
