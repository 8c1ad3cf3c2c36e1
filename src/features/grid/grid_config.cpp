#include "features/grid/grid_config.h"

#include <cmath>

#include "features/content/record_numbers.h"

namespace brotelia {

bool GridConfig::is_valid() const {
  return width >= MIN_SIDE && width <= MAX_SIDE && depth >= MIN_SIDE && depth <= MAX_SIDE &&
         std::isfinite(cell_size) && cell_size >= MIN_CELL_SIZE && cell_size <= MAX_CELL_SIZE;
}

GridConfig GridConfig::from_record(RecordReader& reader) {
  GridConfig c;
  // Out-of-range authored sizes must stay out of range, not wrap into a plausible value.
  c.width = read_int(reader, "width", c.width);
  c.depth = read_int(reader, "depth", c.depth);
  c.cell_size = reader.number("cell_size", c.cell_size);
  return c;
}

}  // namespace brotelia
