#pragma once
// The packaged content and the frozen lands of old saves, loaded once for the migration tests.
#include <memory>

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

struct PackagedLands {
  RecordLoader loader{RecordLoader::default_root()};
  Ref<GameContent> content = loader.load<GameContent>("features/content/default_content");
  Ref<ShopConfig> shop = loader.load<ShopConfig>("features/shop/definitions/default_shop");
  Ref<ProgressionConfig> progression =
      loader.load<ProgressionConfig>("features/progression/default_progression");
  Ref<GridConfig> grid = loader.load<GridConfig>("features/grid/island_grid");
  Ref<ExpansionConfig> land = loader.load<ExpansionConfig>("features/expansion/island_expansion");
  Ref<GridConfig> v21_grid = loader.load<GridConfig>("features/grid/island_grid_v21");
  Ref<ExpansionConfig> v21_land = loader.load<ExpansionConfig>("features/expansion/island_expansion_v21");
  Ref<ExpansionConfig> v3_land = loader.load<ExpansionConfig>("features/expansion/island_layout_v3");
  Ref<GridConfig> old_grid = loader.load<GridConfig>("features/grid/default_grid");
  Ref<ExpansionConfig> old_land = loader.load<ExpansionConfig>("features/expansion/default_expansion");
  Ref<IslandLayout> layout = loader.load<IslandLayout>("features/buildings/default_layout");
  Ref<PlaceableCatalog> placeables = loader.load<PlaceableCatalog>("features/buildings/default_placeables");
  std::shared_ptr<const ContentRegistry> registry =
      content && land ? ContentRegistry::create(content, land->placeables) : nullptr;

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
