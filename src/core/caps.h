#pragma once
// Every count, price, balance and serial stays within MAX_VALUE: compute in 64 bits, then cap or refuse.
#include <cstdint>
#include <limits>
#include <optional>

namespace brotelia {

inline constexpr std::int64_t MAX_VALUE = 2147483647;

// Saturating 64-bit arithmetic, so intermediate sums and products never wrap.
constexpr std::int64_t sat_add(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}
constexpr std::int64_t sat_mul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r))
    return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
  return r;
}
constexpr std::int64_t sat_sub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r))
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}
// Clamp into 0 .. MAX_VALUE.
constexpr std::int64_t cap_value(std::int64_t v) {
  return v < 0 ? 0 : (v > MAX_VALUE ? MAX_VALUE : v);
}
constexpr std::int64_t capped_add(std::int64_t a, std::int64_t b) {
  return cap_value(sat_add(a, b));
}
constexpr std::int64_t capped_mul(std::int64_t a, std::int64_t b) {
  return cap_value(sat_mul(a, b));
}
// The exact sum when it stays within 0 .. MAX_VALUE, else nothing (for operations that refuse).
constexpr std::optional<std::int64_t> checked_add(std::int64_t a, std::int64_t b) {
  std::int64_t r = sat_add(a, b);
  if (r < 0 || r > MAX_VALUE) return std::nullopt;
  return r;
}
constexpr std::optional<std::int64_t> checked_mul(std::int64_t a, std::int64_t b) {
  std::int64_t r = sat_mul(a, b);
  if (r < 0 || r > MAX_VALUE) return std::nullopt;
  return r;
}

}  // namespace brotelia
