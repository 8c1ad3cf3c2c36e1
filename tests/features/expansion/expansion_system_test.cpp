/*
 * Buys lots on a 9 x 6 farm and checks who is refused, what is paid and which signals fire in
 * which order. A purchase is validated first; then the lot is unlocked and paid for, with
 * experience given when a progression is attached; then `purchased` fires, and `changed` comes
 * last. Until `purchased` has finished, further attempts answer BUSY. Grid, wallet and config are
 * shared members of the fixture, while each test makes its own ExpansionSystem over them.
 */
#include "features/expansion/expansion_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text.h"
#include "features/content/content_fixture.h"

namespace brotelia {
namespace {

using Result = ExpansionSystem::Result;

// An owned lot ignores the given price and level and gets 0 and 1, so a caller cannot build a
// starting lot that has to be bought.
Ref<LandArea> lot(const std::string& id, CellRect cells, bool owned = false, std::int64_t price = 100,
                  int level = 1) {
  auto a = std::make_shared<LandArea>();
  a->id = id;
  a->display_name = "Lote " + id;
  a->cells = cells;
  a->initially_owned = owned;
  a->price = owned ? 0 : price;
  a->required_level = owned ? 1 : level;
  return a;
}

GridConfig grid_of(int width, int depth) {
  GridConfig c;
  c.width = width;
  c.depth = depth;
  return c;
}

// A 9 x 6 farm cut into nine 3 x 2 lots; the middle one is owned:
//   nw    north   ne(level 3)
//   west  home    east(level 3)
//   sw    south   se
Ref<ExpansionConfig> nine_lots() {
  // Only north, south, west and east share a side with home; corner lots become reachable after
  // one of these is bought. The listing order matters, as one test expects north at index 1.
  auto c = std::make_shared<ExpansionConfig>();
  c->areas = {lot("home", {{3, 2}, 3, 2}, true),
              lot("north", {{3, 0}, 3, 2}),
              lot("south", {{3, 4}, 3, 2}),
              lot("west", {{0, 2}, 3, 2}),
              lot("east", {{6, 2}, 3, 2}, false, 100, 3),
              lot("nw", {{0, 0}, 3, 2}),
              lot("ne", {{6, 0}, 3, 2}, false, 100, 3),
              lot("sw", {{0, 4}, 3, 2}),
              lot("se", {{6, 4}, 3, 2})};
  return c;
}

// Coins that must remain after a purchase: a lot priced 100 needs a balance of 105.
constexpr std::int64_t RESERVE = 5;

class ExpansionTest : public ::testing::Test {
 protected:
  // Passing no progression gives land rules without a level check or experience.
  ExpansionSystem make(ProgressionSystem* progression = nullptr) {
    return ExpansionSystem(grid, wallet, config, RESERVE, progression);
  }
  // The progression gets the same wallet, so coins earned by levelling up during a purchase land
  // in the balance that also pays for the lot.
  ProgressionSystem make_progression() {
    return ProgressionSystem(std::make_shared<ProgressionConfig>(), registry, 0, &wallet);
  }

  // Members are built in the order they are declared: `config` has to come before `grid`, and
  // `fixture` before `registry`, because the later ones are made from them.
  Ref<ExpansionConfig> config = nine_lots();
  FarmGrid grid{grid_of(9, 6), config};
  EconomySystem wallet{1000};
  testing_content::Fixture fixture;
  std::shared_ptr<const ContentRegistry> registry = fixture.registry();
  std::vector<std::string> log;
  std::vector<ScopedConnection> connections;
};

TEST_F(ExpansionTest, ChecksRunInTheirOwnOrder) {
  ProgressionSystem progression = make_progression();
  ExpansionSystem land = make(&progression);
  struct Case {
    const char* id;
    Result expected;
  } cases[] = {
      {"north", Result::SUCCESS},        {"home", Result::ALREADY_OWNED},
      {"nowhere", Result::UNKNOWN_AREA}, {"nw", Result::NOT_ADJACENT},  // touches home only at a corner
      {"ne", Result::NOT_ADJACENT},                                     // adjacency comes before the level
      {"east", Result::LEVEL_LOCKED},                                   // adjacent, level 3 needed
  };
  for (const auto& c : cases) EXPECT_EQ(land.validate_purchase(c.id), c.expected) << c.id;

  // A lot of which one cell is already owned cannot be unlocked as a whole.
  ASSERT_TRUE(grid.unlock_area({{1, 4}, 1, 1}));
  // Like "nw", this lot touches home only at a corner, yet the answer is UNAVAILABLE rather than
  // NOT_ADJACENT.
  EXPECT_EQ(land.validate_purchase("sw"), Result::UNAVAILABLE);
  // Validating is a pure question: none of the calls above took coins.
  EXPECT_EQ(wallet.get_balance(), 1000);
}

TEST_F(ExpansionTest, CoinsMustCoverThePriceAndLeaveTheSeedReserve) {
  struct Case {
    std::int64_t balance;
    Result expected;
  } cases[] = {
      {100 + RESERVE, Result::SUCCESS}, {100 + RESERVE - 1, Result::SEED_RESERVE},
      {100, Result::SEED_RESERVE},      {99, Result::INSUFFICIENT_COINS},
      {0, Result::INSUFFICIENT_COINS},
  };
  // Each case gets its own wallet but shares the grid, which works because validating unlocks
  // nothing. A balance of 100 covers the price yet leaves 0 of the reserve, while 99 fails on the
  // price itself.
  for (const auto& c : cases) {
    EconomySystem w(c.balance);
    ExpansionSystem l(grid, w, config, RESERVE);
    EXPECT_EQ(l.validate_purchase("south"), c.expected) << c.balance;
  }
  EconomySystem exact(100 + RESERVE);
  ExpansionSystem l(grid, exact, config, RESERVE);
  EXPECT_EQ(l.purchase("south"), Result::SUCCESS);
  EXPECT_EQ(exact.get_balance(), RESERVE);
}

TEST_F(ExpansionTest, PausedRefusesBeforeAnythingElseAndSwitchingReportsOnlyChanges) {
  ExpansionSystem land = make();
  connections.push_back(land.changed.connect([this] { log.push_back("changed"); }));
  // The system starts out active, so this repeats the current state and must stay silent.
  land.set_simulation_active(true);
  EXPECT_TRUE(log.empty());
  land.set_simulation_active(false);
  land.set_simulation_active(false);
  EXPECT_EQ(log, std::vector<std::string>{"changed"});
  // When active, these four would give SUCCESS, NOT_ADJACENT, ALREADY_OWNED and UNKNOWN_AREA.
  // Getting PAUSED for each shows that the pause is tested before any of those rules.
  for (const char* id : {"north", "nw", "home", "nowhere"})
    EXPECT_EQ(land.purchase(id), Result::PAUSED) << id;
  EXPECT_FALSE(grid.is_area_unlocked({{3, 0}, 3, 2}));
  EXPECT_EQ(wallet.get_balance(), 1000);
  land.set_simulation_active(true);
  EXPECT_EQ(land.purchase("north"), Result::SUCCESS);
}

TEST_F(ExpansionTest, PurchaseOwnsTheLotPaysAndReportsWhileCommitting) {
  ExpansionSystem land = make();
  std::vector<Result> from_listener;
  connections.push_back(wallet.changed.connect([this] { log.push_back("wallet"); }));
  connections.push_back(land.purchased.connect([&](const Ref<LandArea>& area, Cell edge) {
    log.push_back(fill("purchased %s %d %d", area->id, edge.x, edge.z));
    // The lot is already owned and paid for when listeners hear of it.
    EXPECT_TRUE(grid.is_area_unlocked(area->cells));
    EXPECT_EQ(wallet.get_balance(), 900);
    // North is owned by now, so BUSY in the third place shows that the busy test comes before the
    // ownership test. The nested purchase of west is refused too, so a listener cannot start a
    // second purchase inside the first.
    from_listener = {land.validate_purchase("south"), land.purchase("west"), land.validate_purchase("north")};
  }));
  connections.push_back(land.changed.connect([&] {
    log.push_back("changed");
    // By the time `changed` fires the system is free again, and 900 coins are enough for south, so
    // listeners can refresh their offers from here.
    from_listener.push_back(land.validate_purchase("south"));
  }));

  EXPECT_EQ(land.purchase("north"), Result::SUCCESS);
  // The wallet reports before `purchased`, so its listeners hear of the new balance first.
  EXPECT_EQ(log, (std::vector<std::string>{"wallet", "purchased north 0 1", "changed"}));
  EXPECT_EQ(from_listener, (std::vector<Result>{Result::BUSY, Result::BUSY, Result::BUSY, Result::SUCCESS}));
  EXPECT_TRUE(grid.is_area_unlocked({{3, 0}, 3, 2}));
  EXPECT_FALSE(grid.is_unlocked({2, 0}));
  EXPECT_EQ(wallet.get_balance(), 900);

  log.clear();
  // A refused purchase must leave no trace: no signal and no payment.
  EXPECT_EQ(land.purchase("north"), Result::ALREADY_OWNED);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(wallet.get_balance(), 900);
}

TEST_F(ExpansionTest, EdgePointsTowardTheOwnedNeighbourRowsBeforeColumns) {
  ExpansionSystem land = make();
  // The edge is a unit step from the lot toward owned land. North covers rows 0 and 1 with home
  // below it in row 2, hence (0, 1).
  EXPECT_EQ(land.offer_edge(*land.find_area("north")), (Cell{0, 1}));
  EXPECT_EQ(land.offer_edge(*land.find_area("south")), (Cell{0, -1}));
  EXPECT_EQ(land.offer_edge(*land.find_area("west")), (Cell{1, 0}));
  EXPECT_EQ(land.offer_edge(*land.find_area("east")), (Cell{-1, 0}));
  // No side of this lot touches owned land, and (0, 0) stands for having no edge.
  EXPECT_EQ(land.offer_edge(*land.find_area("se")), (Cell{0, 0}));

  ASSERT_EQ(land.purchase("north"), Result::SUCCESS);
  EXPECT_EQ(land.offer_edge(*land.find_area("nw")), (Cell{1, 0}));  // north lies to its right
  ASSERT_EQ(land.purchase("west"), Result::SUCCESS);
  // West below and north to the right: the row below is tested first.
  EXPECT_EQ(land.offer_edge(*land.find_area("nw")), (Cell{0, 1}));

  std::vector<Cell> edges;
  connections.push_back(
      land.purchased.connect([&](const Ref<LandArea>&, Cell edge) { edges.push_back(edge); }));
  // The signal has to carry the same edge that the offer showed just before the purchase.
  ASSERT_EQ(land.purchase("nw"), Result::SUCCESS);
  EXPECT_EQ(edges, std::vector<Cell>{(Cell{0, 1})});
}

TEST_F(ExpansionTest, LookupsFollowThePartition) {
  ExpansionSystem land = make();
  EXPECT_EQ(land.get_area({4, 3})->id, "home");
  EXPECT_EQ(land.get_area({8, 5})->id, "se");
  // The columns run from 0 to 8. A cell off the grid gives a null lot, so callers have to test for
  // it.
  EXPECT_EQ(land.get_area({9, 0}), nullptr);
  EXPECT_EQ(land.get_area({-1, 0}), nullptr);
  ASSERT_EQ(land.get_areas().size(), 9u);
  EXPECT_EQ(land.get_areas()[1]->id, "north");
  EXPECT_EQ(land.get_seed_reserve(), RESERVE);
  EXPECT_EQ(&land.economy(), &wallet);
  EXPECT_EQ(land.progression(), nullptr);
}

TEST_F(ExpansionTest, FirstPurchaseOfALotGivesExperienceOnceAndLevelUpsRefuse) {
  ProgressionSystem progression = make_progression();
  ExpansionSystem land = make(&progression);
  std::vector<Result> during_level_up;
  connections.push_back(wallet.changed.connect([this] { log.push_back("wallet"); }));
  connections.push_back(
      progression.level_up.connect([&](std::int64_t level, const std::vector<std::string>&) {
        log.push_back(fill("level %d", level));
        during_level_up.push_back(land.validate_purchase("south"));
      }));
  connections.push_back(
      land.purchased.connect([this](const Ref<LandArea>& a, Cell) { log.push_back("purchased " + a->id); }));

  ASSERT_EQ(land.purchase("north"), Result::SUCCESS);
  const std::int64_t gained = progression.xp();
  // The experience depends on the price of the lot, 100 here, and must be enough to reach level 2,
  // or the level-up listener would not be exercised.
  EXPECT_EQ(gained, progression.config->expansion_xp(100));
  EXPECT_GE(progression.level(), 2);
  EXPECT_EQ(progression.rewarded_areas(), std::vector<std::string>{"north"});
  // Level coins are earned inside the reward; the purchase's own wallet event follows it.
  ASSERT_GE(log.size(), 4u);
  // This first wallet event is the level reward: its coins arrive before `level_up` is reported.
  EXPECT_EQ(log[0], "wallet");
  EXPECT_EQ(log[1], "level 2");
  EXPECT_EQ(log[log.size() - 2], "wallet");
  EXPECT_EQ(log.back(), "purchased north");
  for (Result r : during_level_up) EXPECT_EQ(r, Result::BUSY);

  // A progression busy notifying outside a purchase refuses too.
  during_level_up.clear();
  // The lot is long finished here, so the refusal can only come from the progression's own
  // notification.
  ASSERT_TRUE(progression.add_xp(1000, "order"));
  ASSERT_FALSE(during_level_up.empty());
  for (Result r : during_level_up) EXPECT_EQ(r, Result::BUSY);
}

// The land markers restyle on the balance and the level; they reach both events through the land rules.
TEST_F(ExpansionTest, ListenersReachTheWalletAndTheLevelThroughTheLandRules) {
  ProgressionSystem progression = make_progression();
  ExpansionSystem land = make(&progression);
  ASSERT_EQ(land.progression(), &progression);
  connections.push_back(land.economy().changed.connect([this] { log.push_back("wallet"); }));
  connections.push_back(
      land.progression()->level_up.connect([this](std::int64_t level, const std::vector<std::string>&) {
        log.push_back(fill("level %d", level));
      }));

  ASSERT_EQ(land.purchase("north"), Result::SUCCESS);
  ASSERT_GE(log.size(), 2u);
  // The last wallet event is the payment for the lot, so a listener that restyles on it sees the
  // final balance.
  EXPECT_EQ(log.back(), "wallet");
  EXPECT_NE(std::find(log.begin(), log.end(), "level 2"), log.end());
}

TEST_F(ExpansionTest, WithoutProgressionTheLevelIsNeverTested) {
  ExpansionSystem land = make();
  // East needs level 3 and is refused as LEVEL_LOCKED when a progression is attached. Here both
  // level 3 lots sell, and 1000 - 2 x 100 leaves 800.
  EXPECT_EQ(land.purchase("east"), Result::SUCCESS);
  EXPECT_EQ(land.purchase("ne"), Result::SUCCESS);  // level 3 lot, now beside east
  EXPECT_EQ(wallet.get_balance(), 800);
}

}  // namespace
}  // namespace brotelia
