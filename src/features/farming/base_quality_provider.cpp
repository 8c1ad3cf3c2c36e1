/*
 * Gives the same small shift of quality odds to every crop, with no effect on growth.
 */
#include "features/farming/base_quality_provider.h"

namespace brotelia {

std::optional<CropModifierResult> BaseQualityProvider::evaluate(Cell, const PlantDefinition&,
                                                                const FarmGrid&) const {
  // Normal gets -15, exactly what silver and gold add, so the four weights sum to 0 and only move
  // odds between levels.
  return CropModifierResult::with_weights(-(SILVER + GOLD), SILVER, GOLD, 0.0);
}

double BaseQualityProvider::growth_multiplier(Cell, const PlantDefinition&, const FarmGrid&) const {
  return 1.0;
}

CropModifierProvider::EvaluationKey BaseQualityProvider::evaluation_key(Cell, const PlantDefinition&,
                                                                        const FarmGrid&) const {
  return 1;  // the same for every cell
}

}  // namespace brotelia
