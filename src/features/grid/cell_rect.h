#pragma once
// A rectangle of grid cells: the corner with the smallest x and z, and its size. Its cells run from the
// position up to, not including, position + size. Arithmetic is done in 64 bits so that authored
// rectangles far outside the grid cannot wrap into it.
#include <cstdint>

#include "features/grid/cell.h"

namespace brotelia {

struct CellRect {
  Cell position;
  int width = 0;  // along x
  int depth = 0;  // along z

  constexpr bool has_area() const { return width > 0 && depth > 0; }
  constexpr std::int64_t cell_count() const {
    return has_area() ? static_cast<std::int64_t>(width) * depth : 0;
  }
  constexpr std::int64_t end_x() const { return static_cast<std::int64_t>(position.x) + width; }
  constexpr std::int64_t end_z() const { return static_cast<std::int64_t>(position.z) + depth; }
  constexpr bool contains(Cell c) const {
    return has_area() && c.x >= position.x && c.z >= position.z && c.x < end_x() && c.z < end_z();
  }
  // Positive size and every cell inside a grid of the given dimensions.
  constexpr bool lies_inside(int grid_width, int grid_depth) const {
    return has_area() && position.x >= 0 && position.z >= 0 && end_x() <= grid_width && end_z() <= grid_depth;
  }
  // Shares at least one cell; rectangles that only touch do not overlap.
  constexpr bool overlaps(const CellRect& o) const {
    return has_area() && o.has_area() && position.x < o.end_x() && o.position.x < end_x() &&
           position.z < o.end_z() && o.position.z < end_z();
  }

  friend constexpr bool operator==(const CellRect&, const CellRect&) = default;
};

}  // namespace brotelia
