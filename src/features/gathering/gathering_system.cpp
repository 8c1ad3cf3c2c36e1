/*
 * Turns tool strikes on wild objects into cleared land and barn items. A strike goes through
 * target, which finds the object under the cell, then validate, which changes nothing, and only
 * then is counted in _strikes under the object's instance id. Reaching clear_hits hands the
 * removal to the build system, after which the yield is added to the inventory. Listeners hear of
 * partial strikes through struck and of finished ones through gathered.
 */
#include "features/gathering/gathering_system.h"

#include <algorithm>
#include <utility>

#include "features/buildings/island_objects.h"
#include "features/inventory/item_quality.h"

namespace brotelia {

namespace {
constexpr std::string_view WILD_CATEGORY = "wild";
}

// The registry may be null; items then cannot be looked up, so the clearing strike on an object
// with a yield is refused as BARN_FULL.
GatheringSystem::GatheringSystem(FarmGrid& grid, BuildSystem& buildings, InventorySystem& inventory,
                                 std::shared_ptr<const ContentRegistry> registry)
    : _grid(grid), _buildings(buildings), _inventory(inventory), _registry(std::move(registry)) {
  // Objects cleared by any route lose their count.
  _cleared = buildings.cleared.connect(
      [this](const std::string& id, Cell, const Ref<PlaceableDefinition>&) { _strikes.erase(id); });
}

Ref<PlaceableDefinition> GatheringSystem::definition_of(const std::string& instance_id) const {
  const IslandObjects* objects = _grid.objects();
  if (!objects || !objects->is_placed(instance_id)) return nullptr;
  return objects->definition(instance_id);
}

std::string GatheringSystem::target(Cell cell) const {
  const IslandObjects* objects = _grid.objects();
  if (!objects || !_grid.contains(cell)) return "";
  std::string id = objects->owner_at(cell);
  if (id.empty()) return "";
  Ref<PlaceableDefinition> definition = objects->definition(id);
  if (!definition || definition->category != WILD_CATEGORY || definition->clear_action.empty()) return "";
  return id;
}

std::string GatheringSystem::action_for(Cell cell) const {
  std::string id = target(cell);
  if (id.empty()) return "";
  // Dereferenced without a test, relying on an id from target being a placed object with a
  // definition.
  return definition_of(id)->clear_action;
}

int GatheringSystem::strikes_of(const std::string& instance_id) const {
  auto it = _strikes.find(instance_id);
  return it == _strikes.end() ? 0 : it->second;
}

int GatheringSystem::hits_left(const std::string& instance_id) const {
  Ref<PlaceableDefinition> definition = definition_of(instance_id);
  if (!definition) return 0;
  // The count can reach or pass clear_hits when a clearing is refused, so the difference is kept
  // from going negative.
  return std::max(0, definition->clear_hits - strikes_of(instance_id));
}

bool GatheringSystem::yield_fits(const PlaceableDefinition& definition) const {
  for (const auto& [item_id, quantity] : definition.clear_yield) {
    Ref<ItemDefinition> item = _registry ? _registry->get_item(item_id) : nullptr;
    // An item the registry does not know counts as not fitting, which blocks the clearing before
    // the object is lost.
    if (!item || !_inventory.can_add(item, quantity, ItemQuality::NORMAL)) return false;
  }
  return true;
}

// The order decides which refusal is reported when several apply: a wrong tool is named before a
// pause, and a full barn comes last. HIT here means the strike may go ahead, even if it would be
// the clearing one.
GatheringSystem::Result GatheringSystem::validate(Cell cell, std::string_view action) const {
  const std::string id = target(cell);
  if (id.empty()) return Result::NOTHING;
  Ref<PlaceableDefinition> definition = definition_of(id);
  if (definition->clear_action != action) return Result::WRONG_TOOL;
  if (!_buildings.is_active()) return Result::PAUSED;
  // Only the strike that clears the object needs room in the barn. "At most one" rather than "exactly
  // one" so that a count left at the limit by a refused clearing can never clear without the test.
  if (hits_left(id) <= 1 && !yield_fits(*definition)) return Result::BARN_FULL;
  return Result::HIT;
}

GatheringSystem::Result GatheringSystem::strike(Cell cell, std::string_view action) {
  Result result = validate(cell, action);
  if (result != Result::HIT) return result;
  const std::string id = target(cell);
  // Held as an own reference because the definition is still read after clear_wild has removed the
  // object.
  const Ref<PlaceableDefinition> definition = definition_of(id);
  // A first strike creates the entry at 0 and raises it to 1. With clear_hits 3, the first two
  // strikes report 2 and 1 left and the third goes on to clear.
  const int dealt = ++_strikes[id];
  if (dealt < definition->clear_hits) {
    struck.emit(id, cell, definition->clear_hits - dealt);
    return Result::HIT;
  }
  // The count stays when the clearing is refused; the next strike tries again.
  if (!_buildings.clear_wild(id)) return Result::PAUSED;
  ItemAmounts items;
  for (const auto& [item_id, quantity] : definition->clear_yield) {
    Ref<ItemDefinition> item = _registry ? _registry->get_item(item_id) : nullptr;
    // Only amounts the inventory accepted are recorded, so listeners of gathered are not told of
    // items that never arrived.
    if (item && _inventory.add(item, quantity, true, ItemQuality::NORMAL)) items[item_id] = quantity;
  }
  gathered.emit(cell, definition, items);
  return Result::CLEARED;
}

}  // namespace brotelia
