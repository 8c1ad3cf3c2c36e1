/*
 * Steps a 64-bit linear state and scrambles the old state into each 32-bit draw. Every other draw
 * is built on next_u32, so changing how many steps one takes shifts all results after it.
 */
#include "core/pcg32.h"

#include <utility>

namespace brotelia {

// The seed is added between two steps, so it is mixed in before the first draw; this order fixes
// the whole sequence.
void Pcg32::set_seed(std::uint64_t seed) {
  _seed = seed;
  _state = 0;
  next_u32();
  _state += seed;
  next_u32();
}

std::uint32_t Pcg32::next_u32() {
  std::uint64_t old = _state;
  _state = old * MULTIPLIER + INCREMENT;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when `rot` is 0; a shift by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

double Pcg32::randf() {
  // The divisor is the largest draw, 2^32 - 1, which makes exactly 1.0 reachable.
  return static_cast<double>(next_u32()) / 4294967295.0;
}

double Pcg32::randf_range(double a, double b) {
  return a + (b - a) * randf();
}

std::int64_t Pcg32::randi_range(std::int64_t a, std::int64_t b) {
  if (a > b) std::swap(a, b);
  std::uint64_t span = static_cast<std::uint64_t>(b - a) + 1u;
  // A span of 0 means the count wrapped: the range covers all 2^64 values.
  if (span == 0 || span > 0x100000000ULL) {
    // Wider than one draw: combine two draws.
    std::uint64_t wide = (static_cast<std::uint64_t>(next_u32()) << 32) | next_u32();
    return span == 0 ? static_cast<std::int64_t>(wide) : a + static_cast<std::int64_t>(wide % span);
  }
  // Rejection keeps every value equally likely.
  std::uint64_t limit = 0x100000000ULL - (0x100000000ULL % span);
  std::uint64_t draw;
  do {
    draw = next_u32();
  } while (draw >= limit);
  return a + static_cast<std::int64_t>(draw % span);
}

}  // namespace brotelia
