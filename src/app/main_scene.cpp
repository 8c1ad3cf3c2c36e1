/*
 * Builds a FarmMain in one call: the caller's parts and platform go into the constructor, then the
 * configuration records are loaded by path into its public fields, and a clock node is attached
 * last.
 */
#include "app/main_scene.h"

#include "app/game_clock_node.h"
#include "core/log.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/game_content.h"
#include "features/expansion/expansion_config.h"
#include "features/farming/giant_crop_rules.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/shop/shop_config.h"

namespace brotelia {

std::unique_ptr<FarmMain> MainScene::instance(FarmMain::Parts parts, FarmMain::Platform platform,
                                              QObject* parent) {
  // One loader for the process: the records are immutable, and a replacement scene must receive the
  // very same objects.
  static RecordLoader loader(RecordLoader::default_root());
  auto main = std::make_unique<FarmMain>(std::move(parts), std::move(platform), parent);
  main->grid_config = loader.load<GridConfig>(GRID);
  main->content = loader.load<GameContent>(CONTENT);
  main->progression_config = loader.load<ProgressionConfig>(PROGRESSION);
  main->shop_config = loader.load<ShopConfig>(SHOP);
  main->expansion_config = loader.load<ExpansionConfig>(LAND);
  main->giant_rules = loader.load<GiantCropRules>(GIANTS);
  main->preview_content = loader.load<GameContent>(PREVIEW_CONTENT);
  main->preview_placeables = loader.load<PlaceableCatalog>(PREVIEW_PLACEABLES);
  // A failed load does not stop the function: the loader's first error is logged and the caller
  // still gets a scene.
  if (!loader.first_error().empty()) log_error(loader.first_error());
  // The pointer is not kept because the node is handed its parent, and a QObject parent deletes
  // its children.
  new GameClockNode(main.get());
  return main;
}

}  // namespace brotelia
