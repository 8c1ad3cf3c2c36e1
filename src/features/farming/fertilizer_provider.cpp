/*
 * Turns a positive fertilizer amount on a cell into better quality weights and faster growth;
 * evaluate, growth_multiplier and evaluation_key rest on one yes-or-no test.
 */
#include "features/farming/fertilizer_provider.h"

#include "features/grid/farm_grid.h"

namespace brotelia {

bool FertilizerProvider::applies(Cell cell, const FarmGrid& grid) {
  // Needs no bounds test, since fertilizer_at answers 0 outside the grid. The amount has no
  // further effect: 1 and 50 give the same bonus.
  return grid.fertilizer_at(cell) > 0;
}

std::optional<CropModifierResult> FertilizerProvider::evaluate(Cell cell, const PlantDefinition&,
                                                               const FarmGrid& grid) const {
  if (!applies(cell, grid)) return CropModifierResult{};
  return CropModifierResult::with_weights(NORMAL, SILVER, GOLD, 0.0, GROWTH);
}

double FertilizerProvider::growth_multiplier(Cell cell, const PlantDefinition&, const FarmGrid& grid) const {
  return applies(cell, grid) ? GROWTH : 1.0;
}

CropModifierProvider::EvaluationKey FertilizerProvider::evaluation_key(Cell cell, const PlantDefinition&,
                                                                       const FarmGrid& grid) const {
  return applies(cell, grid) ? 1 : 0;
}

}  // namespace brotelia
