#pragma once
// The packaged configuration exactly as start-up loads it, for tests that build farms on the shipped
// content (sessions, save sections, catch-up). Loads once per process: the records are immutable.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/farming/giant_crop_rules.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_config.h"

namespace brotelia::packaged {

// first, first + 1, ... for successive draws.
inline FarmSession::SeedSource counting_seeds(std::uint32_t first = 1) {
  auto next = std::make_shared<std::uint32_t>(first);
  return [next] { return (*next)++; };
}

struct PackagedConfig {
  static constexpr std::string_view CONTENT_PATH = "features/content/default_content";
  static constexpr std::string_view GRID_PATH = "features/grid/island_grid";
  static constexpr std::string_view LAND_PATH = "features/expansion/island_expansion";
  static constexpr std::string_view SHOP_PATH = "features/shop/definitions/default_shop";
  static constexpr std::string_view PROGRESSION_PATH = "features/progression/default_progression";
  static constexpr std::string_view GIANTS_PATH = "features/farming/default_giants";

  Ref<GridConfig> grid;
  std::shared_ptr<const ContentRegistry> registry;  // narrowed to the land's catalog already
  Ref<ShopConfig> shop;
  Ref<ExpansionConfig> land;
  Ref<ProgressionConfig> progression;
  Ref<GiantCropRules> giants;
  std::string error;  // the loader's first error, "" when everything loaded and validated

  bool ok() const { return error.empty(); }

  // A session on this configuration; a fixed seed sequence keeps fresh farms reproducible.
  std::unique_ptr<FarmSession> session(const Json& snapshot = Json::object(),
                                       FarmSession::SeedSource seeds = counting_seeds()) const {
    auto farm = std::make_unique<FarmSession>(grid, registry, shop, land, snapshot, progression,
                                              FarmingSystem::Providers{}, std::move(seeds));
    farm->farming.giant_rules = giants;
    return farm;
  }
};

inline const PackagedConfig& packaged_config() {
  static const PackagedConfig config = [] {
    PackagedConfig c;
    RecordLoader loader(RecordLoader::default_root());
    auto content = loader.load<GameContent>(PackagedConfig::CONTENT_PATH);
    c.grid = loader.load<GridConfig>(PackagedConfig::GRID_PATH);
    c.land = loader.load<ExpansionConfig>(PackagedConfig::LAND_PATH);
    c.shop = loader.load<ShopConfig>(PackagedConfig::SHOP_PATH);
    c.progression = loader.load<ProgressionConfig>(PackagedConfig::PROGRESSION_PATH);
    c.giants = loader.load<GiantCropRules>(PackagedConfig::GIANTS_PATH);
    c.error = loader.first_error();
    if (!content || !c.grid || !c.land || !c.shop || !c.progression || !c.giants) {
      if (c.error.empty()) c.error = "a packaged record did not load";
      return c;
    }
    c.registry = ContentRegistry::create(content, c.land->placeables);
    if (!c.registry->is_valid()) c.error = "invalid content: " + c.registry->validation_error;
    return c;
  }();
  return config;
}

}  // namespace brotelia::packaged
