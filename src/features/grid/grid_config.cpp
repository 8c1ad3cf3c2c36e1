#include "features/grid/grid_config.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brotelia {

namespace {
// Out-of-range authored sizes must stay out of range, not wrap into a plausible value.
int clamp_to_int(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}
}  // namespace

bool GridConfig::is_valid() const {
  return width >= MIN_SIDE && width <= MAX_SIDE && depth >= MIN_SIDE && depth <= MAX_SIDE &&
         std::isfinite(cell_size) && cell_size >= MIN_CELL_SIZE && cell_size <= MAX_CELL_SIZE;
}

GridConfig GridConfig::from_record(RecordReader& reader) {
  GridConfig c;
  c.width = clamp_to_int(reader.integer("width", c.width));
  c.depth = clamp_to_int(reader.integer("depth", c.depth));
  c.cell_size = reader.number("cell_size", c.cell_size);
  return c;
}

}  // namespace brotelia
