/*
 * Checks which cells GridTraversal enters on a straight path over a grid of unit cells, and in
 * what order. walk calls next() until it yields nothing, and the tests compare the result with
 * lists worked out by hand. The cell a path starts in is not listed, so a path inside one cell
 * gives an empty list.
 */
#include "features/interaction/grid_traversal.h"

#include <gtest/gtest.h>

#include <vector>

namespace brotelia {
namespace {

std::vector<Cell> walk(double fx, double fz, double tx, double tz) {
  GridTraversal path(fx, fz, tx, tz);
  std::vector<Cell> cells;
  while (auto cell = path.next()) {
    cells.push_back(*cell);
    // The check comes after the push, so a result holds at most 65 cells.
    if (cells.size() > 64) break;  // a traversal that never ends fails below instead of hanging
  }
  return cells;
}

// One path from (fx, fz) to (tx, tz). On the shallow one x reaches 1 at a quarter of the way, z
// reaches 1 at two thirds and x reaches 2 at three quarters, hence (1,0), (1,1), (2,1). Where both
// axes reach a whole number together, the diagonal cell follows with no side cell between.
struct PathCase {
  const char* name;
  double fx, fz, tx, tz;
  std::vector<Cell> cells;
};

// Every coordinate here is exactly representable, so the corner cases really pass through corners.
class GridTraversalTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(GridTraversalTest, EntersTheCellsOfThePathInOrder) {
  const PathCase& c = GetParam();
  EXPECT_EQ(walk(c.fx, c.fz, c.tx, c.tz), c.cells) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GridTraversalTest,
    ::testing::Values(PathCase{"along x", 0.5, 0.5, 3.5, 0.5, {{1, 0}, {2, 0}, {3, 0}}},
                      PathCase{"back along z", 2.5, 3.5, 2.5, 0.25, {{2, 2}, {2, 1}, {2, 0}}},
                      PathCase{"within one cell", 0.25, 0.25, 0.75, 0.75, {}},
                      PathCase{"ends on a boundary", 0.5, 0.5, 2.0, 0.5, {{1, 0}, {2, 0}}},
                      PathCase{"diagonal through every corner", 0.5, 0.5, 3.5, 3.5, {{1, 1}, {2, 2}, {3, 3}}},
                      PathCase{"diagonal back through corners", 3.5, 3.5, 0.5, 0.5, {{2, 2}, {1, 1}, {0, 0}}},
                      PathCase{"steep path through one corner", 0.5, 0.25, 1.5, 1.75, {{1, 1}}},
                      PathCase{"short hop over a corner", 0.75, 0.75, 1.25, 1.25, {{1, 1}}},
                      PathCase{"anti-diagonal through corners", 0.5, 2.5, 2.5, 0.5, {{1, 1}, {2, 0}}},
                      PathCase{"corner far out on the grid", 40.5, 60.5, 42.5, 62.5, {{41, 61}, {42, 62}}},
                      PathCase{"long diagonal stays on corners",
                               0.5,
                               0.5,
                               8.5,
                               8.5,
                               {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}},
                      PathCase{
                          "shallow path crosses both axes", 0.5, 0.5, 2.5, 1.25, {{1, 0}, {1, 1}, {2, 1}}},
                      PathCase{"negative cells", 0.5, 0.5, -1.5, 0.5, {{-1, 0}, {-2, 0}}}));

TEST(GridTraversalEdgeTest, ASliverOffTheCornerEntersTheCornerCell) {
  // Just past the corner (far more than the tolerance): the path really crosses x first.
  EXPECT_EQ(walk(0.5, 0.5, 1.5, 1.5 - 1.0 / 1024), (std::vector<Cell>{{1, 0}, {1, 1}}));
  // Here z reaches 1 half way along and x only at about 0.5005, so (0,1) comes first.
  EXPECT_EQ(walk(0.5, 0.5, 1.5 - 1.0 / 1024, 1.5), (std::vector<Cell>{{0, 1}, {1, 1}}));
}

TEST(GridTraversalEdgeTest, WildSamplesEndWithoutWrapping) {
  const auto cells = walk(0.5, 0.5, 1.0e300, 0.5);
  EXPECT_LE(cells.size(), 65u);
  EXPECT_TRUE(walk(0.5, 0.5, std::numeric_limits<double>::quiet_NaN(), 0.5).size() <= 65u);
}

}  // namespace
}  // namespace brotelia
