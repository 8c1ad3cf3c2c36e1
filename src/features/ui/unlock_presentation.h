#pragma once
// Which content records a level-up notice or the next-unlock preview presents, which item the player
// buys to get a record, and which icon a record has. Crops, items and placeables are presentable;
// animals and recipes are not.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/ref.h"
#include "features/buildings/placeable_definition.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/item_definition.h"

namespace brotelia {

class ContentRegistry;

class UnlockPresentation {
 public:
  UnlockPresentation() = delete;

  using Record = std::variant<Ref<PlantDefinition>, Ref<ItemDefinition>, Ref<PlaceableDefinition>>;

  // The presentable records among `ids`: the listed crops in the registry's crop order, then the listed
  // items that are neither seed nor harvest of a crop already taken, then the listed placeables.
  static std::vector<Record> definitions(const ContentRegistry& registry,
                                         const std::vector<std::string>& ids);
  // The record to preview as the next unlock: the first presentable record of the lowest unlock level
  // above `level` and at most `maximum` that holds one. A level that unlocks only animals or recipes
  // is passed over for the next one that holds something to show.
  static std::optional<Record> next_definition(const ContentRegistry& registry, std::int64_t level,
                                               std::int64_t maximum);
  // The seed of a crop, the item itself, none for a placeable.
  static Ref<ItemDefinition> purchase_item(const Record& record);
  // The harvest's icon for a crop, the item's icon for an item, empty for a placeable.
  static std::string icon(const Record& record);
  static std::string id(const Record& record);
};

}  // namespace brotelia
