#pragma once
// The list of placeable kinds of a game.
#include <string_view>
#include <vector>

#include "features/buildings/placeable_definition.h"
#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"
#include "features/inventory/item_definition.h"

namespace brotelia {

struct PlaceableCatalog {
  static constexpr std::string_view RECORD_TYPE = "PlaceableCatalog";
  static constexpr int DEFAULT_MAX_LEVEL = 30;
  static constexpr std::string_view DEFAULT_PATH = "features/buildings/default_placeables";
  // Market stalls are saved under their instance ids, which must begin with this.
  static constexpr std::string_view MARKET_PREFIX = "market";
  // The save keeps the goods of at most this many stalls, so every stall kind sets its own `max_owned`
  // and together they stay within it.
  static constexpr std::int64_t MAX_STALLS = 64;

  std::vector<Ref<PlaceableDefinition>> definitions;

  // The first present definition with that id, or nullptr.
  Ref<PlaceableDefinition> find(std::string_view id) const;
  // With items given, every material and every clearing yield must name one of them.
  bool is_valid(const std::vector<Ref<ItemDefinition>>& items = {}, int max_level = DEFAULT_MAX_LEVEL,
                const AssetChecker& assets = default_asset_checker()) const;
  static PlaceableCatalog merged(const PlaceableCatalog& base, const PlaceableCatalog& extra);

  static PlaceableCatalog from_record(RecordReader& reader);
};

}  // namespace brotelia
