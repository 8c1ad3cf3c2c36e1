/*
 * Checks which grid sizes count as valid, and that sides read from JSON keep their defaults and
 * cannot wrap round into range.
 */
#include "features/grid/grid_config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brotelia {
namespace {

TEST(GridConfigTest, RangesOfSidesAndCellSize) {
  struct Case {
    int width;
    int depth;
    double cell_size;
    bool valid;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Both limits are included: sides from 1 to 64 and cells from 0.25 to 4.0, with a case just past
  // most ends.
  const Case cases[] = {
      {8, 8, 1.25, true},  {1, 1, 0.25, true},   {64, 64, 4.0, true},         {0, 8, 1.25, false},
      {8, 0, 1.25, false}, {65, 8, 1.25, false}, {8, 65, 1.25, false},        {8, 8, 0.24, false},
      {8, 8, 4.01, false}, {8, 8, inf, false},   {8, 8, std::nan(""), false},
  };
  for (const auto& c : cases) {
    GridConfig g;
    g.width = c.width;
    g.depth = c.depth;
    g.cell_size = c.cell_size;
    EXPECT_EQ(g.is_valid(), c.valid) << c.width << "x" << c.depth << " @" << c.cell_size;
  }
}

TEST(GridConfigTest, ReadsFieldsAndKeepsHugeSidesInvalid) {
  RecordLoader loader(RecordLoader::default_root());
  auto plain = loader.from_json<GridConfig>(Json::parse(R"({"width": 12.0, "cell_size": 2})"), "t", "");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->width, 12);
  // The record gives no depth, so the default of 8 stays.
  EXPECT_EQ(plain->depth, 8);
  EXPECT_DOUBLE_EQ(plain->cell_size, 2.0);
  EXPECT_TRUE(plain->is_valid());

  // 2^32 + 8 must not wrap to 8.
  auto huge = loader.from_json<GridConfig>(Json::parse(R"({"width": 4294967304})"), "t", "");
  ASSERT_TRUE(huge);
  // Loading succeeds even so: the range is only tested by is_valid(), which callers must ask.
  EXPECT_FALSE(huge->is_valid());
}

}  // namespace
}  // namespace brotelia
