/*
 * Supplies the neutral defaults a provider inherits when it overrides only some methods.
 */
#include "features/farming/crop_modifier_provider.h"

namespace brotelia {

std::optional<CropModifierResult> CropModifierProvider::evaluate(Cell, const PlantDefinition&,
                                                                 const FarmGrid&) const {
  return CropModifierResult{};
}

double CropModifierProvider::growth_multiplier(Cell cell, const PlantDefinition& definition,
                                               const FarmGrid& grid) const {
  // This runs the full evaluation for a single number, so a provider with a costly evaluate gains
  // from its own override.
  std::optional<CropModifierResult> result = evaluate(cell, definition, grid);
  if (result && result->is_valid()) return result->growth_multiplier;
  return 1.0;
}

CropModifierProvider::EvaluationKey CropModifierProvider::evaluation_key(Cell, const PlantDefinition&,
                                                                         const FarmGrid&) const {
  // No key is the cautious default, since an override of evaluate may depend on the cell.
  return std::nullopt;
}

}  // namespace brotelia
