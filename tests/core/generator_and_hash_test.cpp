// Golden values: these outputs are part of every save. If one of these tests fails, saved seeds would
// give other outcomes after an update; never change the expected numbers.
#include <gtest/gtest.h>

#include "core/pcg32.h"
#include "core/stable_hash.h"

namespace brotelia {
namespace {

TEST(Pcg32Test, GoldenSequence) {
  Pcg32 rng(42);
  std::vector<std::uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(rng.next_u32());
  EXPECT_EQ(got, (std::vector<std::uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u}));
}

TEST(Pcg32Test, StateRoundTripResumesSequence) {
  Pcg32 a(7);
  a.next_u32();
  std::uint64_t seed = a.seed(), state = a.state();
  std::uint32_t expected = a.next_u32();
  Pcg32 b;
  b.set_seed(seed);
  b.set_state(state);
  EXPECT_EQ(b.seed(), 7u);
  EXPECT_EQ(b.next_u32(), expected);
}

TEST(Pcg32Test, RangesStayInBounds) {
  Pcg32 rng(1);
  for (int i = 0; i < 2000; ++i) {
    auto v = rng.randi_range(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    double f = rng.randf();
    ASSERT_GE(f, 0.0);
    ASSERT_LE(f, 1.0);
  }
  EXPECT_EQ(rng.randi_range(5, 5), 5);
  auto swapped = rng.randi_range(9, 4);
  EXPECT_GE(swapped, 4);
  EXPECT_LE(swapped, 9);
}

TEST(Pcg32Test, GoldenDraws) {
  Pcg32 rng(123456789);
  EXPECT_EQ(rng.randi_range(0, 99), 70);
  EXPECT_DOUBLE_EQ(rng.randf(), 0.83421816556579853);
}

TEST(StableHashTest, GoldenValues) {
  EXPECT_EQ(stable_hash(HashValue(0)), 14214457345663841295ull);
  EXPECT_EQ(stable_hash(HashValue("carrot")), 10679928827229005691ull);
  EXPECT_EQ(stable_hash({12345, "scraps"}), 6058861287507278536ull);
}

TEST(StableHashTest, CanonicalEncoding) {
  // A whole real hashes like the integer of the same value (saves read numbers back as reals).
  EXPECT_EQ(stable_hash(HashValue(3.0)), stable_hash(HashValue(3)));
  EXPECT_NE(stable_hash(HashValue(3.5)), stable_hash(HashValue(3)));
  EXPECT_NE(stable_hash(HashValue("3")), stable_hash(HashValue(3)));
  // Nesting and order matter.
  EXPECT_NE(stable_hash({1, 2}), stable_hash({2, 1}));
  EXPECT_NE(stable_hash({HashValue{1, 2}, 3}), stable_hash({1, HashValue{2, 3}}));
  EXPECT_EQ(stable_hash32({7, "x"}), static_cast<std::uint32_t>(stable_hash({7, "x"}) & 0xffffffffu));
}

}  // namespace
}  // namespace brotelia
