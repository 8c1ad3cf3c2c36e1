#pragma once
// One crop: its seed, produce, growth time, visual stages, harvest quantity and regrowth.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"
#include "features/farming/plant_growth_stage.h"
#include "features/inventory/item_definition.h"

namespace brotelia {

enum class HarvestTool : std::int64_t { SICKLE = 0, BASKET = 1 };

struct PlantDefinition {
  static constexpr std::string_view RECORD_TYPE = "PlantDefinition";

  std::string id;  // stored in the cell and the save
  std::int64_t unlock_level = 1;
  std::vector<std::string> tags;
  std::string category;
  std::string display_name;
  double growth_duration_seconds = 30.0;             // from planting, or from a regrowth start, to ripeness
  std::vector<Ref<PlantGrowthStage>> growth_stages;  // first growth, by rising starts_at
  HarvestTool harvest_tool = HarvestTool::SICKLE;
  Ref<PlantGrowthStage> regrowth_stage;  // set: the crop regrows after a basket harvest
  std::vector<Ref<PlantGrowthStage>> additional_regrowth_stages;  // later regrowth stages
  Ref<ItemDefinition> harvest_item;
  Ref<ItemDefinition> seed_item;
  std::int64_t harvest_quantity = 1;  // per harvest, before modifiers

  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;

  // The growth stage shown at an age: the last stage whose start has been reached (0 when none).
  int stage_index(double growth_seconds) const;
  // The stage to show; regrowth stages only while a regrowing crop is not yet ripe. The reference is
  // to this record's own stage (or to a shared empty one), so asking costs no reference counting.
  const Ref<PlantGrowthStage>& stage_at(double age, bool regrowing) const;
  // Growth as a share of the growth time, 0 to 1, as the stages' starts are written.
  double progress(double age) const;
  // The least progress above that of `age` at which the stage shown by stage_at may change: while a
  // crop's progress stays below it, its stage stays what it is (infinity when no change is ahead).
  double stage_bound(double age, bool regrowing) const;
  // Any cell state with growth_seconds and regrowing.
  template <typename CellState>
  const Ref<PlantGrowthStage>& stage_for(const CellState& cell) const {
    return stage_at(cell.growth_seconds, cell.regrowing);
  }

  static PlantDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
