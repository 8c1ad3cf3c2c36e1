#pragma once
// The rules for the objects on the island: buying and placing, the free unique buildings, wild objects
// placed by lot discovery and cleared by tools, moving and turning, the storage depot with a short undo,
// upgrades, and buying missing materials through the shop. Works on the grid's object layer; without
// one every operation refuses.
//
// While an operation applies its change and delivers its events the system is busy, and every call
// arriving from a listener in that time is refused. Every operation with a side-effect-free twin runs
// the twin first, so what a screen shows is exactly what the operation will do.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/item_amounts.h"
#include "core/json.h"
#include "core/ref.h"
#include "core/signal.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_definition.h"
#include "features/grid/cell.h"
#include "features/grid/cell_rect.h"
#include "features/shop/shop_system.h"

namespace brotelia {

class FarmGrid;
class IslandObjects;
class InventorySystem;
class EconomySystem;
class ProgressionSystem;

class BuildSystem {
 public:
  // The first failing check decides; the checks run in their own order, not in this one.
  enum class PlacementResult {
    SUCCESS,
    UNAVAILABLE,
    PAUSED,
    LOCKED,
    NO_COINS,
    NO_MATERIALS,
    LIMIT,
    OUTSIDE,
    OCCUPIED,
    TILLED,
    WATER,
  };

  // Real seconds, whatever the game speed or pause.
  static constexpr double UNDO_SECONDS = 5.0;
  static constexpr std::size_t MAX_INSTANCES = IslandLayout::MAX_INSTANCES;
  static constexpr std::int64_t MAX_SERIAL = IslandLayout::MAX_SERIAL;

  // The object stored last, where it stood and the real seconds left to put it back there.
  struct UndoReceipt {
    std::string id;  // empty when none
    Cell anchor{-1, -1};
    double seconds = 0.0;
  };

  // The collaborators must outlive the system; without a shop no materials can be bought.
  BuildSystem(FarmGrid& grid, InventorySystem& inventory, EconomySystem& economy,
              ProgressionSystem& progression, ShopSystem* shop = nullptr);

  // An object was put on the island: bought (before `purchased`), granted or put back from the depot.
  Signal<const std::string&> placed;
  Signal<const std::string&> purchased;
  Signal<const std::string&> removed;  // went into the depot
  // A wild object is gone for good: (id, its anchor, its definition).
  Signal<const std::string&, Cell, const Ref<PlaceableDefinition>&> cleared;
  Signal<const std::string&> upgraded;
  // What can be bought may have changed.
  Signal<> availability_changed;
  Signal<> undo_changed;
  // An operation let go of its busy flag: work its listeners were refused can be done now.
  Signal<> settled;

  bool is_active() const { return _active && !_busy; }
  bool is_busy() const { return _busy; }
  // Emits `availability_changed` on every call, also when nothing changed.
  void set_simulation_active(bool active);

  // Buyable now and its coins and materials in hand; the instance limits are not tested.
  bool can_afford(const Ref<PlaceableDefinition>& definition) const;
  PlacementResult space_result(const Ref<PlaceableDefinition>& definition, Cell anchor, int turns = 0) const;
  PlacementResult validate_place(const Ref<PlaceableDefinition>& definition, Cell anchor,
                                 int turns = 0) const;
  bool can_place(const Ref<PlaceableDefinition>& definition, Cell anchor, int turns = 0) const;
  // Buys and places; the new instance id, "" when refused.
  std::string place(const Ref<PlaceableDefinition>& definition, Cell anchor, int turns = 0);

  // A placed instance of that very record, or a stored entry of its id.
  bool owns(const Ref<PlaceableDefinition>& definition) const;
  // A free unique object at the free spot nearest to `preferred`; "" when refused or no spot fits.
  std::string grant(const Ref<PlaceableDefinition>& definition, Cell preferred);
  // A wild object for lot discovery; emits nothing. "" when refused.
  std::string spawn_wild(const Ref<PlaceableDefinition>& definition, Cell anchor);
  bool clear_wild(const std::string& instance_id);

  // Into the depot, with no refund; arms the undo.
  bool remove(const std::string& instance_id);
  // turns -1: the rotation recorded in the storage entry.
  bool can_restore(const std::string& instance_id, Cell anchor, int turns = -1) const;
  bool restore(const std::string& instance_id, Cell anchor, int turns = -1);

  bool can_upgrade(const std::string& instance_id) const;
  bool upgrade(const std::string& instance_id);

  // turns -1 keeps the rotation.
  bool move(const std::string& instance_id, Cell anchor, int turns = -1);

  // The shop's price of the materials still missing, keeping the kind's own coin price in reserve;
  // NOT_OFFERED without a shop or when the kind cannot be bought now.
  ShopSystem::Quote quote_missing_materials(const Ref<PlaceableDefinition>& definition) const;
  // Buys what the quote lists in one payment; false when the quote fails or nothing is missing.
  bool buy_missing_materials(const Ref<PlaceableDefinition>& definition);

  UndoReceipt undo_receipt() const { return _undo; }
  // Real frame seconds from the caller; a non-finite or non-positive delta does nothing.
  void advance_undo(double delta_seconds);
  bool can_undo_remove() const;
  bool undo_remove();

 private:
  struct Payability;
  class BusyScope;

  IslandObjects* objects() const;
  bool is_catalog_record(const Ref<PlaceableDefinition>& definition) const;
  // PAUSED, UNAVAILABLE or LOCKED when the kind cannot be bought now, else SUCCESS.
  PlacementResult buyable_result(const Ref<PlaceableDefinition>& definition) const;
  bool buyable_now(const Ref<PlaceableDefinition>& definition) const;
  // NO_COINS, NO_MATERIALS or SUCCESS.
  PlacementResult payable_result(std::int64_t coins, const ItemAmounts& materials) const;
  // The serial a new instance of the kind would take: the first one from `next_serial` on whose id is
  // neither placed nor stored. None when it would reach MAX_SERIAL, so the serial after it stays
  // within the limit.
  std::optional<std::int64_t> free_serial(std::string_view def_id) const;
  // The instance count, the serial and the kind's own `max_owned` (placed plus stored) leave room for
  // one more object of the kind.
  bool has_room_for(const PlaceableDefinition& definition) const;
  std::string create_instance(const PlaceableDefinition& definition, Cell anchor, int rotation);
  // Takes a cost without change events; tells which of wallet and inventory changed.
  Payability take_cost(std::int64_t coins, const ItemAmounts& materials);
  void announce_payment(const Payability& paid);
  Ref<PlaceableDefinition> stored_definition(const Json& entry) const;

  FarmGrid* _grid;
  InventorySystem* _inventory;
  EconomySystem* _economy;
  ProgressionSystem* _progression;
  ShopSystem* _shop;
  bool _active = true;
  bool _busy = false;
  UndoReceipt _undo;
};

}  // namespace brotelia
