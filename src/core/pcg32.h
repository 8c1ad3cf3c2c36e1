#pragma once
// The seeded generator behind every saved random outcome. Its algorithm and constants are frozen: saved
// seeds and states must give the same draws on every machine and in every version.
#include <cstdint>

namespace brotelia {

class Pcg32 {
 public:
  static constexpr std::uint64_t DEFAULT_SEED = 0x853c49e6748fea9bULL;

  Pcg32() { set_seed(DEFAULT_SEED); }
  explicit Pcg32(std::uint64_t seed) { set_seed(seed); }

  // Resets the state from a seed; the seed is remembered and can be read back.
  void set_seed(std::uint64_t seed);
  std::uint64_t seed() const { return _seed; }
  // The running state; setting it resumes the sequence exactly where it was read.
  std::uint64_t state() const { return _state; }
  void set_state(std::uint64_t state) { _state = state; }

  // Next 32-bit unsigned draw.
  std::uint32_t next_u32();
  // Real draw in [0, 1], both ends included.
  double randf();
  // Real draw in [a, b], both ends included.
  double randf_range(double a, double b);
  // Whole number from a to b inclusive (the bounds may come in either order).
  std::int64_t randi_range(std::int64_t a, std::int64_t b);

 private:
  static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
  static constexpr std::uint64_t INCREMENT = 1442695040888963407ULL;
  std::uint64_t _seed = 0;
  std::uint64_t _state = 0;
};

}  // namespace brotelia
