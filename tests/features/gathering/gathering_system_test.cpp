/*
 * Strikes wild objects on a test island and checks which tool fits, how many strikes an object
 * takes, and how the last one clears it and moves its yield into the inventory. The tests compare
 * returned results, the grid, the quantities held and a log of signals in the order they arrived.
 * The system under test works on the fixture's own grid, buildings and inventory, so a change made
 * directly on those counts for the next strike. Where the log is checked, listen() is called after
 * the set-up, so that only later signals are in it.
 */
#include "features/gathering/gathering_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "features/buildings/island_objects.h"
#include "features/expansion/wild_island_fixture.h"

namespace brotelia {
namespace {

using Result = GatheringSystem::Result;

// Wild objects stand on the owned home lot (x 6..11) of the test island.
class GatheringTest : public ::testing::Test {
 protected:
  // An empty id means the spawn was refused. The check is EXPECT because ASSERT needs a function
  // returning void, so after a failure the test goes on with the empty id.
  std::string spawn(const std::string& kind, Cell at) {
    std::string id = farm.buildings.spawn_wild(farm.registry->get_placeable(kind), at);
    EXPECT_FALSE(id.empty()) << kind;
    return id;
  }
  std::int64_t held(const std::string& item) const { return farm.inventory.get_quantity(item); }
  // Writes four signals into one log, so a test can compare their order across the emitters and
  // not just their number.
  void listen() {
    connections.push_back(farm.buildings.cleared.connect(
        [this](const std::string& id, Cell at, const Ref<PlaceableDefinition>&) {
          log.push_back(fill("cleared %s %d,%d", id, at.x, at.z));
        }));
    connections.push_back(farm.inventory.changed.connect([this] { log.push_back("inventory"); }));
    connections.push_back(gathering.struck.connect([this](const std::string& id, Cell at, int left) {
      log.push_back(fill("struck %s %d,%d %d", id, at.x, at.z, left));
    }));
    // The cell here is the one that was struck, while `cleared` reports the object's own cell: a
    // strike on 9,3 of the boulder at 8,2 logs "cleared" with 8,2 and "gathered" with 9,3.
    connections.push_back(gathering.gathered.connect(
        [this](Cell at, const Ref<PlaceableDefinition>& def, const ItemAmounts& items) {
          std::string text = fill("gathered %d,%d %s", at.x, at.z, def->id);
          for (const auto& [item, qty] : items) text += fill(" %s=%d", item, qty);
          log.push_back(text);
        }));
  }

  wild_island::WildIsland farm;
  // Must follow `farm`, since members are initialised in the order of declaration and this one is
  // built from parts of it.
  GatheringSystem gathering{farm.grid, farm.buildings, farm.inventory, farm.registry};
  std::vector<std::string> log;
  // Declared last and so destroyed first, while the log and the signals' owners still exist.
  std::vector<ScopedConnection> connections;
};

TEST_F(GatheringTest, ThreeStrikesFellATreeAndFillTheBarn) {
  const std::string tree = spawn("wild_tree", {7, 1});
  listen();
  EXPECT_EQ(gathering.action_for({7, 1}), "chop");
  EXPECT_EQ(gathering.hits_left(tree), 3);
  EXPECT_EQ(gathering.validate({7, 1}, "chop"), Result::HIT);
  EXPECT_EQ(gathering.hits_left(tree), 3);  // asking counts nothing

  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::HIT);
  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::HIT);
  EXPECT_EQ(gathering.hits_left(tree), 1);
  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::CLEARED);
  // The clearing strike sends no "struck": three strikes log 2 left, 1 left, then the clearing.
  // "gathered" comes last, when the object is gone and the wood is already in the inventory.
  EXPECT_EQ(log, (std::vector<std::string>{fill("struck %s 7,1 2", tree), fill("struck %s 7,1 1", tree),
                                           fill("cleared %s 7,1", tree), "inventory",
                                           "gathered 7,1 wild_tree wood=2"}));
  EXPECT_EQ(held("wood"), 2);
  EXPECT_FALSE(farm.grid.has_object({7, 1}));
  EXPECT_EQ(gathering.target({7, 1}), "");
  // An id that no longer stands answers 0, the same as a count that has reached its limit, so 0
  // alone does not tell that the object is gone.
  EXPECT_EQ(gathering.hits_left(tree), 0);
  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::NOTHING);
}

TEST_F(GatheringTest, AnyCellOfALargerObjectStrikesItAndEveryYieldItemArrives) {
  const std::string boulder = spawn("boulder", {8, 2});
  listen();
  for (Cell c : {Cell{8, 2}, Cell{9, 2}, Cell{8, 3}, Cell{9, 3}}) EXPECT_EQ(gathering.target(c), boulder);
  EXPECT_EQ(gathering.strike({9, 3}, "mine"), Result::CLEARED);
  // The inventory reports once for each yield item added, but the whole yield makes a single
  // "gathered", sent after both.
  EXPECT_EQ(log, (std::vector<std::string>{fill("cleared %s 8,2", boulder), "inventory", "inventory",
                                           "gathered 9,3 boulder wood=3 carrot_seed=1"}));
  EXPECT_EQ(held("wood"), 3);
  EXPECT_EQ(held("carrot_seed"), 1);
}

TEST_F(GatheringTest, NothingToStrikeWhereNoClearableWildObjectStands) {
  spawn("ruin", {10, 4});  // wild, but cannot be cleared
  // Placed rather than spawned wild, so the bench at 6,5 is no target for a strike.
  ASSERT_FALSE(farm.buildings.place(farm.registry->get_placeable("bench"), {6, 5}).empty());
  listen();
  for (Cell c : {Cell{7, 0}, Cell{11, 5}, Cell{6, 5}, Cell{-1, 0}, Cell{18, 0}, Cell{0, 6}, Cell{-1, -1}})
    for (const char* action : {"chop", "mine", "sickle"})
      EXPECT_EQ(gathering.strike(c, action), Result::NOTHING) << c.x << "," << c.z << " " << action;
  // A wild object stands here, yet the action is empty: callers can take an empty action as
  // nothing to strike, as the scan in the last test does.
  EXPECT_EQ(gathering.action_for({10, 4}), "");
  EXPECT_TRUE(log.empty());
}

TEST_F(GatheringTest, ToolIsTestedBeforeThePauseAndRefusalsCountNothing) {
  const std::string rock = spawn("wild_rock", {6, 0});
  EXPECT_EQ(gathering.strike({6, 0}, "chop"), Result::WRONG_TOOL);
  EXPECT_EQ(gathering.hits_left(rock), 2);
  farm.buildings.set_simulation_active(false);
  listen();
  // Both tools are tried during the pause. The wrong one still gets WRONG_TOOL and only the
  // fitting one gets PAUSED, which fixes the order of the two tests.
  EXPECT_EQ(gathering.strike({6, 0}, "sickle"), Result::WRONG_TOOL);
  EXPECT_EQ(gathering.strike({6, 0}, "mine"), Result::PAUSED);
  EXPECT_EQ(gathering.hits_left(rock), 2);
  EXPECT_TRUE(log.empty());
  farm.buildings.set_simulation_active(true);
  EXPECT_EQ(gathering.strike({6, 0}, "mine"), Result::HIT);
  EXPECT_EQ(gathering.hits_left(rock), 1);
}

TEST_F(GatheringTest, LastStrikeWaitsForRoomInTheBarn) {
  const std::string tree = spawn("wild_tree", {7, 1});
  // One below the maximum leaves room for one wood, but the tree yields two. Removing one later
  // makes MAX - 2, and the clearing then ends exactly at the maximum.
  ASSERT_TRUE(farm.inventory.add(farm.registry->get_item("wood"), InventorySystem::MAX_QUANTITY - 1));
  // Earlier strikes count even though the yield would not fit.
  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::HIT);
  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::HIT);
  listen();
  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::BARN_FULL);
  // The refused strike is not counted, so once there is room a single further strike clears the
  // tree.
  EXPECT_EQ(gathering.hits_left(tree), 1);
  EXPECT_TRUE(farm.grid.has_object({7, 1}));
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(farm.inventory.remove("wood", 1));
  EXPECT_EQ(gathering.strike({7, 1}, "chop"), Result::CLEARED);
  EXPECT_EQ(held("wood"), InventorySystem::MAX_QUANTITY);
}

// A count can stand at or past the kind's strikes while the object is still there: here two trees,
// struck twice each, are read back from the layout under their ids as a stump (2 strikes) and a broken
// fence (1 strike). The next strike clears, so it too needs room for the yield.
TEST_F(GatheringTest, ACountAtOrPastTheLimitStillWaitsForRoomInTheBarn) {
  const std::string at_limit = spawn("wild_tree", {7, 1});
  const std::string past_limit = spawn("wild_tree", {9, 1});
  for (Cell c : {Cell{7, 1}, Cell{9, 1}})
    for (int i = 0; i < 2; ++i) ASSERT_EQ(gathering.strike(c, "chop"), Result::HIT);
  std::vector<Json> entries = farm.grid.objects()->instances();
  // Only the kind changes. Strikes are counted under the id, so the two made on each tree now
  // stand against the smaller limits of the new kinds.
  for (Json& entry : entries) {
    if (entry["id"] == at_limit) entry["def_id"] = "stump";
    if (entry["id"] == past_limit) entry["def_id"] = "broken_fence";
  }
  farm.grid.objects()->restore_instances(entries);
  ASSERT_EQ(gathering.hits_left(at_limit), 0);
  // Two strikes against a limit of one give 0, not -1: the number left never goes below zero.
  ASSERT_EQ(gathering.hits_left(past_limit), 0);
  ASSERT_TRUE(farm.inventory.add(farm.registry->get_item("wood"), InventorySystem::MAX_QUANTITY));
  listen();

  for (Cell c : {Cell{7, 1}, Cell{9, 1}}) {
    SCOPED_TRACE(fill("%d,%d", c.x, c.z));
    log.clear();
    EXPECT_EQ(gathering.validate(c, "chop"), Result::BARN_FULL);
    EXPECT_EQ(gathering.strike(c, "chop"), Result::BARN_FULL);
    EXPECT_TRUE(farm.grid.has_object(c));
    EXPECT_TRUE(log.empty());
    // Each of these kinds yields one wood, so this makes just enough room. The clearing fills the
    // barn again, which sets up the refusal for the second cell.
    ASSERT_TRUE(farm.inventory.remove("wood", 1));
    log.clear();
    EXPECT_EQ(gathering.strike(c, "chop"), Result::CLEARED);
    EXPECT_FALSE(farm.grid.has_object(c));
    EXPECT_EQ(held("wood"), InventorySystem::MAX_QUANTITY);
  }
}

TEST_F(GatheringTest, YieldItemMissingFromTheContentNeverFits) {
  // The same island read through a content that has no "wood".
  auto seed = testing_content::make_item("carrot_seed");
  auto carrot = testing_content::make_item("carrot");
  auto content = std::make_shared<GameContent>();
  // The small content has to pass validation by itself, so it carries one whole crop with its
  // seed, its harvest and their offers.
  content->items = {seed, carrot};
  content->offers = {testing_content::make_offer(seed, 5, 0), testing_content::make_offer(carrot, 0, 8)};
  content->crops = {testing_content::make_crop("carrot", seed, carrot)};
  auto woodless = ContentRegistry::create(content, nullptr);
  ASSERT_TRUE(woodless->is_valid()) << woodless->validation_error;
  GatheringSystem other(farm.grid, farm.buildings, farm.inventory, woodless);
  spawn("broken_fence", {11, 5});
  // The fence falls at one strike, so this is already the clearing one. An unknown yield item is
  // refused like a full barn, and the object stays instead of vanishing without its yield.
  EXPECT_EQ(other.strike({11, 5}, "chop"), Result::BARN_FULL);
  EXPECT_TRUE(farm.grid.has_object({11, 5}));
}

TEST_F(GatheringTest, StrikesLiveOnlyInMemory) {
  const std::string tree = spawn("wild_tree", {7, 1});
  ASSERT_EQ(gathering.strike({7, 1}, "chop"), Result::HIT);
  ASSERT_EQ(gathering.hits_left(tree), 2);
  // A loaded farm builds a new system: the tree is whole again.
  GatheringSystem reloaded(farm.grid, farm.buildings, farm.inventory, farm.registry);
  EXPECT_EQ(reloaded.hits_left(tree), 3);
  // Cleared by another route, the object loses its count in every system.
  ASSERT_TRUE(farm.buildings.clear_wild(tree));
  EXPECT_EQ(gathering.hits_left(tree), 0);
}

TEST_F(GatheringTest, DiscoveredWildObjectsCanBeCleared) {
  ASSERT_EQ(farm.expansion.purchase("west"), ExpansionSystem::Result::SUCCESS);
  const std::size_t found = farm.objects_in({{0, 0}, 6, 6}).size();
  // Without this check an empty lot would let the scan pass while testing nothing.
  ASSERT_GT(found, 0u);
  std::size_t cleared = 0;
  for (int z = 0; z < 6; ++z)
    for (int x = 0; x < 6; ++x) {
      const std::string action = gathering.action_for({x, z});
      // Clearing an object frees its other cells too, so they answer an empty action later in the
      // scan. An object is thus counted once, at the first of its cells reached, and the count can
      // equal `found`.
      if (action.empty()) continue;
      Result r = Result::HIT;
      while (r == Result::HIT) r = gathering.strike({x, z}, action);
      EXPECT_EQ(r, Result::CLEARED) << x << "," << z;
      ++cleared;
    }
  EXPECT_EQ(cleared, found);
  EXPECT_TRUE(farm.objects_in({{0, 0}, 6, 6}).empty());
  EXPECT_GT(held("wood"), 0);
}

}  // namespace
}  // namespace brotelia
