#pragma once
// Narrowing of 64-bit integers into int fields: a value beyond the int range is held at the range's
// end, which every such field's rule refuses, so it can never wrap into a valid value.
#include <algorithm>
#include <climits>
#include <cstdint>

namespace brotelia {

inline int clamp_to_int(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace brotelia
