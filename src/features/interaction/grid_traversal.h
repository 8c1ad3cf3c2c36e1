#pragma once
// The cells a straight pointer path enters, in order, from the cell of its start to the cell of its
// end. A path through a cell corner steps diagonally and enters neither of the two corner cells, so a
// drag never acts on a cell it only grazed.
#include <optional>

#include "features/grid/cell.h"

namespace brotelia {

class GridTraversal {
 public:
  // Crossings closer than this, in fractions of the path, happen at once. One fixed value for every
  // path: how long the path is, or where on the grid it runs, never changes which crossings meet.
  static constexpr double CROSSING_TOLERANCE = 1e-9;

  // Points in grid space (cell units); the start cell itself is not entered again.
  GridTraversal(double from_x, double from_z, double to_x, double to_z);

  Cell current() const { return _cell; }
  Cell end() const { return _end; }
  // The next cell entered, or none once the end cell is reached.
  std::optional<Cell> next();

 private:
  Cell _cell;
  Cell _end;
  int _step[2] = {0, 0};
  double _interval[2] = {0.0, 0.0};
  double _crossing[2] = {0.0, 0.0};
};

}  // namespace brotelia
