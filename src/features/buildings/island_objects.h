#pragma once
// The registry of the objects standing on one island: instance ids, anchors, definitions, levels and
// quarter turns, the storage depot of removed objects and the serial for new ids. Placement order (the
// order in which ids entered the anchors) is the order of every scan and of the saved list.
//
// Which object covers a cell is answered from a cell index kept up to date by every change, because the
// grid asks it for every tilled cell and the building rules for every cell of every candidate spot.
// Readers get values and copies only; the building rules, the save sections and the migrations change
// the registry through the operations at the end of the class.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/ref.h"
#include "core/signal.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/grid/cell.h"
#include "features/grid/cell_rect.h"

namespace brotelia {

class FarmGrid;

class IslandObjects {
 public:
  // Where an old save's market goes relative to the barn when it had no place of its own.
  static constexpr Cell LEGACY_MARKET_OFFSET{-1, 2};
  static constexpr std::string_view BARN_ID = "barn";
  static constexpr std::string_view MARKET_ID = "market";
  static constexpr std::string_view DEFAULT_CATALOG_PATH = PlaceableCatalog::DEFAULT_PATH;
  static constexpr std::string_view DEFAULT_LAYOUT_PATH = IslandLayout::DEFAULT_PATH;

  // An object's anchor or rotation changed through `relocate`.
  Signal<const std::string&> moved;

  // Keeps the catalog; with a layout, its entries become the placed objects.
  explicit IslandObjects(Ref<PlaceableCatalog> catalog, Ref<IslandLayout> layout = nullptr);
  IslandObjects(const IslandObjects&) = delete;
  IslandObjects& operator=(const IslandObjects&) = delete;

  const Ref<PlaceableCatalog>& catalog() const { return _catalog; }
  std::int64_t revision() const { return _revision; }
  std::int64_t next_serial() const { return _next_serial; }

  // ---- the objects ----
  // The definition named by the recorded definition id, else by the id's text before its first "_"
  // (old saves named objects "barn", "market" or a one-word kind, "_" and a number).
  Ref<PlaceableDefinition> definition(std::string_view id) const;
  bool is_placed(std::string_view id) const;
  std::optional<Cell> anchor_of(std::string_view id) const;
  std::size_t placed_count() const { return _anchors.size(); }
  // Ids and anchors of the placed objects, in placement order.
  std::vector<std::string> placed_ids() const;
  std::vector<std::pair<std::string, Cell>> anchors() const;
  // The recorded definition id, "" when none (placed and stored objects alike).
  std::string definition_id_of(std::string_view id) const;
  int level_of(std::string_view id) const;     // 1 when none is recorded
  int rotation_of(std::string_view id) const;  // 0 when none is recorded

  bool is_stored(std::string_view id) const;
  std::optional<Json> stored_entry(std::string_view id) const;
  std::size_t stored_count() const { return _stored.size(); }
  std::vector<std::string> stored_ids() const;  // in storage order
  // Placed objects whose definition has that id plus storage entries whose "def_id" is that id.
  std::size_t count_of_kind(std::string_view def_id) const;

  // Placed objects with a processor, in placement order; cached until the set of objects changes.
  std::vector<std::string> processor_ids() const;
  std::vector<std::string> ids_with_processor(std::string_view processor_id) const;

  // Cells the object would cover at that anchor with those turns (-1: its recorded rotation); the
  // parked market covers nothing.
  CellRect instance_area(std::string_view id, Cell anchor, int turns = -1) const;
  // Old-save footprint: the unrotated footprint of the catalog's kind named by the id before its first
  // "_" (the caller hands in the default catalog); empty for the parked market or an unknown kind.
  static CellRect footprint(std::string_view id, Cell anchor, const PlaceableCatalog& catalog);
  // The first placed object, in placement order, covering the cell; "" when none.
  std::string owner_at(Cell cell) const;

  // The move test: placed, movable, a rotation the kind allows, owned cells inside the grid, no other
  // object in the way and nothing tilled or water.
  bool can_place(std::string_view id, Cell anchor, const FarmGrid& grid, int turns = -1) const;
  // Moves or turns a placed object when the move test allows it; emits `moved` when something changed.
  bool relocate(std::string_view id, Cell at, const FarmGrid& grid, int turns = -1);
  // Puts the market of an old save at the free spot nearest to the barn's preferred neighbour cell, or
  // parks it off the island when no spot fits. The barn must be placed.
  void install_market(const FarmGrid& grid);

  // ---- saved shapes ----
  // Replaces the placed objects by object entries (validated by the caller); the depot and the serial
  // stay. The serial rises past every entry's trailing number.
  void restore_instances(const std::vector<Json>& entries);
  // Object entries {"id", "def_id", "x", "z", "level", "rotation" when not 0}, in placement order.
  std::vector<Json> instances() const;
  // Copies of the storage entries {"id", "def_id", "level", "rotation" when not 0}, in storage order.
  std::vector<Json> storage_snapshot() const;
  // The old shape read by the migrations: {id: {"x", "z"}} for every placed object.
  Json snapshot() const;

  // ---- changes (building rules, save sections, migrations) ----
  // Every change that adds or removes placed objects is followed by `mark_changed` from its caller.
  void mark_changed() { ++_revision; }
  void set_next_serial(std::int64_t serial) { _next_serial = serial; }
  // Records the definition id, level and rotation and places the object at the anchor. An id that is
  // already placed keeps its place in the order.
  void place(std::string_view id, std::string_view def_id, Cell anchor, int level, int rotation);
  // Places (or moves) an object by its anchor alone, for old saves whose kind comes from the id.
  void set_anchor(std::string_view id, Cell anchor);
  // Takes the object off the island; its definition id, level and rotation stay recorded.
  bool remove_anchor(std::string_view id);
  // Forgets the object: anchor, definition id, level and rotation (a cleared wild object).
  bool erase(std::string_view id);
  void set_level(std::string_view id, int level);
  // Adds a storage entry under its "id" (an id already stored keeps its place); the entry is copied.
  void store(const Json& entry);
  bool unstore(std::string_view id);
  // A new instance of the kind, named by the kind, "_" and the next serial not yet used by a placed or
  // stored object, placed at level 1; raises the serial and marks the change. The caller checks the
  // limits and the space first.
  std::string create_instance(std::string_view def_id, Cell anchor, int rotation = 0);

  // The number after the id's last "_" (0 when there is none), read bounded: a number above the
  // largest serial gives MAX_SERIAL, so a hand-edited id cannot overflow the serial.
  static std::int64_t trailing_number(std::string_view id);

 private:
  struct Placed {
    Cell anchor;
    std::uint64_t order = 0;
  };
  struct Cover {
    std::uint64_t order;
    std::string id;
  };
  struct ProcessorCache {
    bool built = false;
    std::int64_t revision = 0;
    std::size_t count = 0;
    std::uint64_t structure = 0;
    std::vector<std::string> all;
    std::map<std::string, std::vector<std::string>, std::less<>> by_kind;
  };

  static std::uint64_t cell_key(std::int64_t x, std::int64_t z);
  void put_anchor(std::string_view id, Cell anchor);
  void unindex(const std::string& id);
  void index(const std::string& id);
  bool overlaps_other(std::string_view id, const CellRect& area) const;
  void refresh_processors() const;

  Ref<PlaceableCatalog> _catalog;
  std::map<std::string, Placed, std::less<>> _anchors;
  std::map<std::uint64_t, std::string> _placement_order;
  std::uint64_t _next_order = 0;
  std::map<std::string, std::string, std::less<>> _definition_ids;
  std::map<std::string, int, std::less<>> _levels;
  std::map<std::string, int, std::less<>> _rotations;
  std::map<std::string, std::uint64_t, std::less<>> _stored;  // id -> storage order
  std::map<std::uint64_t, Json> _storage_order;
  std::uint64_t _next_storage_order = 0;
  std::int64_t _next_serial = 1;
  std::int64_t _revision = 0;

  // Cell index: every cell covered by a placed object -> the covering objects in placement order.
  std::unordered_map<std::uint64_t, std::vector<Cover>> _cover;
  std::map<std::string, CellRect, std::less<>> _indexed;  // the area each object is indexed under
  std::uint64_t _structure = 0;                           // raised when the set of objects changes
  mutable ProcessorCache _processors;
};

}  // namespace brotelia
