#pragma once
// A cell of the farm grid: x along world x, z along world z.
#include <compare>

namespace brotelia {

struct Cell {
  int x = 0;
  int z = 0;

  friend constexpr bool operator==(const Cell&, const Cell&) = default;
  friend constexpr auto operator<=>(const Cell&, const Cell&) = default;
};

}  // namespace brotelia
