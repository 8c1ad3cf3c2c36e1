#pragma once
// One visual stage of a crop's growth: the model shown from a fraction of the growth time on.
#include <string>
#include <string_view>

#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"

namespace brotelia {

struct PlantGrowthStage {
  static constexpr std::string_view RECORD_TYPE = "PlantGrowthStage";

  std::string display_name;
  double starts_at = 0.0;     // fraction 0..1 of the growth time
  std::string scene;          // model path
  double burial_depth = 0.0;  // how far the model sinks into the ground, times its scale

  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;

  static PlantGrowthStage from_record(RecordReader& reader);
};

}  // namespace brotelia
