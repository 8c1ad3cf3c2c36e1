/*
 * Checks how the stall takes goods from the barn, sells them over time, hands them back and
 * restores them from a save. The tests fill the stall through send_items or by writing lots
 * directly, then compare the lots, the barn, the balance and the recorded events. A Lot is written
 * as counter, quantity, stack key and seconds of progress. Listeners are attached after the setup,
 * so the event lists hold just what the tested calls emit. Expected coins rest on fixture prices
 * of 10 for a carrot and 4 for a radish.
 */
#include "features/shop/market_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "market_fixture.h"

namespace brotelia {
namespace {

using market_test::Farm;
using market_test::Heard;
using market_test::Lot;
using market_test::MAX;

TEST(MarketQueueSetup, TakesTheConfigurationOrTheDefaults) {
  Farm farm;
  ASSERT_TRUE(farm.registry->is_valid()) << farm.registry->validation_error;
  // With no configuration the stall falls back to 5 counters of 10 units and 5 s per unit. The
  // arithmetic in the later tests relies on these defaults.
  MarketQueue plain(farm.shop, farm.inventory, farm.economy);
  EXPECT_EQ(plain.slot_count, 5);
  EXPECT_EQ(plain.slot_capacity, 10);
  EXPECT_DOUBLE_EQ(plain.seconds_per_sale(), 5.0);
  ShopConfig config;
  config.market_slots = 3;
  config.market_slot_capacity = 20;
  config.seconds_per_sale = 2.5;
  MarketQueue tuned(farm.shop, farm.inventory, farm.economy, &config);
  EXPECT_EQ(tuned.slot_count, 3);
  EXPECT_EQ(tuned.slot_capacity, 20);
  EXPECT_DOUBLE_EQ(tuned.seconds_per_sale(), 2.5);
}

TEST(MarketQueueSend, FillsSameStackCountersAndEmptyOnesInCounterOrderSkippingOthers) {
  Farm farm;
  farm.stock(farm.content.carrot, 30);
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  // List position is not counter number: counter 1 comes first here. Existing lots keep their
  // places in the list and new ones are appended.
  stall.lots = {Lot{1, 3, "radish", 0.0}, Lot{0, 4, "carrot", 2.5}};
  Heard heard;
  heard.wallet_and_barn(farm);
  heard.stall(stall, "stall");

  EXPECT_TRUE(stall.send_items("carrot", 25));
  EXPECT_EQ(farm.inventory.get_quantity("carrot"), 5);
  // The 25 carrots split as 6 + 10 + 9: counter 0 is topped up from 4 to 10, counter 1 is skipped
  // because it holds radishes, and counters 2 and 3 are opened. Topping up keeps the 2.5 s of
  // progress, while new lots start at 0.
  EXPECT_EQ(stall.lots, (std::vector<Lot>{Lot{1, 3, "radish", 0.0}, Lot{0, 10, "carrot", 2.5},
                                          Lot{2, 10, "carrot", 0.0}, Lot{3, 9, "carrot", 0.0}}));
  EXPECT_EQ(heard.events, (std::vector<std::string>{"barn", "stall changed"}));
}

TEST(MarketQueueSend, PlacesWhatFitsAndRefusesWhenNothingFits) {
  Farm farm;
  farm.stock(farm.content.carrot, 120);
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  // Three counters of 10 hold 30, so a request for 100 moves 30 and still returns true. Running
  // out of counter space shortens the transfer, unlike asking for more than the barn holds, which
  // is refused whole.
  stall.slot_count = 3;
  EXPECT_TRUE(stall.send_items("carrot", 100));
  EXPECT_EQ(farm.inventory.get_quantity("carrot"), 90);
  EXPECT_FALSE(stall.has_space("carrot"));
  EXPECT_FALSE(stall.send_items("carrot", 1));
  EXPECT_EQ(farm.inventory.get_quantity("carrot"), 90);

  // Every counter taken by other goods.
  farm.stock(farm.content.radish, 5);
  EXPECT_FALSE(stall.has_space("radish"));
  EXPECT_FALSE(stall.send_items("radish", 5));
  EXPECT_EQ(farm.inventory.get_quantity("radish"), 5);
}

TEST(MarketQueueSend, RefusalsChangeNothingAndEmitNothing) {
  struct Case {
    const char* name;
    std::string stack;
    std::int64_t amount;
    bool paused = false;
  };
  // Six units against 5 in the barn are refused outright rather than cut to 5. Normal stock goes
  // by the bare id, so a key with an explicit normal suffix is malformed.
  const std::vector<Case> cases = {
      {"shop paused", "carrot", 1, true},
      {"no offer", "stone", 1},
      {"offer that cannot be sold", "plank", 1},
      {"not a stack key", "carrot@normal", 1},
      {"more than the barn holds", "carrot", 6},
      {"nothing of that quality", "carrot@gold", 1},
      {"zero", "carrot", 0},
      {"negative", "carrot", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm;
    // Plank and stone are stocked too, so their refusals come from the shop's offers and not from
    // an empty barn.
    for (const auto& item : {farm.content.carrot, farm.content.plank, farm.content.stone})
      farm.stock(item, 5);
    farm.shop.set_simulation_active(!c.paused);
    MarketQueue stall(farm.shop, farm.inventory, farm.economy);
    // The snapshot covers the whole barn, so units taken from another stack by mistake would show
    // as well.
    const auto stacks = farm.inventory.get_stacks();
    Heard heard;
    heard.wallet_and_barn(farm);
    heard.stall(stall, "stall");
    EXPECT_FALSE(stall.send_items(c.stack, c.amount));
    EXPECT_TRUE(stall.lots.empty());
    EXPECT_EQ(farm.inventory.get_stacks(), stacks);
    EXPECT_TRUE(heard.events.empty());
  }
}

TEST(MarketQueueReturn, ReturnsOneOrTheWholeLotWithinTheStackCeiling) {
  Farm farm;
  farm.stock(farm.content.carrot, 7, ItemQuality::SILVER);
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  // Sending empties the silver stack, so the barn counts below come from return_item alone.
  ASSERT_TRUE(stall.send_items("carrot@silver", 7));
  EXPECT_EQ(stall.item_in_slot(0), farm.content.carrot);
  EXPECT_EQ(stall.item_in_slot(1), nullptr);

  Heard heard;
  heard.wallet_and_barn(farm);
  heard.stall(stall, "stall");
  // Without the second argument one unit comes back; with true the rest of the lot does. A lot
  // that reaches zero leaves the list, so find_slot has nothing to return for that counter.
  EXPECT_TRUE(stall.return_item(0));
  EXPECT_EQ(stall.find_slot(0)->quantity, 6);
  EXPECT_EQ(farm.inventory.get_quantity("carrot@silver"), 1);
  EXPECT_TRUE(stall.return_item(0, true));
  EXPECT_FALSE(stall.find_slot(0).has_value());
  EXPECT_TRUE(stall.lots.empty());
  EXPECT_EQ(farm.inventory.get_quantity("carrot@silver"), 7);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"barn", "stall changed", "barn", "stall changed"}));
  EXPECT_FALSE(stall.return_item(0));  // empty counter

  // The barn's stack is full: nothing can come back.
  Farm full;
  full.stock(full.content.carrot, MAX);
  MarketQueue held(full.shop, full.inventory, full.economy);
  held.lots = {Lot{2, 7, "carrot", 1.0}};
  EXPECT_FALSE(held.return_item(2, true));
  EXPECT_EQ(held.lots.front().quantity, 7);

  // Only part of the lot fits under the ceiling.
  Farm nearly;
  // There is room for 3 of the 7, so 3 go back, 4 stay on the counter and the call still returns
  // true. The lot gives up just what the barn accepted, so no unit is lost.
  nearly.stock(nearly.content.carrot, MAX - 3);
  MarketQueue part(nearly.shop, nearly.inventory, nearly.economy);
  part.lots = {Lot{0, 7, "carrot", 1.0}};
  EXPECT_TRUE(part.return_item(0, true));
  EXPECT_EQ(part.lots.front().quantity, 4);
  EXPECT_EQ(nearly.inventory.get_quantity("carrot"), MAX);

  // Paused.
  farm.stock(farm.content.carrot, 2);
  ASSERT_TRUE(stall.send_items("carrot", 2));
  // The pause has to come after the send, because a paused shop refuses send_items as well.
  farm.shop.set_simulation_active(false);
  EXPECT_FALSE(stall.return_item(0, true));
  EXPECT_EQ(stall.lots.size(), 1u);
}

TEST(MarketQueueSell, SellsWholeUnitsAndCarriesTheRemainder) {
  struct Case {
    const char* name;
    double seconds;
    std::int64_t sold;
    std::int64_t left;  // 0: the lot is gone
    double elapsed;
  };
  // One unit takes 5 s. 12 s sell two and leave 2 s of progress; 100 s would pay for twenty, but
  // the lot holds 3, so it sells out and is removed together with its leftover time.
  const std::vector<Case> cases = {
      {"short of one unit", 4.0, 0, 3, 4.0},
      {"two units and a remainder", 12.0, 2, 1, 2.0},
      {"everything and more", 100.0, 3, 0, 0.0},
      {"exactly one unit", 5.0, 1, 2, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm;
    MarketQueue stall(farm.shop, farm.inventory, farm.economy);
    stall.lots = {Lot{0, 3, "carrot", 0.0}};
    stall.advance(c.seconds);
    EXPECT_EQ(farm.economy.get_balance(), c.sold * 10);
    if (c.left == 0) {
      EXPECT_TRUE(stall.lots.empty());
    } else {
      ASSERT_EQ(stall.lots.size(), 1u);
      EXPECT_EQ(stall.lots.front().quantity, c.left);
      EXPECT_NEAR(stall.lots.front().elapsed, c.elapsed, 1e-9);
    }
  }
}

TEST(MarketQueueSell, QualityStacksSellAtTheirPrice) {
  Farm farm;
  farm.stock(farm.content.carrot, 2, ItemQuality::SILVER);
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  ASSERT_TRUE(stall.send_items("carrot@silver", 2));
  // Rounding comes before multiplying: 12.5 becomes 12 per carrot, so two earn 24 and not 25.
  stall.advance(10.0);
  EXPECT_EQ(farm.economy.get_balance(), 24);  // 2 x floor(10 x 1.25)
}

TEST(MarketQueueSell, EarnsPerLotThenAnnouncesCoinsWalletStallAndStacks) {
  Farm farm;
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  // Lots sell from the last to the first, so the tally meets carrot before radish.
  stall.lots = {Lot{0, 5, "carrot", 0.0}, Lot{1, 5, "radish", 0.0}, Lot{2, 5, "carrot", 0.0}};
  Heard heard;
  heard.wallet_and_barn(farm);
  heard.stall(stall, "stall");
  // Each lot is due two units after 10 s. Income is reported once per lot, but the wallet and
  // stall changes come once for the whole step, after the total of 20 + 8 + 20 = 48. The two
  // carrot lots are then merged into one sale of 4.
  stall.advance(10.0);
  EXPECT_EQ(heard.events,
            (std::vector<std::string>{"earned 20", "earned 8", "earned 20", "stall coins 48", "wallet",
                                      "stall changed", "stall sold carrot 4", "stall sold radish 2"}));
}

TEST(MarketQueueSell, NothingHappensWhilePausedOrForAStepThatIsNotATime) {
  // NaN and infinity are refused along with zero and negative steps, since neither can be split
  // into a number of whole units. The lot must keep its 1 s of progress untouched.
  for (double seconds : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(seconds);
    Farm farm;
    MarketQueue stall(farm.shop, farm.inventory, farm.economy);
    stall.lots = {Lot{0, 3, "carrot", 1.0}};
    stall.advance(seconds);
    EXPECT_EQ(stall.lots, (std::vector<Lot>{Lot{0, 3, "carrot", 1.0}}));
  }
  Farm farm;
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  stall.lots = {Lot{0, 3, "carrot", 1.0}};
  // The 60 s would have sold all 3 carrots in an active shop; while paused the lot gains no
  // progress either.
  farm.shop.set_simulation_active(false);
  stall.advance(60.0);
  EXPECT_EQ(stall.lots, (std::vector<Lot>{Lot{0, 3, "carrot", 1.0}}));
  EXPECT_EQ(farm.economy.get_balance(), 0);
}

// The wallet never passes its ceiling; a held-back lot keeps one unit's time and drops the rest.
TEST(MarketQueueSell, AFullWalletHoldsTheLotWithOneUnitOfProgress) {
  // Ten coins of room take two radishes at 4 and leave 2, too little for a third. The unit that
  // was due stays in the lot with its full 5 s, so it can sell as soon as there is room.
  Farm farm(MAX - 10);
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  stall.lots = {Lot{0, 5, "radish", 0.0}};
  stall.advance(15.0);  // three units due, two fit
  EXPECT_EQ(farm.economy.get_balance(), MAX - 2);
  ASSERT_EQ(stall.lots.size(), 1u);
  EXPECT_EQ(stall.lots.front().quantity, 3);
  EXPECT_DOUBLE_EQ(stall.lots.front().elapsed, 5.0);

  stall.advance(100.0);  // still full: the extra time is dropped
  EXPECT_EQ(stall.lots.front().quantity, 3);
  EXPECT_DOUBLE_EQ(stall.lots.front().elapsed, 5.0);

  // Spending brings the balance to MAX - 102. The held 5 s plus the new 0.5 s then pay for one
  // unit and leave 0.5 s.
  ASSERT_TRUE(farm.economy.spend(100));
  stall.advance(0.5);  // one unit at once, not the twenty that the time would have paid for
  EXPECT_EQ(stall.lots.front().quantity, 2);
  EXPECT_NEAR(stall.lots.front().elapsed, 0.5, 1e-9);
  EXPECT_EQ(farm.economy.get_balance(), MAX - 102 + 4);
}

TEST(MarketQueueSell, LotsHandledEarlierInAStepUseTheHeadroomFirst) {
  // Both lots are due one unit after 5 s and share the 15 coins of room: 10 for the carrot and 4
  // for the radish leave 1.
  Farm farm(MAX - 15);
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  stall.lots = {Lot{0, 5, "radish", 0.0}, Lot{1, 5, "carrot", 0.0}};
  stall.advance(5.0);
  // carrot (the last lot) sells first and leaves 5 coins of room: one radish at 4 fits.
  EXPECT_EQ(farm.economy.get_balance(), MAX - 1);
  EXPECT_EQ(stall.lots[0].quantity, 4);
  EXPECT_EQ(stall.lots[1].quantity, 4);
}

TEST(MarketQueueSaved, RestoredLotsAreMendedToFitTheStall) {
  Farm farm;
  farm.stock(farm.content.radish, MAX - 5);
  MarketQueue stall(farm.shop, farm.inventory, farm.economy);
  stall.lots = {Lot{0, 1, "carrot", 0.0}};
  Heard heard;
  heard.wallet_and_barn(farm);
  heard.stall(stall, "stall");
  // The saved list replaces the carrot lot already there and keeps its own order. Counter 7 needs
  // eight counters, so slot_count grows from 5 to 8.
  stall.restore_lots(Json::parse(R"([
    {"slot": 7, "quantity": 14.0, "item": "carrot@gold", "elapsed": 9.5},
    {"slot": 2, "quantity": 30, "item": "radish", "elapsed": 1.0},
    {"slot": 1, "quantity": 3, "item": "carrot"}
  ])"));
  EXPECT_EQ(stall.slot_count, 8);
  // The gold lot is cut from 14 to 10, with 4 sent to the barn, and its 9.5 s are cut to the 5 s
  // of one sale. The radish lot is 20 over capacity, but the barn has room for 5, so 25 stay on
  // the counter rather than vanish. A missing elapsed reads as 0.
  EXPECT_EQ(stall.lots, (std::vector<Lot>{Lot{7, 10, "carrot@gold", 5.0}, Lot{2, 25, "radish", 1.0},
                                          Lot{1, 3, "carrot", 0.0}}));
  EXPECT_EQ(farm.inventory.get_quantity("carrot@gold"), 4);
  EXPECT_EQ(farm.inventory.get_quantity("radish"), MAX);
  // Restoring is silent even though both barn and stall changed, so a listener cannot rely on
  // these events to notice a load.
  EXPECT_TRUE(heard.events.empty());
}

TEST(MarketQueueSaved, ValidationNamesTheFirstBadLot) {
  Farm farm;
  struct Case {
    const char* name;
    const char* lots;
    std::string expected;
    std::int64_t max_quantity = 9999;
    bool elapsed_required = true;
  };
  // Two messages tell a list that is bad as a whole from a bad entry inside it.
  const std::string queue = "Fila de vendas inválida.";
  const std::string lot = "Lote da barraca inválido.";
  // Whole reals such as 1.0 pass as integers, while 0.5 and true do not. The row with MAX and
  // optional progress accepts 10000 units and a lot without elapsed, both of which the default
  // arguments of Case refuse.
  const std::vector<Case> cases = {
      {"empty", "[]", ""},
      {"whole reals", R"([{"slot": 1.0, "quantity": 2.0, "item": "carrot@gold", "elapsed": 5}])", ""},
      {"not a list", R"({"slot": 0})", queue},
      {"a lot that is not a dictionary", "[3]", lot},
      {"slot past the last counter", R"([{"slot": 64, "quantity": 1, "item": "carrot", "elapsed": 0}])", lot},
      {"slot twice",
       R"([{"slot": 0, "quantity": 1, "item": "carrot", "elapsed": 0},
           {"slot": 0, "quantity": 1, "item": "radish", "elapsed": 0}])",
       lot},
      {"fractional slot", R"([{"slot": 0.5, "quantity": 1, "item": "carrot", "elapsed": 0}])", lot},
      {"boolean quantity", R"([{"slot": 0, "quantity": true, "item": "carrot", "elapsed": 0}])", lot},
      {"no units", R"([{"slot": 0, "quantity": 0, "item": "carrot", "elapsed": 0}])", lot},
      {"above the stall limit", R"([{"slot": 0, "quantity": 10000, "item": "carrot", "elapsed": 0}])", lot},
      {"above 9999 for the primary stall", R"([{"slot": 0, "quantity": 10000, "item": "carrot"}])", "", MAX,
       false},
      {"not a stack key", R"([{"slot": 0, "quantity": 1, "item": "carrot@rusty", "elapsed": 0}])", lot},
      {"no offer", R"([{"slot": 0, "quantity": 1, "item": "stone", "elapsed": 0}])", lot},
      {"cannot be sold", R"([{"slot": 0, "quantity": 1, "item": "plank", "elapsed": 0}])", lot},
      {"progress past the limit", R"([{"slot": 0, "quantity": 1, "item": "carrot", "elapsed": 5.01}])", lot},
      {"progress as text", R"([{"slot": 0, "quantity": 1, "item": "carrot", "elapsed": "1"}])", lot},
      {"progress missing", R"([{"slot": 0, "quantity": 1, "item": "carrot"}])", lot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MarketQueue::validate_lots(Json::parse(c.lots), *farm.registry, 5.0, c.max_quantity,
                                         c.elapsed_required),
              c.expected);
  }
  Json many = Json::array();
  // Empty objects are bad lots too, yet the queue message is expected, so the length is checked
  // before the entries.
  for (int i = 0; i < 65; ++i) many.push_back(Json::object());
  EXPECT_EQ(MarketQueue::validate_lots(many, *farm.registry, 5.0, 9999), queue);
}

}  // namespace
}  // namespace brotelia
