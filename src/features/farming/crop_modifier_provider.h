#pragma once
// Turns the conditions of a crop cell into a contribution to its growth speed, yield and quality odds.
// The farming rules sum the contributions of every provider in their list; a new condition is a new
// provider, with no change to the crop rules.
#include <cstdint>
#include <optional>

#include "features/farming/crop_modifier_result.h"
#include "features/grid/cell.h"

namespace brotelia {

class FarmGrid;
struct PlantDefinition;

class CropModifierProvider {
 public:
  // Equal for all cells on which `evaluate` gives the same result, so ripening cells can share one
  // evaluation; none means the result cannot be shared.
  using EvaluationKey = std::optional<std::int64_t>;

  virtual ~CropModifierProvider() = default;

  // This cell's contribution; none (or an invalid result) is left out of the total. Neutral by default.
  virtual std::optional<CropModifierResult> evaluate(Cell cell, const PlantDefinition& definition,
                                                     const FarmGrid& grid) const;
  // The growth factor alone, asked on every growth step; by default that of `evaluate`, 1.0 when
  // that is missing or invalid.
  virtual double growth_multiplier(Cell cell, const PlantDefinition& definition, const FarmGrid& grid) const;
  virtual EvaluationKey evaluation_key(Cell cell, const PlantDefinition& definition,
                                       const FarmGrid& grid) const;
};

}  // namespace brotelia
