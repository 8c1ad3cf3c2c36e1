#pragma once
// The packaged configuration exactly as start-up loads it, for the benchmarks and the tests that build
// farms on the shipped content (sessions, codecs, save sections, catch-up). Loads once per process: the
// records are immutable. Header-only so the benchmark programs (which link only the core library) and
// the tests can both include it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/json.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/farming/giant_crop_rules.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_save_codec.h"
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
  std::shared_ptr<const ContentRegistry> registry;  // narrowed to the land's building catalog
  Ref<ShopConfig> shop;
  Ref<ExpansionConfig> land;
  Ref<ProgressionConfig> progression;
  Ref<GiantCropRules> giants;
  Ref<GameContent> content;  // the whole packaged content, before narrowing
  std::string error;         // the loader's first error, "" when every record loaded and the content is valid

  bool ok() const { return error.empty(); }

  // A codec on this configuration.
  std::unique_ptr<FarmSaveCodec> codec() const {
    return std::make_unique<FarmSaveCodec>(grid, registry, shop, land, progression,
                                           FarmSaveCodec::Providers{}, giants);
  }

  // A session on this configuration; a fixed seed sequence keeps fresh farms reproducible.
  std::unique_ptr<FarmSession> new_session(const Json& snapshot = Json::object(),
                                           FarmSession::SeedSource seeds = counting_seeds()) const {
    auto farm = std::make_unique<FarmSession>(grid, registry, shop, land, snapshot, progression,
                                              FarmingSystem::Providers{}, std::move(seeds));
    farm->farming.giant_rules = giants;
    return farm;
  }

  // Another packaged record, through the loader of this configuration: a record the configuration also
  // refers to comes back as the same object. Not for several threads at once.
  template <typename T>
  Ref<T> load(std::string_view path) const {
    return _loader->load<T>(path);
  }

  static const PackagedConfig& get() {
    static const PackagedConfig config = [] {
      PackagedConfig c;
      RecordLoader& loader = *c._loader;
      c.content = loader.load<GameContent>(CONTENT_PATH);
      c.grid = loader.load<GridConfig>(GRID_PATH);
      c.land = loader.load<ExpansionConfig>(LAND_PATH);
      c.shop = loader.load<ShopConfig>(SHOP_PATH);
      c.progression = loader.load<ProgressionConfig>(PROGRESSION_PATH);
      c.giants = loader.load<GiantCropRules>(GIANTS_PATH);
      c.error = loader.first_error();
      if (!c.content || !c.grid || !c.land || !c.shop || !c.progression || !c.giants) {
        if (c.error.empty()) c.error = "a packaged record did not load";
        return c;
      }
      c.registry = ContentRegistry::create(c.content, c.land->placeables);
      if (!c.registry->is_valid()) c.error = "invalid content: " + c.registry->validation_error;
      return c;
    }();
    return config;
  }

 private:
  std::shared_ptr<RecordLoader> _loader = std::make_shared<RecordLoader>(RecordLoader::default_root());
};

}  // namespace brotelia::packaged
