/*
 * Shifts quality odds toward silver and gold on cells whose soil is fertile and leaves growth
 * speed alone; evaluate and evaluation_key share one test, so key and result change together.
 */
#include "features/farming/fertile_soil_provider.h"

#include "features/grid/farm_grid.h"

namespace brotelia {

bool FertileSoilProvider::applies(Cell cell, const FarmGrid& grid) {
  // The bounds test must come first, because soil_type_at asserts on a cell outside the grid.
  return grid.contains(cell) && grid.soil_type_at(cell) == FERTILE_SOIL;
}

std::optional<CropModifierResult> FertileSoilProvider::evaluate(Cell cell, const PlantDefinition&,
                                                                const FarmGrid& grid) const {
  if (!applies(cell, grid)) return CropModifierResult{};
  // The normal weight gives up what the other two gain, 7 + 3 = 10, so the three shifts sum to
  // zero.
  return CropModifierResult::with_weights(-(SILVER + GOLD), SILVER, GOLD, 0.0);
}

double FertileSoilProvider::growth_multiplier(Cell, const PlantDefinition&, const FarmGrid&) const {
  return 1.0;
}

CropModifierProvider::EvaluationKey FertileSoilProvider::evaluation_key(Cell cell, const PlantDefinition&,
                                                                        const FarmGrid& grid) const {
  return applies(cell, grid) ? 1 : 0;
}

}  // namespace brotelia
