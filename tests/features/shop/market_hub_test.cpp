/*
 * Checks how MarketHub picks, sizes, runs and saves the sales queues of a farm's stalls. The hub
 * looks up the stalls in the island objects when it is asked, but keeps its queues by id, so most
 * tests place stalls, construct the hub (which syncs at once), then move or store stalls and see
 * what each side still knows. The empty id names a fallback queue for a farm with no stall placed.
 * Tests share no state, and the last one swaps the small farm for the shipped records.
 */
#include "features/shop/market_hub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "features/buildings/island_layout.h"
#include "features/content/game_content.h"
#include "features/progression/progression_config.h"
#include "market_fixture.h"

namespace brotelia {
namespace {

using market_test::Farm;
using market_test::Heard;
using market_test::Lot;
using market_test::MAX;

// Tests the comparison by itself, since the order of ids decides which stall is active and which
// becomes primary.
TEST(MarketHubOrder, NaturalCaseInsensitiveOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  // Runs of digits compare as numbers, so 2 comes before 10 and 007 before 8. The run of twenty
  // nines does not fit in 64 bits, so the comparison cannot rely on integer parsing. Digits come
  // before letters and a prefix before its longer form. Names that differ in case alone fall back
  // to character order, A before a. An id is not less than itself, which sorting requires.
  const std::vector<Case> cases = {
      {"market_2", "market_10", true},
      {"market_10", "market_2", false},
      {"market_a", "market_B", true},
      {"market_B", "market_a", false},
      {"market_9", "market_a", true},
      {"market_x2", "market_x", false},
      {"market_007", "market_8", true},
      {"market_99999999999999999999", "market_100000000000000000000", true},
      {"market_2b", "market_2a", false},
      {"market_A", "market_a", true},
      {"market_a", "market_a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " < " + c.b);
    EXPECT_EQ(MarketHub::natural_less(c.a, c.b), c.less);
  }
}

TEST(MarketHubOrder, IdsPutTheFirstStallFirstAndTheRestInNaturalOrder) {
  Farm farm;
  // Placed out of order on purpose, so the expected list cannot come from placement order.
  for (const char* id : {"market_10", "market_B", "market_2", "market", "market_a"}) farm.place(id);
  farm.place("mill_1", "mill");
  farm.place("stall_1");  // a stall kind the save could not keep under this id
  farm.place("market_5");
  farm.store("market_5");
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  EXPECT_EQ(hub.objects(), farm.objects.get());
  // Five of the eight objects count: the mill is another kind, stall_1 has an unsuitable id and
  // market_5 is in storage.
  EXPECT_EQ(hub.ids(), (std::vector<std::string>{"market", "market_2", "market_10", "market_a", "market_B"}));
  // sync ran at construction, in the order of ids
  EXPECT_EQ(hub.known_ids(), hub.ids());

  // A farm without island objects gets empty answers rather than an error. The empty active id is
  // also the key of the fallback queue.
  Farm bare(0, false);
  MarketHub none(bare.shop, bare.inventory, bare.economy, bare.config);
  EXPECT_EQ(none.objects(), nullptr);
  EXPECT_TRUE(none.ids().empty());
  EXPECT_EQ(none.active_id(), "");
  EXPECT_EQ(none.primary_id(), "");
}

TEST(MarketHubOrder, PrimaryStallSurvivesStorageThenFallsToPlacedThenKnownStalls) {
  Farm farm;
  farm.place("market_10");
  farm.place("market_9");
  farm.place("market");
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  EXPECT_EQ(hub.primary_id(), "market");
  // Storing splits the two notions: market stays primary, while the active stall must be a placed
  // one.
  farm.store("market");
  EXPECT_EQ(hub.primary_id(), "market");  // stored still counts
  EXPECT_EQ(hub.active_id(), "market_9");

  // After these two calls the id is neither placed nor stored, so the choice falls to the placed
  // stalls.
  farm.objects->unstore("market");
  farm.objects->erase("market");
  EXPECT_EQ(hub.primary_id(), "market_9");  // first of ids
  farm.store("market_9");
  farm.store("market_10");
  EXPECT_TRUE(hub.ids().empty());
  EXPECT_EQ(hub.primary_id(), "market");  // its queue is still known, and queues are never dropped

  // This farm never had a stall called market, so nothing but the known queues is left to choose
  // from.
  Farm later;
  later.place("market_9");
  later.place("market_10");
  MarketHub stalls(later.shop, later.inventory, later.economy, later.config, later.objects.get());
  later.store("market_9");
  later.store("market_10");
  // As text the 1 of market_10 comes before the 9 of market_9, the reverse of the natural order
  // used among placed stalls above.
  EXPECT_EQ(stalls.primary_id(), "market_10");  // plain text order of the known stalls
  EXPECT_EQ(stalls.active_id(), "");
}

// A queue's size is not state to be kept: it is derived again from the stall's level and the shop
// config on each access.
TEST(MarketHubStalls, QueuesAreSizedFromTheStallLevelEveryTimeTheyAreReached) {
  Farm farm;
  farm.place("market");
  farm.place("market_2", "market", 2);
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  // Level 1 uses the shop config, 5 counters of 10. Level 2 changes the counters to 7 and leaves
  // the capacity alone.
  EXPECT_EQ(hub.queue("market").slot_count, 5);
  EXPECT_EQ(hub.queue("market").slot_capacity, 10);
  EXPECT_EQ(hub.queue("market_2").slot_count, 7);
  EXPECT_EQ(hub.queue("market_2").slot_capacity, 10);

  hub.set_slot_count(2);           // the active stall, "market"
  EXPECT_EQ(hub.slot_count(), 5);  // rewritten as soon as the stall is reached again

  // No sync is needed after the level change. Level 3 brings both upgrades, 7 counters of 12, and
  // the selling time stays at 5 s.
  farm.objects->set_level("market", 3);
  EXPECT_EQ(hub.slot_count(), 7);
  EXPECT_EQ(hub.slot_capacity(), 12);
  EXPECT_DOUBLE_EQ(hub.seconds_per_sale(), 5.0);

  farm.store("market_2");  // sized from its storage entry
  EXPECT_EQ(hub.queue("market_2").slot_count, 7);
  // Both calls give the same object, so lots written through the returned reference stay in the
  // hub.
  EXPECT_EQ(&hub.queue("market_2"), &hub.queue("market_2"));
}

TEST(MarketHubStalls, SelectionFollowsPlacedStallsAndSyncAnnouncesItself) {
  Farm farm;
  farm.place("market");
  farm.place("mill_1", "mill");
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  Heard heard;
  heard.stall(hub, "hub");

  farm.place("market_2");
  // The stall was placed after the hub was built and can be selected without a sync.
  hub.select("market_2");
  EXPECT_EQ(hub.active_id(), "market_2");
  // Selecting something that is not a stall clears the selection instead of keeping the previous
  // one.
  hub.select("mill_1");  // not a stall
  EXPECT_EQ(hub.selected_id(), "");
  EXPECT_EQ(hub.active_id(), "market");

  hub.select("market_2");
  farm.store("market_2");
  EXPECT_EQ(hub.active_id(), "market");  // a stored stall is never active
  // The stored stall stays selected until sync drops it; until then active_id just passes over it.
  EXPECT_EQ(hub.selected_id(), "market_2");
  hub.sync();
  EXPECT_EQ(hub.selected_id(), "");
  EXPECT_EQ(hub.known_ids(), (std::vector<std::string>{"market"}));  // selecting made no queue
  hub.sync();  // announces itself even when nothing changed
  // Two syncs, two events: neither select nor the change of active stall fires changed.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"hub changed", "hub changed"}));
}

TEST(MarketHubStalls, PanelOperationsActOnTheActiveStall) {
  Farm farm;
  farm.place("market");
  farm.place("market_2");
  farm.stock(farm.content.carrot, 20);
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  Heard heard;
  heard.wallet_and_barn(farm);
  heard.stall(hub, "hub");

  hub.select("market_2");
  // A counter holds 10, so the 12 carrots become a lot of 10 in slot 0 and one of 2 in slot 1, and
  // 8 stay in the barn.
  EXPECT_TRUE(hub.send_items("carrot", 12));
  EXPECT_EQ(hub.queue("market_2").lots.size(), 2u);
  EXPECT_TRUE(hub.queue("market").lots.empty());
  EXPECT_EQ(hub.find_slot(1)->quantity, 2);
  EXPECT_EQ(hub.item_in_slot(0), farm.content.carrot);
  // Slot 0 is full, but slot 1 has room for 8 more and other counters are free.
  EXPECT_TRUE(hub.has_space("carrot"));
  EXPECT_TRUE(hub.return_item(1, true));
  // A Lot reads slot, quantity, item, seconds elapsed. The 2 carrots from slot 1 went back, which
  // brings the barn from 8 to 10.
  EXPECT_EQ(hub.lots(), (std::vector<Lot>{Lot{0, 10, "carrot", 0.0}}));
  EXPECT_EQ(farm.inventory.get_quantity("carrot"), 10);
  // In both directions the barn reports before the stall does.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"barn", "hub changed", "barn", "hub changed"}));

  // Replaces the active stall's whole list: the carrot lot is gone, not joined by the radish.
  hub.set_lots({Lot{3, 1, "radish", 0.0}});
  EXPECT_EQ(hub.queue("market_2").lots, (std::vector<Lot>{Lot{3, 1, "radish", 0.0}}));
  EXPECT_TRUE(hub.has_lots());
}

TEST(MarketHubSales, OneClockStepReportsAllStallsOnce) {
  Farm farm;
  farm.place("market");
  farm.place("market_2");
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  // Lots are written straight into the queues, so the barn needs no stock and sends no events.
  hub.queue("market").lots = {Lot{0, 3, "carrot", 0.0}, Lot{1, 3, "radish", 0.0}};
  hub.queue("market_2").lots = {Lot{0, 3, "carrot", 0.0}};
  Heard heard;
  heard.wallet_and_barn(farm);
  heard.stall(hub, "hub");
  hub.advance(5.0);
  // Each lot sells one unit per 5 s on its own: 10 + 4 at the first stall and 10 at the second.
  EXPECT_EQ(farm.economy.get_balance(), 24);
  // Each stall finishes with its wallet and changed events, while coins and units wait until all
  // stalls have stepped. The two carrot sales then appear as one sum, after the radish that sold
  // first.
  EXPECT_EQ(heard.events,
            (std::vector<std::string>{"earned 4", "earned 10", "wallet", "hub changed",  // market
                                      "earned 10", "wallet", "hub changed",              // market_2
                                      "hub coins 24", "hub sold radish 1", "hub sold carrot 2"}));

  // Outside a hub step a stall's sales pass straight through.
  heard.events.clear();
  // With no sum in progress the coins are reported at once, between earned and wallet.
  hub.queue("market_2").advance(5.0);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"earned 10", "hub coins 10", "wallet", "hub changed",
                                                    "hub sold carrot 1"}));

  // No sale, no report.
  heard.events.clear();
  // One second completes no sale, so not even changed is sent, although the lots move on.
  hub.advance(1.0);
  EXPECT_TRUE(heard.events.empty());
}

TEST(MarketHubSales, OnlyPlacedStallsSellAndTheFallbackOnlyWhileNoneIs) {
  Farm farm;
  farm.place("market");
  farm.place("market_2");
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  // The fallback queue can hold lots while a stall stands; the point here is that it does not sell
  // them.
  hub.queue("").lots = {Lot{0, 5, "carrot", 0.0}};
  hub.queue("market_2").lots = {Lot{0, 5, "carrot", 0.0}};
  farm.store("market_2");
  hub.advance(5.0);
  EXPECT_EQ(farm.economy.get_balance(), 0);  // fallback idle while "market" stands; market_2 stored
  // A stored stall's clock stands still, it does not merely hold its sales back.
  EXPECT_EQ(hub.queue("market_2").lots.front().elapsed, 0.0);

  farm.store("market");
  hub.advance(5.0);  // no stall placed: the fallback sells
  EXPECT_EQ(farm.economy.get_balance(), 10);
  // One unit sold, not two: the 5 s that passed while market was placed did not count for the
  // fallback.
  EXPECT_EQ(hub.queue("").lots.front().quantity, 4);

  Farm bare(0, false);
  MarketHub plain(bare.shop, bare.inventory, bare.economy, bare.config);
  bare.stock(bare.content.radish, 2);
  // With no stall the active id is empty, so the goods go to the fallback. Two radishes at 4 make
  // 8 in 10 s, and the emptied lot is removed.
  EXPECT_TRUE(plain.send_items("radish", 2));
  plain.advance(10.0);
  EXPECT_EQ(bare.economy.get_balance(), 8);
  EXPECT_FALSE(plain.has_lots());
}

TEST(MarketHubSales, AListenerCannotStartAnotherStepWhileOneIsSummed) {
  Farm farm;
  farm.place("market");
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  hub.queue("market").lots = {Lot{0, 9, "carrot", 0.0}};
  std::vector<std::int64_t> reports;
  // changed fires inside the step, before the hub has reported its coins. If the nested call ran,
  // its 20 s would sell four more carrots; instead the report stays at 10 and 8 carrots remain.
  ScopedConnection again = hub.changed.connect([&] { hub.advance(20.0); });
  ScopedConnection coins = hub.sold_coins.connect([&](std::int64_t n) { reports.push_back(n); });
  hub.advance(5.0);
  EXPECT_EQ(reports, (std::vector<std::int64_t>{10}));
  EXPECT_EQ(hub.queue("market").lots.front().quantity, 8);
}

// One long step sells what many short ones do: every stall steps from sale to sale inside one call.
TEST(MarketHubSales, AnyStepLengthGivesTheSameSales) {
  const double total = 30.0;
  // What has to match between runs: the wallet, the coins announced, the units per item key, and
  // the lots left at each stall.
  struct Outcome {
    std::int64_t balance = 0;
    std::int64_t reported = 0;
    std::map<std::string, std::int64_t> units;
    std::map<std::string, std::vector<Lot>> lots;
  };
  // Builds a new farm for each step length, so runs cannot affect one another.
  auto run = [&](double step) {
    Farm farm;
    farm.place("market");
    // Level 3 gives this stall counters of 12, the size of its radish lot.
    farm.place("market_2", "market", 3);
    farm.place("market_10");
    MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
    // The differing start times spread the sales over the step. The 3 radishes at 2.5 s sell at
    // 2.5, 7.5 and 12.5 s, so their lot empties midway, while 6 of the 7 carrots sell and one
    // stays.
    hub.queue("market").lots = {Lot{0, 7, "carrot", 0.0}, Lot{3, 3, "radish", 2.5}};
    hub.queue("market_2").lots = {Lot{4, 4, "carrot@gold", 4.9}, Lot{1, 12, "radish", 0.3}};
    hub.queue("market_10").lots = {Lot{2, 10, "radish@diamond", 0.0}};
    Outcome out;
    ScopedConnection c = hub.sold_coins.connect([&](std::int64_t n) { out.reported += n; });
    ScopedConnection s =
        hub.sold.connect([&](const std::string& key, std::int64_t n) { out.units[key] += n; });
    // The small addition keeps a quotient that rounds to just under a whole number from losing a
    // step.
    const auto whole = static_cast<int>(std::floor(total / step + 1e-9));
    for (int i = 0; i < whole; ++i) hub.advance(step);
    // For a step of 7 s this is 30 - 4 * 7 = 2 s, so that each run covers the full 30 s. Leftovers
    // below 1e-9 are rounding and are skipped.
    const double rest = total - whole * step;
    if (rest > 1e-9) hub.advance(rest);
    out.balance = farm.economy.get_balance();
    for (const std::string& id : hub.known_ids()) out.lots[id] = hub.queue(id).lots;
    return out;
  };

  const Outcome once = run(total);
  // Guards against runs that agree because nothing was sold.
  EXPECT_GT(once.balance, 0);
  // The wallet started at 0, so the announced coins must add up to the balance.
  EXPECT_EQ(once.reported, once.balance);
  for (double step : {0.1, 0.25, 1.0, 2.5, 3.0, 4.9, 5.0, 7.0, 10.0}) {
    SCOPED_TRACE(step);
    const Outcome stepped = run(step);
    EXPECT_EQ(stepped.balance, once.balance);
    EXPECT_EQ(stepped.reported, once.reported);
    EXPECT_EQ(stepped.units, once.units);
    ASSERT_EQ(stepped.lots.size(), once.lots.size());
    for (const auto& [id, lots] : once.lots) {
      const auto& other = stepped.lots.at(id);
      ASSERT_EQ(other.size(), lots.size()) << id;
      for (std::size_t i = 0; i < lots.size(); ++i) {
        EXPECT_EQ(other[i].slot, lots[i].slot);
        EXPECT_EQ(other[i].quantity, lots[i].quantity);
        // Adding 0.1 three hundred times gathers rounding error, so the times are compared with a
        // tolerance; slots and quantities must match exactly.
        EXPECT_NEAR(other[i].elapsed, lots[i].elapsed, 1e-6);
      }
    }
  }
}

// The one exception: while the wallet is full, time beyond one unit's worth is dropped, and lots handled
// earlier in a step get the room first, so short steps share a nearly full wallet differently.
TEST(MarketHubSales, AFullWalletIsWhereStepLengthsDiffer) {
  auto run = [](double step, int steps) {
    // Leaves room for 40 coins: four carrots, or a mix of carrots at 10 and radishes at 4.
    Farm farm(MAX - 40);
    farm.place("market");
    farm.place("market_2");
    MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
    hub.queue("market").lots = {Lot{0, 9, "carrot", 0.0}};
    hub.queue("market_2").lots = {Lot{0, 9, "radish", 0.0}};
    for (int i = 0; i < steps; ++i) hub.advance(step);
    // front() needs a lot that is still there: 20 s sell at most 4 of the 9 units.
    return std::pair{hub.queue("market").lots.front().quantity, hub.queue("market_2").lots.front().quantity};
  };
  // One 20 s step: "market" takes all 40 coins of room before "market_2" is reached.
  EXPECT_EQ(run(20.0, 1), (std::pair<std::int64_t, std::int64_t>{5, 9}));
  // Four 5 s steps: each step the carrot lot sells first, then the radish lot uses what is left.
  EXPECT_EQ(run(5.0, 4), (std::pair<std::int64_t, std::int64_t>{6, 7}));
}

TEST(MarketHubSaved, SnapshotRoundTripsAndGoodsOfVanishedStallsGoHome) {
  Farm farm;
  farm.place("market");
  farm.place("market_2");
  farm.place("market_3");
  MarketHub hub(farm.shop, farm.inventory, farm.economy, farm.config, farm.objects.get());
  hub.queue("").lots = {Lot{0, 1, "carrot", 0.0}};  // never saved
  // Slot 1 is listed before slot 0 to show that saving keeps the order of the list.
  hub.queue("market_3").lots = {Lot{1, 2, "radish", 1.5}, Lot{0, 4, "carrot@gold", 0.0}};
  hub.queue("market").lots = {Lot{2, 3, "carrot", 4.0}};
  const Json saved = hub.snapshot();
  // Stalls in the order their queues were made (sync at construction, in the order of ids).
  EXPECT_EQ(saved, Json::parse(R"({
    "market": {"lots": [{"slot": 2, "quantity": 3, "item": "carrot", "elapsed": 4.0}]},
    "market_3": {"lots": [{"slot": 1, "quantity": 2, "item": "radish", "elapsed": 1.5},
                          {"slot": 0, "quantity": 4, "item": "carrot@gold", "elapsed": 0.0}]}
  })"));
  EXPECT_EQ(MarketHub::validate_snapshot(saved, *farm.registry, farm.config.seconds_per_sale), "");

  Farm loaded;
  loaded.place("market");
  loaded.place("market_2");
  // Leaves room for a single radish, while the vanished stall returns two.
  loaded.stock(loaded.content.radish, MAX - 1);
  MarketHub fresh(loaded.shop, loaded.inventory, loaded.economy, loaded.config, loaded.objects.get());
  fresh.queue("market_2").lots = {Lot{0, 1, "radish", 0.0}};  // not named by the record: kept
  Heard heard;
  heard.wallet_and_barn(loaded);
  heard.stall(fresh, "hub");
  ASSERT_TRUE(fresh.restore(saved));
  EXPECT_EQ(fresh.queue("market").lots, (std::vector<Lot>{Lot{2, 3, "carrot", 4.0}}));
  EXPECT_EQ(fresh.queue("market_2").lots, (std::vector<Lot>{Lot{0, 1, "radish", 0.0}}));
  // market_3 is gone: its goods are in the barn, as far as each stack can take them.
  EXPECT_EQ(loaded.inventory.get_quantity("carrot@gold"), 4);
  EXPECT_EQ(loaded.inventory.get_quantity("radish"), MAX);
  // Restoring is silent, even though queues and barn both changed.
  EXPECT_TRUE(heard.events.empty());

  // A stored stall keeps its saved lots.
  Farm storing;
  storing.place("market");
  storing.place("market_3");
  storing.store("market_3");
  MarketHub kept(storing.shop, storing.inventory, storing.economy, storing.config, storing.objects.get());
  // market_3 is in storage, not gone, so its goods stay on its queue instead of going to the barn.
  ASSERT_TRUE(kept.restore(saved));
  EXPECT_EQ(kept.queue("market_3").lots.size(), 2u);
  EXPECT_EQ(kept.snapshot(), saved);

  // A record that does not validate changes nothing.
  Json broken = saved;
  // A lot must hold at least one unit, so one zero makes the whole record invalid.
  broken["market"]["lots"][0]["quantity"] = 0;
  EXPECT_FALSE(kept.restore(broken));
  EXPECT_EQ(kept.snapshot(), saved);
}

TEST(MarketHubSaved, ValidationNamesTheFirstFault) {
  Farm farm;
  const std::string stalls = "Barracas inválidas.";
  const std::string stall = "Barraca inválida.";
  const std::string queue = "Fila de vendas inválida.";
  const std::string lot = "Lote da barraca inválido.";
  // The selling time comes last with a default, so a row names it just when it matters.
  struct Case {
    const char* name;
    std::string record;
    std::string expected;
    double seconds_per_sale = 5.0;
  };
  // Its progress sits exactly at the 5 s limit, which is allowed. The row that uses it with 2 s
  // per sale passes because the limit does not drop below 5 s; at 8 s per sale, 8.0 passes and 8.5
  // does not.
  const std::string good = R"({"slot": 0, "quantity": 3, "item": "carrot", "elapsed": 5.0})";
  const std::vector<Case> cases = {
      {"none", "{}", ""},
      {"a list", "[]", stalls},
      {"an id that does not begin with market", R"({"stall_1": {"lots": []}})", stall},
      {"a second key beside the lots", R"({"market_2": {"lots": [], "elapsed": 0}})", stall},
      {"a stall that is not a dictionary", R"({"market_2": []})", stall},
      {"no lots", R"({"market_2": {"items": []}})", queue},
      {"lots that are not a list", R"({"market_2": {"lots": {}}})", queue},
      {"a good lot", R"({"market_2": {"lots": [)" + good + "]}}", ""},
      {"too many units for a stall",
       R"({"market_2": {"lots": [{"slot": 0, "quantity": 10000, "item": "carrot", "elapsed": 0}]}})", lot},
      {"progress is required", R"({"market_2": {"lots": [{"slot": 0, "quantity": 1, "item": "carrot"}]}})",
       lot},
      {"the sale limit is at least 5 s", R"({"market_2": {"lots": [)" + good + "]}}", "", 2.0},
      {"progress above a slower sale limit",
       R"({"market_2": {"lots": [{"slot": 0, "quantity": 1, "item": "carrot", "elapsed": 8.5}]}})", lot, 8.0},
      {"progress within a slower sale limit",
       R"({"market_2": {"lots": [{"slot": 0, "quantity": 1, "item": "carrot", "elapsed": 8.0}]}})", "", 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MarketHub::validate_snapshot(Json::parse(c.record), *farm.registry, c.seconds_per_sale),
              c.expected);
  }
  // Each of the 65 stalls is valid alone, so the number of stalls is what gets refused.
  Json many = Json::object();
  for (int i = 0; i < 65; ++i)
    many["market_" + std::to_string(i + 1)] = Json::object({{"lots", Json::array()}});
  EXPECT_EQ(MarketHub::validate_snapshot(many, *farm.registry, 5.0), stalls);
}

// The shipped stall kinds, layout and shop tuning work together.
TEST(MarketHubPackaged, TheStartingStallSellsWithTheShippedTuning) {
  RecordLoader loader(RecordLoader::default_root());
  auto content = loader.load<GameContent>("features/content/default_content");
  auto catalog = loader.load<PlaceableCatalog>("features/buildings/default_placeables");
  auto layout = loader.load<IslandLayout>("features/buildings/default_layout");
  auto config = loader.load<ShopConfig>("features/shop/definitions/default_shop");
  auto progression_config = loader.load<ProgressionConfig>("features/progression/default_progression");
  // loader is asked for its first error here, so a record that fails to load is named in the
  // failure.
  ASSERT_TRUE(content && catalog && layout && config && progression_config) << loader.first_error();
  auto registry = ContentRegistry::create(content, catalog);
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;

  EconomySystem economy(0);
  InventorySystem inventory;
  ProgressionSystem progression(progression_config, registry, 0, &economy);
  ShopSystem shop(inventory, economy, registry, progression);
  // Nothing is placed by hand: the first stall comes from the shipped layout.
  IslandObjects objects(catalog, layout);
  MarketHub hub(shop, inventory, economy, *config, &objects);
  ASSERT_FALSE(hub.ids().empty());
  EXPECT_EQ(hub.ids().front(), "market");
  EXPECT_EQ(hub.primary_id(), "market");
  // The starting stall has no upgrades, so its size is the shop config's own.
  EXPECT_EQ(hub.slot_count(), config->market_slots);
  EXPECT_EQ(hub.slot_capacity(), config->market_slot_capacity);

  // The id is made by create_instance, so the test uses what it returns. The sync lets the hub
  // take in the new stall, whose counters come from its level 2 definition.
  const std::string stand = objects.create_instance("market_stand", {-5, -5});
  objects.set_level(stand, 2);
  hub.sync();
  EXPECT_EQ(hub.ids(), (std::vector<std::string>{"market", stand}));
  EXPECT_EQ(hub.queue(stand).slot_count, catalog->find("market_stand")->market_slots_at(2, 0));

  // Takes the first offer that can be sold, so the test does not depend on a particular shipped
  // item or price.
  Ref<ShopOffer> offer;
  for (const auto& candidate : shop.get_offers()) {
    if (candidate->sell_price > 0) {
      offer = candidate;
      break;
    }
  }
  ASSERT_TRUE(offer);
  ASSERT_TRUE(inventory.add(offer->item, 2, false));
  EXPECT_TRUE(hub.send_items(offer->item->id, 2));
  // Two units are on the counter, but one selling interval sells one, so the wallet, which began
  // at 0, holds exactly one price.
  hub.advance(config->seconds_per_sale);
  EXPECT_EQ(economy.get_balance(), offer->sell_price);
}

}  // namespace
}  // namespace brotelia
