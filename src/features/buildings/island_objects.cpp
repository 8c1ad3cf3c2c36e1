/*
 * Holds the placed objects and the depot entries, and answers which object covers a cell. Anchors,
 * kinds, levels and rotations sit in separate maps under the same instance id, while a cell index
 * mirrors the area each placed object takes up. Whatever alters an object's area must take it out
 * of that index before the change and enter it again afterwards. A structure counter tells the
 * lazily built processor lists when the set of placed objects has changed. The depot is
 * independent of placement: storing an entry does not lift the object off the island, so callers
 * have to do both.
 */
#include "features/buildings/island_objects.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <limits>

#include "features/grid/farm_grid.h"

namespace brotelia {

namespace {

// Cuts at the first underscore: "fence_12" gives "fence", and "barn" comes back whole.
std::string_view kind_of(std::string_view id) {
  const std::size_t cut = id.find('_');
  return cut == std::string_view::npos ? id : id.substr(0, cut);
}

std::string text_or_empty(const Json& entry, std::string_view key) {
  return text_field(entry, key).value_or(std::string());
}

// INVALID_CELL serves as the market's waiting position: it then counts as placed but takes up no
// cells. Other ids get no such treatment.
bool is_parked_market(std::string_view id, Cell anchor) {
  return id == IslandObjects::MARKET_ID && anchor == FarmGrid::INVALID_CELL;
}

// Valid kinds are at most this wide; bounding the indexed area keeps a broken record from flooding
// the index.
constexpr std::int64_t MAX_INDEXED_SIDE = PlaceableDefinition::MAX_FOOTPRINT_SIDE;

}  // namespace

IslandObjects::IslandObjects(Ref<PlaceableCatalog> catalog, Ref<IslandLayout> layout)
    : _catalog(std::move(catalog)) {
  if (layout) restore_instances(layout->instances);
}

// ---- the objects ----

Ref<PlaceableDefinition> IslandObjects::definition(std::string_view id) const {
  if (!_catalog) return nullptr;
  // A recorded kind wins over the one read from the id. If the catalogue does not know the
  // recorded kind, its answer stands and the id prefix is not tried.
  auto recorded = _definition_ids.find(id);
  if (recorded != _definition_ids.end()) return _catalog->find(recorded->second);
  return _catalog->find(kind_of(id));
}

bool IslandObjects::is_placed(std::string_view id) const {
  return _anchors.find(id) != _anchors.end();
}

std::optional<Cell> IslandObjects::anchor_of(std::string_view id) const {
  auto it = _anchors.find(id);
  if (it == _anchors.end()) return std::nullopt;
  return it->second.anchor;
}

std::vector<std::string> IslandObjects::placed_ids() const {
  std::vector<std::string> out;
  out.reserve(_placement_order.size());
  for (const auto& [order, id] : _placement_order) out.push_back(id);
  return out;
}

std::vector<std::pair<std::string, Cell>> IslandObjects::anchors() const {
  std::vector<std::pair<std::string, Cell>> out;
  out.reserve(_placement_order.size());
  for (const auto& [order, id] : _placement_order) out.emplace_back(id, _anchors.find(id)->second.anchor);
  return out;
}

std::string IslandObjects::definition_id_of(std::string_view id) const {
  auto it = _definition_ids.find(id);
  return it == _definition_ids.end() ? std::string() : it->second;
}

// An id without a recorded level counts as level 1, so this does not tell whether the object
// exists; rotation_of falls back to 0 in the same way.
int IslandObjects::level_of(std::string_view id) const {
  auto it = _levels.find(id);
  return it == _levels.end() ? 1 : it->second;
}

int IslandObjects::rotation_of(std::string_view id) const {
  auto it = _rotations.find(id);
  return it == _rotations.end() ? 0 : it->second;
}

bool IslandObjects::is_stored(std::string_view id) const {
  return _stored.find(id) != _stored.end();
}

std::optional<Json> IslandObjects::stored_entry(std::string_view id) const {
  auto it = _stored.find(id);
  if (it == _stored.end()) return std::nullopt;
  // A deep copy goes out, so a caller may edit the entry, for instance its anchor, without
  // altering the depot.
  return deep_copy(_storage_order.find(it->second)->second);
}

std::vector<std::string> IslandObjects::stored_ids() const {
  std::vector<std::string> out;
  out.reserve(_storage_order.size());
  for (const auto& [order, entry] : _storage_order) out.push_back(text_or_empty(entry, "id"));
  return out;
}

// Counts placed and stored objects together. Placed ones are matched through their resolved
// definition, so one whose kind the catalogue lacks is not counted; stored ones are matched by the
// text of their entry alone.
std::size_t IslandObjects::count_of_kind(std::string_view def_id) const {
  std::size_t count = 0;
  for (const auto& [id, placed] : _anchors) {
    const Ref<PlaceableDefinition> def = definition(id);
    if (def && def->id == def_id) ++count;
  }
  for (const auto& [order, entry] : _storage_order) {
    if (text_or_empty(entry, "def_id") == def_id) ++count;
  }
  return count;
}

// ---- processor index ----

void IslandObjects::refresh_processors() const {
  ProcessorCache& cache = _processors;
  if (cache.built && cache.revision == _revision && cache.count == _anchors.size() &&
      cache.structure == _structure)
    return;
  cache.all.clear();
  cache.by_kind.clear();
  for (const auto& [order, id] : _placement_order) {
    Ref<PlaceableDefinition> def = definition(id);
    if (!def || def->processor_id.empty()) continue;
    cache.all.push_back(id);
    cache.by_kind[def->processor_id].push_back(id);
  }
  cache.built = true;
  cache.revision = _revision;
  cache.count = _anchors.size();
  cache.structure = _structure;
}

std::vector<std::string> IslandObjects::processor_ids() const {
  refresh_processors();
  return _processors.all;
}

std::vector<std::string> IslandObjects::ids_with_processor(std::string_view processor_id) const {
  refresh_processors();
  auto it = _processors.by_kind.find(processor_id);
  return it == _processors.by_kind.end() ? std::vector<std::string>() : it->second;
}

// ---- areas and the cell index ----

CellRect IslandObjects::instance_area(std::string_view id, Cell anchor, int turns) const {
  // Must come before the definition lookup, otherwise a parked market would get its full footprint
  // starting at the invalid cell.
  if (is_parked_market(id, anchor)) return CellRect{FarmGrid::INVALID_CELL, 0, 0};
  Ref<PlaceableDefinition> def = definition(id);
  if (!def) return CellRect{anchor, 0, 0};
  // turns -1 takes the recorded rotation; any other value is used as given, which lets can_place
  // measure a rotation the object does not have yet.
  const PlaceableDefinition::Footprint size = def->rotated_footprint(turns == -1 ? rotation_of(id) : turns);
  return CellRect{anchor, size.x, size.y};
}

// Works from a catalogue alone, without an instance of the registry, so it knows no recorded kind
// or rotation: the kind comes from the id prefix and the footprint is the unturned one.
CellRect IslandObjects::footprint(std::string_view id, Cell anchor, const PlaceableCatalog& catalog) {
  if (is_parked_market(id, anchor)) return CellRect{FarmGrid::INVALID_CELL, 0, 0};
  Ref<PlaceableDefinition> def = catalog.find(kind_of(id));
  if (!def) return CellRect{anchor, 0, 0};
  return CellRect{anchor, def->footprint.x, def->footprint.y};
}

// Packs x into the upper and z into the lower 32 bits, so two different int cells never share a
// key. (1, 2) becomes 0x0000000100000002, and a coordinate of -1 becomes 0xFFFFFFFF in its half. A
// value beyond 32 bits would wrap onto another cell, which is why index() cuts areas off at
// INT_MAX.
std::uint64_t IslandObjects::cell_key(std::int64_t x, std::int64_t z) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(z));
}

void IslandObjects::unindex(const std::string& id) {
  auto it = _indexed.find(id);
  if (it == _indexed.end()) return;
  // Uses the area noted when the object was indexed, not a fresh one: the kind or rotation may
  // differ by now, and a recomputed area could leave stale cells behind. The copy also stays valid
  // when the entry is erased at the end.
  const CellRect area = it->second;
  for (std::int64_t z = area.position.z; z < area.end_z(); ++z) {
    for (std::int64_t x = area.position.x; x < area.end_x(); ++x) {
      auto cell = _cover.find(cell_key(x, z));
      if (cell == _cover.end()) continue;
      std::vector<Cover>& list = cell->second;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const Cover& c) { return c.id == id; }),
                 list.end());
      // Dropping empty lists keeps the index limited to cells that are really covered.
      if (list.empty()) _cover.erase(cell);
    }
  }
  _indexed.erase(it);
}

// Expects the object not to be indexed yet, so callers run unindex() first; a second run would
// enter it twice in each cell. Anchor, kind and rotation must already be written, because the area
// is computed from them here. Objects without an area, such as a parked market, stay out of the
// index.
void IslandObjects::index(const std::string& id) {
  auto placed = _anchors.find(id);
  if (placed == _anchors.end()) return;
  CellRect area = instance_area(id, placed->second.anchor);
  if (!area.has_area()) return;
  // Cells beyond the int range cannot be asked about; a broken footprint is bounded.
  area.width = static_cast<int>(std::min<std::int64_t>(
      {area.width, MAX_INDEXED_SIDE, static_cast<std::int64_t>(INT_MAX) - area.position.x + 1}));
  // The + 1 keeps the last valid coordinate: an anchor at INT_MAX still gets one row.
  area.depth = static_cast<int>(std::min<std::int64_t>(
      {area.depth, MAX_INDEXED_SIDE, static_cast<std::int64_t>(INT_MAX) - area.position.z + 1}));
  const std::uint64_t order = placed->second.order;
  for (std::int64_t z = area.position.z; z < area.end_z(); ++z) {
    for (std::int64_t x = area.position.x; x < area.end_x(); ++x) {
      std::vector<Cover>& list = _cover[cell_key(x, z)];
      // Each list stays sorted by placement order, whatever order the objects are indexed in, so a
      // moved object returns to its old rank.
      auto at = std::lower_bound(list.begin(), list.end(), order,
                                 [](const Cover& c, std::uint64_t o) { return c.order < o; });
      list.insert(at, Cover{order, id});
    }
  }
  _indexed.emplace(id, area);
}

std::string IslandObjects::owner_at(Cell cell) const {
  auto it = _cover.find(cell_key(cell.x, cell.z));
  if (it == _cover.end() || it->second.empty()) return std::string();
  // Where objects overlap, the one placed earliest owns the cell, as the list is sorted by
  // placement order. An uncovered cell gives an empty string.
  return it->second.front().id;
}

// The object itself is ignored, so it can shift by one cell or turn over its own old footprint.
bool IslandObjects::overlaps_other(std::string_view id, const CellRect& area) const {
  for (std::int64_t z = area.position.z; z < area.end_z(); ++z) {
    for (std::int64_t x = area.position.x; x < area.end_x(); ++x) {
      auto it = _cover.find(cell_key(x, z));
      if (it == _cover.end()) continue;
      for (const Cover& c : it->second)
        if (c.id != id) return true;
    }
  }
  return false;
}

// ---- moving ----

bool IslandObjects::can_place(std::string_view id, Cell anchor, const FarmGrid& grid, int turns) const {
  if (!is_placed(id)) return false;
  Ref<PlaceableDefinition> def = definition(id);
  if (!def || !def->movable) return false;
  const int rotation = turns == -1 ? rotation_of(id) : turns;
  if (!def->valid_rotation(rotation)) return false;
  const CellRect area = instance_area(id, anchor, rotation);
  // Has to come first among the area tests: it refuses anything outside the grid before the loops
  // below walk the cells.
  if (!grid.is_area_unlocked(area)) return false;
  if (overlaps_other(id, area)) return false;
  // The area lies inside the grid here, so the in-bounds accessors are safe.
  for (int z = area.position.z; z < area.end_z(); ++z)
    for (int x = area.position.x; x < area.end_x(); ++x)
      if (grid.is_tilled({x, z}) || grid.is_water({x, z})) return false;
  return true;
}

bool IslandObjects::relocate(std::string_view id, Cell at, const FarmGrid& grid, int turns) {
  // Resolved once here, so that the test, the comparison and the stored value all use the same
  // rotation.
  const int rotation = turns == -1 ? rotation_of(id) : turns;
  if (!can_place(id, at, grid, rotation)) return false;
  auto placed = _anchors.find(id);
  // Already there with the same rotation: this counts as success, but nothing is reindexed and
  // `moved` stays silent.
  if (placed->second.anchor == at && rotation_of(id) == rotation) return true;
  const std::string key = placed->first;
  // Old cells out, new position and rotation in, then index again. The signal comes last, so
  // listeners already see the object at its new place. The placement order does not change.
  unindex(key);
  placed->second.anchor = at;
  _rotations[key] = rotation;
  index(key);
  moved.emit(key);
  return true;
}

void IslandObjects::install_market(const FarmGrid& grid) {
  const std::optional<Cell> barn = anchor_of(BARN_ID);
  assert(barn && "install_market requires a placed barn");
  if (!barn) return;
  const std::int64_t px = static_cast<std::int64_t>(barn->x) + LEGACY_MARKET_OFFSET.x;
  const std::int64_t pz = static_cast<std::int64_t>(barn->z) + LEGACY_MARKET_OFFSET.z;
  // Parked first, so that the market counts as placed for the move test.
  set_anchor(MARKET_ID, FarmGrid::INVALID_CELL);
  // Tries every cell as the anchor and keeps the valid one nearest to the wanted spot by squared
  // distance; an offset of 3 and 4 cells counts as 25. The strict comparison lets the first of
  // equally near cells win, that is the lowest z and then the lowest x. It also runs before
  // can_place, sparing the costlier test for cells that cannot win.
  std::optional<Cell> best;
  std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
  for (int z = 0; z < grid.depth(); ++z) {
    for (int x = 0; x < grid.width(); ++x) {
      const std::int64_t dx = x - px;
      const std::int64_t dz = z - pz;
      const std::int64_t distance = dx * dx + dz * dz;
      if (distance < best_distance && can_place(MARKET_ID, {x, z}, grid)) {
        best = Cell{x, z};
        best_distance = distance;
      }
    }
  }
  // If no cell fits, the market stays parked at INVALID_CELL and still counts as placed.
  if (best) set_anchor(MARKET_ID, *best);
  mark_changed();
}

// ---- saved shapes ----

std::int64_t IslandObjects::trailing_number(std::string_view id) {
  const std::size_t cut = id.rfind('_');
  if (cut == std::string_view::npos) return 0;
  const std::string_view digits = id.substr(cut + 1);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return parse_bounded_digits(digits, IslandLayout::MAX_SERIAL).value_or(IslandLayout::MAX_SERIAL);
}

// Replaces all placed objects but leaves the depot alone. The records are cleared along with the
// anchors, so no level or rotation of an earlier object carries over to an equal id.
void IslandObjects::restore_instances(const std::vector<Json>& entries) {
  _cover.clear();
  _indexed.clear();
  _anchors.clear();
  _placement_order.clear();
  _definition_ids.clear();
  _levels.clear();
  _rotations.clear();
  ++_structure;
  for (const Json& entry : entries) {
    // Held at the int range's end, never wrapped into another valid value.
    auto int_at = [&entry](std::string_view key, int fallback) {
      return static_cast<int>(std::clamp<std::int64_t>(integer_or(entry, key, fallback), INT_MIN, INT_MAX));
    };
    const std::string id = text_or_empty(entry, "id");
    place(id, text_or_empty(entry, "def_id"), Cell{int_at("x", 0), int_at("z", 0)}, int_at("level", 1),
          int_at("rotation", 0));
    // The serial is capped at MAX_SERIAL: an id past it leaves no serial to hand out.
    _next_serial = std::max(_next_serial, std::min(trailing_number(id) + 1, IslandLayout::MAX_SERIAL));
  }
  mark_changed();
}

std::vector<Json> IslandObjects::instances() const {
  std::vector<Json> out;
  out.reserve(_placement_order.size());
  for (const auto& [order, id] : _placement_order) {
    const Cell anchor = _anchors.find(id)->second.anchor;
    std::string def_id = definition_id_of(id);
    // An object placed through set_anchor alone has no recorded kind; the catalogue's id is
    // written then, or the id prefix if the catalogue has none, so that the entry still names a
    // kind.
    if (def_id.empty()) {
      Ref<PlaceableDefinition> def = definition(id);
      def_id = def ? def->id : std::string(kind_of(id));
    }
    Json entry = Json::object();
    entry["id"] = id;
    entry["def_id"] = def_id;
    entry["x"] = anchor.x;
    entry["z"] = anchor.z;
    entry["level"] = level_of(id);
    if (const int rotation = rotation_of(id); rotation != 0) entry["rotation"] = rotation;
    out.push_back(std::move(entry));
  }
  return out;
}

std::vector<Json> IslandObjects::storage_snapshot() const {
  std::vector<Json> out;
  out.reserve(_storage_order.size());
  for (const auto& [order, entry] : _storage_order) out.push_back(deep_copy(entry));
  return out;
}

// Positions only, keyed by instance id; kind, level and rotation are in instances().
Json IslandObjects::snapshot() const {
  Json out = Json::object();
  for (const auto& [order, id] : _placement_order) {
    const Cell anchor = _anchors.find(id)->second.anchor;
    out[id] = Json{{"x", anchor.x}, {"z", anchor.z}};
  }
  return out;
}

// ---- changes ----

void IslandObjects::put_anchor(std::string_view id, Cell anchor) {
  auto it = _anchors.find(id);
  // A new object goes to the end of the placement order, while a known one keeps its rank and only
  // gets the new anchor. The order number has to be the same in both maps, since remove_anchor
  // uses it to find the second entry. Callers look after the cell index.
  if (it == _anchors.end()) {
    const std::uint64_t order = _next_order++;
    it = _anchors.emplace(std::string(id), Placed{anchor, order}).first;
    _placement_order.emplace(order, it->first);
  } else {
    it->second.anchor = anchor;
  }
}

void IslandObjects::place(std::string_view id, std::string_view def_id, Cell anchor, int level,
                          int rotation) {
  const std::string key(id);
  // Must precede the new kind and rotation, and index() must follow them, because the area depends
  // on both. Placing a known id overwrites its records and keeps its place in the order.
  unindex(key);
  _definition_ids[key] = std::string(def_id);
  _levels[key] = level;
  _rotations[key] = rotation;
  put_anchor(key, anchor);
  index(key);
  ++_structure;
}

// Moves or adds an object without touching its kind, level or rotation, and without any test of
// the target; install_market relies on that to park the market.
void IslandObjects::set_anchor(std::string_view id, Cell anchor) {
  const std::string key(id);
  unindex(key);
  put_anchor(key, anchor);
  index(key);
  ++_structure;
}

// Takes the object off the island but keeps its kind, level and rotation records; erase() drops
// those too.
bool IslandObjects::remove_anchor(std::string_view id) {
  auto it = _anchors.find(id);
  if (it == _anchors.end()) return false;
  // A copy, because the key inside the map dies with the entry.
  const std::string key = it->first;
  unindex(key);
  _placement_order.erase(it->second.order);
  _anchors.erase(it);
  ++_structure;
  return true;
}

bool IslandObjects::erase(std::string_view id) {
  const bool was_placed = remove_anchor(id);
  // Only a recorded kind counts here. An object already off the island therefore still reports
  // true while its kind is on record; leftover level or rotation records are dropped without
  // affecting the result.
  bool had_records = false;
  if (auto it = _definition_ids.find(id); it != _definition_ids.end()) {
    _definition_ids.erase(it);
    had_records = true;
  }
  if (auto it = _levels.find(id); it != _levels.end()) _levels.erase(it);
  if (auto it = _rotations.find(id); it != _rotations.end()) _rotations.erase(it);
  ++_structure;
  return was_placed || had_records;
}

// The area does not depend on the level, so neither the cell index nor the structure counter needs
// an update. The id is not checked, and an unknown one simply gets a record.
void IslandObjects::set_level(std::string_view id, int level) {
  _levels[std::string(id)] = level;
}

void IslandObjects::store(const Json& entry) {
  const std::string id = text_or_empty(entry, "id");
  auto it = _stored.find(id);
  // Storing an id again replaces its entry but keeps its position in the depot list.
  if (it != _stored.end()) {
    _storage_order[it->second] = deep_copy(entry);
    return;
  }
  const std::uint64_t order = _next_storage_order++;
  _stored.emplace(id, order);
  _storage_order.emplace(order, deep_copy(entry));
}

bool IslandObjects::unstore(std::string_view id) {
  auto it = _stored.find(id);
  if (it == _stored.end()) return false;
  _storage_order.erase(it->second);
  _stored.erase(it);
  return true;
}

// One counter serves all kinds: after "fence_5" the next object of another kind gets 6 or higher.
// Ids in the depot are skipped as well, since a stored object must be able to return under its own
// id. With the counter at 5 and "fence_5" stored, the new fence is "fence_6" and the counter ends
// at 7. Neither the target cells nor MAX_SERIAL are tested here, so the caller has to do that
// beforehand.
std::string IslandObjects::create_instance(std::string_view def_id, Cell anchor, int rotation) {
  std::string id = std::string(def_id) + "_" + std::to_string(_next_serial);
  while (is_placed(id) || is_stored(id)) {
    ++_next_serial;
    id = std::string(def_id) + "_" + std::to_string(_next_serial);
  }
  ++_next_serial;
  place(id, def_id, anchor, 1, rotation);
  mark_changed();
  return id;
}

}  // namespace brotelia
