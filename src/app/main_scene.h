#pragma once
// The packaged main scene: a FarmMain with the shipped configuration records, its game clock child and
// the given world, HUD and panels.
#include <memory>

#include "app/farm_main.h"

namespace brotelia {

class MainScene {
 public:
  static constexpr const char* GRID = "features/grid/island_grid";
  static constexpr const char* CONTENT = "features/content/default_content";
  static constexpr const char* PROGRESSION = "features/progression/default_progression";
  static constexpr const char* SHOP = "features/shop/definitions/default_shop";
  static constexpr const char* LAND = "features/expansion/island_expansion";
  static constexpr const char* GIANTS = "features/farming/default_giants";
  static constexpr const char* PREVIEW_CONTENT = "features/content/preview_crops";
  static constexpr const char* PREVIEW_PLACEABLES = "features/buildings/preview_placeables";

  // A record that does not load stays empty, and the scene's start-up checks report it.
  static std::unique_ptr<FarmMain> instance(FarmMain::Parts parts, FarmMain::Platform platform,
                                            QObject* parent = nullptr);
};

}  // namespace brotelia
