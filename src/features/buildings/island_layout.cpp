/*
 * Judges a starting layout against the catalogue, the grid size and the land owned at the start,
 * and reads such a layout from a record. The check first marks the owned cells, then lets the
 * entries claim their footprints one after another, so an overlap shows up at the later entry.
 * Reading tests only that the value is a list; the entries themselves are judged by the validity
 * check.
 */
#include "features/buildings/island_layout.h"

#include <set>
#include <string>

#include "core/identifier.h"
#include "features/buildings/placeable_catalog.h"
#include "features/expansion/land_area.h"

namespace brotelia {

namespace {

// Which cells of the grid are owned at a new farm and which a layout entry has covered so far.
class CellMarks {
 public:
  // Both sizes drop to 0 together with the empty vector, so inside() refuses every cell and at()
  // is not reached by callers that ask inside() first.
  CellMarks(int width, int depth) : _width(width), _depth(depth) {
    if (width >= 1 && depth >= 1 && width <= 64 && depth <= 64)
      _cells.assign(static_cast<std::size_t>(width) * depth, 0);
    else
      _width = _depth = 0;  // no usable cell: every placed entry falls outside
  }
  bool inside(std::int64_t x, std::int64_t z) const { return x >= 0 && z >= 0 && x < _width && z < _depth; }
  // Row by row without a bounds test, so inside() must have accepted the cell. With a width of 10,
  // cell (3, 2) is index 23.
  unsigned char& at(std::int64_t x, std::int64_t z) {
    return _cells[static_cast<std::size_t>(z * _width + x)];
  }

 private:
  int _width;
  int _depth;
  std::vector<unsigned char> _cells;
};

// Separate bits in one byte: an owned cell holds 1 and becomes 3 once an entry covers it.
constexpr unsigned char OWNED = 1;
constexpr unsigned char COVERED = 2;

}  // namespace

bool IslandLayout::valid_instance_id(std::string_view id, std::string_view def_id) {
  if (!is_valid_identifier(id)) return false;
  if (id == "barn" || id == "market") return def_id == id;
  // The length test comes first: it keeps the separator lookup in range and leaves at least one
  // character for serial.front(). For the kind "fence", "fence_" is refused here and "fence_12"
  // goes on with "12".
  if (id.size() <= def_id.size() + 1 || !id.starts_with(def_id) || id[def_id.size()] != '_') return false;
  std::string_view serial = id.substr(def_id.size() + 1);
  // Canonical decimal only: fence_01 and fence_0 would collide with or precede fence_1.
  if (serial.front() == '0') return false;
  auto value = parse_bounded_digits(serial, MAX_SERIAL - 1);
  return value.has_value() && *value >= 1;
}

bool IslandLayout::is_valid(const Ref<PlaceableCatalog>& catalog, int width, int depth,
                            const std::vector<Ref<LandArea>>& areas) const {
  if (!catalog || !catalog->is_valid()) return false;
  if (instances.size() > MAX_INSTANCES) return false;

  CellMarks marks(width, depth);
  // Null, empty or not initially owned areas are skipped instead of failing the layout, and cells
  // outside the grid are ignored. Areas that overlap just set the same bit twice.
  for (const auto& area : areas) {
    if (!area || !area->initially_owned || !area->cells.has_area()) continue;
    const CellRect& r = area->cells;
    for (std::int64_t z = r.position.z; z < r.end_z(); ++z)
      for (std::int64_t x = r.position.x; x < r.end_x(); ++x)
        if (marks.inside(x, z)) marks.at(x, z) |= OWNED;
  }

  std::set<std::string, std::less<>> seen;
  for (const Json& entry : instances) {
    auto id = text_field(entry, "id");
    auto def_id = text_field(entry, "def_id");
    if (!id || !def_id) return false;
    Ref<PlaceableDefinition> definition = catalog->find(*def_id);
    if (!definition || !is_valid_identifier(*id) || seen.count(*id)) return false;
    if (!valid_instance_id(*id, *def_id)) return false;

    const Json* x_value = find_field(entry, "x");
    const Json* z_value = find_field(entry, "z");
    const Json* level_value = find_field(entry, "level");
    if (!x_value || !z_value || !level_value) return false;
    auto x = as_integer(*x_value);
    auto z = as_integer(*z_value);
    auto level = as_integer(*level_value);
    if (!x || !z || !level || *level < 1 || *level > definition->max_level()) return false;
    // A missing rotation means 0, but one that is present and not an integer fails the layout.
    std::int64_t rotation = 0;
    if (const Json* rotation_value = find_field(entry, "rotation")) {
      auto turns = as_integer(*rotation_value);
      if (!turns) return false;
      rotation = *turns;
    }
    if (!definition->valid_rotation(rotation)) return false;

    // The anchor is tested first so that the far corner is computed only from a small anchor.
    if (!marks.inside(*x, *z)) return false;
    // The rotation has passed valid_rotation, so narrowing it is harmless. An anchor at (4, 7)
    // with a rotated size of 2 by 3 ends before (6, 10), and its last cell is (5, 9). With both
    // corners inside, at() is valid for the whole rectangle.
    auto size = definition->rotated_footprint(static_cast<int>(rotation));
    const std::int64_t end_x = *x + size.x;
    const std::int64_t end_z = *z + size.y;
    if (!marks.inside(end_x - 1, end_z - 1)) return false;
    for (std::int64_t cz = *z; cz < end_z; ++cz) {
      for (std::int64_t cx = *x; cx < end_x; ++cx) {
        unsigned char& mark = marks.at(cx, cz);
        if (!(mark & OWNED) || (mark & COVERED)) return false;
        mark |= COVERED;
      }
    }
    seen.insert(*id);
  }
  return true;
}

IslandLayout IslandLayout::from_record(RecordReader& reader) {
  IslandLayout layout;
  const Json& value = reader.raw("instances");
  // A null value gives an empty layout without an error; any other value that is not a list is
  // reported and also leaves the layout empty.
  if (value.is_array()) {
    layout.instances.assign(value.begin(), value.end());
  } else if (!value.is_null()) {
    reader.fail("instances", "expected a list of object entries");
  }
  return layout;
}

}  // namespace brotelia
