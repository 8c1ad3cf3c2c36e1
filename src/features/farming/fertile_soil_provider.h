/*
 * Holds the weights and soil name for a stateless crop modifier that reads what it needs from the
 * grid on each call.
 */
#pragma once
// Fertile soil found on a bought lot: better quality odds, no change in speed.
#include <string_view>

#include "features/farming/crop_modifier_provider.h"

namespace brotelia {

class FertileSoilProvider : public CropModifierProvider {
 public:
  // Points added to the silver weight; evaluate takes the same amount from normal, so a change
  // here needs no second edit.
  static constexpr double SILVER = 7.0;
  static constexpr double GOLD = 3.0;
  static constexpr std::string_view FERTILE_SOIL = "fertile";

  std::optional<CropModifierResult> evaluate(Cell cell, const PlantDefinition& definition,
                                             const FarmGrid& grid) const override;
  double growth_multiplier(Cell cell, const PlantDefinition& definition, const FarmGrid& grid) const override;
  EvaluationKey evaluation_key(Cell cell, const PlantDefinition& definition,
                               const FarmGrid& grid) const override;

 private:
  // Shared by evaluate and evaluation_key, which must agree on when the modifier is active.
  static bool applies(Cell cell, const FarmGrid& grid);
};

}  // namespace brotelia
