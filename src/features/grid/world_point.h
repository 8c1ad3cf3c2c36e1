#pragma once
// Points and rectangles of the world that the grid maps its cells to. The grid's x is world x, its z is
// world z, and the ground lies at height (y) 0.
namespace brotelia {

struct WorldPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  friend constexpr bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// A point on the ground plane: world x and world z.
struct GroundPoint {
  double x = 0.0;
  double z = 0.0;
  friend constexpr bool operator==(const GroundPoint&, const GroundPoint&) = default;
};

// A rectangle on the ground plane from (x, z) with the given extent along world x and z.
struct GroundRect {
  double x = 0.0;
  double z = 0.0;
  double width = 0.0;
  double depth = 0.0;
  friend constexpr bool operator==(const GroundRect&, const GroundRect&) = default;
};

}  // namespace brotelia
