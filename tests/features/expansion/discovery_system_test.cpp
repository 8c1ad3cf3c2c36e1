/*
 * Buys wild lots on a small farm and checks what turns up there: trees, ponds, ruins, fertile soil
 * and overgrowth. Each test builds a WildIsland, calls `expansion.purchase`, and reads the outcome
 * from the grid as "kind@x,z" strings, from the `revealed` signal, or from the record kept by
 * `discovery`. Content follows from the seed, the lot and its kind, so whole lists can be pinned
 * and compared between farms. Ownership has to be set up on the grid before a purchase, since it
 * decides what can be bought and which neighbouring cells content must stay out of.
 */
#include "features/expansion/discovery_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "features/buildings/island_objects.h"
#include "features/expansion/wild_island_fixture.h"

namespace brotelia {
namespace {

using wild_island::lot;
using wild_island::WildIsland;
using Result = ExpansionSystem::Result;

// Rectangles are {{x, z}, width, depth}: WEST is columns 0 to 5 and EAST columns 12 to 17, so
// columns 6 to 11 lie between them.
const CellRect WEST{{0, 0}, 6, 6};
const CellRect EAST{{12, 0}, 6, 6};

// Adding "@" makes the whole kind match, so counting "ruin" would skip an object named
// "ruins@3,1". Each comparison adds 0 or 1 to the total.
std::size_t count_of(const std::vector<std::string>& objects, const std::string& kind) {
  std::size_t n = 0;
  for (const auto& o : objects) n += o.starts_with(kind + "@");
  return n;
}

TEST(DiscoverySystemTest, BoughtLotRevealsItsContentInsideThePurchase) {
  WildIsland farm;
  std::vector<std::string> log;
  // Declared after `farm` and `log`, so the connections are destroyed first, while everything
  // their listeners capture by reference still exists.
  std::vector<ScopedConnection> connections;
  connections.push_back(farm.discovery.revealed.connect(
      [&](const Ref<LandArea>& area, const std::string& kind, int objects, int overgrowth) {
        log.push_back(fill("revealed %s %s %d %d", area->id, kind, objects, overgrowth));
        // Asked from inside the signal, a purchase of another lot must answer BUSY, because
        // content is revealed while the first purchase is still being committed.
        log.push_back(farm.expansion.validate_purchase("east") == Result::BUSY ? "busy" : "not busy");
      }));
  connections.push_back(farm.expansion.changed.connect([&] { log.push_back("changed"); }));

  ASSERT_EQ(farm.expansion.purchase("west"), Result::SUCCESS);
  const auto objects = farm.objects_in(WEST);
  const auto trees = count_of(objects, "wild_tree");
  // Whatever is not a tree counts as overgrowth here. With 8 trees, 28 cells stay free and 14 are
  // overgrown; with 7 trees, 29 / 2 = 14.5, which llround takes up to 15.
  const auto overgrowth = objects.size() - trees;
  EXPECT_GE(trees, 6u);
  EXPECT_LE(trees, 10u);
  // Overgrowth covers half of the 36 cells left free after the trees, with weeds, stumps and the fence.
  EXPECT_EQ(overgrowth, static_cast<std::size_t>(std::llround((36.0 - trees) / 2)));
  EXPECT_GE(count_of(objects, "stump"), 1u);
  EXPECT_GE(count_of(objects, "broken_fence"), 1u);  // the lot lies on three island borders
  // Stops the test if a signal is missing or repeated, since the checks below index the log
  // directly.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0],
            fill("revealed west forest %d %d", static_cast<int>(trees), static_cast<int>(overgrowth)));
  EXPECT_EQ(log[1], "busy");
  EXPECT_EQ(log[2], "changed");
  EXPECT_EQ(farm.discovery.kind_of("west"), "forest");
  // "common" is also the answer for a lot without a record, so it does not tell whether the lot
  // was bought.
  EXPECT_EQ(farm.discovery.kind_of("east"), "common");  // not bought yet
  EXPECT_EQ(farm.discovery.kind_of("home"), "common");
  // Nothing spilled onto the neighbouring lots.
  EXPECT_TRUE(farm.objects_in({{6, 0}, 12, 6}).empty());
}

TEST(DiscoverySystemTest, SameSeedGivesTheSameContentInAnyOrderAndAfterReloading) {
  WildIsland west_first;
  ASSERT_EQ(west_first.expansion.purchase("west"), Result::SUCCESS);
  ASSERT_EQ(west_first.expansion.purchase("east"), Result::SUCCESS);

  WildIsland east_first;
  ASSERT_EQ(east_first.expansion.purchase("east"), Result::SUCCESS);
  ASSERT_EQ(east_first.expansion.purchase("west"), Result::SUCCESS);

  // A farm saved after buying west, loaded (seed 0, then the saved record) and bought on.
  WildIsland saved;
  ASSERT_EQ(saved.expansion.purchase("west"), Result::SUCCESS);
  // The last argument is the seed. Starting from 0 shows that `restore` really replaces it: if 0
  // stayed in use, east would be drawn from another seed than in the other farms.
  WildIsland loaded(wild_island::three_lots(), 18, 6, 0);
  const Json record = saved.discovery.snapshot();
  loaded.discovery.restore(record["seed"].get<std::int64_t>(), record["lots"]);
  // `restore` brings back only the record, so ownership of west has to be put on the grid
  // separately.
  ASSERT_TRUE(loaded.grid.unlock_area(WEST));  // as the save section owns saved lots
  ASSERT_EQ(loaded.expansion.purchase("east"), Result::SUCCESS);

  // Both orders agree because each lot draws from its own generator. One generator shared by
  // successive purchases would give the second lot different content depending on what was bought
  // first.
  for (const CellRect& r : {WEST, EAST}) {
    EXPECT_FALSE(west_first.objects_in(r).empty());
    EXPECT_EQ(west_first.objects_in(r), east_first.objects_in(r));
  }
  EXPECT_EQ(west_first.objects_in(EAST), loaded.objects_in(EAST));
  EXPECT_TRUE(loaded.objects_in(WEST).empty());  // nothing is generated again at load
  // The ruin is listed once, at (14, 2), two cells in from the lot's corner, although it covers 2
  // x 2 cells. That leaves 32 free cells and 16 pieces of overgrowth in the list below: 3 fences,
  // 1 stump and 12 weeds.
  EXPECT_EQ(count_of(west_first.objects_in(EAST), "ruin"), 1u);
  // Pinned: with seed 12345 the east lot (36 cells, 4 under the ruin) reveals exactly this.
  EXPECT_EQ(west_first.objects_in(EAST),
            (std::vector<std::string>{"broken_fence@17,1", "broken_fence@17,3", "broken_fence@17,4",
                                      "ruin@14,2", "stump@12,5", "weeds@12,3", "weeds@12,4", "weeds@13,2",
                                      "weeds@13,3", "weeds@13,4", "weeds@13,5", "weeds@14,4", "weeds@14,5",
                                      "weeds@15,4", "weeds@15,5", "weeds@16,3", "weeds@16,4"}));

  // Another seed finds other trees.
  WildIsland other(wild_island::three_lots(), 18, 6, 99);
  ASSERT_EQ(other.expansion.purchase("west"), Result::SUCCESS);
  EXPECT_NE(other.objects_in(WEST), west_first.objects_in(WEST));
}

TEST(DiscoverySystemTest, SnapshotKeepsTheSeedAndTheKindsInPurchaseOrder) {
  // 4294967295 is the largest unsigned 32-bit value; it must come back from the snapshot
  // unchanged, neither negative nor cut short. Comparing the dumped text also fixes "seed" before
  // "lots".
  WildIsland farm(wild_island::three_lots(), 18, 6, 4294967295LL);
  EXPECT_EQ(farm.discovery.snapshot().dump(), R"({"seed":4294967295,"lots":{}})");
  ASSERT_EQ(farm.expansion.purchase("east"), Result::SUCCESS);
  ASSERT_EQ(farm.expansion.purchase("west"), Result::SUCCESS);
  EXPECT_EQ(farm.discovery.snapshot().dump(),
            R"({"seed":4294967295,"lots":{"east":"ruin","west":"forest"}})");

  // Restoring replaces the whole record and places nothing.
  const auto before = farm.objects_in({{0, 0}, 18, 6});
  farm.discovery.restore(7, Json::parse(R"({"west":"forest"})"));
  EXPECT_EQ(farm.discovery.snapshot().dump(), R"({"seed":7,"lots":{"west":"forest"}})");
  // East is still owned on the grid, but without an entry in the restored record its kind falls
  // back to "common".
  EXPECT_EQ(farm.discovery.kind_of("east"), "common");
  EXPECT_EQ(farm.objects_in({{0, 0}, 18, 6}), before);
}

TEST(DiscoverySystemTest, LakeLotSmallerThanThePondKeepsItsWaterAtHome) {
  // A 3 x 3 lake lot beside owned, planted land: the pond must not reach the owned cells.
  WildIsland farm({lot("pond", {{0, 0}, 3, 3}, "lake"), lot("home", {{3, 0}, 5, 8}, "common", true),
                   lot("rest", {{0, 3}, 3, 5})},
                  8, 8);
  // (3, 1) and (4, 2), probed below, are both cells that a full pond starting at (1, 1) would
  // flood. One carries a plant and the other must still accept tilling after the purchase.
  ASSERT_TRUE(farm.grid.till({3, 1}));
  ASSERT_TRUE(farm.grid.try_occupy({3, 1}, "carrot"));
  ASSERT_EQ(farm.expansion.purchase("pond"), Result::SUCCESS);
  EXPECT_EQ(farm.soil_in({{0, 0}, 8, 8}), (std::vector<std::string>{"water@2,1", "water@1,2", "water@2,2"}));
  EXPECT_TRUE(farm.grid.till({4, 2}));
  EXPECT_EQ(farm.grid.plant_id_at({3, 1}), "carrot");
  // The overgrowth only uses cells that are not water.
  for (const auto& o : farm.objects_in({{0, 0}, 3, 3}))
    for (const char* wet : {"@2,1", "@1,2", "@2,2"}) EXPECT_FALSE(o.ends_with(wet)) << o;
}

TEST(DiscoverySystemTest, SoilKindsAndARuinThatDoesNotFit) {
  WildIsland farm({lot("fertile", {{0, 0}, 3, 3}, "fertile"), lot("home", {{3, 0}, 3, 3}, "common", true),
                   lot("ruin", {{6, 0}, 3, 3}, "ruin")},
                  9, 3);
  // Starts at -1 so that a signal that did not fire cannot pass for a reveal of 0 objects.
  int found = -1;
  ScopedConnection c = farm.discovery.revealed.connect(
      [&](const Ref<LandArea>&, const std::string&, int objects, int) { found = objects; });
  ASSERT_EQ(farm.expansion.purchase("fertile"), Result::SUCCESS);
  // Fertile ground fills all 9 cells, but it is soil, so it adds nothing to the object count.
  EXPECT_EQ(farm.soil_in({{0, 0}, 3, 3}).size(), 9u);
  EXPECT_EQ(found, 0);
  // The 2 x 2 ruin at (8, 2) would reach past the grid: skipped, and not counted.
  ASSERT_EQ(farm.expansion.purchase("ruin"), Result::SUCCESS);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(count_of(farm.objects_in({{6, 0}, 3, 3}), "ruin"), 0u);
  EXPECT_FALSE(farm.objects_in({{6, 0}, 3, 3}).empty());  // overgrowth still grows
}

TEST(DiscoverySystemTest, RuinNeverReachesIntoOwnedNeighbours) {
  // The 2 x 2 ruin at (2, 2) of a 3 x 3 lot would cover owned cells of two neighbouring lots.
  WildIsland farm({lot("ruin", {{0, 0}, 3, 3}, "ruin"), lot("home", {{0, 3}, 9, 3}, "common", true),
                   lot("rest", {{3, 0}, 6, 3})},
                  9, 6);
  // Bought first so that (3, 2), which the ruin would cover, is owned by the time the ruin lot is
  // opened; (2, 3) and (3, 3) already belong to home.
  ASSERT_EQ(farm.expansion.purchase("rest"), Result::SUCCESS);
  const auto before = farm.objects_in({{0, 0}, 9, 6});
  int found = -1;
  ScopedConnection c = farm.discovery.revealed.connect(
      [&](const Ref<LandArea>&, const std::string&, int objects, int) { found = objects; });
  ASSERT_EQ(farm.expansion.purchase("ruin"), Result::SUCCESS);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(farm.grid.objects()->owner_at({3, 3}), "");
  // `before` spans the whole farm, yet it can equal this narrower area: at that moment only "rest"
  // had content, all of it at x = 3 or more. The ruin lot's own overgrowth is left out of the
  // comparison.
  EXPECT_EQ(farm.objects_in({{3, 0}, 6, 6}), before);
}

TEST(DiscoverySystemTest, WithoutWeedsOrOffTheIslandThereIsNoOvergrowth) {
  // The fifth argument switches the weeds off. Trees still appear, and the whole overgrowth count
  // drops to 0, fences and stumps included.
  WildIsland no_weeds(wild_island::three_lots(), 18, 6, 12345, false);
  std::vector<int> counts;
  ScopedConnection c = no_weeds.discovery.revealed.connect(
      [&](const Ref<LandArea>&, const std::string&, int objects, int overgrowth) {
        counts = {objects, overgrowth};
      });
  ASSERT_EQ(no_weeds.expansion.purchase("west"), Result::SUCCESS);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(no_weeds.objects_in(WEST).size(), static_cast<std::size_t>(counts[0]));
  EXPECT_EQ(count_of(no_weeds.objects_in(WEST), "wild_tree"), static_cast<std::size_t>(counts[0]));

  WildIsland plain({lot("lake", {{0, 0}, 6, 6}, "lake"), lot("home", {{6, 0}, 6, 6}, "common", true),
                    lot("woods", {{12, 0}, 6, 6}, "forest")},
                   18, 6, 12345, true, false);
  ScopedConnection p = plain.discovery.revealed.connect(
      [&](const Ref<LandArea>&, const std::string&, int objects, int overgrowth) {
        counts = {objects, overgrowth};
      });
  // With the sixth argument false the grid has no object layer, so purchases must cope with a null
  // `objects()`.
  ASSERT_EQ(plain.grid.objects(), nullptr);
  ASSERT_EQ(plain.expansion.purchase("lake"), Result::SUCCESS);
  // The lake lot has the same cells as WEST. Water belongs to the soil and needs no object layer,
  // so the full pond of 12 cells appears.
  EXPECT_EQ(plain.soil_in(WEST).size(), 12u);
  EXPECT_EQ(counts, (std::vector<int>{0, 0}));
  ASSERT_EQ(plain.expansion.purchase("woods"), Result::SUCCESS);
  EXPECT_EQ(counts, (std::vector<int>{0, 0}));
  // The kind is recorded even though no tree could be placed.
  EXPECT_EQ(plain.discovery.kind_of("woods"), "forest");
}

}  // namespace
}  // namespace brotelia
