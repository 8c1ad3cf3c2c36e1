/*
 * Reads one upgrade step from a record and checks its limits on its own; rules that compare steps
 * with each other are applied by `PlaceableDefinition::is_valid`.
 */
#include "features/buildings/placeable_upgrade.h"

#include "features/buildings/placeable_definition.h"
#include "features/content/record_numbers.h"

namespace brotelia {

bool PlaceableUpgrade::is_valid(const AssetChecker& assets) const {
  if (unlock_level < 1 || unlock_level > MAX_UNLOCK_LEVEL) return false;
  // Zero passes in this and the next two checks because it means that the step leaves the value
  // alone.
  if (market_slots < 0 || market_slots > MAX_MARKET_SLOTS) return false;
  if (slot_capacity < 0 || slot_capacity > MAX_SLOT_CAPACITY) return false;
  if (queue_size < 0 || queue_size > MAX_QUEUE_SIZE) return false;
  // Steps obey the same cost rule as the kind's base price, so a change there reaches both.
  if (!PlaceableDefinition::valid_cost(cost_coins, cost_materials)) return false;
  return scene.empty() || assets.can_instantiate_scene(scene);
}

PlaceableUpgrade PlaceableUpgrade::from_record(RecordReader& reader) {
  PlaceableUpgrade u;
  u.cost_coins = reader.integer("cost_coins", u.cost_coins);
  u.cost_materials = read_item_amounts(reader, "cost_materials");
  u.scene = reader.text("scene");
  u.queue_size = read_int(reader, "queue_size", u.queue_size);
  u.unlock_level = reader.integer("unlock_level", u.unlock_level);
  u.market_slots = read_int(reader, "market_slots", u.market_slots);
  u.slot_capacity = read_int(reader, "slot_capacity", u.slot_capacity);
  return u;
}

}  // namespace brotelia
