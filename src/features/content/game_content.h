#pragma once
// All authored content of the game as plain lists. ContentRegistry checks the records against each other
// and indexes them; this record only carries them.
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "features/animals/animal_definition.h"
#include "features/content/record_loader.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/item_definition.h"
#include "features/orders/order_template.h"
#include "features/processing/recipe_definition.h"
#include "features/shop/shop_offer.h"
#include "features/tools/tool_definition.h"

namespace brotelia {

struct GameContent {
  static constexpr std::string_view RECORD_TYPE = "GameContent";

  std::vector<Ref<PlantDefinition>> crops;
  std::vector<Ref<ItemDefinition>> items;
  std::vector<Ref<ShopOffer>> offers;
  // The seed whose buy price a land purchase must leave in the wallet.
  std::string expansion_reserve_seed_id = "carrot_seed";
  // Reserved for later content; the registry refuses anything here.
  std::vector<Json> buildings;
  std::vector<Ref<RecipeDefinition>> recipes;
  // An entry of another kind of record loads as nullptr, which the registry refuses.
  std::vector<Ref<AnimalDefinition>> animals;
  std::vector<Ref<ToolDefinition>> tools;
  std::vector<Ref<OrderTemplate>> orders;

  // Every list of `base` followed by the same list of `extra`, without removing repeats (the registry
  // refuses a repeated id); the reserve seed stays the base's.
  static GameContent merged(const GameContent& base, const GameContent& extra);

  static GameContent from_record(RecordReader& reader);
};

}  // namespace brotelia
