/*
 * Fills a land lot from a content record and checks it against the size of the grid. from_record
 * judges nothing it reads; that is left to is_valid, which needs the grid's width and depth.
 */
#include "features/expansion/land_area.h"

#include <algorithm>

#include "core/caps.h"
#include "core/text.h"
#include "features/content/record_numbers.h"

namespace brotelia {

bool LandArea::is_valid(int grid_width, int grid_depth) const {
  if (id.empty() || is_blank(display_name)) return false;
  if (!cells.lies_inside(grid_width, grid_depth)) return false;
  if (required_level < 1 || required_level > MAX_REQUIRED_LEVEL) return false;
  if (std::find(KINDS.begin(), KINDS.end(), discovery) == KINDS.end()) return false;
  // The starting lots are free, plain and open from the first level.
  if (initially_owned) return required_level == 1 && discovery == "common" && price == 0;
  // A lot that is not a starting lot has to cost something, so 0 is refused here.
  return price >= 1 && price <= MAX_VALUE;
}

LandArea LandArea::from_record(RecordReader& reader) {
  LandArea a;
  a.id = reader.text("id");
  a.display_name = reader.text("display_name");
  reader.object("cells", [&a](RecordReader& cells) {
    a.cells.position.x = read_int(cells, "x", 0);
    a.cells.position.z = read_int(cells, "z", 0);
    a.cells.width = read_int(cells, "width", 0);
    a.cells.depth = read_int(cells, "depth", 0);
  });
  // The member's current value goes in as the fallback, so the defaults stay in the header: not
  // owned, price 20, level 1, "common".
  a.initially_owned = reader.boolean("initially_owned", a.initially_owned);
  a.price = reader.integer("price", a.price);
  a.required_level = read_int(reader, "required_level", a.required_level);
  a.discovery = reader.text("discovery", a.discovery);
  return a;
}

}  // namespace brotelia
