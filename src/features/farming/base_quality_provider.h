/*
 * Declares a provider that overrides all three provider methods and needs nothing from the cell,
 * plant or grid it is asked about.
 */
#pragma once
// The everyday quality odds of every crop: 85 % normal, 12 % silver, 3 % gold.
#include "features/farming/crop_modifier_provider.h"

namespace brotelia {

class BaseQualityProvider : public CropModifierProvider {
 public:
  // Silver and gold are taken out of normal's weight in evaluate, so raising either one lowers
  // normal by as much.
  static constexpr double SILVER = 12.0;
  static constexpr double GOLD = 3.0;

  std::optional<CropModifierResult> evaluate(Cell cell, const PlantDefinition& definition,
                                             const FarmGrid& grid) const override;
  double growth_multiplier(Cell cell, const PlantDefinition& definition, const FarmGrid& grid) const override;
  EvaluationKey evaluation_key(Cell cell, const PlantDefinition& definition,
                               const FarmGrid& grid) const override;
};

}  // namespace brotelia
