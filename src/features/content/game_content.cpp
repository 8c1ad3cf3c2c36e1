/*
 * Builds a GameContent in two ways, by joining two existing ones or by reading one JSON record
 * through a RecordReader. Both go field by field, so a new list has to be added to each or it
 * arrives empty.
 */
#include "features/content/game_content.h"

namespace brotelia {

namespace {

template <typename T>
std::vector<T> joined(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<T> out;
  out.reserve(a.size() + b.size());
  out.insert(out.end(), a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

GameContent GameContent::merged(const GameContent& base, const GameContent& extra) {
  GameContent out;
  out.crops = joined(base.crops, extra.crops);
  out.items = joined(base.items, extra.items);
  out.offers = joined(base.offers, extra.offers);
  out.expansion_reserve_seed_id = base.expansion_reserve_seed_id;
  out.buildings = joined(base.buildings, extra.buildings);
  out.recipes = joined(base.recipes, extra.recipes);
  out.animals = joined(base.animals, extra.animals);
  out.tools = joined(base.tools, extra.tools);
  out.orders = joined(base.orders, extra.orders);
  return out;
}

GameContent GameContent::from_record(RecordReader& r) {
  GameContent c;
  c.crops = r.records<PlantDefinition>("crops");
  c.items = r.records<ItemDefinition>("items");
  c.offers = r.records<ShopOffer>("offers");
  // The member's own initial value is the fallback, so a record without this key keeps
  // "carrot_seed".
  c.expansion_reserve_seed_id = r.text("expansion_reserve_seed_id", c.expansion_reserve_seed_id);
  // These entries stay raw Json, so the list is copied by hand. raw() gives null for an absent
  // key, hence absence and an explicit null both leave the list empty.
  const Json& buildings = r.raw("buildings");
  if (buildings.is_array()) {
    c.buildings.assign(buildings.begin(), buildings.end());
  } else if (!buildings.is_null()) {
    r.fail("buildings", "expected a list");
  }
  c.recipes = r.records<RecipeDefinition>("recipes");
  c.animals = r.records_or_null<AnimalDefinition>("animals");
  c.tools = r.records<ToolDefinition>("tools");
  c.orders = r.records<OrderTemplate>("orders");
  return c;
}

}  // namespace brotelia
