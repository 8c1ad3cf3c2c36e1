#pragma once
// The state of one farm cell: its bed, the crop on it and the soil data that outlives a crop cycle.
#include <cstdint>
#include <string>
#include <vector>

namespace brotelia {

struct FarmCellState {
  std::string plant_id;  // "" = no crop
  bool tilled = false;
  bool regrowing = false;
  bool watered = false;
  double growth_seconds = 0.0;
  std::string soil_type = "common";
  std::int64_t fertility = 100;
  std::int64_t fertilizer = 0;
  std::vector<std::string> last_plant_ids;  // oldest first, at most the last three plantings
  std::int64_t quality_locked = -1;         // -1 = not locked yet
  std::int64_t quality_seed = -1;           // -1 = no crop cycle

  bool is_empty() const { return plant_id.empty(); }
  // A value type: a copy shares nothing with the original.
  FarmCellState copy() const { return *this; }

  bool operator==(const FarmCellState&) const = default;
};

}  // namespace brotelia
