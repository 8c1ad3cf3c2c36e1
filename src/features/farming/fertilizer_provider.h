#pragma once
// Fertiliser on the bed: faster growth (x1.1) and better quality odds for the current crop cycle.
#include "features/farming/crop_modifier_provider.h"

namespace brotelia {

class FertilizerProvider : public CropModifierProvider {
 public:
  static constexpr double GROWTH = 1.1;
  static constexpr double NORMAL = -27.0;
  static constexpr double SILVER = 20.0;
  static constexpr double GOLD = 7.0;

  std::optional<CropModifierResult> evaluate(Cell cell, const PlantDefinition& definition,
                                             const FarmGrid& grid) const override;
  double growth_multiplier(Cell cell, const PlantDefinition& definition, const FarmGrid& grid) const override;
  EvaluationKey evaluation_key(Cell cell, const PlantDefinition& definition,
                               const FarmGrid& grid) const override;

 private:
  static bool applies(Cell cell, const FarmGrid& grid);
};

}  // namespace brotelia
