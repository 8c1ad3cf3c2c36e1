/*
 * Reads one growth stage from a record and checks it; from_record only fills in defaults, so
 * is_valid is what rejects an unusable stage.
 */
#include "features/farming/plant_growth_stage.h"

#include <cmath>

#include "core/text.h"

namespace brotelia {

bool PlantGrowthStage::is_valid(const AssetChecker& assets) const {
  if (!std::isfinite(burial_depth) || burial_depth < 0.0) return false;
  if (is_blank(display_name)) return false;
  // NaN fails both range comparisons and would pass as valid without the isfinite test.
  if (!std::isfinite(starts_at) || starts_at < 0.0 || starts_at > 1.0) return false;
  return !scene.empty() && assets.can_instantiate_scene(scene);
}

PlantGrowthStage PlantGrowthStage::from_record(RecordReader& reader) {
  PlantGrowthStage stage;
  stage.display_name = reader.text("display_name");
  stage.starts_at = reader.number("starts_at", 0.0);
  stage.scene = reader.text("scene");
  stage.burial_depth = reader.number("burial_depth", 0.0);
  return stage;
}

}  // namespace brotelia
