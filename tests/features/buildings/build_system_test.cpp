/*
 * Checks the building rules on a small island: placing, granting, wild objects, storing with undo,
 * upgrading, moving and buying missing materials. World wires the grid, inventory, wallet and
 * progression to the rules and writes their events into one shared log, so a test can compare the
 * outcome of a call as well as the order of its events. A test usually prepares the state, empties
 * the log, makes a call and then looks at the result, the log and the object layer. StoredWorld
 * starts with a raised hut, while ShopWorld adds a shop and a second set of rules that can buy
 * from it. Many refusals are checked twice, by the returned value and by the lack of events or
 * changes.
 */
#include "features/buildings/build_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/island_test_content.h"
#include "features/content/content_fixture.h"
#include "features/economy/economy_system.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/inventory_system.h"
#include "features/progression/progression_system.h"
#include "features/shop/shop_system.h"

namespace brotelia {
namespace {

using R = BuildSystem::PlacementResult;
using test::entry;
using test::make_kind;

// Edits the given record in place and returns the same object under a non-const pointer, despite
// the variable's name. It is therefore meant for a kind fresh from make_kind, as in Kinds below,
// and not for one others already rely on.
Ref<PlaceableDefinition> with(Ref<PlaceableDefinition> kind,
                              const std::function<void(PlaceableDefinition&)>& f) {
  auto copy = std::const_pointer_cast<PlaceableDefinition>(kind);
  f(*copy);
  return copy;
}

// Builds one upgrade step. Its unlock_level is the player level needed to buy the step, not the
// level the object reaches.
Ref<PlaceableUpgrade> step(std::int64_t coins, ItemAmounts materials, std::int64_t unlock_level) {
  auto s = std::make_shared<PlaceableUpgrade>();
  s->cost_coins = coins;
  s->cost_materials = std::move(materials);
  s->unlock_level = unlock_level;
  return s;
}

// Kinds: barn 2x2 (free), hut 1x1 (10 coins and 2 wood; two upgrade steps, the first needs level 2),
// shed 2x1 (free), tower 1x1 (level 3), fence 1x1 (never turns), well 2x2 (granted), wild_tree 1x1
// (cleared by chopping), ruin 1x1 (wild, never cleared), coop 1x1 (free, at most two owned), weeds 1x1
// (wild, at most one).
struct Kinds {
  Ref<PlaceableDefinition> barn = make_kind("barn", 2, 2, "production", "barn");
  // The first step takes a hut from level 1 to 2 for 5 coins and 1 wood, the second from 2 to 3
  // for 7 coins alone.
  Ref<PlaceableDefinition> hut = with(make_kind("hut", 1, 1), [](PlaceableDefinition& d) {
    d.cost_coins = 10;
    d.cost_materials = {{"wood", 2}};
    d.upgrades = {step(5, {{"wood", 1}}, 2), step(7, {}, 1)};
  });
  Ref<PlaceableDefinition> shed = make_kind("shed", 2, 1);
  Ref<PlaceableDefinition> tower =
      with(make_kind("tower", 1, 1), [](PlaceableDefinition& d) { d.unlock_level = 3; });
  Ref<PlaceableDefinition> fence = make_kind("fence", 1, 1);
  Ref<PlaceableDefinition> well =
      with(make_kind("well", 2, 2), [](PlaceableDefinition& d) { d.granted = true; });
  Ref<PlaceableDefinition> wild_tree = with(make_kind("wild_tree", 1, 1, "wild"), [](PlaceableDefinition& d) {
    d.clear_action = "chop";
    d.clear_yield = {{"wood", 2}};
  });
  Ref<PlaceableDefinition> ruin = make_kind("ruin", 1, 1, "wild");
  Ref<PlaceableDefinition> coop =
      with(make_kind("coop", 1, 1), [](PlaceableDefinition& d) { d.max_owned = 2; });
  Ref<PlaceableDefinition> weeds =
      with(make_kind("weeds", 1, 1, "wild"), [](PlaceableDefinition& d) { d.max_owned = 1; });

  // The catalog holds the same records as the members above, not copies. That matters because the
  // rules accept only a record that is the catalog's own, even when another has the same id.
  Ref<PlaceableCatalog> catalog() const {
    auto c = std::make_shared<PlaceableCatalog>();
    c->definitions = {barn, hut, shed, tower, fence, well, wild_tree, ruin, coop, weeds};
    return c;
  }
};

// The 10 x 10 test island (owned home lot x 0..5, z 0..3) with the barn at (0, 0), a wallet of 100
// coins, 5 wood in the barn and a log of every event in arrival order.
struct World {
  // Static because it runs while the grid is still being initialised. The made island is copied
  // first, so that its catalog and layout flag can be replaced.
  static Ref<ExpansionConfig> island(const Kinds& kinds, bool island_layout) {
    auto config = std::make_shared<ExpansionConfig>(*test::make_island({entry("barn", "barn", 0, 0)}));
    config->placeables = kinds.catalog();
    config->island_layout = island_layout;
    return config;
  }

  // Without the island layout the grid has no object layer, and the rules then have nothing to
  // build on.
  explicit World(bool island_layout = true) : grid{test::grid_config(10, 10), island(kinds, island_layout)} {
    inventory.add(content.wood, 5, false);
    connections.push_back(economy.changed.connect([this] { log.push_back("wallet"); }));
    connections.push_back(inventory.changed.connect([this] { log.push_back("inventory"); }));
    connections.push_back(progression.xp_gained.connect(
        [this](std::int64_t gain, std::int64_t) { log.push_back(fill("xp %d", gain)); }));
    connections.push_back(
        progression.level_up.connect([this](std::int64_t level, const std::vector<std::string>&) {
          log.push_back(fill("level %d", level));
        }));
    // Makes a listener that logs an event name and the object's id. It keeps only the pointer to
    // the name, so pass string literals.
    auto named = [this](const char* name) {
      return [this, name](const std::string& id) { log.push_back(std::string(name) + " " + id); };
    };
    connections.push_back(build.placed.connect(named("placed")));
    connections.push_back(build.purchased.connect(named("purchased")));
    connections.push_back(build.removed.connect(named("removed")));
    connections.push_back(build.upgraded.connect(named("upgraded")));
    connections.push_back(
        build.cleared.connect([this](const std::string& id, Cell at, const Ref<PlaceableDefinition>& d) {
          log.push_back(fill("cleared %s %d,%d %s", id.c_str(), at.x, at.z, d->id.c_str()));
        }));
    connections.push_back(build.availability_changed.connect([this] { log.push_back("availability"); }));
    connections.push_back(build.undo_changed.connect([this] { log.push_back("undo"); }));
    // The object layer can be missing, so its event is connected only when there is one.
    if (grid.objects()) connections.push_back(grid.objects()->moved.connect(named("moved")));
  }

  // Hands over the events so far and leaves the log empty, so the next check sees only what came
  // after.
  std::vector<std::string> take_log() { return std::exchange(log, {}); }
  // Must not be called in a world without an object layer, where the pointer is null.
  IslandObjects& objects() { return *grid.objects(); }

  // Declaration order matters: the kinds must exist before the grid is built from them, and the
  // rules come after the systems they refer to. The connections are last, so they are cut first,
  // before the log and the systems go away.
  Kinds kinds;
  testing_content::Fixture content;
  FarmGrid grid;
  InventorySystem inventory;
  EconomySystem economy{100};
  // Progression is given the wallet because reaching a level pays coins into it.
  ProgressionSystem progression{std::make_shared<ProgressionConfig>(), content.registry(), 0, &economy};
  BuildSystem build{grid, inventory, economy, progression};
  std::vector<std::string> log;
  std::vector<ScopedConnection> connections;
};

using Log = std::vector<std::string>;

TEST(BuildPlacementTest, ChecksRunInTheirOwnOrderAndPlaceAgreesWithItsTwin) {
  struct Case {
    const char* name;
    std::function<void(World&)> setup;
    // A pointer to a member instead of a record: each case builds its own World, and a kind taken
    // from another world would be refused as unavailable.
    Ref<PlaceableDefinition> Kinds::*kind;
    Cell anchor;
    int turns;
    R expected;
  };
  const std::vector<Case> cases = {
      {"free spot", nullptr, &Kinds::hut, {3, 3}, 0, R::SUCCESS},
      {"paused beats locked and outside",
       [](World& w) { w.build.set_simulation_active(false); },
       &Kinds::tower,
       {8, 8},
       0,
       R::PAUSED},
      {"granted", nullptr, &Kinds::well, {3, 2}, 0, R::UNAVAILABLE},
      // A catalog is checked when the island is built; this one goes bad behind its back.
      {"invalid",
       [](World& w) { std::const_pointer_cast<PlaceableDefinition>(w.kinds.hut)->scene = ""; },
       &Kinds::hut,
       {3, 3},
       0,
       R::UNAVAILABLE},
      {"level before space", nullptr, &Kinds::tower, {8, 8}, 0, R::LOCKED},
      {"locked on a free spot", nullptr, &Kinds::tower, {3, 3}, 0, R::LOCKED},
      {"rotation the kind refuses", nullptr, &Kinds::fence, {3, 3}, 1, R::UNAVAILABLE},
      {"unowned lot", nullptr, &Kinds::hut, {7, 1}, 0, R::OUTSIDE},
      {"reaching past the owned land", nullptr, &Kinds::shed, {5, 0}, 0, R::OUTSIDE},
      {"turned to fit", nullptr, &Kinds::shed, {5, 0}, 1, R::SUCCESS},
      {"past the grid edge", nullptr, &Kinds::hut, {-1, 0}, 0, R::OUTSIDE},
      {"object on one cell, tilled on the other",
       [](World& w) {
         // The shed covers (1, 1), under the barn, and (2, 1), tilled here. An object on any cell
         // is reported before tilled soil on another.
         ASSERT_TRUE(w.grid.till({2, 1}));
       },
       &Kinds::shed,
       {1, 1},
       0,
       R::OCCUPIED},
      {"crop",
       [](World& w) {
         // The cell has to be tilled before it can take a crop. It then counts as both tilled and
         // occupied, and the occupied answer wins.
         ASSERT_TRUE(w.grid.till({3, 3}));
         ASSERT_TRUE(w.grid.try_occupy({3, 3}, "carrot"));
       },
       &Kinds::hut,
       {3, 3},
       0,
       R::OCCUPIED},
      {"tilled and water",
       [](World& w) {
         // Water lies on the anchor and tilled soil on the second cell, yet TILLED is the answer.
         // The result follows the order of the checks and not that of the cells.
         ASSERT_TRUE(w.grid.till({4, 3}));
         w.grid.set_soil_type({3, 3}, "water");
       },
       &Kinds::shed,
       {3, 3},
       0,
       R::TILLED},
      {"water",
       [](World& w) {
         // Only the shed's second cell is water, so the whole footprint has to be looked at.
         w.grid.set_soil_type({4, 3}, "water");
       },
       &Kinds::shed,
       {3, 3},
       0,
       R::WATER},
      {"short of coins and wood",
       [](World& w) {
         // Leaves 9 coins where 10 are needed, and no wood. Both are short, and the coins are
         // reported first.
         ASSERT_TRUE(w.economy.spend(91, false));
         ASSERT_TRUE(w.inventory.remove("wood", 5, false));
       },
       &Kinds::hut,
       {3, 3},
       0,
       R::NO_COINS},
      {"short of wood",
       [](World& w) { ASSERT_TRUE(w.inventory.remove("wood", 4, false)); },
       &Kinds::hut,
       {3, 3},
       0,
       R::NO_MATERIALS},
      {"silver wood does not pay",
       [](World& w) {
         ASSERT_TRUE(w.inventory.remove("wood", 5, false));
         // The amount would be enough, but it is of silver quality, and the cost is met only from
         // normal wood.
         ASSERT_TRUE(w.inventory.add(w.content.wood, 5, false, ItemQuality::SILVER));
       },
       &Kinds::hut,
       {3, 3},
       0,
       R::NO_MATERIALS},
      {"exact coins and wood",
       [](World& w) {
         // Leaves exactly 10 coins and 2 wood, the price of a hut, which shows that the comparison
         // includes equality.
         ASSERT_TRUE(w.economy.spend(90, false));
         ASSERT_TRUE(w.inventory.remove("wood", 3, false));
       },
       &Kinds::hut,
       {3, 3},
       0,
       R::SUCCESS},
      {"serial at the limit",
       [](World& w) { w.objects().set_next_serial(BuildSystem::MAX_SERIAL); },
       &Kinds::hut,
       {3, 3},
       0,
       R::LIMIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    if (c.setup) c.setup(w);
    const Ref<PlaceableDefinition>& kind = w.kinds.*(c.kind);
    EXPECT_EQ(w.build.validate_place(kind, c.anchor, c.turns), c.expected);
    EXPECT_EQ(w.build.can_place(kind, c.anchor, c.turns), c.expected == R::SUCCESS);
    // Clears the events of the setup, such as the one from pausing, so that a refused place() can
    // be shown to send none.
    w.take_log();
    const std::int64_t balance = w.economy.get_balance();
    const std::size_t placed = w.objects().placed_count();
    const std::string id = w.build.place(kind, c.anchor, c.turns);
    EXPECT_EQ(id.empty(), c.expected != R::SUCCESS);
    // A refusal has to come before any payment or change, so the log, the balance and the number
    // of objects must all be untouched.
    if (id.empty()) {
      EXPECT_EQ(w.take_log(), Log{});
      EXPECT_EQ(w.economy.get_balance(), balance);
      EXPECT_EQ(w.objects().placed_count(), placed);
    } else {
      EXPECT_EQ(w.objects().anchor_of(id), c.anchor);
      EXPECT_EQ(w.objects().rotation_of(id), c.turns);
    }
  }
}

TEST(BuildPlacementTest, RecordsThatAreNotTheCatalogsOwnAreUnavailable) {
  World w;
  // Equal in every field, but a different object. The rules compare the record itself, so a copied
  // definition cannot be used to build.
  auto copy = std::make_shared<PlaceableDefinition>(*w.kinds.hut);  // same id, another record
  EXPECT_EQ(w.build.validate_place(copy, {3, 3}), R::UNAVAILABLE);
  EXPECT_EQ(w.build.validate_place(nullptr, {3, 3}), R::UNAVAILABLE);
  EXPECT_FALSE(w.build.can_afford(copy));
  EXPECT_TRUE(w.build.can_afford(w.kinds.hut));
  EXPECT_EQ(w.build.space_result(nullptr, {3, 3}), R::UNAVAILABLE);
}

TEST(BuildPlacementTest, BuyingPaysSilentlyThenAnnouncesWalletInventoryPlacedPurchased) {
  World w;
  std::vector<std::string> seen;
  // State is complete before the first event: the object stands and the cost is paid.
  ScopedConnection probe = w.economy.changed.connect([&] {
    seen.push_back(fill("%d coins, %d wood, %d objects", w.economy.get_balance(),
                        w.inventory.get_quantity("wood"), static_cast<int>(w.objects().placed_count())));
  });
  const std::string id = w.build.place(w.kinds.hut, {3, 3});
  EXPECT_EQ(id, "hut_1");
  // Experience is awarded before the payment is announced. The object's own events come last,
  // placed before purchased.
  EXPECT_EQ(w.take_log(), (Log{"xp 25", "wallet", "inventory", "placed hut_1", "purchased hut_1"}));
  // A hut takes 10 of 100 coins and 2 of 5 wood, and stands beside the barn, so the wallet's
  // listener already sees 90, 3 and 2.
  EXPECT_EQ(seen, Log{"90 coins, 3 wood, 2 objects"});
  EXPECT_EQ(w.objects().definition_id_of(id), "hut");
  EXPECT_EQ(w.objects().level_of(id), 1);
  EXPECT_EQ(w.objects().next_serial(), 2);

  // The second hut gives no experience; a free kind gives none and announces no payment.
  EXPECT_EQ(w.build.place(w.kinds.hut, {4, 3}), "hut_2");
  EXPECT_EQ(w.take_log(), (Log{"wallet", "inventory", "placed hut_2", "purchased hut_2"}));
  // Serials are shared by all kinds, so the first shed gets 3 after the two huts.
  EXPECT_EQ(w.build.place(w.kinds.shed, {2, 2}), "shed_3");
  EXPECT_EQ(w.take_log(), (Log{"placed shed_3", "purchased shed_3"}));
  EXPECT_EQ(w.progression.xp(), 25);
}

TEST(BuildPlacementTest, LevelUpInsideAPurchaseFindsTheRulesBusy) {
  World w;
  // One point short of the 40 that make level 2, so the 25 for the first hut raise the level in
  // the middle of the purchase.
  ASSERT_TRUE(w.progression.add_xp(39, "plant"));
  w.take_log();
  std::vector<std::string> inside;
  ScopedConnection during =
      w.progression.level_up.connect([&](std::int64_t, const std::vector<std::string>&) {
        // Each call here would be accepted at another time. It is refused because the purchase
        // that caused the level-up is still under way.
        inside.push_back(w.build.grant(w.kinds.well, {3, 2}));
        inside.push_back(w.build.validate_place(w.kinds.shed, {2, 2}) == R::UNAVAILABLE ? "unavailable"
                                                                                        : "other");
        inside.push_back(w.build.is_active() ? "active" : "busy");
      });
  EXPECT_EQ(w.build.place(w.kinds.hut, {3, 3}), "hut_1");
  EXPECT_EQ(inside, (Log{"", "unavailable", "busy"}));
  // The level coins arrive during the reward, before the purchase announces its own payment.
  EXPECT_EQ(w.take_log(),
            (Log{"wallet", "xp 25", "level 2", "wallet", "inventory", "placed hut_1", "purchased hut_1"}));
  // The hut costs 10 coins and the new level pays 10, so the balance ends where it began.
  EXPECT_EQ(w.economy.get_balance(), 100);
  EXPECT_TRUE(w.build.is_active());
  EXPECT_FALSE(w.build.grant(w.kinds.well, {3, 2}).empty());  // the next call finds it free
}

TEST(BuildPlacementTest, ListenersOfAnOperationCannotStartAnother) {
  World w;
  std::vector<std::string> inside;
  // Tries to start operations from inside the placed event, while the purchase is still announcing
  // itself.
  ScopedConnection during = w.build.placed.connect([&](const std::string& id) {
    inside.push_back(w.build.place(w.kinds.shed, {2, 2}));
    inside.push_back(w.build.remove(id) ? "removed" : "kept");
    inside.push_back(w.build.move(id, {4, 3}) ? "moved" : "stays");
    inside.push_back(w.build.can_upgrade(id) ? "upgradable" : "no upgrade");
  });
  // Without this the upgrade inside the listener would be refused for its level, and the test
  // would prove nothing about the busy state.
  ASSERT_TRUE(w.progression.add_xp(40, "plant"));  // level 2 for the first hut step
  EXPECT_EQ(w.build.place(w.kinds.hut, {3, 3}), "hut_1");
  EXPECT_EQ(inside, (Log{"", "kept", "stays", "no upgrade"}));
  // The barn and the hut only: the shed asked for by the listener was not built.
  EXPECT_EQ(w.objects().placed_count(), 2u);
  EXPECT_TRUE(w.build.can_upgrade("hut_1"));
}

TEST(BuildPlacementTest, InstanceLimitCountsPlacedAndStoredTogetherAndComesLast) {
  World w;
  // The barn plus 4094 stored sheds: one place left.
  for (int i = 0; i < 4094; ++i)
    w.objects().store(Json{{"id", fill("shed_%d", 1000 + i)}, {"def_id", "shed"}, {"level", 1}});
  EXPECT_EQ(w.build.validate_place(w.kinds.hut, {3, 3}), R::SUCCESS);
  // With the barn this makes 4096 objects, the limit, though all the sheds are in storage.
  w.objects().store(Json{{"id", "shed_9999"}, {"def_id", "shed"}, {"level", 1}});
  EXPECT_EQ(w.build.validate_place(w.kinds.hut, {3, 3}), R::LIMIT);
  EXPECT_EQ(w.build.validate_place(w.kinds.hut, {8, 8}), R::OUTSIDE);  // every other test first
  EXPECT_EQ(w.build.place(w.kinds.hut, {3, 3}), "");
  EXPECT_TRUE(w.build.can_afford(w.kinds.hut));  // affording ignores the limits
  // Granting and spawning create objects too, so the same limit stops them.
  EXPECT_EQ(w.build.grant(w.kinds.well, {3, 2}), "");
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {3, 3}), "");
}

// A kind's own limit counts its placed and stored objects, and no other kind's; like the limit of all
// objects it is the last check, so every other refusal still shows first.
TEST(BuildPlacementTest, KindLimitCountsItsPlacedAndStoredObjectsAndComesLast) {
  World w;
  EXPECT_EQ(w.build.place(w.kinds.coop, {3, 3}), "coop_1");
  // One placed and one stored coop reach the kind's limit of two.
  w.objects().store(Json{{"id", "coop_7"}, {"def_id", "coop"}, {"level", 1}});
  w.take_log();
  EXPECT_EQ(w.build.validate_place(w.kinds.coop, {4, 3}), R::LIMIT);
  // Here the limit is already reached as well, yet the occupied cell and the unowned land are
  // still what is reported.
  EXPECT_EQ(w.build.validate_place(w.kinds.coop, {3, 3}), R::OCCUPIED);
  EXPECT_EQ(w.build.validate_place(w.kinds.coop, {8, 8}), R::OUTSIDE);
  EXPECT_EQ(w.build.place(w.kinds.coop, {4, 3}), "");
  EXPECT_EQ(w.take_log(), Log{});
  // The refused coop used up no serial, so the hut gets 2. Another kind is not held back by the
  // coop's limit.
  EXPECT_EQ(w.build.place(w.kinds.hut, {4, 3}), "hut_2");

  // Storing one keeps it owned; restoring it and moving it create nothing new.
  ASSERT_TRUE(w.build.remove("coop_1"));
  EXPECT_EQ(w.build.validate_place(w.kinds.coop, {3, 3}), R::LIMIT);
  EXPECT_TRUE(w.build.restore("coop_1", {3, 3}));
  EXPECT_TRUE(w.build.move("coop_1", {3, 2}));
  // The barn, coop_1 and hut_2 are placed and coop_7 is stored; storing, restoring and moving have
  // left the total at four.
  EXPECT_EQ(w.objects().placed_count() + w.objects().stored_count(), 4u);

  EXPECT_EQ(w.build.spawn_wild(w.kinds.weeds, {5, 3}), "weeds_3");
  // The kind's limit of one applies to wild objects too. No serial is spent on the refusal, so the
  // ruin after it gets 4.
  EXPECT_EQ(w.build.spawn_wild(w.kinds.weeds, {5, 2}), "");
  EXPECT_EQ(w.build.spawn_wild(w.kinds.ruin, {5, 2}), "ruin_4");
}

// A new id skips every placed or stored id, and no serial at or past the limit is ever handed out.
TEST(BuildSerialTest, NewIdsNeverRepeatAndStopBeforeTheLimit) {
  World w;
  IslandObjects& objects = w.objects();
  objects.place("hut_1", "hut", {3, 3}, 1, 0);
  objects.store(Json{{"id", "hut_2"}, {"def_id", "hut"}, {"level", 1}});
  objects.set_next_serial(1);  // lowered by an old save
  // Counting from 1, hut_1 is placed and hut_2 is stored, so 3 is the first free id and the
  // counter moves on to 4.
  EXPECT_EQ(w.build.place(w.kinds.hut, {4, 3}), "hut_3");
  EXPECT_EQ(objects.next_serial(), 4);
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {5, 3}), "wild_tree_4");

  // The last serial below the limit is handed out once; after it the counter sits at the limit.
  objects.set_next_serial(BuildSystem::MAX_SERIAL - 1);
  // MAX_SERIAL is 2147483647, so the number below it is still a valid serial.
  EXPECT_EQ(w.build.place(w.kinds.shed, {2, 2}), "shed_2147483646");
  EXPECT_EQ(objects.next_serial(), BuildSystem::MAX_SERIAL);
  EXPECT_EQ(w.build.validate_place(w.kinds.hut, {1, 3}), R::LIMIT);

  // With that serial already taken by the kind, skipping it would reach the limit itself: refused
  // before anything changes, while another kind still gets the free serial.
  objects.set_next_serial(BuildSystem::MAX_SERIAL - 1);
  // Ids join the kind and the serial, so this blocks the last serial for huts only. A fence can
  // still take it further down.
  objects.store(Json{{"id", "hut_2147483646"}, {"def_id", "hut"}, {"level", 1}});
  w.take_log();
  EXPECT_EQ(w.build.validate_place(w.kinds.hut, {1, 3}), R::LIMIT);
  EXPECT_EQ(w.build.place(w.kinds.hut, {1, 3}), "");
  EXPECT_EQ(w.take_log(), Log{});
  // A refused purchase must not move the counter, or the last serial would be lost to the other
  // kinds.
  EXPECT_EQ(objects.next_serial(), BuildSystem::MAX_SERIAL - 1);
  objects.store(Json{{"id", "wild_tree_2147483646"}, {"def_id", "wild_tree"}, {"level", 1}});
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {1, 3}), "");
  EXPECT_EQ(w.build.validate_place(w.kinds.fence, {1, 3}), R::SUCCESS);
  EXPECT_EQ(w.build.place(w.kinds.fence, {1, 3}), "fence_2147483646");
  EXPECT_EQ(objects.next_serial(), BuildSystem::MAX_SERIAL);
}

TEST(BuildGrantTest, GrantTakesTheNearestFreeSpotAndOnlyOnce) {
  World w;
  w.build.set_simulation_active(false);  // grants go on while paused
  // Blocks the wished-for cell itself, so anchors whose 2x2 footprint would cover (3, 1), such as
  // (2, 1) and (3, 0), drop out.
  ASSERT_TRUE(w.grid.till({3, 1}));
  w.take_log();
  // Free 2x2 anchors nearest to the tilled (3, 1) are (4, 1) and (3, 2); the smaller row is scanned first.
  EXPECT_EQ(w.build.grant(w.kinds.well, {3, 1}), "well_1");
  EXPECT_EQ(w.objects().anchor_of("well_1"), (Cell{4, 1}));
  // A grant costs nothing and is not a purchase, so only the placed event is sent.
  EXPECT_EQ(w.take_log(), Log{"placed well_1"});
  EXPECT_TRUE(w.build.owns(w.kinds.well));
  EXPECT_EQ(w.build.grant(w.kinds.well, {3, 1}), "");

  w.build.set_simulation_active(true);
  ASSERT_TRUE(w.build.remove("well_1"));
  EXPECT_TRUE(w.build.owns(w.kinds.well));  // a stored one counts
  EXPECT_EQ(w.build.grant(w.kinds.well, {3, 1}), "");
  EXPECT_EQ(w.build.grant(w.kinds.shed, {3, 1}), "");  // not a granted kind
  EXPECT_FALSE(w.build.owns(w.kinds.shed));
}

TEST(BuildGrantTest, NoFreeSpotGrantsNothing) {
  World w;
  // Tills the 20 owned cells outside the barn, which itself covers x and z from 0 to 1, so no 2x2
  // spot is left.
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 6; ++x)
      if (x > 1 || z > 1) {
        ASSERT_TRUE(w.grid.till({x, z}));
      }
  EXPECT_EQ(w.build.grant(w.kinds.well, {3, 1}), "");
  // The search for a spot failed before a serial was taken.
  EXPECT_EQ(w.objects().next_serial(), 1);
}

TEST(BuildWildTest, SpawnedSilentlyAndClearedForGood) {
  World w;
  w.build.set_simulation_active(false);
  w.take_log();
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {4, 2}), "wild_tree_1");  // also while paused
  EXPECT_EQ(w.build.spawn_wild(w.kinds.ruin, {5, 2}), "ruin_2");
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {4, 2}), "");  // taken
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {8, 8}), "");  // not owned
  EXPECT_EQ(w.build.spawn_wild(w.kinds.shed, {2, 2}), "");       // not wild
  EXPECT_EQ(w.take_log(), Log{});

  EXPECT_FALSE(w.build.clear_wild("wild_tree_1"));  // paused
  w.build.set_simulation_active(true);
  w.take_log();
  EXPECT_FALSE(w.build.clear_wild("ruin_2"));  // no way to clear it
  EXPECT_FALSE(w.build.clear_wild("barn"));    // not wild
  EXPECT_FALSE(w.build.clear_wild("nothing_9"));
  EXPECT_FALSE(w.build.remove("wild_tree_1"));  // never movable
  // Records who owns the cell at the moment of the event, to show that the object is already gone
  // when listeners hear of it.
  std::string owner_during;
  ScopedConnection probe =
      w.build.cleared.connect([&](const std::string&, Cell at, const Ref<PlaceableDefinition>&) {
        owner_during = w.objects().owner_at(at);
      });
  EXPECT_TRUE(w.build.clear_wild("wild_tree_1"));
  // The event carries the position and the definition because neither can be looked up by id any
  // more.
  EXPECT_EQ(w.take_log(), Log{"cleared wild_tree_1 4,2 wild_tree"});
  EXPECT_EQ(owner_during, "");
  EXPECT_FALSE(w.objects().is_placed("wild_tree_1"));
  EXPECT_FALSE(w.objects().is_stored("wild_tree_1"));
  EXPECT_EQ(w.objects().definition_id_of("wild_tree_1"), "");
  // The cell is free again, but the cleared tree's number is not used a second time: 1 and 2 were
  // handed out, so 3 follows.
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {4, 2}), "wild_tree_3");
}

// A hut at (3, 3), turned once and raised to level 2, ready to be stored.
struct StoredWorld : World {
  // The level is set directly on the object layer, which avoids the upgrade's payment and level
  // demand. The purchase leaves 90 coins, and its events are removed from the log.
  StoredWorld() {
    hut = build.place(kinds.hut, {3, 3}, 1);
    objects().set_level(hut, 2);
    take_log();
  }
  std::string hut;
};

TEST(BuildStorageTest, StoringArmsTheUndoAndUndoPutsItBackAsItWas) {
  StoredWorld w;
  ASSERT_TRUE(w.build.remove(w.hut));
  EXPECT_EQ(w.take_log(), (Log{"removed hut_1", "undo"}));
  // The stored entry keeps the level and the rotation but no position. The old anchor is
  // remembered only in the undo receipt.
  EXPECT_EQ(w.objects().storage_snapshot(),
            (std::vector<Json>{Json{{"id", "hut_1"}, {"def_id", "hut"}, {"level", 2}, {"rotation", 1}}}));
  EXPECT_FALSE(w.objects().is_placed(w.hut));
  EXPECT_EQ(w.economy.get_balance(), 90);  // no refund
  const BuildSystem::UndoReceipt receipt = w.build.undo_receipt();
  EXPECT_EQ(receipt.id, "hut_1");
  EXPECT_EQ(receipt.anchor, (Cell{3, 3}));
  EXPECT_EQ(receipt.seconds, BuildSystem::UNDO_SECONDS);

  // The undo lasts 5 seconds, so a tenth of a second is left here.
  w.build.advance_undo(4.9);
  EXPECT_TRUE(w.build.undo_remove());
  EXPECT_EQ(w.take_log(), (Log{"placed hut_1", "undo"}));
  EXPECT_EQ(w.objects().anchor_of(w.hut), (Cell{3, 3}));
  EXPECT_EQ(w.objects().rotation_of(w.hut), 1);
  EXPECT_EQ(w.objects().level_of(w.hut), 2);
  EXPECT_EQ(w.objects().stored_count(), 0u);
  // Using the undo also ends the receipt, so a second undo has nothing to put back.
  EXPECT_EQ(w.build.undo_receipt().id, "");
  EXPECT_FALSE(w.build.undo_remove());
}

TEST(BuildStorageTest, TheUndoRunsOutOnRealTimeAlsoWhilePaused) {
  StoredWorld w;
  ASSERT_TRUE(w.build.remove(w.hut));
  w.build.set_simulation_active(false);
  w.take_log();
  // The pause blocks the use of the undo, but its time keeps running, as the steps below show.
  EXPECT_FALSE(w.build.can_undo_remove());
  EXPECT_FALSE(w.build.undo_remove());
  // Zero, negative, NaN and infinite times must leave the countdown alone. A NaN taken into it
  // would break every later comparison, and infinity would end it at once.
  for (double odd : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
    w.build.advance_undo(odd);
  EXPECT_EQ(w.build.undo_receipt().seconds, 5.0);
  // Runs while paused and leaves 2 seconds, so the 2.5 further down carry it past the end.
  w.build.advance_undo(3.0);
  w.build.set_simulation_active(true);
  EXPECT_TRUE(w.build.can_undo_remove());
  w.take_log();
  w.build.advance_undo(2.5);
  EXPECT_EQ(w.take_log(), Log{"undo"});
  EXPECT_EQ(w.build.undo_receipt().id, "");
  EXPECT_EQ(w.build.undo_receipt().seconds, 0.0);
  EXPECT_FALSE(w.build.undo_remove());
  w.build.advance_undo(1.0);  // nothing armed: silent
  EXPECT_EQ(w.take_log(), Log{});
  // Running out ends only the quick undo. The hut stays in storage and can still be restored by
  // hand.
  EXPECT_TRUE(w.objects().is_stored(w.hut));
}

TEST(BuildStorageTest, ABlockedOldSpotRefusesTheUndoUntilItExpires) {
  StoredWorld w;
  ASSERT_TRUE(w.build.remove(w.hut));
  // The shed covers (3, 3) and (4, 3), so the hut's old cell is taken.
  ASSERT_EQ(w.build.place(w.kinds.shed, {3, 3}), "shed_2");
  w.take_log();
  EXPECT_FALSE(w.build.undo_remove());
  // A refused undo keeps the receipt, so the player could clear the spot and try again before the
  // time is up.
  EXPECT_EQ(w.build.undo_receipt().id, "hut_1");
  // Exactly the full 5 seconds are enough to expire; nothing has to run past them.
  w.build.advance_undo(5.0);
  EXPECT_EQ(w.build.undo_receipt().id, "");
}

TEST(BuildStorageTest, StoringAnotherReplacesTheReceiptAndRestoringEndsIt) {
  StoredWorld w;
  ASSERT_EQ(w.build.place(w.kinds.shed, {2, 2}), "shed_2");
  ASSERT_TRUE(w.build.remove(w.hut));
  ASSERT_TRUE(w.build.remove("shed_2"));
  // There is room for one receipt only, so the shed's replaces the hut's, while both objects stay
  // stored.
  EXPECT_EQ(w.build.undo_receipt().id, "shed_2");
  EXPECT_EQ(w.build.undo_receipt().anchor, (Cell{2, 2}));
  w.take_log();

  // The earlier one can still be put back by hand, elsewhere and turned another way.
  EXPECT_FALSE(w.build.can_restore(w.hut, {3, 3}, 1 + 4));
  EXPECT_FALSE(w.build.can_restore(w.hut, {8, 8}));
  EXPECT_FALSE(w.build.can_restore("barn", {4, 2}));  // placed, not stored
  // Storage keeps the rotation of 1, but an explicit turn given here replaces it. The level comes
  // back from storage unchanged.
  EXPECT_TRUE(w.build.restore(w.hut, {4, 2}, 0));
  EXPECT_EQ(w.take_log(), Log{"placed hut_1"});  // not the receipt's object
  EXPECT_EQ(w.objects().rotation_of(w.hut), 0);
  EXPECT_EQ(w.objects().level_of(w.hut), 2);

  // Putting the receipt's object back by hand ends the receipt too.
  EXPECT_TRUE(w.build.restore("shed_2", {2, 3}, -1));
  // The second event tells listeners that the undo offer is gone, which the hut's restore above
  // had no reason to send.
  EXPECT_EQ(w.take_log(), (Log{"placed shed_2", "undo"}));
  EXPECT_EQ(w.build.undo_receipt().id, "");
}

TEST(BuildStorageTest, RestoringIgnoresUnlockAndLimitsButNotThePause) {
  StoredWorld w;
  ASSERT_TRUE(w.build.remove(w.hut));
  // The barn, the stored hut and these sheds make 1 + 1 + 4094 = 4096 objects, so buying anything
  // would be refused by the limit.
  for (int i = 0; i < 4094; ++i)
    w.objects().store(Json{{"id", fill("shed_%d", 1000 + i)}, {"def_id", "shed"}, {"level", 1}});
  // No serial is left for a new object, but a restored one keeps its old id and needs none.
  w.objects().set_next_serial(BuildSystem::MAX_SERIAL);
  EXPECT_TRUE(w.build.can_restore(w.hut, {3, 3}));
  w.objects().store(Json{{"id", "tower_77"}, {"def_id", "tower"}, {"level", 1}});  // needs level 3 to buy
  // The player is still at level 1 and the farm is over the limit of objects, yet neither check
  // applies to something already owned.
  EXPECT_TRUE(w.build.restore("tower_77", {4, 3}));
  w.build.set_simulation_active(false);
  EXPECT_FALSE(w.build.can_restore(w.hut, {3, 3}));
  EXPECT_FALSE(w.build.restore(w.hut, {3, 3}));
  EXPECT_FALSE(w.build.remove("barn"));
}

TEST(BuildUpgradeTest, StepsNeedTheirLevelAndPayment) {
  World w;
  const std::string hut = w.build.place(w.kinds.hut, {3, 3});
  w.take_log();
  EXPECT_FALSE(w.build.can_upgrade(hut));  // the first step needs level 2
  EXPECT_FALSE(w.build.upgrade(hut));
  ASSERT_TRUE(w.progression.add_xp(15, "plant"));  // 25 + 15 = level 2
  w.take_log();
  EXPECT_TRUE(w.build.can_upgrade(hut));
  EXPECT_TRUE(w.build.upgrade(hut));
  // An upgrade pays as quietly as a purchase does, then announces wallet and inventory before its
  // own event.
  EXPECT_EQ(w.take_log(), (Log{"wallet", "inventory", "upgraded hut_1"}));
  EXPECT_EQ(w.objects().level_of(hut), 2);
  // The hut cost 10, level 2 paid 10 and the step cost 5, which leaves 95.
  EXPECT_EQ(w.economy.get_balance(), 100 - 10 + 10 - 5);
  // Of 5 wood, 2 went into the hut and 1 into the step.
  EXPECT_EQ(w.inventory.get_quantity("wood"), 2);

  // The second step costs coins only; then the top level is reached.
  ASSERT_TRUE(w.economy.spend(w.economy.get_balance() - 6, false));
  // The spending above left 6 coins, and the second step costs 7.
  EXPECT_FALSE(w.build.upgrade(hut));  // one coin short
  ASSERT_TRUE(w.economy.earn(1, false));
  EXPECT_TRUE(w.build.upgrade(hut));
  // No inventory event, because this step takes no materials.
  EXPECT_EQ(w.take_log(), (Log{"wallet", "upgraded hut_1"}));
  EXPECT_EQ(w.objects().level_of(hut), 3);
  EXPECT_FALSE(w.build.can_upgrade(hut));
  EXPECT_FALSE(w.build.can_upgrade("barn"));  // no steps
  EXPECT_FALSE(w.build.can_upgrade("nothing_1"));
}

TEST(BuildUpgradeTest, ShortPaymentOrPauseRefusesAndChangesNothing) {
  World w;
  // Gives level 2 beforehand, so that the level cannot be what refuses the upgrade.
  ASSERT_TRUE(w.progression.add_xp(40, "plant"));
  const std::string hut = w.build.place(w.kinds.hut, {3, 3});
  // The hut used 2 of the 5 wood, so this empties the stock.
  ASSERT_TRUE(w.inventory.remove("wood", 3, false));
  w.take_log();
  EXPECT_FALSE(w.build.upgrade(hut));  // the step wants 1 wood
  // Makes the payment possible again, so the next refusal can only come from the pause.
  ASSERT_TRUE(w.inventory.add(w.content.wood, 1, false));
  w.build.set_simulation_active(false);
  w.take_log();
  EXPECT_FALSE(w.build.upgrade(hut));
  EXPECT_EQ(w.take_log(), Log{});
  EXPECT_EQ(w.objects().level_of(hut), 1);
}

TEST(BuildMoveTest, MovesThroughTheObjectLayerOnlyWhileRunning) {
  World w;
  const std::string shed = w.build.place(w.kinds.shed, {2, 2});
  w.take_log();
  // Turned once, the shed covers (3, 2) and (3, 3), and part of its new footprint overlaps its old
  // one.
  EXPECT_TRUE(w.build.move(shed, {3, 2}, 1));
  EXPECT_EQ(w.take_log(), Log{"moved shed_1"});
  EXPECT_EQ(w.objects().anchor_of(shed), (Cell{3, 2}));
  EXPECT_FALSE(w.build.move(shed, {0, 0}));  // onto the barn
  w.build.set_simulation_active(false);
  EXPECT_FALSE(w.build.move(shed, {4, 2}));
  // The one event comes from the pause; neither refused move sent anything.
  EXPECT_EQ(w.take_log(), Log{"availability"});
}

TEST(BuildSimulationTest, EverySwitchAnnouncesAvailability) {
  World w;
  w.take_log();
  // The rules are already active here, so the event follows each call and not just a change of
  // state.
  w.build.set_simulation_active(true);
  w.build.set_simulation_active(false);
  w.build.set_simulation_active(false);
  EXPECT_EQ(w.take_log(), (Log{"availability", "availability", "availability"}));
  EXPECT_FALSE(w.build.is_active());
  // There are coins and wood enough, but paused rules report that nothing can be afforded.
  EXPECT_FALSE(w.build.can_afford(w.kinds.hut));
}

TEST(BuildSimulationTest, WithoutAnObjectLayerEverythingRefuses) {
  // No object layer exists in this world, so each call has to refuse before it would follow a null
  // pointer.
  World w(false);
  ASSERT_EQ(w.grid.objects(), nullptr);
  EXPECT_EQ(w.build.validate_place(w.kinds.hut, {3, 3}), R::UNAVAILABLE);
  EXPECT_EQ(w.build.place(w.kinds.hut, {3, 3}), "");
  EXPECT_FALSE(w.build.can_afford(w.kinds.hut));
  EXPECT_EQ(w.build.grant(w.kinds.well, {3, 2}), "");
  EXPECT_EQ(w.build.spawn_wild(w.kinds.wild_tree, {3, 3}), "");
  EXPECT_FALSE(w.build.owns(w.kinds.well));
  EXPECT_FALSE(w.build.remove("barn"));
  EXPECT_FALSE(w.build.move("barn", {3, 3}));
  EXPECT_FALSE(w.build.can_restore("barn", {3, 3}));
  EXPECT_FALSE(w.build.can_upgrade("barn"));
  EXPECT_FALSE(w.build.clear_wild("barn"));
}

// The same island with a shop; wood sells at 3 coins. Its own rules listen into the shared log.
struct ShopWorld : World {
  // The base class does not listen to these signals, because the shop and the second rules belong
  // to this class and are created after it.
  ShopWorld() {
    connections.push_back(shop.availability_changed.connect([this] { log.push_back("shop availability"); }));
    connections.push_back(shop.bought.connect([this](const std::string& id, std::int64_t n) {
      log.push_back(fill("bought %s %d", id.c_str(), n));
    }));
    connections.push_back(rules.availability_changed.connect([this] { log.push_back("availability"); }));
  }
  ShopSystem shop{inventory, economy, content.registry(), progression};
  // A second set of rules over the same grid, wallet and stock, this time with the shop. The
  // inherited build member has no shop, so the material tests must go through this one.
  BuildSystem rules{grid, inventory, economy, progression, &shop};
};

using ShopResult = ShopSystem::Result;

TEST(BuildMaterialsTest, BuysWhatIsMissingInOnePaymentKeepingTheBuildingsCoins) {
  ShopWorld w;
  ASSERT_TRUE(w.inventory.remove("wood", 4, false));  // 1 of 2 left
  const ShopSystem::Quote quote = w.rules.quote_missing_materials(w.kinds.hut);
  EXPECT_EQ(quote.result, ShopResult::SUCCESS);
  // One wood is missing at 3 coins each. After paying, 97 coins remain, more than the 10 the hut
  // itself needs.
  EXPECT_EQ(quote.total, 3);
  EXPECT_EQ(quote.quantities, (std::vector<std::pair<std::string, std::int64_t>>{{"wood", 1}}));
  w.take_log();
  EXPECT_TRUE(w.rules.buy_missing_materials(w.kinds.hut));
  // The shop finishes its own announcements first. The rules report their changed availability
  // last, when they are free again.
  EXPECT_EQ(w.take_log(), (Log{"wallet", "inventory", "shop availability", "bought wood 1", "availability"}));
  EXPECT_EQ(w.economy.get_balance(), 97);
  EXPECT_EQ(w.inventory.get_quantity("wood"), 2);
  EXPECT_TRUE(w.rules.can_afford(w.kinds.hut));

  // Nothing missing: no purchase and no event.
  EXPECT_FALSE(w.rules.buy_missing_materials(w.kinds.hut));
  EXPECT_EQ(w.take_log(), Log{});
}

TEST(BuildMaterialsTest, RefusedQuotesBuyNothing) {
  struct Case {
    const char* name;
    std::function<void(ShopWorld&)> setup;
    ShopResult expected;
  };
  // In the first case 12 coins are left: the wood costs 3, and the remaining 9 would no longer pay
  // the hut's 10. So the purchase is refused although the wood alone is affordable.
  const std::vector<Case> cases = {
      {"the building's coins stay in reserve", [](ShopWorld& w) { ASSERT_TRUE(w.economy.spend(88, false)); },
       ShopResult::INSUFFICIENT_COINS},
      {"rules paused", [](ShopWorld& w) { w.rules.set_simulation_active(false); }, ShopResult::NOT_OFFERED},
      {"shop paused", [](ShopWorld& w) { w.shop.set_simulation_active(false); }, ShopResult::PAUSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopWorld w;
    // One wood is missing in each case, so a refusal cannot come from there being nothing to buy.
    ASSERT_TRUE(w.inventory.remove("wood", 4, false));
    c.setup(w);
    w.take_log();
    EXPECT_EQ(w.rules.quote_missing_materials(w.kinds.hut).result, c.expected);
    EXPECT_FALSE(w.rules.buy_missing_materials(w.kinds.hut));
    EXPECT_EQ(w.take_log(), Log{});
    EXPECT_EQ(w.inventory.get_quantity("wood"), 1);
  }
  // The plain world passes no shop to its rules, which is answered like a material that is not
  // offered.
  World without_shop;
  EXPECT_EQ(without_shop.build.quote_missing_materials(without_shop.kinds.hut).result,
            ShopResult::NOT_OFFERED);
  EXPECT_FALSE(without_shop.build.buy_missing_materials(without_shop.kinds.hut));
}

TEST(BuildMaterialsTest, TheRulesAreBusyWhileTheShopDeliversItsEvents) {
  ShopWorld w;
  ASSERT_TRUE(w.inventory.remove("wood", 4, false));
  std::vector<std::string> inside;
  // Runs in the middle of the shop's delivery, which is still part of the call to the rules.
  ScopedConnection during = w.inventory.changed.connect([&] {
    inside.push_back(w.rules.is_active() ? "active" : "busy");
    // A shed is free and the spot is open, so only the busy state can explain the empty id.
    inside.push_back(w.rules.place(w.kinds.shed, {2, 2}));
  });
  EXPECT_TRUE(w.rules.buy_missing_materials(w.kinds.hut));
  EXPECT_EQ(inside, (Log{"busy", ""}));
  // The busy state must end with the call, or each later operation would be refused.
  EXPECT_TRUE(w.rules.is_active());
}

}  // namespace
}  // namespace brotelia
