#pragma once
// The land configuration: the partition of the grid into lots, the island mode, and the placeable
// catalog and starting layout of the island.
#include <string_view>
#include <vector>

#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/record_loader.h"
#include "features/expansion/land_area.h"

namespace brotelia {

struct ExpansionConfig {
  static constexpr std::string_view RECORD_TYPE = "ExpansionConfig";

  bool island_layout = false;  // the grid gets an object layer and saves carry the island's sections
  Ref<PlaceableCatalog> placeables;
  Ref<IslandLayout> initial_layout;
  std::vector<Ref<LandArea>> areas;

  // The lots cover the grid exactly once, one at least is initially owned, and in the island mode the
  // starting layout fits them.
  bool is_valid(int grid_width, int grid_depth) const;
  // When the file names no catalog or layout, the packaged defaults are loaded.
  static ExpansionConfig from_record(RecordReader& reader);
};

}  // namespace brotelia
