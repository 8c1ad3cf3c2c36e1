#pragma once
// The frozen configuration records that old saves are read with, loaded once from the packaged data
// folder and never changed afterwards, so both the main loop and the save writer may read them.
#include "core/ref.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_catalog.h"
#include "features/expansion/expansion_config.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"

namespace brotelia {

struct PackagedSaveRecords {
  // The land of the schema-3 island.
  static const Ref<ExpansionConfig>& v3_land();
  // The grid of the island of schemas 3 to 21, and its land of schemas 4 to 21.
  static const Ref<GridConfig>& v21_grid();
  static const Ref<ExpansionConfig>& v21_land();
  // The old non-island farm of schemas 1 and 2.
  static const Ref<GridConfig>& old_grid();
  static const Ref<ExpansionConfig>& old_land();
  static const Ref<ProgressionConfig>& default_progression();
  // The starting layout and catalog that island saves before schema 12 were checked against.
  static const Ref<IslandLayout>& default_layout();
  static const Ref<PlaceableCatalog>& default_placeables();
};

}  // namespace brotelia
