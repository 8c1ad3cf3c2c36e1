/*
 * Saves the barn as an object from stack key to quantity, where the key carries both the item and
 * its quality. Validation bounds the number of stacks, then checks each key and quantity. Both
 * restores split the key with ItemQuality and add to the inventory they are given, without
 * clearing it first.
 */
#include "features/save/sections/inventory_save_section.h"

#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_quality.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

InventorySaveSection::InventorySaveSection() : SaveSection("inventory", {"inventory"}) {}

Json InventorySaveSection::capture(const FarmSession& session) const {
  Json stacks = Json::object();
  for (const auto& [stack, quantity] : session.inventory.get_stacks()) stacks[stack] = quantity;
  return Json::object({{"inventory", stacks}});
}

std::string InventorySaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  const std::int64_t schema = context.schema_version;
  const Json* inventory = _field(payload, "inventory");
  // Since stacks carry a quality each item may hold one stack per level.
  const std::size_t limit =
      _registry->get_items().size() * (schema >= SaveSchema::SOIL_AND_QUALITY ? ItemQuality::COUNT : 1);
  // With 50 items in the registry the limit is 50 stacks before SOIL_AND_QUALITY, and 50 times
  // ItemQuality::COUNT from then on.
  if (inventory == nullptr || !inventory->is_object() || inventory->size() > limit) return tr(BAD_INVENTORY);
  for (const auto& [stack, quantity] : inventory->items()) {
    // The range starts at 1, so a stack listed with quantity 0 makes the whole section invalid.
    if (!_valid_stack(stack, schema) || !_integer(quantity, 1, InventorySystem::MAX_QUANTITY))
      return tr(BAD_STACK);
  }
  return "";
}

void InventorySaveSection::restore(FarmSession& session, const Json& data) const {
  const Json* inventory = _field(data, "inventory");
  if (inventory == nullptr || !inventory->is_object()) return;
  for (const auto& [stack, quantity] : inventory->items()) {
    Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(stack));
    const int quality = ItemQuality::from_key(stack);
    // A key with no known item or with a negative quality is passed over, and the other stacks
    // still load.
    if (item == nullptr || quality < 0) continue;
    session.inventory.add(item, _as_int(quantity), false, quality);
  }
}

void InventorySaveSection::restore_old(OldSave& save) const {
  const Json* inventory = find_field(save.data, "inventory");
  if (!inventory || !inventory->is_object()) return;
  for (const auto& [key, quantity] : inventory->items()) {
    Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(key));
    // A quantity that as_integer cannot read is handed to add as 0; an unknown item is skipped.
    if (item)
      save.farm.inventory.add(item, as_integer(quantity).value_or(0), false, ItemQuality::from_key(key));
  }
}

}  // namespace brotelia
