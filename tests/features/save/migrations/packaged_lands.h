#pragma once
// The packaged content and the frozen lands of old saves, loaded once for the migration tests.
#include <memory>

#include "../../../../bench/packaged_config.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/shop/shop_config.h"

namespace brotelia {

// The frozen lands come through the configuration's loader, so the records they share with today's
// island (the building catalog, the starting layout) are the same objects.
struct PackagedLands {
  const packaged::PackagedConfig& config = packaged::PackagedConfig::get();
  Ref<GameContent> content = config.content;
  Ref<ShopConfig> shop = config.shop;
  Ref<ProgressionConfig> progression = config.progression;
  Ref<GridConfig> grid = config.grid;
  Ref<ExpansionConfig> land = config.land;
  Ref<GridConfig> v21_grid = config.load<GridConfig>("features/grid/island_grid_v21");
  Ref<ExpansionConfig> v21_land = config.load<ExpansionConfig>("features/expansion/island_expansion_v21");
  Ref<ExpansionConfig> v3_land = config.load<ExpansionConfig>("features/expansion/island_layout_v3");
  Ref<GridConfig> old_grid = config.load<GridConfig>("features/grid/default_grid");
  Ref<ExpansionConfig> old_land = config.load<ExpansionConfig>("features/expansion/default_expansion");
  Ref<IslandLayout> layout = config.load<IslandLayout>("features/buildings/default_layout");
  Ref<PlaceableCatalog> placeables = config.load<PlaceableCatalog>("features/buildings/default_placeables");
  std::shared_ptr<const ContentRegistry> registry = config.registry;

  static const PackagedLands& get() {
    static const PackagedLands packaged;
    return packaged;
  }
};

// The layout block a codec writes for a grid and land.
inline Json layout_block(const GridConfig& grid, const ExpansionConfig& land) {
  Json areas = Json::array();
  for (const auto& area : land.areas) {
    areas.push_back(Json{{"id", area->id},
                         {"x", area->cells.position.x},
                         {"z", area->cells.position.z},
                         {"width", area->cells.width},
                         {"depth", area->cells.depth}});
  }
  return Json{{"width", grid.width}, {"depth", grid.depth}, {"cell_size", grid.cell_size}, {"areas", areas}};
}

}  // namespace brotelia
