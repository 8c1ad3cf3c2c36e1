/*
 * Checks a farm grid: the mapping between ground points and cells, the ownership of land, and the
 * soil and crop kept in each cell. Some tests use a plain grid where every cell is owned, others
 * an island where only the home lot is owned at first. A bed passes through fixed steps, being
 * tilled, planted, watered and grown, then cleared or started on regrowth, and a step is refused
 * when the one it needs has not been done. A revision counter follows soil and cycle changes, and
 * the tests compare it before and after a call to tell a real change from a refused one.
 */
#include "features/grid/farm_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "features/buildings/island_objects.h"
#include "features/buildings/island_test_content.h"

namespace brotelia {
namespace {

using test::grid_config;

// A plain 4 x 3 grid without land configuration: every cell is owned.
class PlainGridTest : public ::testing::Test {
 protected:
  FarmGrid grid{grid_config(4, 3, 1.0)};
};

TEST_F(PlainGridTest, WithoutLandEveryCellIsOwnedAndThereAreNoObjects) {
  EXPECT_EQ(grid.get_unlocked_count(), 12);
  // Without land configuration the home lot is an empty rectangle and the object layer is null, so
  // code that serves both kinds of grid must test the pointer first.
  EXPECT_EQ(grid.home(), (CellRect{{0, 0}, 0, 0}));
  EXPECT_EQ(grid.objects(), nullptr);
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 4; ++x) {
      EXPECT_TRUE(grid.is_unlocked({x, z}));
      EXPECT_FALSE(grid.has_object({x, z}));
    }
  EXPECT_FALSE(grid.is_unlocked({4, 0}));
  EXPECT_FALSE(grid.is_unlocked({-1, 0}));
  // The origin is the corner of cell 0,0, half the grid's size back from the centre: 4 / 2 = 2 in
  // x and 3 / 2 = 1.5 in z.
  EXPECT_EQ(grid.origin(), (GroundPoint{-2.0, -1.5}));
  EXPECT_EQ(grid.get_world_bounds(), (GroundRect{-2.0, -1.5, 4.0, 3.0}));
}

TEST(FarmGridWorldTest, OneCellGridMapsItsCentreAndRefusesItsFarEdge) {
  FarmGrid grid(grid_config(1, 1, 2.0));
  EXPECT_EQ(grid.origin(), (GroundPoint{-1.0, -1.0}));
  EXPECT_EQ(grid.world_to_cell({0, 0, 0}), (Cell{0, 0}));
  // The single cell spans -1 to 1. Its lower edge belongs to it and its upper edge does not, so
  // neighbouring cells would never share a point.
  EXPECT_EQ(grid.world_to_cell({-1.0, 0, -1.0}), (Cell{0, 0}));
  EXPECT_EQ(grid.world_to_cell({1.0, 0, 0}), FarmGrid::INVALID_CELL);
  EXPECT_EQ(grid.cell_to_world({0, 0}), (WorldPoint{0, 0, 0}));
}

TEST(FarmGridWorldTest, PointsOffTheGridOrNotFiniteGiveTheInvalidCell) {
  FarmGrid grid(grid_config(4, 4, 1.0));
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A height that is not a number is refused too, although height plays no part in choosing the
  // cell. The grid spans -2 to 2, so -2.0001 lies just below the lower edge and 2.0 exactly on the
  // excluded upper one.
  for (WorldPoint p : {WorldPoint{inf, 0, 0}, WorldPoint{0, 0, -inf}, WorldPoint{nan, 0, 0},
                       WorldPoint{0, nan, 0}, WorldPoint{-2.0001, 0, 0}, WorldPoint{0, 0, 2.0},
                       // Far enough away to wrap around if narrowed to int before the range test.
                       WorldPoint{4294967296.0 + 0.5, 0, 0.5}, WorldPoint{-1e300, 0, 0}})
    EXPECT_EQ(grid.world_to_cell(p), FarmGrid::INVALID_CELL) << p.x << " " << p.y << " " << p.z;
  // A point on a boundary between cells belongs to the cell with the larger index.
  EXPECT_EQ(grid.world_to_cell({0.0, 0, -1.0}), (Cell{2, 1}));
  // Every cell centre maps back to its own cell.
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(grid.world_to_cell(grid.cell_to_world({x, z})), (Cell{x, z}));
}

TEST(FarmGridLandTest, IslandCentresTheHomeLotAndOwnsOnlyIt) {
  FarmGrid grid(grid_config(10, 10, 1.25), test::make_island());
  EXPECT_EQ(grid.home(), (CellRect{{0, 0}, 6, 4}));
  EXPECT_EQ(grid.get_unlocked_count(), 24);
  EXPECT_TRUE(grid.is_unlocked({5, 3}));
  EXPECT_FALSE(grid.is_unlocked({6, 0}));
  EXPECT_FALSE(grid.is_unlocked({0, 4}));
  ASSERT_NE(grid.objects(), nullptr);
  const WorldPoint corner = grid.cell_to_world({0, 0});
  // The home lot, not the whole grid, is centred: 6 cells of 1.25 put the origin at -3.75, and
  // half a cell more gives -3.125. In z, 4 cells give -2.5 and then -1.875.
  EXPECT_DOUBLE_EQ(corner.x, -3.125);
  EXPECT_DOUBLE_EQ(corner.z, -1.875);
  EXPECT_EQ(corner.y, 0.0);
  // In x, (0.01 + 3.75) / 1.25 is 3.008 and in z, (0.01 + 2.5) / 1.25 is 2.008, which are cut down
  // to 3 and 2.
  EXPECT_EQ(grid.world_to_cell({0.01, 0, 0.01}), (Cell{3, 2}));
}

TEST(FarmGridLandTest, LandWithoutIslandModeHasNoObjectsAndKeepsTheCentredOrigin) {
  auto land = test::make_island();
  auto plain = std::make_shared<ExpansionConfig>(*land);
  // Switching off the flag leaves the ownership of the 24 home cells alone but centres the whole
  // grid again, so the origin is -10 / 2 = -5.
  plain->island_layout = false;
  FarmGrid grid(grid_config(10, 10, 1.0), plain);
  EXPECT_EQ(grid.objects(), nullptr);
  EXPECT_EQ(grid.origin(), (GroundPoint{-5.0, -5.0}));
  EXPECT_EQ(grid.get_unlocked_count(), 24);
}

TEST(FarmGridLandTest, UnlockAreaOwnsFreeLandOnlyAndOnlyWhole) {
  FarmGrid grid(grid_config(10, 10, 1.0), test::make_island());
  // A refused rectangle must leave every cell as it was, even where part of it is free land. In
  // the last one, 6 + 2147483647 does not fit an int, so the range test has to refuse it without
  // relying on that sum.
  for (CellRect bad : {CellRect{{5, 0}, 2, 2},  // overlaps an owned cell
                       CellRect{{8, 8}, 3, 1},  // extends past the grid
                       CellRect{{-1, 5}, 2, 2}, CellRect{{6, 0}, 0, 3}, CellRect{{6, 0}, 3, -1},
                       CellRect{{6, 0}, 2147483647, 1}}) {
    EXPECT_FALSE(grid.can_unlock_area(bad));
    EXPECT_FALSE(grid.unlock_area(bad));
  }
  EXPECT_EQ(grid.get_unlocked_count(), 24);
  EXPECT_FALSE(grid.is_area_unlocked({{6, 0}, 4, 4}));
  EXPECT_TRUE(grid.unlock_area({{6, 0}, 4, 4}));
  // The home lot's 24 cells and the new 4 x 4 make 40, which is the whole strip of 10 x 4 tested
  // next.
  EXPECT_EQ(grid.get_unlocked_count(), 40);
  EXPECT_TRUE(grid.is_area_unlocked({{0, 0}, 10, 4}));
  EXPECT_FALSE(grid.is_area_unlocked({{0, 0}, 10, 5}));
  // An empty rectangle counts as not unlocked, although it contains no unowned cell.
  EXPECT_FALSE(grid.is_area_unlocked({{0, 0}, 0, 0}));
  EXPECT_FALSE(grid.unlock_area({{6, 0}, 4, 4}));
}

// ---- beds and crops ----

TEST(FarmGridBedTest, TillRefusesEveryBlockedCellWithoutCountingAChange) {
  FarmGrid grid(grid_config(10, 10, 1.0), test::make_island({test::entry("barn", "barn", 0, 0)}));
  // Each of these steps gives one cell a single reason to refuse tilling. The crop's cell has to
  // be tilled first, or planting it would fail.
  grid.set_soil_type({4, 0}, "water");
  ASSERT_TRUE(grid.till({4, 1}));
  ASSERT_TRUE(grid.till({4, 2}));
  ASSERT_TRUE(grid.try_occupy({4, 2}, "wheat"));
  const std::int64_t before = grid.soil_revision();
  struct Case {
    const char* why;
    Cell cell;
  };
  for (Case c :
       {Case{"water", {4, 0}}, Case{"object", {1, 1}}, Case{"crop", {4, 2}}, Case{"already tilled", {4, 1}},
        Case{"unowned", {7, 7}}, Case{"outside", {-1, 0}}, Case{"outside", {10, 0}}}) {
    EXPECT_FALSE(grid.till(c.cell)) << c.why;
  }
  // Compared once after all the refusals, so a single one that counted would show here.
  EXPECT_EQ(grid.soil_revision(), before);
  EXPECT_TRUE(grid.till({2, 0}));  // beside the barn
}

TEST_F(PlainGridTest, RestoreGrassClearsTillingAndFertiliser) {
  EXPECT_FALSE(grid.restore_grass({0, 0}));  // grass already
  ASSERT_TRUE(grid.till({0, 0}));
  grid.set_fertilizer({0, 0}, 1);
  ASSERT_TRUE(grid.try_occupy({0, 0}, "wheat"));
  EXPECT_FALSE(grid.restore_grass({0, 0}));  // a crop is on it
  ASSERT_TRUE(grid.clear_crop({0, 0}));
  // Set again because clear_crop has removed the first dose along with the crop. Without this the
  // last check would pass even if restore_grass left fertiliser alone.
  grid.set_fertilizer({0, 0}, 1);
  EXPECT_TRUE(grid.restore_grass({0, 0}));
  EXPECT_FALSE(grid.is_tilled({0, 0}));
  EXPECT_EQ(grid.fertilizer_at({0, 0}), 0);
}

TEST_F(PlainGridTest, OccupyNeedsATilledFreeBedAndACropId) {
  EXPECT_FALSE(grid.try_occupy({0, 0}, "wheat"));  // grass
  ASSERT_TRUE(grid.till({0, 0}));
  EXPECT_FALSE(grid.try_occupy({0, 0}, ""));
  EXPECT_FALSE(grid.try_occupy({9, 9}, "wheat"));
  ASSERT_TRUE(grid.try_occupy({0, 0}, "wheat", 77));
  EXPECT_FALSE(grid.try_occupy({0, 0}, "corn"));
  EXPECT_EQ(grid.plant_id_at({0, 0}), "wheat");
  EXPECT_EQ(grid.crop_seed({0, 0}), 77);
  // A quality of -1 means that none has been locked for this crop yet.
  EXPECT_EQ(grid.crop_quality({0, 0}), -1);
  EXPECT_FALSE(grid.is_watered({0, 0}));
}

TEST_F(PlainGridTest, HistoryKeepsTheLastThreePlantingsOldestFirst) {
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(grid.till({1, 0}));
  // Repeats are kept as separate entries, so four plantings of the same crop leave three equal
  // ids. In the other bed the fourth planting pushes out the oldest, "a".
  for (const char* id : {"a", "a", "a", "a"}) {
    ASSERT_TRUE(grid.try_occupy({0, 0}, id));
    ASSERT_TRUE(grid.clear_crop({0, 0}));
  }
  for (const char* id : {"a", "b", "c", "d"}) {
    ASSERT_TRUE(grid.try_occupy({1, 0}, id));
    ASSERT_TRUE(grid.clear_crop({1, 0}));
  }
  EXPECT_EQ(grid.soil_history({0, 0}), (std::vector<std::string>{"a", "a", "a"}));
  EXPECT_EQ(grid.soil_history({1, 0}), (std::vector<std::string>{"b", "c", "d"}));
}

TEST_F(PlainGridTest, ClearCropLeavesATilledBedWithItsHistory) {
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(grid.try_occupy({0, 0}, "wheat", 5));
  ASSERT_TRUE(grid.mark_watered({0, 0}));
  grid.set_fertilizer({0, 0}, 1);
  ASSERT_TRUE(grid.advance_growth({0, 0}, 3.0, 10.0));
  grid.lock_quality({0, 0}, 2);
  ASSERT_TRUE(grid.clear_crop({0, 0}));
  // Starting from a fresh state makes the comparison cover every compared field: seed, watering,
  // age, quality and fertiliser must all be back at their defaults, with only the tilling and the
  // history left.
  FarmCellState expected;
  expected.tilled = true;
  expected.last_plant_ids = {"wheat"};
  EXPECT_EQ(grid.get_cell_state({0, 0}), expected);
  EXPECT_FALSE(grid.clear_crop({0, 0}));
}

TEST_F(PlainGridTest, RegrowthRestartsTheCycleButKeepsTheWatering) {
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(grid.try_occupy({0, 0}, "berry", 1));
  ASSERT_TRUE(grid.mark_watered({0, 0}));
  EXPECT_FALSE(grid.mark_watered({0, 0}));
  ASSERT_TRUE(grid.advance_growth({0, 0}, 30.0, 30.0));
  grid.lock_quality({0, 0}, 3);
  grid.set_fertilizer({0, 0}, 1);
  // Resets the age from 30 to 0, drops the locked quality and the fertiliser, and takes 9 as the
  // new seed. The crop stays watered, so the next cycle needs no new watering before it can grow.
  grid.start_regrowth({0, 0}, 9);
  EXPECT_TRUE(grid.is_regrowing({0, 0}));
  EXPECT_TRUE(grid.is_watered({0, 0}));
  EXPECT_EQ(grid.growth_age({0, 0}), 0.0);
  EXPECT_EQ(grid.crop_quality({0, 0}), -1);
  EXPECT_EQ(grid.crop_seed({0, 0}), 9);
  EXPECT_EQ(grid.fertilizer_at({0, 0}), 0);
}

TEST_F(PlainGridTest, GrowthStopsAtTheDurationAndSnapsToIt) {
  EXPECT_FALSE(grid.advance_growth({0, 0}, 1.0, 30.0));  // no crop
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(grid.try_occupy({0, 0}, "wheat"));
  EXPECT_FALSE(grid.advance_growth({0, 0}, 1.0, 30.0));  // not watered
  ASSERT_TRUE(grid.mark_watered({0, 0}));
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Time and duration must both be finite and above zero. A refused step leaves the age at 0, so a
  // bad frame time cannot spoil the crop's age.
  for (auto [seconds, duration] : {std::pair{0.0, 30.0}, std::pair{-1.0, 30.0}, std::pair{1.0, 0.0},
                                   std::pair{inf, 30.0}, std::pair{nan, 30.0}, std::pair{1.0, inf}})
    EXPECT_FALSE(grid.advance_growth({0, 0}, seconds, duration)) << seconds << " " << duration;
  EXPECT_EQ(grid.growth_age({0, 0}), 0.0);

  ASSERT_TRUE(grid.advance_growth({0, 0}, 28.0, 30.0));
  // 28 + 5 would be 33, but the age stops at 30. The call still answers true because the age
  // moved; the next one answers false because nothing is left to grow.
  EXPECT_TRUE(grid.advance_growth({0, 0}, 5.0, 30.0));
  EXPECT_EQ(grid.growth_age({0, 0}), 30.0);
  EXPECT_FALSE(grid.advance_growth({0, 0}, 5.0, 30.0));

  ASSERT_TRUE(grid.till({1, 0}));
  ASSERT_TRUE(grid.try_occupy({1, 0}, "wheat"));
  ASSERT_TRUE(grid.mark_watered({1, 0}));
  // The age falls short of the duration by 5e-10 and is set to exactly 1.0, so a crop is not kept
  // unripe by rounding. A new bed is used because the first one is already fully grown.
  EXPECT_TRUE(grid.advance_growth({1, 0}, 1.0 - 5e-10, 1.0));
  EXPECT_EQ(grid.growth_age({1, 0}), 1.0);
}

TEST_F(PlainGridTest, SoilRevisionCountsSoilAndCycleChangesOnly) {
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(grid.try_occupy({0, 0}, "wheat"));
  struct Case {
    const char* name;
    std::function<void(FarmGrid&)> change;
    // The exact amount by which the counter must rise, so a call that counted twice would fail as
    // well.
    int raise;
  };
  // The cases run in order on one grid and build on each other: planting needs the bed that
  // clear_crop has just freed, and restore_grass needs the cell tilled by the case before it.
  const std::vector<Case> cases = {
      {"mark_watered",
       [](FarmGrid& g) {
         g.mark_watered({0, 0});
       },
       0},
      {"advance_growth",
       [](FarmGrid& g) {
         g.advance_growth({0, 0}, 1.0, 10.0);
       },
       0},
      {"unlock_area (refused: all owned)",
       [](FarmGrid& g) {
         g.unlock_area({{0, 0}, 1, 1});
       },
       0},
      {"lock_quality",
       [](FarmGrid& g) {
         g.lock_quality({0, 0}, 1);
       },
       1},
      {"set_fertilizer",
       [](FarmGrid& g) {
         g.set_fertilizer({0, 0}, 1);
       },
       1},
      {"set_soil_type",
       [](FarmGrid& g) {
         g.set_soil_type({3, 2}, "fertile");
       },
       1},
      {"set_soil_type outside",
       [](FarmGrid& g) {
         g.set_soil_type({4, 0}, "fertile");
       },
       0},
      {"start_regrowth",
       [](FarmGrid& g) {
         g.start_regrowth({0, 0}, 3);
       },
       1},
      {"clear_crop",
       [](FarmGrid& g) {
         g.clear_crop({0, 0});
       },
       1},
      {"try_occupy",
       [](FarmGrid& g) {
         g.try_occupy({0, 0}, "wheat");
       },
       1},
      {"restore_soil",
       [](FarmGrid& g) {
         // Several fields are written in one call, yet the counter rises by one.
         g.restore_soil({1, 1}, "water", 50, 0, {"a"}, 2);
       },
       1},
      {"till",
       [](FarmGrid& g) {
         g.till({2, 2});
       },
       1},
      {"restore_grass",
       [](FarmGrid& g) {
         g.restore_grass({2, 2});
       },
       1},
  };
  for (const Case& c : cases) {
    // Read anew for each case, so one wrong count does not make the later cases fail.
    const std::int64_t before = grid.soil_revision();
    c.change(grid);
    EXPECT_EQ(grid.soil_revision(), before + c.raise) << c.name;
  }
}

TEST_F(PlainGridTest, RestoreSoilBringsBackTheSavedSoil) {
  std::vector<std::string> history = {"a", "b"};
  grid.restore_soil({1, 2}, "fertile", 40, 1, history, 2);
  history.push_back("c");  // the grid keeps its own copy
  EXPECT_EQ(grid.soil_type_at({1, 2}), "fertile");
  EXPECT_EQ(grid.soil_fertility({1, 2}), 40);
  EXPECT_EQ(grid.fertilizer_at({1, 2}), 1);
  EXPECT_EQ(grid.soil_history({1, 2}), (std::vector<std::string>{"a", "b"}));
  // The quality comes back with the soil, even though no crop has been planted in this cell.
  EXPECT_EQ(grid.crop_quality({1, 2}), 2);
  grid.set_soil_type({0, 0}, "water");
  EXPECT_TRUE(grid.is_water({0, 0}));
  EXPECT_FALSE(grid.is_water({9, 9}));
}

TEST_F(PlainGridTest, ReadersGetCopiesThatCannotChangeTheGrid) {
  ASSERT_TRUE(grid.till({0, 0}));
  ASSERT_TRUE(grid.try_occupy({0, 0}, "wheat"));
  std::optional<FarmCellState> state = grid.get_cell_state({0, 0});
  ASSERT_TRUE(state);
  state->plant_id = "corn";
  state->last_plant_ids.push_back("corn");
  std::vector<std::string> history = grid.soil_history({0, 0});
  history.clear();
  EXPECT_EQ(grid.plant_id_at({0, 0}), "wheat");
  // The crop is still standing, which shows that a planting enters the history when it is planted
  // and not when it is cleared. The id pushed into the copied state does not appear.
  EXPECT_EQ(grid.soil_history({0, 0}), (std::vector<std::string>{"wheat"}));
}

TEST_F(PlainGridTest, QueriesOutsideTheGridGiveNeutralValues) {
  for (Cell c : {Cell{-1, 0}, Cell{0, -1}, Cell{4, 0}, Cell{0, 3}, FarmGrid::INVALID_CELL}) {
    EXPECT_FALSE(grid.contains(c));
    EXPECT_FALSE(grid.get_cell_state(c).has_value());
    EXPECT_EQ(grid.plant_id_at(c), "");
    EXPECT_EQ(grid.fertilizer_at(c), 0);
    // A cell outside is neither empty nor occupied, so false from is_empty does not mean that a
    // crop stands there.
    EXPECT_FALSE(grid.is_empty(c));
    EXPECT_FALSE(grid.is_water(c));
    EXPECT_FALSE(grid.has_object(c));
    EXPECT_FALSE(grid.clear_crop(c));
    EXPECT_FALSE(grid.mark_watered(c));
  }
  EXPECT_TRUE(grid.is_empty({0, 0}));
}

// In-bounds accessors assert on another cell; a release build answers a fresh cell's value and never
// reads past the table (the sanitizer build runs with assertions on).
TEST_F(PlainGridTest, InBoundsAccessorsAssertOnACellOutside) {
  const Cell out{4, 3};
  // In a debug build the statement runs in a child process that must die with a matching message,
  // and an empty pattern accepts any message. With NDEBUG the statement simply runs here, so it
  // must return normally.
  EXPECT_DEBUG_DEATH(grid.cell_to_world(out), "cell_to_world requires an in-bounds cell");
  EXPECT_DEBUG_DEATH(grid.is_tilled(out), "");
  EXPECT_DEBUG_DEATH(grid.soil_history(out), "");
  EXPECT_DEBUG_DEATH(grid.lock_quality(out, 1), "");
#ifdef NDEBUG
  // Read after the calls above, which have really run in this build. The two writes below must be
  // ignored without counting a change.
  const std::int64_t before = grid.soil_revision();
  EXPECT_FALSE(grid.is_tilled(out));
  EXPECT_EQ(grid.soil_type_at(out), "common");
  EXPECT_EQ(grid.soil_fertility(out), 100);
  EXPECT_EQ(grid.crop_seed(out), -1);
  EXPECT_TRUE(grid.soil_history(out).empty());
  grid.start_regrowth(out, 1);
  grid.restore_soil(out, "water", 0, 0, {}, 0);
  EXPECT_EQ(grid.soil_revision(), before);
#endif
}

}  // namespace
}  // namespace brotelia
