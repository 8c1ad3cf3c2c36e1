/*
 * Checks the rules that decide what a wild lot contains, as plain functions of lot, kind and seed,
 * without a grid or purchases. `generate` gives the soil and objects of a kind, and `overgrow`
 * then fills part of the cells still free. Both draw from a generator seeded by a hash of the
 * seed, the lot id and a word such as "forest" or "overgrowth". Several tests replay those draws
 * with their own Pcg32, so the number, order and range of the draws are part of what is fixed
 * here.
 */
#include "features/expansion/land_discovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/pcg32.h"
#include "core/stable_hash.h"

namespace brotelia {
namespace {

using LD = LandDiscovery;

// A lot grows a fence only along this island's border, which is row 0, row 9, column 0 and column
// 9.
const CellRect ISLAND{{0, 0}, 10, 10};

LandArea lot(const std::string& id, CellRect cells) {
  LandArea a;
  a.id = id;
  a.display_name = id;
  a.cells = cells;
  return a;
}

// Lists the cells row by row, the order from which the replayed shuffles below start. The end
// values are exclusive.
std::vector<Cell> all_cells(const CellRect& r) {
  std::vector<Cell> cells;
  for (int z = r.position.z; z < r.end_z(); ++z)
    for (int x = r.position.x; x < r.end_x(); ++x) cells.push_back({x, z});
  return cells;
}

// Joins the placements without sorting them, so comparing two texts checks the order as well as
// the contents.
std::string text(const std::vector<WildPlacement>& pairs) {
  std::string out;
  for (const auto& p : pairs)
    out += (out.empty() ? "" : " ") + p.id + "@" + std::to_string(p.cell.x) + "," + std::to_string(p.cell.z);
  return out;
}

std::vector<WildPlacement> only(const std::vector<WildPlacement>& pairs, std::string_view id) {
  std::vector<WildPlacement> out;
  for (const auto& p : pairs)
    if (p.id == id) out.push_back(p);
  return out;
}

TEST(LandDiscoveryKinds, NamesAndHintsCoverEveryKind) {
  for (auto kind : LD::KINDS) {
    EXPECT_TRUE(LD::is_kind(kind)) << kind;
    EXPECT_FALSE(LD::name_of(kind).empty()) << kind;
    EXPECT_FALSE(LD::hint_of(kind).empty()) << kind;
  }
  EXPECT_EQ(LD::name_of("lake"), "Lagoa");
  EXPECT_EQ(LD::hint_of("ruin"), "Parece haver algo antigo escondido.");
  // Names must match exactly: a capital letter or a trailing space is enough to be refused. An
  // unknown kind yields an empty name instead of an error.
  for (std::string_view bad : {"", "Forest", "swamp", "common "}) {
    EXPECT_FALSE(LD::is_kind(bad)) << bad;
    EXPECT_EQ(LD::name_of(bad), "");
  }
  // The land records and the discovery rules name the same kinds in the same order.
  EXPECT_TRUE(std::equal(LD::KINDS.begin(), LD::KINDS.end(), LandArea::KINDS.begin(), LandArea::KINDS.end()));
}

// The pond is a 4 x 4 square less its corners, 16 - 4 = 12 cells. For the lot at (2, 3) it spans
// (3, 4) to (6, 7), so a 5 x 5 lot is the smallest that holds it whole. It does not grow with the
// lot: 8 x 8 still gives 12.
TEST(LandDiscoveryPond, TwelveCellsOneInFromTheCornerWithoutItsCorners) {
  EXPECT_EQ(
      LD::pond({{2, 3}, 5, 5}),
      (std::vector<Cell>{
          {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {4, 7}, {5, 7}}));
  EXPECT_EQ(LD::pond({{0, 0}, 8, 8}).size(), 12u);
}

// Cells past the lot are dropped and the pond is not moved to fit. In the 6 x 2 lot at (4, 2) only
// the pond's first row lies inside, columns 5 to 8 of row 3, and without its two corners (6, 3)
// and (7, 3) remain. A lot one cell wide ends before the pond begins.
TEST(LandDiscoveryPond, StaysInsideALotSmallerThanThePond) {
  // Water outside the lot would land on a neighbour's (maybe owned, maybe planted) cells.
  EXPECT_EQ(LD::pond({{0, 0}, 3, 3}), (std::vector<Cell>{{2, 1}, {1, 2}, {2, 2}}));
  EXPECT_EQ(LD::pond({{4, 2}, 6, 2}), (std::vector<Cell>{{6, 3}, {7, 3}}));
  EXPECT_TRUE(LD::pond({{4, 2}, 1, 9}).empty());
  for (CellRect r : {CellRect{{3, 3}, 4, 5}, CellRect{{0, 0}, 5, 2}, CellRect{{1, 1}, 2, 7}})
    for (Cell c : LD::pond(r)) EXPECT_TRUE(r.contains(c)) << c.x << "," << c.z;
}

TEST(LandDiscoveryGenerate, FertileLakeRuinAndCommonDoNotDependOnTheSeed) {
  // 5 x 6 cells, so 30 fertile cells, with index 5 opening the second row. The ruin stands two
  // cells in from the corner both ways: (2 + 2, 3 + 2) = (4, 5).
  const LandArea a = lot("a", {{2, 3}, 5, 6});
  for (std::int64_t seed : {0LL, 7LL, 4294967295LL}) {
    auto fertile = LD::generate(a, "fertile", seed);
    ASSERT_EQ(fertile.soil.size(), 30u);
    EXPECT_EQ(fertile.soil.front(), (std::pair<Cell, std::string>{{2, 3}, "fertile"}));
    EXPECT_EQ(fertile.soil[5], (std::pair<Cell, std::string>{{2, 4}, "fertile"}));  // row by row
    EXPECT_TRUE(fertile.objects.empty());

    auto lake = LD::generate(a, "lake", seed);
    ASSERT_EQ(lake.soil.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i)
      EXPECT_EQ(lake.soil[i], (std::pair<Cell, std::string>{LD::pond(a.cells)[i], "water"}));
    EXPECT_TRUE(lake.objects.empty());

    auto ruin = LD::generate(a, "ruin", seed);
    EXPECT_TRUE(ruin.soil.empty());
    EXPECT_EQ(text(ruin.objects), "ruin@4,5");

    auto common = LD::generate(a, "common", seed);
    EXPECT_TRUE(common.soil.empty() && common.objects.empty());
  }
}

TEST(LandDiscoveryGenerate, TreesAndRocksAreDrawnFromTheSeedLotAndKind) {
  const LandArea north = lot("north", {{8, 0}, 8, 8});
  // Pinned: saved farms must keep finding exactly these trees.
  EXPECT_EQ(text(LD::generate(north, "forest", 12345).objects),
            "wild_tree@8,0 wild_tree@10,7 wild_tree@15,1 wild_tree@15,2 wild_tree@10,1 wild_tree@12,5 "
            "wild_tree@11,0 wild_tree@12,2 wild_tree@14,1 wild_tree@9,0");
  EXPECT_EQ(text(LD::generate(north, "forest", 4294967295LL).objects),
            "wild_tree@15,3 wild_tree@10,3 wild_tree@14,1 wild_tree@15,2 wild_tree@11,2 wild_tree@9,1");

  for (std::int64_t seed = 0; seed < 20; ++seed) {
    auto forest = LD::generate(north, "forest", seed).objects;
    auto rocky = LD::generate(north, "rocky", seed).objects;
    EXPECT_GE(forest.size(), 6u);
    EXPECT_LE(forest.size(), 10u);
    EXPECT_GE(rocky.size(), 8u);
    EXPECT_LE(rocky.size(), 12u);
    EXPECT_EQ(only(forest, "wild_tree").size(), forest.size());
    EXPECT_EQ(only(rocky, "wild_rock").size(), rocky.size());
    // A set drops repeats, so equal sizes below mean that no cell received two trees.
    std::set<Cell> cells;
    for (const auto& p : forest) {
      EXPECT_TRUE(north.cells.contains(p.cell));
      cells.insert(p.cell);
    }
    EXPECT_EQ(cells.size(), forest.size());
    // The first draw is the count, from the generator seeded with [seed, lot id, kind].
    Pcg32 rng(stable_hash({seed, "north", "rocky"}));
    EXPECT_EQ(static_cast<std::int64_t>(rocky.size()), rng.randi_range(8, 12));
    // The same inputs always give the same content.
    EXPECT_EQ(LD::generate(north, "forest", seed).objects, forest);
  }
  // Another lot id with the same seed and cells draws differently.
  EXPECT_NE(LD::generate(lot("south", north.cells), "forest", 12345).objects,
            LD::generate(north, "forest", 12345).objects);
}

TEST(LandDiscoveryGenerate, ScatterStepsDownThroughTheRowOrder) {
  // A 2 x 1 lot: the count, then one swap draw in [0, 1] for index 1.
  const LandArea tiny = lot("tiny", {{3, 4}, 2, 1});
  for (std::int64_t seed = 0; seed < 8; ++seed) {
    Pcg32 rng(stable_hash({seed, "tiny", "forest"}));
    // The result is not needed, but the draw must be taken: otherwise the swap below would use the
    // count's number and the replay would drift from `generate`.
    rng.randi_range(6, 10);
    std::vector<Cell> cells{{3, 4}, {4, 4}};
    // Drawing 1 swaps the cell with itself and keeps the order; drawing 0 exchanges the two. Index
    // 0 needs no draw of its own.
    std::swap(cells[1], cells[static_cast<std::size_t>(rng.randi_range(0, 1))]);
    auto objects = LD::generate(tiny, "forest", seed).objects;
    ASSERT_EQ(objects.size(), 2u);  // fewer cells than trees: every cell gets one
    EXPECT_EQ(objects[0].cell, cells[0]);
    EXPECT_EQ(objects[1].cell, cells[1]);
  }
}

TEST(LandDiscoveryOvergrowth, PinnedOutcomeOfABorderLot) {
  const LandArea north = lot("north", {{8, 0}, 8, 8});
  // Of this lot only row 0 touches the 24 x 24 island's border, so the fence runs there.
  auto result = LD::overgrow(north, all_cells(north.cells), {{0, 0}, 24, 24}, 12345);
  ASSERT_EQ(result.size(), 32u);  // half of 64 free cells
  // Only the first eight placements are pinned one by one; the remaining weeds are covered by the
  // count above.
  result.resize(8);
  EXPECT_EQ(
      text(result),
      "broken_fence@10,0 broken_fence@12,0 broken_fence@13,0 stump@11,6 weeds@12,4 weeds@12,5 weeds@11,0 "
      "weeds@13,4");
}

TEST(LandDiscoveryOvergrowth, InnerLotHasNoFenceAndStartsWithTheStumpShuffle) {
  const LandArea inner = lot("inner", {{4, 4}, 2, 1});
  for (std::int64_t seed = 0; seed < 8; ++seed) {
    // Away from the border no draw is spent on a fence, so the shuffle takes the first draw and
    // the number of stumps comes after it.
    Pcg32 rng(stable_hash({seed, "inner", "overgrowth"}));
    std::vector<Cell> cells{{4, 4}, {5, 4}};
    std::swap(cells[1], cells[static_cast<std::size_t>(rng.randi_range(0, 1))]);
    // Up to 3 stumps may be drawn, but the lot has 2 cells, so the number is cut to what fits.
    auto stumps = std::min<std::int64_t>(rng.randi_range(1, 3), 2);
    std::vector<WildPlacement> expected;
    for (std::int64_t i = 0; i < stumps; ++i)
      expected.push_back({"stump", cells[static_cast<std::size_t>(i)]});
    // One cell is the aim (half of 2), so the stumps leave no room for weeds.
    EXPECT_EQ(LD::overgrow(inner, all_cells(inner.cells), ISLAND, seed), expected) << seed;
  }
}

TEST(LandDiscoveryOvergrowth, CornerLotPicksOneOfItsTwoBorderSidesWithOneDraw) {
  const LandArea corner = lot("corner", {{0, 0}, 4, 3});
  std::set<std::int64_t> sides_seen;
  for (std::int64_t seed = 0; seed < 16; ++seed) {
    Pcg32 rng(stable_hash({seed, "corner", "overgrowth"}));
    // This must be the very first draw. Only the choice of side is replayed; the later draws for
    // the fence are not, so the checks below look at where the pieces stand and not at how many
    // there are.
    const std::int64_t side = rng.randi_range(0, 1);  // 0: the top row, 1: the left column
    sides_seen.insert(side);
    auto fence = only(LD::overgrow(corner, all_cells(corner.cells), ISLAND, seed), "broken_fence");
    ASSERT_FALSE(fence.empty()) << seed;
    for (const auto& piece : fence) {
      if (side == 0)
        EXPECT_EQ(piece.cell.z, 0) << seed;
      else
        EXPECT_EQ(piece.cell.x, 0) << seed;
    }
  }
  // Makes sure the 16 seeds met both sides; otherwise one branch above could go untested.
  EXPECT_EQ(sides_seen.size(), 2u);
}

TEST(LandDiscoveryOvergrowth, ShortRunsAndTheGapInTheMiddle) {
  // Only the top row lies on the island border.
  const LandArea two = lot("two", {{4, 0}, 2, 3});
  const LandArea three = lot("three", {{4, 0}, 3, 3});
  for (std::int64_t seed = 0; seed < 8; ++seed) {
    // A run of 2 has no gap: the whole row.
    EXPECT_EQ(text(only(LD::overgrow(two, all_cells(two.cells), ISLAND, seed), "broken_fence")),
              "broken_fence@4,0 broken_fence@5,0");
    // A run of 3 always skips its middle piece.
    EXPECT_EQ(text(only(LD::overgrow(three, all_cells(three.cells), ISLAND, seed), "broken_fence")),
              "broken_fence@4,0 broken_fence@6,0");
  }
}

TEST(LandDiscoveryOvergrowth, FenceSkipsCellsThatAreNotFree) {
  const LandArea three = lot("three", {{4, 0}, 3, 3});
  // Without the missing cell this lot's fence would be (4, 0) and (6, 0). The blocked piece is
  // left out, not moved to (5, 0), so one piece remains.
  std::vector<Cell> free;
  for (Cell c : all_cells(three.cells))
    if (c != Cell{4, 0}) free.push_back(c);  // a tree stands there
  for (std::int64_t seed = 0; seed < 8; ++seed) {
    auto result = LD::overgrow(three, free, ISLAND, seed);
    EXPECT_EQ(text(only(result, "broken_fence")), "broken_fence@6,0");
    for (const auto& p : result) EXPECT_NE(p.cell, (Cell{4, 0}));
  }
}

TEST(LandDiscoveryOvergrowth, WeedsMakeUpHalfOfTheFreeCells) {
  // 7 free cells aim at 4 objects (3.5 rounded up); a bottom-left lot also gets a fence.
  for (CellRect r : {CellRect{{2, 5}, 7, 1}, CellRect{{0, 9}, 7, 1}, CellRect{{0, 3}, 1, 7}}) {
    // The first lot lies inland; the other two touch the left and bottom borders, once as a row
    // and once as a column.
    const LandArea a = lot("seven", r);
    for (std::int64_t seed = 0; seed < 24; ++seed) {
      auto result = LD::overgrow(a, all_cells(r), ISLAND, seed);
      const auto fence = only(result, "broken_fence").size();
      const auto stumps = only(result, "stump").size();
      const auto weeds = only(result, "weeds").size();
      EXPECT_GE(stumps, 1u);
      EXPECT_LE(stumps, 3u);
      // Fence and stumps count toward the aim of 4: 2 fences and 1 stump leave room for 1 weed.
      // They may pass the aim by themselves, and the test for that comes first because the
      // subtraction is unsigned: 4 - 3 - 2 would wrap to a huge number.
      EXPECT_EQ(weeds, fence + stumps >= 4 ? 0u : 4u - fence - stumps) << seed;
      // Growing the same lot twice must give the same placements in the same order.
      EXPECT_EQ(text(result), text(LD::overgrow(a, all_cells(r), ISLAND, seed)));
      // Fence pieces first, then stumps, then weeds; never two objects on one cell.
      std::set<Cell> cells;
      for (std::size_t i = 0; i < result.size(); ++i) {
        cells.insert(result[i].cell);
        if (i < fence) {
          EXPECT_EQ(result[i].id, "broken_fence");
        } else if (i < fence + stumps) {
          EXPECT_EQ(result[i].id, "stump");
        }
      }
      EXPECT_EQ(cells.size(), result.size());
    }
  }
}

TEST(LandDiscoveryOvergrowth, NoFreeCellsGrowNothing) {
  // The lot touches the border and would otherwise get a fence and at least one stump; neither may
  // be forced onto occupied cells.
  EXPECT_TRUE(LD::overgrow(lot("full", {{0, 0}, 3, 3}), {}, ISLAND, 5).empty());
}

}  // namespace
}  // namespace brotelia
