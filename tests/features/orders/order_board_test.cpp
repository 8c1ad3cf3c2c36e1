/*
 * Exercises an order board on top of a real barn, wallet and progression, with small test content
 * and templates chosen by each test. Time moves through `advance`, which fills free slots, runs
 * down waits and deadlines and expires orders; `deliver` trades goods for rewards and `decline`
 * gives an order up, both leaving the slot waiting. Draws come from a seeded generator, so orders
 * can be predicted or replayed. Tests compare slots, snapshots and one log shared by all systems,
 * and the closing tests alter a valid snapshot to pin each restore rule.
 */
#include "features/orders/order_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "features/content/content_fixture.h"

namespace brotelia {
namespace {

using namespace testing_content;

// A template asking exactly `quantity` of one stack, so each order it gives is known in advance.
Ref<OrderTemplate> fixed_template(const std::string& id, const std::string& stack, std::int64_t quantity,
                                  std::int64_t deadline_days = 0) {
  auto t = std::make_shared<OrderTemplate>();
  t->id = id;
  t->item_pool.ids = {stack};
  t->items_min = 1;
  t->items_max = 1;
  // Each pair is a level and a quantity. Equal minimum and maximum leave one possible outcome,
  // though the draw is still made.
  t->qty_min = {{1, quantity}};
  t->qty_max = {{1, quantity}};
  // Counted in game days of 720 seconds; zero means the order has no deadline.
  t->deadline_days = deadline_days;
  // `Ref` points to a const record, which is why tests that need more fields cast the constness
  // away.
  return t;
}

// The real barn, wallet, progression and catalog over the small test content, with the board on top.
// The fixture's carrot sells for 8 and wood for 1 (normal quality is priced at exactly 1.0).
struct Farm {
  // By default the board has three slots, a 240 second wait after a delivery or expiry, 120
  // seconds after a decline, and an empty wallet.
  explicit Farm(std::vector<Ref<OrderTemplate>> templates, std::int64_t slots = 3, double refresh = 240.0,
                double decline = 120.0, std::int64_t balance = 0) {
    // Works on a copy of the fixture's content, so replacing the orders leaves the items and crops
    // as they are.
    GameContent content = fixture.content();
    content.orders = std::move(templates);
    registry = ContentRegistry::create(std::make_shared<GameContent>(content));
    // A non-fatal check, because gtest's fatal assertions return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(registry->is_valid()) << registry->validation_error;
    // The wallet comes first since progression takes its address, and the board last since it is
    // built on all the others.
    economy = std::make_unique<EconomySystem>(balance);
    progression = std::make_unique<ProgressionSystem>(std::make_shared<ProgressionConfig>(), registry, 0,
                                                      economy.get());
    board =
        std::make_unique<OrderBoard>(inventory, *economy, *progression, registry, slots, refresh, decline);
  }
  void stock(const Ref<ItemDefinition>& item, std::int64_t amount,
             std::int64_t quality = ItemQuality::NORMAL) {
    ASSERT_TRUE(inventory.add(item, amount, false, quality));
  }
  // Every event of the board, the barn, the wallet and progression, in arrival order.
  void listen() {
    // The text is captured by value because the listener outlives this call. Tests call `listen`
    // after their setup so that the log holds just the step under test.
    auto note = [this](std::string what) { return [this, what] { log.push_back(what); }; };
    connections.push_back(board->changed.connect(note("changed")));
    connections.push_back(board->progressed.connect(note("progressed")));
    connections.push_back(board->order_completed.connect(
        [this](const Json& o) { log.push_back(fill("completed %d", o["id"].get<int>())); }));
    connections.push_back(board->order_expired.connect(
        [this](const Json& o) { log.push_back(fill("expired %d", o["id"].get<int>())); }));
    connections.push_back(board->reputation_tier_changed.connect(
        [this](std::int64_t tier) { log.push_back(fill("tier %d", static_cast<int>(tier))); }));
    connections.push_back(inventory.changed.connect(note("barn")));
    connections.push_back(economy->changed.connect(note("wallet")));
    connections.push_back(
        economy->earned.connect([this](std::int64_t c) { log.push_back(fill("earned %d", c)); }));
    connections.push_back(progression->xp_gained.connect(
        [this](std::int64_t gain, std::int64_t) { log.push_back(fill("xp %d", gain)); }));
  }
  // Ids come in slot order, with free slots left out, so a gap in the numbers shows which order is
  // gone.
  std::vector<std::int64_t> ids() const {
    std::vector<std::int64_t> out;
    for (const Json& order : board->active_orders()) out.push_back(order["id"].get<std::int64_t>());
    return out;
  }

  Fixture fixture;
  std::shared_ptr<const ContentRegistry> registry;
  InventorySystem inventory;
  std::unique_ptr<EconomySystem> economy;
  std::unique_ptr<ProgressionSystem> progression;
  // Declared after the systems it is given, so it is destroyed before them.
  std::unique_ptr<OrderBoard> board;
  std::vector<std::string> log;
  // Last member, so listeners are disconnected before the log and the signals are destroyed.
  std::vector<ScopedConnection> connections;
};

// Reals rounded to a micro-second, so boards reached along different step lengths compare as text.
Json rounded(const Json& value) {
  // Whole numbers and text pass through unchanged; arrays and objects are rebuilt element by
  // element through the recursion.
  if (value.is_number_float()) return std::round(value.get<double>() * 1e6) / 1e6;
  Json out = value;
  if (value.is_structured()) {
    for (auto it = out.begin(); it != out.end(); ++it) *it = rounded(*it);
  }
  return out;
}

// --- construction, tiers ---

TEST(OrderBoardTest, TierForFindsTheHighestThresholdReached) {
  // Thresholds lie at 25, 75 and 200; each is tested at its own value and one below, so an
  // off-by-one comparison shows up.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
      {0, 0}, {24, 0}, {25, 1}, {74, 1}, {75, 2}, {199, 2}, {200, 3}, {OrderBoard::MAX_REPUTATION, 3}};
  for (const auto& [value, tier] : cases) EXPECT_EQ(OrderBoard::tier_for(value), tier) << value;
}

TEST(OrderBoardTest, DeclineWaitDefaultsToTheRefreshWaitAndIsClampedBelowIt) {
  // A negative value means the same wait as a refresh, 500 is cut to the refresh wait of 240, and
  // zero is raised to 0.001 so a declined slot still waits for a moment.
  const std::vector<std::pair<double, double>> cases = {
      {-1.0, 240.0}, {120.0, 120.0}, {500.0, 240.0}, {0.0, 0.001}};
  for (const auto& [decline, expected] : cases) {
    Farm farm({fixed_template("carrots", "carrot", 2)}, 3, 240.0, decline);
    EXPECT_DOUBLE_EQ(farm.board->decline_seconds(), expected) << decline;
  }
}

TEST(OrderBoardTest, NewBoardHasFreeSlotsAndAnUnusedGeneratorSeededWithOne) {
  Farm farm({fixed_template("carrots", "carrot", 2)}, 5);
  // A free slot is an empty order with a wait; at zero it can be filled on the next advance.
  const Json slots = farm.board->slots();
  ASSERT_EQ(slots.size(), 5u);
  for (const Json& slot : slots) EXPECT_EQ(slot, Json::parse(R"({"order": {}, "wait": 0.0})"));
  EXPECT_FALSE(farm.board->rng_initialized());
  EXPECT_EQ(farm.board->rng().seed(), 1u);
  EXPECT_TRUE(farm.board->active_orders().empty());
}

// --- generation ---

TEST(OrderBoardTest, FirstAdvanceFillsEverySlotWithAPricedOrder) {
  auto t = fixed_template("carrots", "carrot", 2, 1);
  // Extra fields are set before the farm is built, so the registry validates the template with
  // them in place.
  std::const_pointer_cast<OrderTemplate>(t)->reward_items = {{"wood", 1}};
  std::const_pointer_cast<OrderTemplate>(t)->client_id = "ana";
  Farm farm({t});
  farm.listen();
  // Slots are filled at the start of the step and the new orders then run for its whole length,
  // which takes 0.5 from 720.
  farm.board->advance(0.5);
  const std::vector<Json> orders = farm.board->active_orders();
  ASSERT_EQ(orders.size(), 3u);
  // 2 carrots worth 8 each: 16 x 1.7 = 27 coins, 16 / 5 = 3 experience; the deadline of one day has
  // already run for half a second.
  EXPECT_EQ(orders[0], Json::parse(R"({"id": 1, "template_id": "carrots", "kind": "board", "client_id": "ana",
      "level": 1, "tier": 0, "items": {"carrot": 2}, "reward_coins": 27, "reward_xp": 3,
      "reward_items": {"wood": 1}, "remaining": 719.5})"));
  EXPECT_EQ(farm.ids(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(farm.board->next_id(), 4);
  EXPECT_TRUE(farm.board->rng_initialized());
  // Three fills in one advance give a single pair of notices, with "progressed" before "changed".
  EXPECT_EQ(farm.log, (std::vector<std::string>{"progressed", "changed"}));
  // Orders can be looked up by id or by a record carrying an id; an id that is not on the board
  // gives an empty record.
  EXPECT_EQ(farm.board->get_order(2)["id"], 2);
  EXPECT_EQ(farm.board->get_order(Json::object({{"id", 3}}))["id"], 3);
  EXPECT_TRUE(farm.board->get_order(4).empty());
}

// The draws, in their fixed order, over candidates sorted by id whatever the content order: the
// template roll, the number of goods, then an index into what is left of the pool and a quantity
// for each good. Draws over a range of one value still consume the generator.
TEST(OrderBoardTest, DrawsFollowTheFixedOrderOverSortedCandidates) {
  auto wide = std::make_shared<OrderTemplate>();
  wide->id = "a_mixed";
  wide->item_pool.ids = {"wood", "carrot", "carrot_seed"};
  wide->items_min = 1;
  wide->items_max = 3;
  wide->qty_min = {{1, 1}};
  wide->qty_max = {{1, 4}};
  // With weight 1 for the other template the roll covers 0..3: 0, 1 and 2 choose "a_mixed" and 3
  // chooses "b_single".
  wide->weight = 3;
  auto single = fixed_template("b_single", "carrot", 1);  // every draw of this one has a single outcome
  // Templates and pool are both given out of order, so the expected draws match only if the board
  // sorts them by id.
  Farm farm({single, wide}, 4);
  farm.board->seed_rng(20240601);
  farm.board->advance(1.0);

  // A second generator with the same seed repeats each draw the board should make, in the same
  // sequence.
  Pcg32 rng(20240601);
  const std::vector<std::string> pool = {"carrot", "carrot_seed", "wood"};
  for (const Json& order : farm.board->active_orders()) {
    SCOPED_TRACE(order.dump());
    const std::int64_t roll = rng.randi_range(0, 3);
    Json items = Json::object();
    if (roll < 3) {
      EXPECT_EQ(order["template_id"], "a_mixed");
      std::vector<std::string> left = pool;
      const std::int64_t count = rng.randi_range(1, 3);
      for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t index = rng.randi_range(0, static_cast<std::int64_t>(left.size()) - 1);
        items[left[index]] = rng.randi_range(1, 4);
        // A chosen good leaves the pool, so an order cannot ask for it twice and the next index
        // range is one shorter.
        left.erase(left.begin() + index);
      }
    } else {
      EXPECT_EQ(order["template_id"], "b_single");
      // Results are ignored because each range holds one value, but skipping these draws would put
      // the two generators out of step for the orders that follow.
      rng.randi_range(1, 1);
      rng.randi_range(0, 0);
      items["carrot"] = rng.randi_range(1, 1);
    }
    EXPECT_EQ(order["items"], items);
    EXPECT_EQ(order["items"].dump(), items.dump());  // drawn order kept
  }
  // Equal states at the end show that the board made no draw beyond those repeated here.
  EXPECT_EQ(farm.board->rng().state(), rng.state());
}

TEST(OrderBoardTest, WithoutAnAvailableTemplateSlotsStayFreeAndNothingIsDrawn) {
  Farm farm({fixed_template("late", "carrot", 2, 1)});
  // The player is at level 1, so this template is out of reach. It is changed after the board
  // exists, which works because the board reads the registry's shared record.
  std::const_pointer_cast<OrderTemplate>(farm.registry->get_order_template("late"))->min_level = 5;
  farm.listen();
  // Taken before advancing, because even one template roll would change it.
  const std::uint64_t state = farm.board->rng().state();
  farm.board->advance(1000.0);
  EXPECT_TRUE(farm.board->active_orders().empty());
  EXPECT_EQ(farm.board->rng().state(), state);
  EXPECT_FALSE(farm.board->rng_initialized());
  EXPECT_TRUE(farm.log.empty());
  for (const Json& slot : farm.board->slots()) EXPECT_EQ(slot["wait"], 0.0);
}

TEST(OrderBoardTest, SeedingIsIgnoredOnceTheGeneratorWasUsed) {
  // A seed is accepted until the first draw. Changing it later would cut the link between the seed
  // and the orders already drawn, so the call does nothing.
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.board->seed_rng(99);
  EXPECT_EQ(farm.board->rng().seed(), 99u);
  farm.board->advance(1.0);
  farm.board->seed_rng(5);
  EXPECT_EQ(farm.board->rng().seed(), 99u);
}

// --- time ---

TEST(OrderBoardTest, AWaitingSlotIsFilledThenItsOrderExpiresInsideOneAdvance) {
  // A decline wait of -1 follows the refresh wait, so declining leaves 240 seconds, and 140 of
  // them pass before the measured step begins.
  Farm farm({fixed_template("carrots", "carrot", 2, 1)}, 1, 240.0, -1.0);
  farm.board->advance(1.0);
  ASSERT_TRUE(farm.board->decline(1));
  farm.board->advance(140.0);
  ASSERT_DOUBLE_EQ(farm.board->slots()[0]["wait"].get<double>(), 100.0);
  farm.listen();
  farm.board->advance(1000.0);
  // Filled at 100 s, expired at 100 + 720 = 820 s, then 180 s of the 240 s refresh have passed.
  EXPECT_TRUE(farm.board->active_orders().empty());
  EXPECT_DOUBLE_EQ(farm.board->slots()[0]["wait"].get<double>(), 60.0);
  // The fill and the expiry fall in the same call and share one "changed"; the expiry is announced
  // after it, once the board is settled.
  EXPECT_EQ(farm.log, (std::vector<std::string>{"progressed", "changed", "expired 2"}));
}

TEST(OrderBoardTest, OrdersWithoutADeadlineNeverExpire) {
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.board->advance(1.0);
  farm.listen();
  farm.board->advance(1.0e9);
  EXPECT_EQ(farm.ids(), (std::vector<std::int64_t>{1, 2, 3}));
  // Zero here means "no deadline", not "due now"; a rule that expired orders at zero would have to
  // tell the two apart.
  for (const Json& order : farm.board->active_orders()) EXPECT_EQ(order["remaining"], 0.0);
  EXPECT_TRUE(farm.log.empty());  // no deadline or wait moved
}

TEST(OrderBoardTest, AdvanceIgnoresNonPositiveOrNonFiniteTimeAndAStoppedClock) {
  Farm farm({fixed_template("carrots", "carrot", 2, 1)});
  // A fresh board fills its slots on any step it accepts, so an empty board after each value shows
  // that the step was ignored entirely.
  for (double seconds : {0.0, -5.0, std::nan(""), HUGE_VAL}) {
    farm.board->advance(seconds);
    EXPECT_TRUE(farm.board->active_orders().empty()) << seconds;
  }
  farm.board->set_simulation_active(false);
  farm.board->advance(10.0);
  EXPECT_TRUE(farm.board->active_orders().empty());
  farm.board->set_simulation_active(true);
  farm.board->advance(10.0);
  EXPECT_EQ(farm.board->active_orders().size(), 3u);
}

// One long advance gives the same board as many short ones of any length: deadlines, refresh waits,
// draws and events all land on the same instants.
TEST(OrderBoardTest, OneLongAdvanceEqualsManyShortOnes) {
  // Mixes deadlines of 720 and 1440 seconds with orders that never expire, so fills, refresh waits
  // and expiries fall at different instants in different slots.
  auto make_templates = [] {
    auto quick = fixed_template("quick", "carrot", 3, 1);
    auto lasting = fixed_template("lasting", "wood", 5);
    std::const_pointer_cast<OrderTemplate>(lasting)->weight = 1;
    std::const_pointer_cast<OrderTemplate>(quick)->weight = 4;
    auto mixed = std::make_shared<OrderTemplate>();
    mixed->id = "mixed";
    mixed->item_pool.ids = {"carrot", "carrot_seed", "wood"};
    mixed->items_max = 3;
    mixed->deadline_days = 2;
    mixed->weight = 3;
    return std::vector<Ref<OrderTemplate>>{quick, lasting, mixed};
  };
  const double total = 7200.0;
  // Plays the same 7200 seconds from the same seed in steps of the given length and returns the
  // rounded snapshot; expiries and changes are counted through the references.
  auto run = [&](double step, std::int64_t& expired, std::int64_t& changes) {
    Farm farm(make_templates(), 3, 240.0, 120.0);
    farm.board->seed_rng(777);
    farm.board->order_expired.connect([&](const Json&) { ++expired; });
    farm.board->changed.connect([&] { ++changes; });
    double done = 0.0;
    // The small tolerance absorbs the drift from adding steps such as 0.1 many times; without it a
    // tiny extra step could follow.
    while (total - done > 1e-9) {
      // The last step is cut to end at 7200: with steps of 7, 1028 of them reach 7196 and the last
      // one is 4.
      const double length = std::min(step, total - done);
      farm.board->advance(length);
      done += length;
    }
    return rounded(farm.board->snapshot());
  };
  // The number of "changed" events depends on how many calls were made, so it is counted but never
  // compared.
  std::int64_t expected_expired = 0, ignored = 0;
  const Json expected = run(total, expected_expired, ignored);
  // Guards against an empty comparison: boards on which little happened would agree for any step
  // length.
  EXPECT_GT(expected["next_id"].get<int>(), 10);  // the run really cycles through orders
  EXPECT_GT(expected_expired, 5);
  // Includes lengths equal to the refresh wait and to one day, and one second short of a day,
  // where events land on or next to a step boundary.
  for (double step : {10.0, 1.0, 0.5, 0.1, 7.0, 45.0, 240.0, 719.0, 720.0, 3000.0}) {
    std::int64_t expired = 0, changes = 0;
    EXPECT_EQ(canonical_text(run(step, expired, changes)), canonical_text(expected)) << "step " << step;
    EXPECT_EQ(expired, expected_expired) << "step " << step;
  }
}

// --- delivery planning ---

TEST(OrderBoardTest, DeliveryPlanTakesTheLowestAcceptableQualityFirst) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int64_t>> stock;  // (quality, amount) of carrots
    const char* items;
    InventorySystem::Stacks plan;
  };
  // In the shared case the plain ask takes 1 normal and 1 silver and the silver ask 2 more silver,
  // giving 1 and 3. With one silver fewer the second ask comes up short and the whole plan is
  // empty: a plan covers everything or nothing. Normal stacks use the bare item id, so
  // "carrot@normal" is no valid key.
  const std::vector<Case> cases = {
      {"plain item climbs into silver",
       {{0, 3}, {1, 4}},
       R"({"carrot": 5})",
       {{"carrot", 3}, {"carrot@silver", 2}}},
      {"silver asked, normal never used", {{0, 5}, {2, 1}}, R"({"carrot@silver": 2})", {}},
      {"silver asked, gold makes up the rest",
       {{1, 1}, {2, 3}},
       R"({"carrot@silver": 2})",
       {{"carrot@silver", 1}, {"carrot@gold", 1}}},
      {"two asks share the stacks",
       {{0, 1}, {1, 3}},
       R"({"carrot": 2, "carrot@silver": 2})",
       {{"carrot", 1}, {"carrot@silver", 3}}},
      {"two asks run out together", {{0, 1}, {1, 2}}, R"({"carrot": 2, "carrot@silver": 2})", {}},
      {"diamond covers a plain ask", {{3, 2}}, R"({"carrot": 2})", {{"carrot@diamond", 2}}},
      {"not a stack key", {{0, 5}}, R"({"carrot@normal": 1})", {}},
      {"quantity as text", {{0, 5}}, R"({"carrot": "1"})", {}},
      {"zero quantity", {{0, 5}}, R"({"carrot": 0})", {}},
  };
  for (const Case& c : cases) {
    Farm farm({fixed_template("carrots", "carrot", 2)});
    for (const auto& [quality, amount] : c.stock) farm.stock(farm.fixture.carrot, amount, quality);
    // No advance has run and the record has no id, so the plan comes from the record's own items.
    Json record = Json::object({{"items", Json::parse(c.items)}});
    EXPECT_EQ(farm.board->delivery_plan(record), c.plan) << c.name;
  }
}

TEST(OrderBoardTest, DeliveryPlanOfAnIdUsesTheOrderOnTheBoard) {
  // With an id the items come from the order on the board; an id that is not there gives the same
  // empty plan as missing goods.
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.stock(farm.fixture.carrot, 5);
  farm.board->advance(1.0);
  EXPECT_EQ(farm.board->delivery_plan(2), (InventorySystem::Stacks{{"carrot", 2}}));
  EXPECT_TRUE(farm.board->delivery_plan(9).empty());
}

// --- delivery ---

TEST(OrderBoardTest, DeliveryTakesTheGoodsPaysEverythingAndFreesTheSlot) {
  // The order asks for 2 carrots from 1 normal and 3 silver: the normal one goes first, then one
  // silver, leaving 2 silver beside the 4 wood of the reward.
  auto t = fixed_template("carrots", "carrot", 2);
  std::const_pointer_cast<OrderTemplate>(t)->reward_items = {{"wood", 4}};
  Farm farm({t});
  farm.stock(farm.fixture.carrot, 1);
  farm.stock(farm.fixture.carrot, 3, ItemQuality::SILVER);
  farm.board->advance(1.0);
  farm.listen();
  // A copy taken before delivery, so the same record can show afterwards that an order cannot be
  // delivered twice.
  const Json order = farm.board->get_order(2);
  ASSERT_TRUE(farm.board->can_deliver(order));
  ASSERT_TRUE(farm.board->deliver(order));

  EXPECT_EQ(farm.inventory.get_stacks(), (InventorySystem::Stacks{{"carrot@silver", 2}, {"wood", 4}}));
  EXPECT_EQ(farm.economy->get_balance(), 27);
  EXPECT_EQ(farm.progression->xp(), 3);
  EXPECT_EQ(farm.board->reputation(), 1);
  EXPECT_EQ(farm.ids(), (std::vector<std::int64_t>{1, 3}));
  // A delivered slot waits the full refresh time of 240 seconds, not the shorter decline wait.
  EXPECT_EQ(farm.board->slots()[1], Json::parse(R"({"order": {}, "wait": 240.0})"));
  // Coins are counted at once; the barn's notice comes before the wallet's, then the board's own.
  EXPECT_EQ(farm.log,
            (std::vector<std::string>{"earned 27", "xp 3", "barn", "wallet", "changed", "completed 2"}));
  EXPECT_FALSE(farm.board->can_deliver(order));  // gone from the board
}

TEST(OrderBoardTest, DeliveryRefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(Farm&)> setup;
    Json order;
  };
  // Does nothing; it serves the cases where the order argument alone is the reason for the
  // refusal.
  auto wood_reward = [](Farm& farm) { (void)farm; };
  // Limits are missed by one: the wallet has room for 26 coins against a reward of 27, and the
  // barn for 3 wood against a reward of 4. A rewarded item must also match the record already
  // stored under its id. Ids must be whole positive numbers, so text, `true` and 1.5 are not read
  // as 1.
  const std::vector<Case> cases = {
      {"too few goods", [](Farm& farm) { farm.inventory.remove("carrot", 9); }, 1},
      {"wallet cannot take the coins",
       [](Farm& farm) { farm.economy->earn(EconomySystem::MAX_COINS - farm.economy->get_balance() - 26); },
       1},
      {"reward would overflow its stack",
       [](Farm& farm) { farm.stock(farm.fixture.wood, InventorySystem::MAX_QUANTITY - 3); }, 1},
      {"another record under the reward's id",
       [](Farm& farm) { ASSERT_TRUE(farm.inventory.add(changed(farm.fixture.wood), 1)); }, 1},
      {"clock stopped", [](Farm& farm) { farm.board->set_simulation_active(false); }, 1},
      {"unknown id", wood_reward, 7},
      {"id zero", wood_reward, 0},
      {"id as text", wood_reward, "1"},
      {"id as boolean", wood_reward, true},
      {"fractional id", wood_reward, 1.5},
      {"record without id", wood_reward, Json::object({{"template_id", "carrots"}})},
  };
  for (const Case& c : cases) {
    auto t = fixed_template("carrots", "carrot", 2);
    std::const_pointer_cast<OrderTemplate>(t)->reward_items = {{"wood", 4}};
    Farm farm({t});
    farm.stock(farm.fixture.carrot, 10);
    farm.board->advance(1.0);
    c.setup(farm);
    // Taken after the setup, which changes the board, barn or wallet itself; from here on nothing
    // may move.
    const Json before = farm.board->snapshot();
    const auto stacks = farm.inventory.get_stacks();
    const auto balance = farm.economy->get_balance();
    // Connected after the setup so that its own notices stay out of the log, which must end up
    // empty.
    farm.listen();
    // The question and the action must agree, so both are tried on each case.
    EXPECT_FALSE(farm.board->can_deliver(c.order)) << c.name;
    EXPECT_FALSE(farm.board->deliver(c.order)) << c.name;
    EXPECT_EQ(farm.board->snapshot(), before) << c.name;
    EXPECT_EQ(farm.inventory.get_stacks(), stacks) << c.name;
    EXPECT_EQ(farm.economy->get_balance(), balance) << c.name;
    EXPECT_TRUE(farm.log.empty()) << c.name;
  }
}

TEST(OrderBoardTest, RewardIntoTheStackThePlanEmptiesIsAllowed) {
  // The barn holds wood at its limit, the order takes wood and gives wood back: it fits after the take.
  auto t = fixed_template("wood_swap", "wood", 5);
  std::const_pointer_cast<OrderTemplate>(t)->reward_items = {{"wood", 5}};
  Farm farm({t});
  farm.stock(farm.fixture.wood, InventorySystem::MAX_QUANTITY);
  farm.board->advance(1.0);
  EXPECT_TRUE(farm.board->deliver(1));
  EXPECT_EQ(farm.inventory.get_quantity("wood"), InventorySystem::MAX_QUANTITY);
}

TEST(OrderBoardTest, TwentyFifthDeliveryRaisesTheTierAndAddsASlot) {
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.stock(farm.fixture.carrot, 10);
  farm.board->advance(1.0);
  Json saved = farm.board->snapshot();
  // One delivery short of the first threshold at 25.
  saved["reputation"] = 24;
  // Reputation grows by one per delivery, so restore refuses a value above `next_id` - 1, the
  // number of orders generated so far; 24 needs at least 25 here.
  saved["next_id"] = 25;
  ASSERT_TRUE(farm.board->restore(saved));
  farm.listen();
  ASSERT_TRUE(farm.board->deliver(1));
  // The tier is announced last, when coins, experience and slots are already settled.
  EXPECT_EQ(farm.log.back(), "tier 1");
  EXPECT_EQ(farm.board->reputation_tier(), 1);
  const Json slots = farm.board->slots();
  // The new tier brings a fourth slot with no wait, so the next advance fills it with order 25
  // while the delivered slot is still counting down.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[3], Json::parse(R"({"order": {}, "wait": 0.0})"));
  EXPECT_EQ(farm.board->get_order(2)["reward_coins"], 27);  // priced before the tier moved

  farm.board->advance(1.0);
  const Json fresh = farm.board->get_order(25);
  EXPECT_EQ(fresh["tier"], 1);
  EXPECT_EQ(fresh["reward_coins"], 28);                        // 16 x (1.7 + 0.1)
  EXPECT_EQ(farm.board->slots()[0]["order"], Json::object());  // the delivered slot still waits
}

TEST(OrderBoardTest, NoDeliveryOnceReputationReachesItsLimit) {
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.stock(farm.fixture.carrot, 10);
  farm.board->advance(1.0);
  Json saved = farm.board->snapshot();
  saved["reputation"] = OrderBoard::MAX_REPUTATION - 1;
  // At this value no further id can be given out. It also allows a reputation this high, which may
  // not exceed the ids already used.
  saved["next_id"] = OrderBoard::MAX_ID;
  // Order ids must differ and stay below `next_id`, so the two remaining orders take the last two
  // values.
  saved["slots"][0]["order"]["id"] = OrderBoard::MAX_ID - 2;
  saved["slots"][1]["order"]["id"] = OrderBoard::MAX_ID - 1;
  // Emptied with no wait, so that this slot would be filled at once if an id were left.
  saved["slots"][2] = Json::parse(R"({"order": {}, "wait": 0.0})");
  ASSERT_TRUE(farm.board->restore(saved));
  EXPECT_TRUE(farm.board->deliver(OrderBoard::MAX_ID - 2));
  EXPECT_EQ(farm.board->reputation(), OrderBoard::MAX_REPUTATION);
  // Goods remain for this order; it is refused because one more delivery would push reputation
  // past its limit.
  EXPECT_FALSE(farm.board->can_deliver(OrderBoard::MAX_ID - 1));
  // No identifier is left for a new order either.
  farm.board->advance(1000.0);
  EXPECT_EQ(farm.ids(), (std::vector<std::int64_t>{OrderBoard::MAX_ID - 1}));
}

TEST(OrderBoardTest, DeclineFreesTheSlotForTheDeclineWaitOnly) {
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.stock(farm.fixture.carrot, 10);
  farm.board->advance(1.0);
  farm.listen();
  EXPECT_FALSE(farm.board->can_decline(8));
  EXPECT_TRUE(farm.board->decline(Json::object({{"id", 3}})));
  // The slot waits 120 seconds, half the refresh wait, and declining costs neither goods nor
  // reputation.
  EXPECT_EQ(farm.board->slots()[2], Json::parse(R"({"order": {}, "wait": 120.0})"));
  EXPECT_EQ(farm.board->reputation(), 0);
  EXPECT_EQ(farm.inventory.get_quantity("carrot"), 10);
  EXPECT_EQ(farm.log, (std::vector<std::string>{"changed"}));
  // A stopped clock blocks declining as well as advancing, so the board cannot change while the
  // simulation is paused.
  farm.board->set_simulation_active(false);
  EXPECT_FALSE(farm.board->can_decline(1));
  EXPECT_FALSE(farm.board->decline(1));
  EXPECT_EQ(farm.ids(), (std::vector<std::int64_t>{1, 2}));
}

// --- re-entry ---

TEST(OrderBoardTest, ListenersCannotCallBackIntoTheBoard) {
  auto t = fixed_template("carrots", "carrot", 5);
  Farm farm({t});  // 5 carrots: 40 coins, 8 experience
  farm.stock(farm.fixture.carrot, 20);
  farm.board->advance(1.0);
  std::vector<bool> answers;
  // Each run adds three answers and then tries a long advance, which has no result of its own and
  // is checked through the board afterwards.
  auto try_all = [&] {
    answers.push_back(farm.board->is_active());
    answers.push_back(farm.board->deliver(2));
    answers.push_back(farm.board->decline(3));
    farm.board->advance(1000.0);
  };
  ScopedConnection a = farm.board->changed.connect(try_all);
  ScopedConnection b = farm.board->order_completed.connect([&](const Json&) { try_all(); });
  // Experience is paid in the middle of the delivery, before the board's own notices, so this
  // covers re-entry from another system's signal.
  ScopedConnection c = farm.progression->xp_gained.connect([&](std::int64_t, std::int64_t) { try_all(); });
  ASSERT_TRUE(farm.board->deliver(1));
  // Three signals fire once each with three answers apiece, so nine entries also prove that every
  // listener ran.
  EXPECT_EQ(answers, std::vector<bool>(9, false));
  EXPECT_EQ(farm.ids(), (std::vector<std::int64_t>{2, 3}));
  // The full wait shows that the nested advances of 1000 seconds did nothing.
  EXPECT_EQ(farm.board->slots()[0]["wait"], 240.0);
}

TEST(OrderBoardTest, BoardRefusesWhileProgressionAnnouncesALevel) {
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.stock(farm.fixture.carrot, 10);
  farm.board->advance(1.0);
  // Starts true, so finding it false proves that the listener ran and the delivery was refused.
  bool delivered = true;
  ScopedConnection c = farm.progression->level_up.connect(
      [&](std::int64_t, const std::vector<std::string>&) { delivered = farm.board->deliver(1); });
  // 100 experience pass the 40 needed for level 2, so the level signal fires inside this call. The
  // same delivery succeeds once the call has returned.
  ASSERT_TRUE(farm.progression->add_xp(100, "harvest"));
  EXPECT_FALSE(delivered);
  EXPECT_TRUE(farm.board->deliver(1));
}

// --- saving ---

TEST(OrderBoardTest, RestoredBoardsAdvancedAlikeDrawTheSameOrders) {
  auto make_templates = [] {
    auto mixed = std::make_shared<OrderTemplate>();
    mixed->id = "mixed";
    mixed->item_pool.ids = {"carrot", "carrot_seed", "wood"};
    mixed->deadline_days = 1;
    return std::vector<Ref<OrderTemplate>>{mixed, fixed_template("plain", "carrot", 2, 2)};
  };
  Farm first(make_templates());
  first.board->seed_rng(0xFEDCBA9876543210ULL);  // high bit set: saved as a negative number
  first.board->advance(500.0);
  const Json saved = first.board->snapshot();
  EXPECT_EQ(saved["seed"], "-81985529216486896");

  Farm second(make_templates());
  Farm third(make_templates());
  // One board is restored from text, as a file would be, and the other from the record in memory;
  // both must end the same.
  ASSERT_TRUE(second.board->restore(Json::parse(saved.dump())));
  ASSERT_TRUE(third.board->restore(saved));
  EXPECT_EQ(second.board->rng().seed(), 0xFEDCBA9876543210ULL);
  EXPECT_EQ(second.board->rng().state(), first.board->rng().state());
  EXPECT_EQ(second.board->snapshot(), saved);
  // 5000 seconds cover several deadlines of 720, so the boards have to draw new orders and not
  // just run down the saved ones.
  for (Farm* farm : {&first, &second, &third}) farm->board->advance(5000.0);
  EXPECT_EQ(second.board->snapshot(), first.board->snapshot());
  EXPECT_EQ(third.board->snapshot(), first.board->snapshot());
}

TEST(OrderBoardTest, RestoreReadsWholeRealsUnsignedSeedsAndAMissingTier) {
  Farm farm({fixed_template("carrots", "carrot", 2, 1)});
  farm.board->advance(1.0);
  Json saved = farm.board->snapshot();
  const Json expected = saved;
  // Whole numbers stored as reals are accepted for counts, ids and coins, and `remaining` may be a
  // whole number.
  saved["reputation"] = 0.0;
  saved["next_id"] = 4.0;
  saved["seed"] = "18446744073709551615";  // the same 64 bits as "-1"
  saved["slots"][0]["order"]["id"] = 1.0;
  saved["slots"][0]["order"]["items"]["carrot"] = 2.0;
  saved["slots"][0]["order"]["reward_coins"] = 27.0;
  // An order saved without a tier is read as tier 0, which is what it was drawn at, so the final
  // comparison still matches.
  saved["slots"][1]["order"].erase("tier");
  saved["slots"][2]["order"]["remaining"] = 719;
  // Built with a single slot, so the three that come back must be taken from the record.
  Farm other({fixed_template("carrots", "carrot", 2, 1)}, 1);
  ASSERT_TRUE(other.board->restore(saved));
  Json back = other.board->snapshot();
  EXPECT_EQ(back["seed"], "-1");
  // The altered seed is the one expected difference; putting it back lets the rest be compared in
  // one go.
  back["seed"] = expected["seed"];
  EXPECT_EQ(back, expected);
}

TEST(OrderBoardTest, RestoreAddsTheSlotsOfTheSavedTierAndRefusesWhileBusy) {
  Farm farm({fixed_template("carrots", "carrot", 2)});
  farm.board->advance(1.0);
  Json saved = farm.board->snapshot();
  // 80 lies in tier 2. The record holds three slots, and restore adds the one the saved tier is
  // still owed.
  saved["reputation"] = 80;
  saved["next_id"] = 90;
  ASSERT_TRUE(farm.board->restore(saved));
  EXPECT_EQ(farm.board->slots().size(), 4u);

  // Starts true so that the nested call has to run and be refused for the test to pass.
  bool restored = true;
  ScopedConnection c = farm.board->changed.connect([&] { restored = farm.board->restore(saved); });
  farm.board->advance(1.0);  // fills the fourth slot, emitting changed while busy
  EXPECT_FALSE(restored);
}

// Keeps one farm and a snapshot taken after its first second, from which each test derives an
// altered copy.
class OrderBoardSnapshotTest : public ::testing::Test {
 protected:
  OrderBoardSnapshotTest() {
    farm = std::make_unique<Farm>(templates());
    farm->board->advance(1.0);
    valid = farm->board->snapshot();
  }
  // Static so that the constructor can call it and tests can build further farms with the same
  // templates.
  static std::vector<Ref<OrderTemplate>> templates() {
    auto t = fixed_template("carrots", "carrot", 2, 1);
    std::const_pointer_cast<OrderTemplate>(t)->reward_items = {{"wood", 4}};
    auto wide = std::make_shared<OrderTemplate>();
    wide->id = "wide";
    wide->item_pool.ids = {"carrot", "wood"};
    wide->items_min = 1;
    wide->items_max = 1;
    // Level 1 asks for 1 to 3 and level 3 for 5 to 9.
    wide->qty_min = {{1, 1}, {3, 5}};
    wide->qty_max = {{1, 3}, {3, 9}};
    // Keeps this template out of the draws at level 1, so all orders in `valid` come from
    // "carrots" and have known contents.
    wide->min_level = 2;
    return {t, wide};
  }
  // Calls the static validator directly; the level is the player's, which sets the highest order
  // level accepted.
  std::string check(const Json& data, std::int64_t level = 1) const {
    return OrderBoard::validate_snapshot(data, *farm->registry, level);
  }

  std::unique_ptr<Farm> farm;
  Json valid;
};

TEST_F(OrderBoardSnapshotTest, EachRuleHasItsMessage) {
  struct Case {
    const char* message;
    std::function<void(Json&)> edit;
  };
  // Returns a reference into the record, so an edit through it changes the data under test.
  auto order = [](Json& d) -> Json& { return d["slots"][0]["order"]; };
  const char* board = "Quadro de pedidos inválido.";
  const char* sequence = "Reputação ou sequência de pedidos inválida.";
  const char* luck = "Sorte dos pedidos inválida.";
  const char* slot = "Slot de pedidos inválido.";
  const char* id = "ID de pedido inválido ou repetido.";
  const char* level = "Modelo ou nível de pedido inválido.";
  const char* kind = "Tipo ou cliente de pedido inválido.";
  const char* deadline = "Prazo de pedido inválido.";
  const char* items = "Itens de pedido inválidos.";
  const char* item = "Item ou quantidade de pedido inválidos.";
  const char* tier = "Reputação do pedido inválida.";
  const char* reward = "Recompensa de pedido inválida.";
  const char* rewards = "Itens de recompensa inválidos.";
  const char* reward_item = "Item ou quantidade de recompensa inválidos.";
  // Each edit breaks a valid record in one place, so the message shows which rule caught it. Seeds
  // must be written in their plain decimal form: "01", "+1", " 1" and "-0" are refused, as is one
  // more than 64 bits can hold. With `next_id` at 4, order ids must lie in 1..3 without repeats; a
  // wait may not exceed 240, nor a one-day deadline 720.
  const std::vector<Case> cases = {
      {board, [](Json& d) { d = Json::array(); }},
      {board, [](Json& d) { d["slots"] = Json::array(); }},
      {board, [](Json& d) { d["slots"] = Json::object(); }},
      {board,
       [](Json& d) { d["slots"] = Json(std::vector<Json>(65, Json::parse(R"({"order": {}, "wait": 0})"))); }},
      {sequence, [](Json& d) { d["reputation"] = -1; }},
      {sequence, [](Json& d) { d["reputation"] = "0"; }},
      {sequence, [](Json& d) { d["next_id"] = 0; }},
      {sequence, [](Json& d) { d["next_id"] = 4.5; }},
      {sequence, [](Json& d) { d["next_id"] = true; }},
      {sequence, [](Json& d) { d.erase("reputation"); }},
      {"Reputação incompatível com os pedidos gerados.", [](Json& d) { d["reputation"] = 4; }},
      {"Espera de pedidos inválida.", [](Json& d) { d["refresh_seconds"] = 0.0; }},
      {"Espera de pedidos inválida.", [](Json& d) { d["refresh_seconds"] = "240"; }},
      {luck, [](Json& d) { d["seed"] = "01"; }},
      {luck, [](Json& d) { d["seed"] = "+1"; }},
      {luck, [](Json& d) { d["seed"] = " 1"; }},
      {luck, [](Json& d) { d["seed"] = "-0"; }},
      {luck, [](Json& d) { d["seed"] = 1; }},
      {luck, [](Json& d) { d["seed"] = "18446744073709551616"; }},
      {luck, [](Json& d) { d["rng_state"] = "000000000000000000001"; }},
      {luck, [](Json& d) { d.erase("rng_state"); }},
      {luck, [](Json& d) { d["rng_initialized"] = 1; }},
      {"Sorte dos pedidos não inicializada.",
       [](Json& d) {
         // A generator that was never used cannot have produced an order, so a `next_id` past 1
         // contradicts the flag.
         d["rng_initialized"] = false;
         d["next_id"] = 2;
       }},
      {slot,
       [](Json& d) {
         // A slot needs its `order` key even when free; an empty object stands for no order.
         d["slots"][1] = Json::object({{"wait", 0}});
       }},
      {slot, [](Json& d) { d["slots"][1]["order"] = Json::array(); }},
      {slot, [](Json& d) { d["slots"][1] = Json::parse(R"({"order": {}, "wait": 241})"); }},
      {slot, [](Json& d) { d["slots"][1] = Json::parse(R"({"order": {}, "wait": -1})"); }},
      {slot, [](Json& d) { d["slots"][1] = Json::parse(R"({"order": {}, "wait": "0"})"); }},
      {"Espera sem pedido anterior.",
       [](Json& d) {
         // Replaces the whole record with a board on which no order was ever generated: with
         // `next_id` at 1, a running wait has nothing that could have started it.
         d = Json::parse(
             R"({"slots": [{"order": {}, "wait": 0}, {"order": {}, "wait": 5}], "refresh_seconds": 240,
                              "reputation": 0, "next_id": 1, "seed": "1", "rng_state": "1", "rng_initialized": false})");
       }},
      {id, [](Json& d) { d["slots"][1]["wait"] = 5.0; }},
      {id, [order](Json& d) { order(d)["id"] = 0; }},
      {id, [order](Json& d) { order(d)["id"] = 4; }},
      {id, [order](Json& d) { order(d)["id"] = "1"; }},
      {id, [](Json& d) { d["slots"][2]["order"]["id"] = 2; }},
      {"Modelo de pedido ausente.", [order](Json& d) { order(d).erase("template_id"); }},
      {"Modelo de pedido ausente.", [order](Json& d) { order(d)["template_id"] = 3; }},
      {level, [order](Json& d) { order(d)["template_id"] = "missing"; }},
      {level, [order](Json& d) { order(d)["level"] = 2; }},
      {level, [order](Json& d) { order(d)["level"] = 0; }},
      {level,
       [order](Json& d) {
         order(d)["template_id"] = "wide";  // offered from level 2 only
       }},
      {kind, [order](Json& d) { order(d)["kind"] = "client"; }},
      {kind, [order](Json& d) { order(d).erase("client_id"); }},
      {deadline, [order](Json& d) { order(d)["remaining"] = 0.0; }},
      {deadline, [order](Json& d) { order(d)["remaining"] = 720.5; }},
      {deadline, [order](Json& d) { order(d)["remaining"] = "1"; }},
      {items, [order](Json& d) { order(d)["items"] = Json::object(); }},
      {items, [order](Json& d) { order(d)["items"]["wood"] = 2; }},
      {items, [order](Json& d) { order(d)["items"] = Json::array({2}); }},
      {item,
       [order](Json& d) {
         // The number of goods is right, but wood is not in this template's pool.
         order(d)["items"] = Json::object({{"wood", 2}});
       }},
      {item, [order](Json& d) { order(d)["items"]["carrot"] = 3; }},
      {item, [order](Json& d) { order(d)["items"]["carrot"] = 2.5; }},
      {tier, [order](Json& d) { order(d)["tier"] = 4; }},
      {tier, [order](Json& d) { order(d)["tier"] = "0"; }},
      {reward, [order](Json& d) { order(d)["tier"] = 1; }},  // the same pay no longer matches the bonus
      {reward, [order](Json& d) { order(d)["reward_coins"] = 28; }},
      {reward, [order](Json& d) { order(d).erase("reward_xp"); }},
      {rewards, [order](Json& d) { order(d)["reward_items"]["carrot"] = 1; }},
      {rewards, [order](Json& d) { order(d)["reward_items"] = Json::array(); }},
      {reward_item,
       [order](Json& d) {
         // The template rewards 4 wood, so the right number of entries with another item still
         // fails, with a different message from the extra entry above.
         order(d)["reward_items"] = Json::object({{"carrot", 4}});
       }},
      {reward_item, [order](Json& d) { order(d)["reward_items"]["wood"] = 5; }},
  };
  // Checked first, because if the base record were already refused the cases below would prove
  // nothing.
  ASSERT_EQ(check(valid), "");
  for (const Case& c : cases) {
    Json data = valid;
    c.edit(data);
    EXPECT_EQ(check(data), c.message) << data.dump();
    // A refused record leaves the board as it was.
    Farm target(templates());
    const Json before = target.board->snapshot();
    EXPECT_FALSE(target.board->restore(data)) << c.message;
    EXPECT_EQ(target.board->snapshot(), before) << c.message;
  }
  // The accepted record must also load, which shows that restore does not simply refuse
  // everything.
  Farm target(templates());
  EXPECT_TRUE(target.board->restore(valid));
}

TEST_F(OrderBoardSnapshotTest, OrdersAreCheckedAtTheirOwnLevelAgainstThePlayerLevel) {
  // An order of level 3 asks within the level-3 quantities and must not be above the player level.
  Json data = valid;
  // A reference into `data`, so the later change of quantity reaches the record being checked.
  Json& order = data["slots"][0]["order"];
  order["template_id"] = "wide";
  order["level"] = 3;
  order["items"] = Json::object({{"wood", 9}});
  order["reward_coins"] = 15;  // 9 wood x 1 coin x 1.7
  // The goods are worth 9 coins, and 9 / 5 rounded down gives 1 experience.
  order["reward_xp"] = 1;
  order["reward_items"] = Json::object();
  // This template has no deadline, so zero is the valid value here, while for "carrots" it is
  // refused.
  order["remaining"] = 0.0;
  EXPECT_EQ(check(data, 3), "");
  // The record is unchanged; an order of level 3 is simply above a player of level 2.
  EXPECT_EQ(check(data, 2), "Modelo ou nível de pedido inválido.");
  // 4 is below the level-3 minimum of 5. The reward no longer matches either, but quantities are
  // checked before pay, so the quantity message is the one returned.
  order["items"]["wood"] = 4;
  EXPECT_EQ(check(data, 3), "Item ou quantidade de pedido inválidos.");
}

}  // namespace
}  // namespace brotelia
