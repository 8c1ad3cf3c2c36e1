/*
 * Runs the operations that change which objects stand on the island: buying, granting, spawning,
 * clearing, storing, restoring, upgrading and moving. Tests come first; then a BusyScope turns
 * other operations away while the registry behind `objects()` changes and the events go out.
 * Payments are announced in a separate step after the object has changed, so listeners see the
 * finished result. Stored objects keep their id and level, and `_undo` remembers the latest one
 * for a limited time that `advance_undo` counts down.
 */
#include "features/buildings/build_system.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <limits>

#include "core/caps.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/economy/economy_system.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/inventory_system.h"
#include "features/progression/progression_system.h"

namespace brotelia {

namespace {

constexpr std::string_view WILD_CATEGORY = "wild";

// An integer of a storage entry; the save checks have validated the entry, so a missing or odd value
// only falls back.
std::int64_t entry_integer(const Json& entry, std::string_view key, std::int64_t fallback) {
  const Json* value = find_field(entry, key);
  if (!value) return fallback;
  return as_integer(*value).value_or(fallback);
}

// The entry's quarter turns; a value no kind allows stays invalid rather than wrapping into 0..3.
int entry_rotation(const Json& entry) {
  const std::int64_t turns = entry_integer(entry, "rotation", 0);
  return turns >= 0 && turns <= 3 ? static_cast<int>(turns) : 4;
}

// Clamping before the narrowing cast keeps a huge stored number positive; a missing level or 0
// becomes 1.
int entry_level(const Json& entry) {
  return static_cast<int>(std::clamp<std::int64_t>(entry_integer(entry, "level", 1), 1, INT_MAX));
}

}  // namespace

struct BuildSystem::Payability {
  bool coins = false;
  bool materials = false;
};

// Holds the busy flag for one operation and its events.
class BuildSystem::BusyScope {
 public:
  explicit BusyScope(BuildSystem& system) : _system(system) {
    assert(!_system._busy);
    _system._busy = true;
  }
  // The flag falls before `settled` goes out, so a listener of `settled` may start the next
  // operation, while listeners of events emitted inside the scope are still turned away by the
  // `_busy` tests.
  ~BusyScope() {
    _system._busy = false;
    _system.settled.emit();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BuildSystem& _system;
};

BuildSystem::BuildSystem(FarmGrid& grid, InventorySystem& inventory, EconomySystem& economy,
                         ProgressionSystem& progression, ShopSystem* shop)
    : _grid(&grid), _inventory(&inventory), _economy(&economy), _progression(&progression), _shop(shop) {}

IslandObjects* BuildSystem::objects() const {
  return _grid->objects();
}

// Emits even when the value stays the same. Grants, wild spawns and the undo countdown do not look
// at this flag.
void BuildSystem::set_simulation_active(bool active) {
  _active = active;
  availability_changed.emit();
}

// ---- shared tests ----

bool BuildSystem::is_catalog_record(const Ref<PlaceableDefinition>& definition) const {
  const IslandObjects* objs = objects();
  return objs && definition && objs->catalog() && objs->catalog()->find(definition->id) == definition;
}

// The first failure is the one reported, so a paused game gives PAUSED even for a locked kind.
// Price and space are not looked at. `can_upgrade` relies on this test too, which means granted
// kinds cannot be upgraded.
BuildSystem::PlacementResult BuildSystem::buyable_result(const Ref<PlaceableDefinition>& definition) const {
  if (!_active) return PlacementResult::PAUSED;
  if (_busy || _progression->is_busy() || !objects() || !definition) return PlacementResult::UNAVAILABLE;
  if (!is_catalog_record(definition) || !definition->is_valid() || definition->granted)
    return PlacementResult::UNAVAILABLE;
  if (_progression->level() < definition->unlock_level) return PlacementResult::LOCKED;
  return PlacementResult::SUCCESS;
}

bool BuildSystem::buyable_now(const Ref<PlaceableDefinition>& definition) const {
  return buyable_result(definition) == PlacementResult::SUCCESS;
}

// Only tests and takes nothing. A price equal to the balance passes; with both coins and materials
// short the answer is NO_COINS.
BuildSystem::PlacementResult BuildSystem::payable_result(std::int64_t coins,
                                                         const ItemAmounts& materials) const {
  if (coins > _economy->get_balance()) return PlacementResult::NO_COINS;
  for (const auto& [item_id, quantity] : materials)
    if (!_inventory->can_remove(item_id, quantity)) return PlacementResult::NO_MATERIALS;
  return PlacementResult::SUCCESS;
}

// Stored ids count as taken because a stored object comes back under its old id. With "x_1"
// placed, "x_2" in the depot and a counter of 1, the result is 3. MAX_SERIAL itself is never
// handed out.
std::optional<std::int64_t> BuildSystem::free_serial(std::string_view def_id) const {
  const IslandObjects* objs = objects();
  if (!objs) return std::nullopt;
  // Serials start at 1; a counter below that can only come from a broken save.
  const std::string prefix = std::string(def_id) + "_";
  for (std::int64_t serial = std::max<std::int64_t>(objs->next_serial(), 1); serial < MAX_SERIAL; ++serial) {
    const std::string id = prefix + std::to_string(serial);
    if (!objs->is_placed(id) && !objs->is_stored(id)) return serial;
  }
  return std::nullopt;
}

// Stored objects count toward the limit as well, so putting something in the depot makes no room
// for a new purchase.
bool BuildSystem::has_room_for(std::string_view def_id) const {
  const IslandObjects* objs = objects();
  return objs && objs->placed_count() + objs->stored_count() < MAX_INSTANCES &&
         free_serial(def_id).has_value();
}

bool BuildSystem::can_afford(const Ref<PlaceableDefinition>& definition) const {
  return buyable_now(definition) &&
         payable_result(definition->cost_coins, definition->cost_materials) == PlacementResult::SUCCESS;
}

// ---- placing ----

BuildSystem::PlacementResult BuildSystem::space_result(const Ref<PlaceableDefinition>& definition,
                                                       Cell anchor, int turns) const {
  // A null definition ends here, which is how `can_restore` refuses an entry whose kind the
  // catalog does not know.
  if (!definition || !definition->valid_rotation(turns)) return PlacementResult::UNAVAILABLE;
  const PlaceableDefinition::Footprint size = definition->rotated_footprint(turns);
  const CellRect area{anchor, size.x, size.y};
  if (!_grid->is_area_unlocked(area)) return PlacementResult::OUTSIDE;
  // Each condition over the whole area before the next, so the worse reason wins.
  auto any_cell = [&](auto&& test) {
    for (int z = area.position.z; z < area.end_z(); ++z)
      for (int x = area.position.x; x < area.end_x(); ++x)
        if (test(Cell{x, z})) return true;
    return false;
  };
  // With water in the first cell and an object in the second, the answer is OCCUPIED, not WATER.
  if (any_cell([&](Cell c) { return _grid->has_object(c) || !_grid->is_empty(c); }))
    return PlacementResult::OCCUPIED;
  if (any_cell([&](Cell c) { return _grid->is_tilled(c); })) return PlacementResult::TILLED;
  if (any_cell([&](Cell c) { return _grid->is_water(c); })) return PlacementResult::WATER;
  return PlacementResult::SUCCESS;
}

BuildSystem::PlacementResult BuildSystem::validate_place(const Ref<PlaceableDefinition>& definition,
                                                         Cell anchor, int turns) const {
  // The first failing step gives the reason: state and kind, then space, then price, then the
  // instance limit. With a blocked cell and too few coins, the answer names the cell.
  PlacementResult result = buyable_result(definition);
  if (result != PlacementResult::SUCCESS) return result;
  result = space_result(definition, anchor, turns);
  if (result != PlacementResult::SUCCESS) return result;
  result = payable_result(definition->cost_coins, definition->cost_materials);
  if (result != PlacementResult::SUCCESS) return result;
  if (!has_room_for(definition->id)) return PlacementResult::LIMIT;
  return PlacementResult::SUCCESS;
}

bool BuildSystem::can_place(const Ref<PlaceableDefinition>& definition, Cell anchor, int turns) const {
  return validate_place(definition, anchor, turns) == PlacementResult::SUCCESS;
}

// Leaves the tests, the payment and the class's own events to the caller, who must have passed
// `has_room_for`, since the serial is used without another branch.
std::string BuildSystem::create_instance(const PlaceableDefinition& definition, Cell anchor, int rotation) {
  IslandObjects& objs = *objects();
  const std::optional<std::int64_t> serial = free_serial(definition.id);
  assert(serial && "the caller checks the room for a new instance");
  // Start the registry's own search at the free serial, so it hands out exactly the checked one.
  objs.set_next_serial(*serial);
  std::string id = objs.create_instance(definition.id, anchor, rotation);
  assert(id == definition.id + "_" + std::to_string(*serial));
  return id;
}

// Must follow a successful `payable_result` with no other spending in between, since nothing here
// gives back a partial payment. A price of 0 coins leaves its flag unset, so `announce_payment`
// sends no coin event for it.
BuildSystem::Payability BuildSystem::take_cost(std::int64_t coins, const ItemAmounts& materials) {
  Payability paid;
  if (coins > 0) {
    [[maybe_unused]] const bool spent = _economy->spend(coins, false);
    assert(spent);
    paid.coins = true;
  }
  for (const auto& [item_id, quantity] : materials) {
    [[maybe_unused]] const bool taken = _inventory->remove(item_id, quantity, false);
    assert(taken);
    paid.materials = true;
  }
  return paid;
}

void BuildSystem::announce_payment(const Payability& paid) {
  if (paid.coins) _economy->changed.emit();
  if (paid.materials) _inventory->changed.emit();
}

std::string BuildSystem::place(const Ref<PlaceableDefinition>& definition, Cell anchor, int turns) {
  if (!can_place(definition, anchor, turns)) return "";
  const Ref<PlaceableDefinition> kind = definition;  // a listener cannot drop it under us
  BusyScope busy(*this);
  // By the time this method announces anything, the cost is taken, the object stands and the
  // first-build reward has been handled. A listener that tries another purchase meets the busy
  // flag and is refused.
  const Payability paid = take_cost(kind->cost_coins, kind->cost_materials);
  const std::string id = create_instance(*kind, anchor, turns);
  // Its level-ups and their coins come out of here, while this purchase still holds the busy flag.
  _progression->reward_first_build(kind);
  announce_payment(paid);
  placed.emit(id);
  purchased.emit(id);
  return id;
}

// ---- granted and wild objects ----

bool BuildSystem::owns(const Ref<PlaceableDefinition>& definition) const {
  // The depot is searched too, so a granted object that was put away is not granted a second time.
  const IslandObjects* objs = objects();
  if (!objs || !definition) return false;
  for (const std::string& id : objs->placed_ids())
    if (objs->definition(id) == definition) return true;
  for (const Json& entry : objs->storage_snapshot())
    if (text_field(entry, "def_id").value_or("") == definition->id) return true;
  return false;
}

// Gives the object free of charge if none is owned yet, whatever the player's level and even while
// paused. An empty string means nothing changed.
std::string BuildSystem::grant(const Ref<PlaceableDefinition>& definition, Cell preferred) {
  if (_busy || !objects() || !definition || !definition->granted || !definition->is_valid()) return "";
  if (!is_catalog_record(definition) || owns(definition) || !has_room_for(definition->id)) return "";
  std::optional<Cell> best;
  std::int64_t best_distance = 0;
  for (int z = 0; z < _grid->depth(); ++z) {
    for (int x = 0; x < _grid->width(); ++x) {
      const std::int64_t dx = static_cast<std::int64_t>(x) - preferred.x;
      const std::int64_t dz = static_cast<std::int64_t>(z) - preferred.z;
      // Squared distance, saturating so that a preferred cell far off the grid cannot overflow.
      // Rows are scanned by z first: with (5, 5) blocked, (5, 4) and (4, 5) are equally near and
      // (5, 4) wins.
      const std::int64_t distance = sat_add(sat_mul(dx, dx), sat_mul(dz, dz));
      // Strictly nearer only: among equal distances the first scanned cell stays.
      if (best && distance >= best_distance) continue;
      if (space_result(definition, {x, z}) != PlacementResult::SUCCESS) continue;
      best = Cell{x, z};
      best_distance = distance;
    }
  }
  // Leaving before the scope opens means a failed search emits no `settled`.
  if (!best) return "";
  const Ref<PlaceableDefinition> kind = definition;
  BusyScope busy(*this);
  const std::string id = create_instance(*kind, *best, 0);
  placed.emit(id);
  return id;
}

// Needs neither coins nor an unlock level, and emits no `placed` of its own; the scope still ends
// with `settled`.
std::string BuildSystem::spawn_wild(const Ref<PlaceableDefinition>& definition, Cell anchor) {
  if (_busy || !objects() || !definition || definition->category != WILD_CATEGORY) return "";
  if (!is_catalog_record(definition) || !has_room_for(definition->id)) return "";
  if (space_result(definition, anchor) != PlacementResult::SUCCESS) return "";
  BusyScope busy(*this);
  return create_instance(*definition, anchor, 0);
}

bool BuildSystem::clear_wild(const std::string& instance_id) {
  IslandObjects* objs = objects();
  if (!_active || _busy || !objs || !objs->is_placed(instance_id)) return false;
  const Ref<PlaceableDefinition> definition = objs->definition(instance_id);
  if (!definition || definition->category != WILD_CATEGORY || definition->clear_action.empty()) return false;
  // Copied because the argument may refer to a string that goes away with the object. The anchor
  // is likewise read before `erase`, since the `cleared` event carries it.
  const std::string id = instance_id;
  BusyScope busy(*this);
  const Cell anchor = objs->anchor_of(id).value_or(FarmGrid::INVALID_CELL);
  objs->erase(id);
  objs->mark_changed();
  cleared.emit(id, anchor, definition);
  return true;
}

// ---- the storage depot ----

Ref<PlaceableDefinition> BuildSystem::stored_definition(const Json& entry) const {
  const IslandObjects* objs = objects();
  const std::optional<std::string> def_id = text_field(entry, "def_id");
  if (!objs || !objs->catalog() || !def_id) return nullptr;
  return objs->catalog()->find(*def_id);
}

// Moves the object into the depot instead of destroying it. Level, rotation and anchor must be
// read before `remove_anchor` takes the object off the island.
bool BuildSystem::remove(const std::string& instance_id) {
  IslandObjects* objs = objects();
  if (!_active || _busy || !objs || !objs->is_placed(instance_id)) return false;
  const Ref<PlaceableDefinition> definition = objs->definition(instance_id);
  if (!definition || !definition->movable) return false;
  const std::string id = instance_id;
  BusyScope busy(*this);
  Json entry = Json::object();
  entry["id"] = id;
  entry["def_id"] = definition->id;
  entry["level"] = objs->level_of(id);
  // Left out for 0, which `entry_rotation` reads back from a missing field.
  if (const int rotation = objs->rotation_of(id); rotation != 0) entry["rotation"] = rotation;
  objs->store(entry);
  // Only the object stored last can go back; an earlier one stays in the depot.
  _undo = UndoReceipt{id, objs->anchor_of(id).value_or(FarmGrid::INVALID_CELL), UNDO_SECONDS};
  objs->remove_anchor(id);
  objs->mark_changed();
  removed.emit(id);
  undo_changed.emit();
  return true;
}

bool BuildSystem::can_restore(const std::string& instance_id, Cell anchor, int turns) const {
  const IslandObjects* objs = objects();
  if (!_active || _busy || !objs) return false;
  const std::optional<Json> entry = objs->stored_entry(instance_id);
  if (!entry) return false;
  // -1 stands for the rotation saved in the entry, or 0 if none was saved.
  if (turns == -1) turns = entry_rotation(*entry);
  // The unlock level, the progression and the limits do not matter: the object is already the player's.
  return space_result(stored_definition(*entry), anchor, turns) == PlacementResult::SUCCESS;
}

bool BuildSystem::restore(const std::string& instance_id, Cell anchor, int turns) {
  if (!can_restore(instance_id, anchor, turns)) return false;
  IslandObjects& objs = *objects();
  const std::string id = instance_id;  // may be the receipt's own id, which is cleared below
  const Json entry = *objs.stored_entry(id);
  const Ref<PlaceableDefinition> definition = stored_definition(entry);
  BusyScope busy(*this);
  // The old id and level go back in, so upgrades survive the stay in the depot.
  objs.place(id, definition->id, anchor, entry_level(entry), turns == -1 ? entry_rotation(entry) : turns);
  objs.unstore(id);
  objs.mark_changed();
  // Restoring the object by any route uses up its receipt, not just `undo_remove`. The receipt is
  // cleared before `placed` goes out, so listeners no longer see an undo for an object that stands
  // again.
  const bool receipt_used = _undo.id == id;
  if (receipt_used) _undo = UndoReceipt{};
  placed.emit(id);
  if (receipt_used) undo_changed.emit();
  return true;
}

void BuildSystem::advance_undo(double delta_seconds) {
  // Without a receipt, or with a step that is zero, negative or not finite, the countdown stays as
  // it is.
  if (_undo.id.empty() || !std::isfinite(delta_seconds) || delta_seconds <= 0.0) return;
  _undo.seconds = std::max(0.0, _undo.seconds - delta_seconds);
  if (_undo.seconds > 0.0) return;
  // Expiry ends only the quick undo; the object stays in the depot and can still come back through
  // `restore`.
  _undo = UndoReceipt{};
  undo_changed.emit();
}

bool BuildSystem::can_undo_remove() const {
  // A blocked cell makes this false without dropping the receipt, so the undo becomes possible
  // again if the cell is freed in time.
  return !_undo.id.empty() && _undo.seconds > 0.0 && can_restore(_undo.id, _undo.anchor);
}

bool BuildSystem::undo_remove() {
  if (!can_undo_remove()) return false;
  // A copy, because `restore` resets `_undo` while it is still working with its arguments.
  const UndoReceipt receipt = _undo;
  return restore(receipt.id, receipt.anchor);
}

// ---- upgrades and moves ----

bool BuildSystem::can_upgrade(const std::string& instance_id) const {
  const IslandObjects* objs = objects();
  if (!_active || _busy || !objs || !objs->is_placed(instance_id)) return false;
  const int level = objs->level_of(instance_id);
  const Ref<PlaceableDefinition> definition = objs->definition(instance_id);
  // Also refuses a null definition, which the lines below rely on.
  if (!buyable_now(definition)) return false;
  // Level n is raised by `upgrades[n - 1]`: with two upgrades, levels 1 and 2 can rise and level 3
  // is the top.
  if (level < 1 || static_cast<std::size_t>(level) > definition->upgrades.size()) return false;
  const Ref<PlaceableUpgrade>& step = definition->upgrades[static_cast<std::size_t>(level) - 1];
  if (!step || _progression->level() < step->unlock_level) return false;
  return payable_result(step->cost_coins, step->cost_materials) == PlacementResult::SUCCESS;
}

bool BuildSystem::upgrade(const std::string& instance_id) {
  if (!can_upgrade(instance_id)) return false;
  IslandObjects& objs = *objects();
  const std::string id = instance_id;
  const int level = objs.level_of(id);
  const Ref<PlaceableDefinition> definition = objs.definition(id);
  const Ref<PlaceableUpgrade> step = definition->upgrades[static_cast<std::size_t>(level) - 1];
  BusyScope busy(*this);
  const Payability paid = take_cost(step->cost_coins, step->cost_materials);
  // Set between payment and announcement, so listeners of either event read the new level.
  objs.set_level(id, level + 1);
  announce_payment(paid);
  upgraded.emit(id);
  return true;
}

bool BuildSystem::move(const std::string& instance_id, Cell anchor, int turns) {
  IslandObjects* objs = objects();
  if (!_active || _busy || !objs) return false;
  const std::string id = instance_id;
  BusyScope busy(*this);
  // Space is judged by `relocate`, not here. The scope is already open, so `settled` goes out even
  // if the move is refused.
  return objs->relocate(id, anchor, *_grid, turns);
}

// ---- missing materials through the shop ----

ShopSystem::Quote BuildSystem::quote_missing_materials(const Ref<PlaceableDefinition>& definition) const {
  // A kind that could not be bought now gets no material offer. The build's own coin price goes to
  // the shop along with the materials.
  if (!_shop || !buyable_now(definition)) return ShopSystem::Quote{ShopSystem::Result::NOT_OFFERED, 0, {}};
  return _shop->quote_missing(definition->cost_materials, definition->cost_coins);
}

bool BuildSystem::buy_missing_materials(const Ref<PlaceableDefinition>& definition) {
  const ShopSystem::Quote quote = quote_missing_materials(definition);
  // An empty list means nothing is missing; that returns false as well, because nothing was
  // bought.
  if (quote.result != ShopSystem::Result::SUCCESS || quote.quantities.empty()) return false;
  const Ref<PlaceableDefinition> kind = definition;
  ShopSystem::Result result;
  {
    // The scope closes before `availability_changed`, so listeners that ask `can_place` or
    // `can_afford` are not refused for being busy. That event goes out even if the shop turns the
    // purchase down.
    BusyScope busy(*this);
    result = _shop->buy_missing(kind->cost_materials, kind->cost_coins);
  }
  availability_changed.emit();
  return result == ShopSystem::Result::SUCCESS;
}

}  // namespace brotelia
