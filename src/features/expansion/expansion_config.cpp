/*
 * Checks that the lots partition the grid and reads the configuration from its record. The check
 * marks each cell a lot covers: a second mark means an overlap, and a final count short of the
 * grid's size means a gap. Reading does not run the check; ExpansionSystem asserts it on
 * construction.
 */
#include "features/expansion/expansion_config.h"

#include <set>
#include <string>

namespace brotelia {

bool ExpansionConfig::is_valid(int grid_width, int grid_depth) const {
  if (grid_width < 1 || grid_width > 64 || grid_depth < 1 || grid_depth > 64) return false;

  // One mark per cell, row by row: on a grid 10 wide, cell (3, 2) is index 23.
  std::vector<unsigned char> covered(static_cast<std::size_t>(grid_width) * grid_depth, 0);
  std::int64_t covered_count = 0;
  std::set<std::string, std::less<>> ids;
  bool any_owned = false;
  for (const auto& area : areas) {
    if (!area || !area->is_valid(grid_width, grid_depth)) return false;
    if (!ids.insert(area->id).second) return false;
    const CellRect& r = area->cells;
    for (int z = r.position.z; z < r.end_z(); ++z) {
      for (int x = r.position.x; x < r.end_x(); ++x) {
        unsigned char& mark = covered[static_cast<std::size_t>(z) * grid_width + x];
        if (mark) return false;
        mark = 1;
        ++covered_count;
      }
    }
    any_owned = any_owned || area->initially_owned;
  }

  // Outside the island mode the layout is not examined and may be null.
  if (island_layout &&
      (!initial_layout || !initial_layout->is_valid(placeables, grid_width, grid_depth, areas)))
    return false;
  return any_owned && covered_count == static_cast<std::int64_t>(grid_width) * grid_depth;
}

ExpansionConfig ExpansionConfig::from_record(RecordReader& reader) {
  ExpansionConfig c;
  c.island_layout = reader.boolean("island_layout", c.island_layout);
  // A default that fails to load leaves a null pointer without failing this reader, unlike a named
  // record, whose error is stored in the reader.
  c.placeables = reader.has("placeables")
                     ? reader.record<PlaceableCatalog>("placeables")
                     : reader.loader()->load<PlaceableCatalog>(PlaceableCatalog::DEFAULT_PATH);
  c.initial_layout = reader.has("initial_layout")
                         ? reader.record<IslandLayout>("initial_layout")
                         : reader.loader()->load<IslandLayout>(IslandLayout::DEFAULT_PATH);
  c.areas = reader.records<LandArea>("areas");
  return c;
}

}  // namespace brotelia
