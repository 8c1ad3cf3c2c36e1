/*
 * Keeps item quantities in a creation-ordered list of stacks and, beside it, one definition per
 * base id shared by every quality of that item. Changes go through add and remove, which ask
 * can_add and can_remove first and touch nothing when the answer is no. Listeners hear of a change
 * only after it is complete.
 */
#include "features/inventory/inventory_system.h"

#include <algorithm>

namespace brotelia {

InventorySystem::Stacks::iterator InventorySystem::find_stack(std::string_view stack) {
  return std::find_if(_quantities.begin(), _quantities.end(),
                      [&](const auto& entry) { return entry.first == stack; });
}

InventorySystem::Stacks::const_iterator InventorySystem::find_stack(std::string_view stack) const {
  return std::find_if(_quantities.begin(), _quantities.end(),
                      [&](const auto& entry) { return entry.first == stack; });
}

std::int64_t InventorySystem::get_quantity(std::string_view stack) const {
  auto it = find_stack(stack);
  return it == _quantities.end() ? 0 : it->second;
}

InventorySystem::Stacks InventorySystem::get_stacks() const {
  return _quantities;
}

Ref<ItemDefinition> InventorySystem::get_definition(std::string_view stack) const {
  // The quality suffix is cut off first, so "carrot@gold" and "carrot" find the same record.
  auto it = _definitions.find(ItemQuality::base_id(stack));
  return it == _definitions.end() ? nullptr : it->second;
}

bool InventorySystem::can_add(const Ref<ItemDefinition>& definition, std::int64_t amount,
                              std::int64_t quality) const {
  if (!definition || !definition->is_valid(*_assets)) return false;
  if (!ItemQuality::valid(quality)) return false;
  if (amount < 1 || amount > MAX_QUANTITY) return false;
  auto known = _definitions.find(definition->id);
  // A second record object with the same id is refused even if its fields match, so an id stands
  // for one object for as long as the barn lives.
  if (known != _definitions.end() && known->second.get() != definition.get()) return false;
  // Refuse whole rather than cap: the sum is formed in 64 bits so it cannot wrap.
  return checked_add(get_quantity(ItemQuality::key(definition->id, quality)), amount).has_value();
}

bool InventorySystem::add(const Ref<ItemDefinition>& definition, std::int64_t amount, bool notify,
                          std::int64_t quality) {
  if (!can_add(definition, amount, quality)) return false;
  // After can_add the id is either new or already mapped to this same object, so an existing entry
  // needs no update.
  _definitions.try_emplace(definition->id, definition);
  std::string stack = ItemQuality::key(definition->id, quality);
  auto it = find_stack(stack);
  if (it == _quantities.end()) {
    _quantities.emplace_back(std::move(stack), amount);
  } else {
    // can_add has already checked this very sum for this stack.
    it->second += amount;
  }
  if (notify) changed.emit();
  return true;
}

bool InventorySystem::can_remove(std::string_view stack, std::int64_t amount) const {
  return amount > 0 && amount <= get_quantity(stack);
}

bool InventorySystem::remove(std::string_view stack, std::int64_t amount, bool notify) {
  if (!can_remove(stack, amount)) return false;
  auto it = find_stack(stack);
  // can_remove accepts only a positive amount no larger than the quantity held, so the stack
  // exists and the iterator can be dereferenced.
  it->second -= amount;
  // An emptied stack disappears, so a later add puts it at the end of the list. Its definition
  // stays known.
  if (it->second == 0) _quantities.erase(it);
  if (notify) changed.emit();
  return true;
}

}  // namespace brotelia
