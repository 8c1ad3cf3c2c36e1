#pragma once
// One record that the player unlocks by level, as the registry lists them for progression: its id, its
// unlock level and the record itself.
#include <cstdint>
#include <string>
#include <variant>

#include "core/ref.h"
#include "features/animals/animal_definition.h"
#include "features/buildings/placeable_definition.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/item_definition.h"
#include "features/processing/recipe_definition.h"

namespace brotelia {

struct UnlockableDefinition {
  std::string id;
  std::int64_t unlock_level = 1;
  std::variant<Ref<AnimalDefinition>, Ref<PlantDefinition>, Ref<ItemDefinition>, Ref<PlaceableDefinition>,
               Ref<RecipeDefinition>>
      record;
};

}  // namespace brotelia
