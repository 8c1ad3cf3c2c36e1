/*
 * Checks the registry of placed objects that a FarmGrid builds from its island config and hands
 * out through objects(). Some tests use that shared registry, others build one straight from a
 * catalog when no land rules are involved. Changes go in through calls such as place, relocate,
 * store or restore_instances, and the results are read back through owner_at, instances and the id
 * lists. The moving and market calls also take the grid, because soil, tilled cells and owned lots
 * decide whether a spot is free. A random run compares the cell index with a plain scan, and the
 * last test loads the packaged island.
 */
#include "features/buildings/island_objects.h"

#include <gtest/gtest.h>

#include <set>

#include "core/pcg32.h"
#include "features/buildings/island_test_content.h"
#include "features/content/record_loader.h"
#include "features/grid/farm_grid.h"
#include "features/grid/grid_config.h"

namespace brotelia {
namespace {

using test::entry;

// The 10 x 10 test island (home lot x 0..5, z 0..3) with a barn 2x2, a mill 2x3, a fence, a wild tree
// and a press on it.
class IslandObjectsTest : public ::testing::Test {
 protected:
  // Level 2 for the mill makes its level show up in listings. It covers x 3..4, z 0..2, which
  // leaves column x 2 free between it and the barn at x 0..1.
  FarmGrid grid{test::grid_config(10, 10), test::make_island({
                                               entry("barn", "barn", 0, 0),
                                               entry("mill_1", "mill", 3, 0, 2),
                                               entry("fence_2", "fence", 5, 0),
                                               entry("wild_tree_3", "wild_tree", 0, 3),
                                               entry("press_4", "press", 5, 3),
                                           })};
  // Refers into grid, so it has to be declared after it: members are initialized in declaration
  // order.
  IslandObjects& objects = *grid.objects();
};

TEST_F(IslandObjectsTest, StartingLayoutIsPlacedInOrderAndListedInItsOwnShape) {
  EXPECT_EQ(objects.placed_ids(),
            (std::vector<std::string>{"barn", "mill_1", "fence_2", "wild_tree_3", "press_4"}));
  // One past the largest trailing number in the layout, the 4 of press_4; barn has none and counts
  // as 0.
  EXPECT_EQ(objects.next_serial(), 5);
  EXPECT_EQ(objects.revision(), 1);
  const std::vector<Json> listed = objects.instances();
  ASSERT_EQ(listed.size(), 5u);
  // The rotation is left out while it is 0; the move test below shows it once the mill is turned.
  EXPECT_EQ(listed[1].dump(), R"({"id":"mill_1","def_id":"mill","x":3,"z":0,"level":2})");
  EXPECT_EQ(objects.snapshot().dump(),
            R"({"barn":{"x":0,"z":0},"mill_1":{"x":3,"z":0},"fence_2":{"x":5,"z":0},)"
            R"("wild_tree_3":{"x":0,"z":3},"press_4":{"x":5,"z":3}})");
}

TEST_F(IslandObjectsTest, RestoringRaisesTheSerialPastEveryTrailingNumber) {
  // A restore replaces the whole content: of the five starting objects just the barn is listed
  // again. The serial becomes 41 + 1.
  objects.restore_instances({entry("barn", "barn", 0, 0), entry("wild_rock_41", "wild_rock", 3, 3)});
  EXPECT_EQ(objects.next_serial(), 42);
  EXPECT_EQ(objects.placed_ids(), (std::vector<std::string>{"barn", "wild_rock_41"}));
  EXPECT_EQ(objects.owner_at({3, 0}), "");  // the old objects are gone from the index too
  objects.set_next_serial(100);
  // fence_7 alone would ask for 8, which is below the 100 already set.
  objects.restore_instances({entry("fence_7", "fence", 0, 0, 1)});
  EXPECT_EQ(objects.next_serial(), 100);  // never lowered
}

TEST(IslandObjectsSerialTest, TrailingNumberIsReadBoundedFromSaveText) {
  struct Case {
    const char* id;
    std::int64_t number;
  };
  // The number is the run of digits after the last underscore, so old_kind_12 gives 12. A sign or
  // letter there makes it 0, and leading zeros are accepted. The longest input does not fit in 64
  // bits, so the bound must hold while the digits are read and not just afterwards.
  for (Case c :
       {Case{"barn", 0}, Case{"fence_7", 7}, Case{"old_kind_12", 12}, Case{"fence_", 0}, Case{"fence_x1", 0},
        Case{"fence_-3", 0}, Case{"fence_007", 7}, Case{"x_2147483646", 2147483646},
        Case{"x_2147483647", 2147483647}, Case{"x_2147483648", IslandLayout::MAX_SERIAL},
        Case{"x_99999999999", IslandLayout::MAX_SERIAL},
        Case{"x_99999999999999999999999999", IslandLayout::MAX_SERIAL}})
    EXPECT_EQ(IslandObjects::trailing_number(c.id), c.number) << c.id;

  // An id past the largest serial leaves the serial at its cap instead of wrapping it.
  IslandObjects objects(test::make_catalog());
  objects.restore_instances({entry("x_99999999999", "fence", 0, 0)});
  EXPECT_EQ(objects.next_serial(), IslandLayout::MAX_SERIAL);
}

TEST_F(IslandObjectsTest, OwnerAtAnswersEveryCoveredCellAndNothingElse) {
  // These cells are the far corners: a 2x2 barn from (0, 0) ends at (1, 1), and a 2x3 mill from
  // (3, 0) ends at (4, 2).
  EXPECT_EQ(objects.owner_at({1, 1}), "barn");
  EXPECT_EQ(objects.owner_at({4, 2}), "mill_1");
  EXPECT_EQ(objects.owner_at({5, 0}), "fence_2");
  EXPECT_EQ(objects.owner_at({2, 0}), "");
  // Directly below the mill, whose last row is z 2.
  EXPECT_EQ(objects.owner_at({3, 3}), "");
  EXPECT_EQ(objects.owner_at(FarmGrid::INVALID_CELL), "");
  EXPECT_TRUE(grid.has_object({4, 2}));
  EXPECT_FALSE(grid.has_object({2, 0}));
  // The parked market covers nothing, not even the invalid cell.
  objects.set_anchor("market", FarmGrid::INVALID_CELL);
  EXPECT_TRUE(objects.is_placed("market"));
  EXPECT_EQ(objects.owner_at(FarmGrid::INVALID_CELL), "");
  // An area of size 0 x 0 contains no cell, which is why a parked object can stay placed without
  // owning its own anchor.
  EXPECT_EQ(objects.instance_area("market", FarmGrid::INVALID_CELL),
            (CellRect{FarmGrid::INVALID_CELL, 0, 0}));
}

TEST(IslandObjectsOrderTest, OverlapsAnswerTheFirstPlacedAndReplacingMovesToTheEnd) {
  IslandObjects objects(test::make_catalog());
  // Restoring accepts overlapping objects. The mill covers x 0..1, z 0..2, so both claim (1, 1)
  // and the order of the entries decides.
  objects.restore_instances({entry("mill_1", "mill", 0, 0), entry("fence_2", "fence", 1, 1)});
  EXPECT_EQ(objects.owner_at({1, 1}), "mill_1");
  // Taken off and put back, the mill comes after the fence.
  objects.remove_anchor("mill_1");
  // The index has to remember the fence under the mill; if it kept a single owner per cell without
  // looking again, this cell would now be empty.
  EXPECT_EQ(objects.owner_at({1, 1}), "fence_2");
  EXPECT_EQ(objects.owner_at({0, 0}), "");
  objects.place("mill_1", "mill", {0, 0}, 1, 0);
  EXPECT_EQ(objects.owner_at({1, 1}), "fence_2");
  // Just the mill covers (0, 2), so its later place in the order does not matter here.
  EXPECT_EQ(objects.owner_at({0, 2}), "mill_1");
  // Moving the fence keeps its place in the order.
  objects.set_anchor("fence_2", {1, 2});
  EXPECT_EQ(objects.owner_at({1, 1}), "mill_1");
  // The mill covers (1, 2) as well, but the fence still comes first. Had set_anchor moved it to
  // the end, the mill would answer.
  EXPECT_EQ(objects.owner_at({1, 2}), "fence_2");
  objects.erase("fence_2");
  EXPECT_EQ(objects.owner_at({1, 2}), "mill_1");
  // Erasing drops the recorded kind together with the position.
  EXPECT_EQ(objects.definition_id_of("fence_2"), "");
}

// The cell index must agree with a scan over the placed objects after any sequence of changes.
TEST(IslandObjectsIndexTest, IndexMatchesAScanAfterRandomChanges) {
  FarmGrid grid(test::grid_config(10, 10), test::make_island());
  IslandObjects& objects = *grid.objects();
  const std::vector<std::string> kinds = {"barn", "market", "fence", "mill", "press", "wild_tree"};
  Pcg32 rng;
  // A fixed seed repeats the same sequence, so the step number in a failure message can be
  // reproduced.
  rng.set_seed(20240611);
  for (int step = 0; step < 600; ++step) {
    const std::vector<std::string> placed = objects.placed_ids();
    // Empty when nothing is placed; the cases that need an existing object then do nothing.
    const std::string some =
        placed.empty() ? "" : placed[rng.randi_range(0, static_cast<int>(placed.size()) - 1)];
    auto pick = [&](int lo, int hi) { return static_cast<int>(rng.randi_range(lo, hi)); };
    // Reaches past both sides of the 10 x 10 grid: -2 lies outside, and a 2x3 mill anchored at 9
    // hangs over the far edge.
    const Cell at{pick(-2, 9), pick(-2, 9)};
    const int turns = pick(0, 3);
    // Creating takes two of the eight values, so objects can pile up and overlap despite the
    // removals.
    switch (rng.randi_range(0, 7)) {
      case 0:
      case 1:
        objects.create_instance(kinds[rng.randi_range(0, 5)], at, turns);
        break;
      case 2:
        if (!some.empty()) objects.relocate(some, at, grid, turns);
        break;
      case 3:
        if (!some.empty()) objects.remove_anchor(some);
        break;
      case 4:
        if (!some.empty()) objects.erase(some);
        break;
      case 5:
        if (!some.empty()) objects.set_anchor(some, at);
        break;
      case 6:
        // Placing an id that is already there may change its kind, and with it the size. The cells
        // of the old area must leave the index even if the new area is smaller.
        if (!some.empty()) objects.place(some, kinds[rng.randi_range(0, 5)], at, 1, turns);
        break;
      case 7:
        // Runs in about one of ten draws of this case. Dropping the first entry moves the others
        // forward in the order, so the rebuilt index must follow the new order.
        if (rng.randi_range(0, 9) == 0) {
          std::vector<Json> kept = objects.instances();
          if (!kept.empty()) kept.erase(kept.begin());
          objects.restore_instances(kept);
        }
        break;
    }
    // Anchors go from -2 to 9 and the longest side is 3, so a covered cell is at most 9 + 3 - 1 =
    // 11. The range -3..11 takes in all of these and a free border at the low end.
    for (int z = -3; z < 12; ++z) {
      for (int x = -3; x < 12; ++x) {
        std::string expected;
        // The scan stops at the first match, which relies on anchors() running in placement order,
        // the same order owner_at uses to settle overlaps.
        for (const auto& [id, anchor] : objects.anchors()) {
          if (objects.instance_area(id, anchor).contains({x, z})) {
            expected = id;
            break;
          }
        }
        ASSERT_EQ(objects.owner_at({x, z}), expected) << "step " << step << " cell " << x << "," << z;
      }
    }
  }
}

// ---- moving ----

TEST_F(IslandObjectsTest, MoveTestRefusesEveryBlockedSpot) {
  // (2, 3) and (1, 2) are owned and free of objects, so the water and tilled cases below fail for
  // their soil and not for another reason.
  grid.set_soil_type({2, 3}, "water");
  ASSERT_TRUE(grid.till({1, 2}));
  struct Case {
    const char* why;
    const char* id;
    Cell at;
    int turns;
  };
  // Each spot isolates its reason. The fence may stand on (2, 0) unturned, so turns 1 is what
  // refuses it there. (6, 0) is on the grid but in the unsold east lot. The mill turned once in
  // place is 3 x 2 and covers x 3..5, which reaches the fence at (5, 0).
  for (Case c : {Case{"not placed", "fence_99", {2, 0}, -1}, Case{"never movable", "wild_tree_3", {2, 2}, -1},
                 Case{"fences never turn", "fence_2", {2, 0}, 1}, Case{"no such turn", "barn", {0, 0}, 4},
                 Case{"unowned land", "fence_2", {6, 0}, -1}, Case{"off the grid", "fence_2", {-1, 0}, -1},
                 Case{"another object", "fence_2", {4, 1}, -1}, Case{"water", "fence_2", {2, 3}, -1},
                 Case{"tilled", "fence_2", {1, 2}, -1}, Case{"turned into the fence", "mill_1", {3, 0}, 1}}) {
    EXPECT_FALSE(objects.can_place(c.id, c.at, grid, c.turns)) << c.why;
  }
  EXPECT_TRUE(objects.can_place("fence_2", {2, 0}, grid));  // touches barn and mill
  // Covers z 1..3 in columns 3 and 4, ending on the last owned row beside the press at (5, 3).
  EXPECT_TRUE(objects.can_place("mill_1", {3, 1}, grid));   // overlaps only its own cells
}

TEST_F(IslandObjectsTest, RelocateMovesTheIndexAndReportsOnlyRealChanges) {
  std::vector<std::string> moved;
  ScopedConnection c = objects.moved.connect([&](const std::string& id) { moved.push_back(id); });
  // The covered cells stay the same, but the rotation differs, so this counts as a change and is
  // reported.
  EXPECT_TRUE(objects.relocate("barn", {0, 0}, grid, 1));  // turning a square in place
  EXPECT_EQ(objects.rotation_of("barn"), 1);
  // Without a turns argument the rotation stays as it is. The call succeeds, yet sends no signal
  // because neither anchor nor rotation differs.
  EXPECT_TRUE(objects.relocate("barn", {0, 0}, grid));  // nothing changes
  EXPECT_FALSE(objects.relocate("wild_tree_3", {2, 2}, grid));
  EXPECT_EQ(moved, (std::vector<std::string>{"barn"}));

  EXPECT_FALSE(objects.relocate("mill_1", {1, 1}, grid, 1));  // 3 x 2 from (1, 1) would cover the barn
  // Covers x 2..4, z 2..3, partly its own old cells, and stops short of the press at (5, 3).
  EXPECT_TRUE(objects.relocate("mill_1", {2, 2}, grid, 1));   // now 3 x 2 from (2, 2)
  EXPECT_EQ(objects.owner_at({4, 3}), "mill_1");
  EXPECT_EQ(objects.owner_at({4, 0}), "");
  EXPECT_EQ(objects.owner_at({1, 1}), "barn");
  // The grid must also see the vacated cell as free land.
  EXPECT_TRUE(grid.till({4, 0}));
  // The mill is still second in the list and still level 2: a move touches anchor and rotation,
  // not order or level.
  EXPECT_EQ(objects.instances()[1].dump(),
            R"({"id":"mill_1","def_id":"mill","x":2,"z":2,"level":2,"rotation":1})");
  EXPECT_EQ(moved.back(), "mill_1");
  EXPECT_EQ(objects.revision(), 1);  // moving changes no membership
}

// ---- the market of an old save ----

class InstallMarketTest : public ::testing::Test {
 protected:
  FarmGrid grid{test::grid_config(10, 10), test::make_island({entry("barn", "barn", 2, 0)})};
  IslandObjects& objects = *grid.objects();
};

TEST_F(InstallMarketTest, FreePreferredCellIsUsed) {
  // The layout holds just a barn, on x 2..3, z 0..1, so the market has to be added. It is 2 x 1
  // and fits at (1, 2) right below the barn.
  objects.install_market(grid);
  EXPECT_EQ(objects.anchor_of("market"), (Cell{1, 2}));
  EXPECT_EQ(objects.owner_at({2, 2}), "market");
  // Loading the layout left the revision at 1; adding the market is one more change of membership.
  EXPECT_EQ(objects.revision(), 2);
}

TEST_F(InstallMarketTest, TakenPreferredCellFallsBackToTheNearestWithSmallerZFirst) {
  objects.place("fence_1", "fence", {1, 2}, 1, 0);
  objects.install_market(grid);
  // (1, 1) would overlap the barn and (0, 2) the fence; of (2, 2) and (1, 3), the smaller z wins.
  EXPECT_EQ(objects.anchor_of("market"), (Cell{2, 2}));
}

TEST_F(InstallMarketTest, NoRoomParksTheMarketOffTheIsland) {
  // Tills the 24 owned cells except the barn's 4. Tilled soil refuses objects and the other lots
  // are not owned, so no cell is left.
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 6; ++x)
      if (!grid.has_object({x, z})) {
        ASSERT_TRUE(grid.till({x, z}));
      }
  objects.install_market(grid);
  EXPECT_EQ(objects.anchor_of("market"), FarmGrid::INVALID_CELL);
  EXPECT_EQ(objects.placed_ids().back(), "market");
}

// ---- processors, storage and new ids ----

TEST_F(IslandObjectsTest, ProcessorListsFollowPlacementOrderAndChanges) {
  EXPECT_EQ(objects.processor_ids(), (std::vector<std::string>{"barn", "mill_1", "press_4"}));
  // The match is on the processor, not the kind: a press runs the "mill" processor and is listed
  // with the mill.
  EXPECT_EQ(objects.ids_with_processor("mill"), (std::vector<std::string>{"mill_1", "press_4"}));
  EXPECT_TRUE(objects.ids_with_processor("oven").empty());
  objects.remove_anchor("mill_1");
  // Taking an anchor off is followed by this call before the lists are read again; create_instance
  // below needs no such help.
  objects.mark_changed();
  EXPECT_EQ(objects.ids_with_processor("mill"), (std::vector<std::string>{"press_4"}));
  // (0, 5) is in the unsold south lot. create_instance does not apply the land rules of can_place,
  // so callers must check the spot first.
  const std::string id = objects.create_instance("mill", {0, 5});
  EXPECT_EQ(objects.ids_with_processor("mill"), (std::vector<std::string>{"press_4", id}));
}

TEST_F(IslandObjectsTest, StorageKeepsEntriesInOrderAndHandsOutCopies) {
  // Stored entries carry no x or z. The entry is stored first and the anchor removed after, so the
  // object is known throughout.
  objects.store(Json{{"id", "fence_2"}, {"def_id", "fence"}, {"level", 1}});
  objects.remove_anchor("fence_2");
  objects.store(Json{{"id", "mill_1"}, {"def_id", "mill"}, {"level", 2}, {"rotation", 1}});
  objects.remove_anchor("mill_1");
  EXPECT_EQ(objects.stored_ids(), (std::vector<std::string>{"fence_2", "mill_1"}));
  std::vector<Json> saved = objects.storage_snapshot();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].dump(), R"({"id":"mill_1","def_id":"mill","level":2,"rotation":1})");
  // Edits to the returned snapshot and entry must not reach the registry, which still reports
  // level 2 below.
  saved[1]["level"] = 9;
  std::optional<Json> one = objects.stored_entry("mill_1");
  ASSERT_TRUE(one);
  (*one)["level"] = 9;
  EXPECT_EQ(objects.storage_snapshot()[1]["level"], 2);
  // A stored object keeps its records and covers nothing.
  EXPECT_EQ(objects.level_of("mill_1"), 2);
  EXPECT_EQ(objects.owner_at({3, 0}), "");
  EXPECT_TRUE(objects.unstore("fence_2"));
  EXPECT_FALSE(objects.unstore("fence_2"));
  EXPECT_EQ(objects.stored_ids(), (std::vector<std::string>{"mill_1"}));
}

TEST_F(IslandObjectsTest, NewIdsSkipEveryPlacedOrStoredId) {
  objects.store(Json{{"id", "fence_3"}, {"def_id", "fence"}, {"level", 1}});
  objects.set_next_serial(2);  // as an old save may leave it
  const std::int64_t revision = objects.revision();
  // From serial 2, fence_2 is placed and fence_3 is stored, so fence_4 is the first free id.
  // press_4 does not block it, since the whole id is compared and not the number.
  EXPECT_EQ(objects.create_instance("fence", {2, 0}), "fence_4");
  EXPECT_EQ(objects.next_serial(), 5);
  EXPECT_EQ(objects.revision(), revision + 1);
  EXPECT_EQ(objects.owner_at({2, 0}), "fence_4");
  EXPECT_EQ(objects.level_of("fence_4"), 1);
}

TEST(IslandObjectsOldSaveTest, KindComesFromTheIdWhenNoneIsRecorded) {
  IslandObjects objects(test::make_catalog());
  // No kind was given for this id, so it is derived by dropping the number: mill_9 becomes mill, 2
  // x 3, which reaches (2, 3) from (1, 1).
  objects.set_anchor("mill_9", {1, 1});
  ASSERT_NE(objects.definition("mill_9"), nullptr);
  EXPECT_EQ(objects.definition("mill_9")->id, "mill");
  // The derived kind oven is not in the catalog, so callers must expect null.
  EXPECT_EQ(objects.definition("oven_2"), nullptr);
  EXPECT_EQ(objects.owner_at({2, 3}), "mill_9");
  EXPECT_EQ(objects.instances()[0].dump(), R"({"id":"mill_9","def_id":"mill","x":1,"z":1,"level":1})");
  EXPECT_EQ(objects.rotation_of("nothing"), 0);
  EXPECT_EQ(IslandObjects::footprint("mill_9", {1, 1}, *test::make_catalog()), (CellRect{{1, 1}, 2, 3}));
  EXPECT_EQ(IslandObjects::footprint("market", FarmGrid::INVALID_CELL, *test::make_catalog()).cell_count(),
            0);
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// The packaged island builds a grid whose registry holds the whole starting layout, each object
// answering for its own cells.
TEST(PackagedIslandObjectsTest, StartingLayoutFillsTheIndex) {
  RecordLoader loader(RecordLoader::default_root());
  auto island = loader.load<ExpansionConfig>("features/expansion/island_expansion");
  ASSERT_TRUE(island) << loader.first_error();
  auto grid_config = loader.load<GridConfig>("features/grid/island_grid");
  ASSERT_TRUE(grid_config) << loader.first_error();
  FarmGrid grid(*grid_config, island);
  ASSERT_NE(grid.objects(), nullptr);
  const IslandObjects& objects = *grid.objects();
  // A layout entry that did not make it into the registry shows up as a smaller count.
  EXPECT_EQ(objects.placed_count(), island->initial_layout->instances.size());
  EXPECT_TRUE(objects.is_placed("barn"));
  for (const auto& [id, anchor] : objects.anchors()) {
    const CellRect area = objects.instance_area(id, anchor);
    ASSERT_TRUE(grid.is_area_unlocked(area)) << id;
    // The end values are exclusive. Since owner_at answers with the first placed object, a match
    // on each cell also proves that no two objects overlap.
    for (int z = area.position.z; z < area.end_z(); ++z)
      for (int x = area.position.x; x < area.end_x(); ++x) EXPECT_EQ(objects.owner_at({x, z}), id);
  }
}

}  // namespace
}  // namespace brotelia
