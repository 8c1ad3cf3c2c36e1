/*
 * Walks a straight segment cell by cell. The constructor works out, for each axis, the step
 * direction, the path fraction of the first boundary crossing and the fraction between later
 * crossings; each next() call takes the nearer crossing, or both when they meet, and moves the
 * current cell. An object serves one path and keeps answering none once that is walked.
 */
#include "features/interaction/grid_traversal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brotelia {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// Far inside the int range: a wild pointer sample never wraps into the grid.
int floor_index(double v) {
  // std::clamp lets NaN through, and converting NaN to int is undefined.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::floor(std::clamp(v, -1.0e6, 1.0e6)));
}

int sign(double v) {
  return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

}  // namespace

GridTraversal::GridTraversal(double from_x, double from_z, double to_x, double to_z)
    : _cell{floor_index(from_x), floor_index(from_z)}, _end{floor_index(to_x), floor_index(to_z)} {
  const double from[2] = {from_x, from_z};
  const double d[2] = {to_x - from_x, to_z - from_z};
  const int base[2] = {_cell.x, _cell.z};
  for (int axis = 0; axis < 2; ++axis) {
    _step[axis] = std::isfinite(d[axis]) ? sign(d[axis]) : 0;
    if (_step[axis] == 0) {
      _interval[axis] = INF;
      _crossing[axis] = INF;
      continue;
    }
    _interval[axis] = std::abs(1.0 / d[axis]);
    const double boundary = _step[axis] > 0 ? base[axis] + 1.0 : static_cast<double>(base[axis]);
    // From x 0.25 to 2.25 the first boundary, 1.0, is crossed at 0.75 / 2 = 0.375 of the path and
    // the next one 0.5 later.
    _crossing[axis] = (boundary - from[axis]) / d[axis];
  }
}

std::optional<Cell> GridTraversal::next() {
  const bool differs[2] = {_cell.x != _end.x, _cell.z != _end.z};
  // An axis already at the end cell never steps again, however its crossings run.
  const double cx = differs[0] && _step[0] != 0 ? _crossing[0] : INF;
  const double cz = differs[1] && _step[1] != 0 ? _crossing[1] : INF;
  const double first = std::min(cx, cz);
  if (!std::isfinite(first)) return std::nullopt;
  if (std::abs(cx - first) <= CROSSING_TOLERANCE) {
    _cell.x += _step[0];
    _crossing[0] += _interval[0];
  }
  if (std::abs(cz - first) <= CROSSING_TOLERANCE) {
    _cell.z += _step[1];
    _crossing[1] += _interval[1];
  }
  return _cell;
}

}  // namespace brotelia
