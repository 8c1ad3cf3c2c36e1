/*
 * Checks trading between wallet and barn: single purchases and sales, sale prices by quality, and
 * quotes and purchases of the materials that are short. Farm wires the economy, inventory,
 * progression and shop together over a small set of items, and EventLog records their signals in
 * the order they arrive. Stock and pause state are set first and the log attached afterwards, so
 * setup events stay out of the expected lists. Buying and selling each have a validating twin that
 * must give the same Result without changing anything.
 */
#include "features/shop/shop_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/content/content_fixture.h"

namespace brotelia {
namespace {

using testing_content::make_crop;
using testing_content::make_item;
using testing_content::make_offer;
using Result = ShopSystem::Result;

// Serves as the ceiling for the wallet, for a price or total, and for the units in one stack.
constexpr std::int64_t MAX = 2147483647;
constexpr std::int64_t LEVEL_3_XP = 150;  // 40 + 110 on the default curve

// seed buys at 5; carrot sells at 10 and radish at 3 (neither bought); plank buys at 4 and sells at 1;
// brick buys at 7 from level 3; relic is locked until level 3 and only sold; truffle's and gem's sale
// prices pass the coin limit at the higher qualities.
struct ShopContent {
  Ref<ItemDefinition> seed = make_item("seed");
  Ref<ItemDefinition> carrot = make_item("carrot");
  Ref<ItemDefinition> radish = make_item("radish");
  Ref<ItemDefinition> plank = make_item("plank");
  // The second argument is the level at which the item unlocks.
  Ref<ItemDefinition> brick = make_item("brick", 3);
  Ref<ItemDefinition> relic = make_item("relic", 3);
  Ref<ItemDefinition> truffle = make_item("truffle");
  Ref<ItemDefinition> gem = make_item("gem");
  Ref<ItemDefinition> stone = make_item("stone");  // no offer

  // Puts the same item objects into each registry it builds, so a test can compare an offer's item
  // with content.carrot by address. stone is listed as an item but gets no offer.
  std::shared_ptr<const ContentRegistry> registry() const {
    auto content = std::make_shared<GameContent>();
    content->items = {seed, carrot, radish, plank, brick, relic, truffle, gem, stone};
    content->offers = {make_offer(seed, 5, 0),
                       make_offer(carrot, 0, 10),
                       make_offer(radish, 0, 3),
                       make_offer(plank, 4, 1),
                       make_offer(brick, 7, 0),
                       make_offer(relic, 0, 5),
                       make_offer(truffle, 0, 1000000000),
                       make_offer(gem, 0, MAX)};
    content->crops = {make_crop("carrot", seed, carrot)};
    content->expansion_reserve_seed_id = "seed";
    auto registry = ContentRegistry::create(content);
    // This has to be EXPECT: ASSERT returns without a value, which does not compile in a function
    // that returns one.
    EXPECT_TRUE(registry->is_valid()) << registry->validation_error;
    return registry;
  }
};

struct Farm {
  explicit Farm(std::int64_t coins = 100, std::int64_t xp = 0)
      : registry(content.registry()),
        economy(coins),
        progression(std::make_shared<ProgressionConfig>(), registry, xp, &economy),
        shop(inventory, economy, registry, progression) {}

  // A failed ASSERT leaves this helper but not the calling test, which carries on without the
  // stock.
  void stock(const Ref<ItemDefinition>& item, std::int64_t amount, std::int64_t quality = 0) {
    ASSERT_TRUE(inventory.add(item, amount, false, quality));
  }

  // Members are built in this order, whatever the order of the initializer list. registry needs
  // content, progression needs registry and the address of economy, and shop needs the inventory
  // as well, so moving a field can hand over an object that is not built yet.
  ShopContent content;
  std::shared_ptr<const ContentRegistry> registry;
  EconomySystem economy;
  ProgressionSystem progression;
  InventorySystem inventory;
  ShopSystem shop;
};

// Every event of the wallet, the barn and the shop, in the order heard.
struct EventLog {
  // The handlers capture this, so an EventLog must stay where it was built. A copy or move would
  // leave them writing to the old object.
  explicit EventLog(Farm& farm) {
    keep.emplace_back(farm.economy.changed.connect([this] { events.push_back("wallet"); }));
    keep.emplace_back(farm.economy.earned.connect(
        [this](std::int64_t n) { events.push_back("earned " + std::to_string(n)); }));
    keep.emplace_back(farm.inventory.changed.connect([this] { events.push_back("inventory"); }));
    keep.emplace_back(farm.shop.availability_changed.connect([this] { events.push_back("availability"); }));
    keep.emplace_back(farm.shop.bought.connect([this](const std::string& id, std::int64_t n) {
      events.push_back("bought " + id + " " + std::to_string(n));
    }));
    keep.emplace_back(farm.shop.sold.connect([this](const std::string& key, std::int64_t n) {
      events.push_back("sold " + key + " " + std::to_string(n));
    }));
  }
  std::vector<std::string> events;
  // Holds the connections for as long as the log lives. Declared after events, it is destroyed
  // first, while the list that the handlers write to still exists.
  std::vector<ScopedConnection> keep;
};

// A row may stop after expected. One that needs setup must also spell out coins and xp, because
// the values are filled in field order.
struct TradeCase {
  const char* name;
  bool buying;
  std::string key;
  std::int64_t quantity;
  Result expected;
  std::int64_t coins = 100;
  std::int64_t xp = 0;
  std::function<void(Farm&)> setup = {};
};

// The twin and the operation answer alike; a refusal changes nothing and emits nothing.
TEST(ShopSystemTrade, ChecksRunInOrderAndTwinsAgree) {
  // Rows that break two rules at once pin the order of the checks. A purchase looks at pause,
  // quantity and offer before the lock, at the lock and the total before the coins, and at the
  // coins before the barn. A sale looks at the offer, then the stock, then the wallet ceiling. For
  // example, 536870912 planks at 4 coins cost 2147483648, one past the limit, and give
  // BALANCE_LIMIT even with an empty wallet.
  const std::vector<TradeCase> cases = {
      {"pause comes before the quantity", true, "seed", 0, Result::PAUSED, 100, 0,
       [](Farm& f) { f.shop.set_simulation_active(false); }},
      {"pause on selling", false, "carrot", 1, Result::PAUSED, 100, 0,
       [](Farm& f) {
         f.stock(f.content.carrot, 1);
         f.shop.set_simulation_active(false);
       }},
      {"quantity 0", true, "seed", 0, Result::INVALID_QUANTITY},
      {"negative quantity", false, "carrot", -1, Result::INVALID_QUANTITY},
      {"quantity above the stack ceiling", true, "nothing", MAX + 1, Result::INVALID_QUANTITY},
      {"gold key of an offered item", true, "seed@gold", 1, Result::NOT_OFFERED},
      {"not a stack key", true, "9seed", 1, Result::NOT_OFFERED},
      {"no offer", true, "stone", 1, Result::NOT_OFFERED},
      {"sold only", true, "carrot", 1, Result::NOT_OFFERED},
      {"locked with buy price 0", true, "relic", 1, Result::NOT_OFFERED},
      {"bought only", false, "brick", 1, Result::NOT_OFFERED, 100, LEVEL_3_XP,
       [](Farm& f) { f.stock(f.content.brick, 1); }},
      {"malformed key on selling", false, "carrot@normal", 1, Result::NOT_OFFERED},
      {"locked comes before the coins", true, "brick", 1, Result::LOCKED, 0},
      {"unlocked at its level", true, "brick", 1, Result::SUCCESS, 100, LEVEL_3_XP},
      {"total past the limit comes before the coins", true, "plank", 536870912, Result::BALANCE_LIMIT, 0},
      {"whole balance", true, "seed", 20, Result::SUCCESS},
      {"one coin short", true, "seed", 21, Result::INSUFFICIENT_COINS},
      {"coins come before the barn", true, "plank", 1, Result::INSUFFICIENT_COINS, 0, 0,
       [](Farm& f) { f.stock(f.content.plank, MAX); }},
      {"full stack", true, "plank", 1, Result::INVENTORY_REJECTED, 100, 0,
       [](Farm& f) { f.stock(f.content.plank, MAX); }},
      {"another record under the id", true, "plank", 1, Result::INVENTORY_REJECTED, 100, 0,
       [](Farm& f) { f.stock(testing_content::changed(f.content.plank), 1); }},
      {"a locked item still sells", false, "relic", 2, Result::SUCCESS, 100, 0,
       [](Farm& f) { f.stock(f.content.relic, 2); }},
      {"no stock", false, "carrot", 1, Result::INSUFFICIENT_STOCK},
      {"normal stock does not sell as gold", false, "carrot@gold", 1, Result::INSUFFICIENT_STOCK, 100, 0,
       [](Farm& f) { f.stock(f.content.carrot, 5); }},
      {"stock comes before the wallet ceiling", false, "carrot", 2, Result::INSUFFICIENT_STOCK, MAX, 0,
       [](Farm& f) { f.stock(f.content.carrot, 1); }},
      {"sale past the wallet ceiling", false, "carrot", 1, Result::BALANCE_LIMIT, MAX - 9, 0,
       [](Farm& f) { f.stock(f.content.carrot, 1); }},
      {"sale up to the wallet ceiling", false, "carrot", 1, Result::SUCCESS, MAX - 10, 0,
       [](Farm& f) { f.stock(f.content.carrot, 1); }},
  };
  for (const TradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm(c.coins, c.xp);
    if (c.setup) c.setup(farm);
    const std::int64_t balance = farm.economy.get_balance();
    const auto stacks = farm.inventory.get_stacks();
    // The twin runs first on the same farm, so one that spent coins or moved stock would show in
    // the balance or spoil the trade that follows.
    EXPECT_EQ(
        c.buying ? farm.shop.validate_buy(c.key, c.quantity) : farm.shop.validate_sell(c.key, c.quantity),
        c.expected);
    EXPECT_EQ(farm.economy.get_balance(), balance);
    // Attached after the setup and the twin, so it hears the real trade alone.
    EventLog log(farm);
    EXPECT_EQ(c.buying ? farm.shop.buy(c.key, c.quantity) : farm.shop.sell(c.key, c.quantity), c.expected);
    if (c.expected != Result::SUCCESS) {
      EXPECT_EQ(farm.economy.get_balance(), balance);
      EXPECT_EQ(farm.inventory.get_stacks(), stacks);
      EXPECT_TRUE(log.events.empty());
    }
  }
}

TEST(ShopSystemTrade, BuyPaysThenAnnouncesWalletBarnAvailabilityAndPurchase) {
  Farm farm(100);
  EventLog log(farm);
  // Twenty seeds at 5 coins use up the whole balance. Spending raises no earned event, and the
  // shop's own signals follow those of the wallet and the barn.
  EXPECT_EQ(farm.shop.buy("seed", 20), Result::SUCCESS);
  EXPECT_EQ(farm.economy.get_balance(), 0);
  EXPECT_EQ(farm.inventory.get_quantity("seed"), 20);
  EXPECT_EQ(log.events, (std::vector<std::string>{"wallet", "inventory", "availability", "bought seed 20"}));
}

TEST(ShopSystemTrade, SaleCountsAsIncomeBeforeTheChangeEvents) {
  Farm farm(0);
  farm.stock(farm.content.carrot, 5, ItemQuality::GOLD);
  EventLog log(farm);
  // The income arrives as one sum of 48 rather than three sums of 16, and the sold event carries
  // the full key with its quality.
  EXPECT_EQ(farm.shop.sell("carrot@gold", 3), Result::SUCCESS);
  EXPECT_EQ(farm.economy.get_balance(), 48);  // 3 x floor(10 x 1.6)
  EXPECT_EQ(farm.inventory.get_quantity("carrot@gold"), 2);
  EXPECT_EQ(log.events, (std::vector<std::string>{"earned 48", "wallet", "inventory", "availability",
                                                  "sold carrot@gold 3"}));
}

TEST(ShopSystemTrade, ListenersOfTheWalletAndBarnEventsAreRefusedUntilTheTradeIsApplied) {
  Farm farm(100);
  farm.stock(farm.content.carrot, 2);
  std::vector<Result> during;
  std::vector<Result> after;
  std::vector<ShopSystem::Quote> quotes;
  // These handlers call the shop from inside a running purchase. Wallet and barn events are sent
  // while the trade is still open, so validating, selling, buying and quoting all answer BUSY.
  ScopedConnection a = farm.inventory.changed.connect([&] {
    during.push_back(farm.shop.validate_buy("seed"));
    during.push_back(farm.shop.sell("carrot"));
    quotes.push_back(farm.shop.quote_missing(Json::object({{"plank", 1}})));
  });
  ScopedConnection b = farm.economy.changed.connect([&] { during.push_back(farm.shop.buy("seed")); });
  // By the time availability_changed is sent the trade is closed, so the same question that was
  // refused in the barn handler now gets SUCCESS.
  ScopedConnection c =
      farm.shop.availability_changed.connect([&] { after.push_back(farm.shop.validate_buy("seed")); });

  EXPECT_EQ(farm.shop.buy("seed", 2), Result::SUCCESS);
  EXPECT_EQ(during, (std::vector<Result>{Result::BUSY, Result::BUSY, Result::BUSY}));
  ASSERT_EQ(quotes.size(), 1u);
  EXPECT_EQ(quotes[0].result, Result::BUSY);
  EXPECT_EQ(after, (std::vector<Result>{Result::SUCCESS}));
  // These numbers show that no nested trade went through: the carrots are still 2 and the balance
  // is 100 - 2 x 5 = 90.
  EXPECT_EQ(farm.inventory.get_quantity("seed"), 2);
  EXPECT_EQ(farm.inventory.get_quantity("carrot"), 2);
  EXPECT_EQ(farm.economy.get_balance(), 90);
}

TEST(ShopSystemPrices, SalePriceScalesByQualityRoundsDownAndStopsAtTheCoinLimit) {
  Farm farm;
  // Silver multiplies by 1.25 and gold by 1.6 before rounding down: a radish at 3 gives 3.75 and
  // 4.8, hence 3 and 4. Items without a sale price and malformed keys give 0. Truffle at gold
  // reaches 1600000000 and still fits, while its diamond price is cut to MAX.
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"carrot", 10},
      {"carrot@silver", 12},
      {"carrot@gold", 16},
      {"carrot@diamond", 22},
      {"radish@silver", 3},
      {"radish@gold", 4},
      {"seed", 0},
      {"stone", 0},
      {"carrot@normal", 0},
      {"carrot@", 0},
      {"truffle@gold", 1600000000},
      {"truffle@diamond", MAX},
      {"gem", MAX},
      {"gem@diamond", MAX},
  };
  for (const auto& [key, price] : cases) EXPECT_EQ(farm.shop.sell_price(key), price) << key;
  // An offer belongs to the item, so each quality of carrot leads to the same one. A key with no
  // id before the quality finds nothing.
  EXPECT_EQ(farm.shop.get_offer("carrot@gold"), farm.shop.get_offer("carrot"));
  EXPECT_EQ(farm.shop.get_offer("carrot@gold")->item, farm.content.carrot);
  EXPECT_EQ(farm.shop.get_offer("@gold"), nullptr);
}

TEST(ShopSystemPrices, PricesFromALargeMultiplierAreCappedAndTheirTotalsRefused) {
  Farm farm(0);
  auto steep = std::make_shared<ItemQuality>();
  steep->multipliers = {1.0, 1.25, 1.6, 100.0};
  // Swaps the shop's pointer instead of editing the default record, which is shared with other
  // shops.
  farm.shop.quality_config = steep;
  EXPECT_EQ(farm.shop.sell_price("gem@diamond"), MAX);
  EXPECT_EQ(farm.shop.sell_price("carrot@diamond"), 1000);

  farm.stock(farm.content.truffle, 2, ItemQuality::DIAMOND);
  // One diamond truffle is worth 1000000000 x 100, cut to MAX. Two would come to twice MAX, past
  // the limit even for an empty wallet, while one fits exactly and fills it, so the second stays
  // in the barn.
  EXPECT_EQ(farm.shop.validate_sell("truffle@diamond", 2), Result::BALANCE_LIMIT);
  EXPECT_EQ(farm.shop.sell("truffle@diamond", 1), Result::SUCCESS);
  EXPECT_EQ(farm.economy.get_balance(), MAX);
  EXPECT_EQ(farm.shop.sell("truffle@diamond", 1), Result::BALANCE_LIMIT);
  EXPECT_EQ(farm.inventory.get_quantity("truffle@diamond"), 1);
}

TEST(ShopSystemAvailability, FollowsTheClockAndLevelUps) {
  Farm farm;
  int heard = 0;
  ScopedConnection c = farm.shop.availability_changed.connect([&] { ++heard; });
  // The shop starts active, and setting the state it already has announces nothing. That is why
  // the two pauses below count as one.
  farm.shop.set_simulation_active(true);
  EXPECT_EQ(heard, 0);
  farm.shop.set_simulation_active(false);
  farm.shop.set_simulation_active(false);
  EXPECT_FALSE(farm.shop.is_active());
  EXPECT_EQ(heard, 1);
  farm.shop.set_simulation_active(true);
  EXPECT_EQ(heard, 2);

  EXPECT_FALSE(farm.shop.is_item_unlocked("brick"));
  ASSERT_TRUE(farm.progression.add_xp(LEVEL_3_XP, "order"));  // two levels, two announcements
  EXPECT_EQ(heard, 4);
  EXPECT_TRUE(farm.shop.is_item_unlocked("brick"));
  // An id that the content does not know counts as locked at whatever level.
  EXPECT_FALSE(farm.shop.is_item_unlocked("stone_that_is_not_content"));
  // There are nine items but eight offers, since stone has none.
  EXPECT_EQ(farm.shop.get_offers().size(), 8u);
}

// total and quantities are what the quote had gathered when it stopped, so a refusal can still
// carry amounts.
struct QuoteCase {
  const char* name;
  Json required;
  std::int64_t reserve;
  Result result;
  std::int64_t total;
  Json quantities;
  std::int64_t coins = 100;
};

TEST(ShopSystemQuote, PricesWhatIsMissingAndStopsAtTheFirstRefusal) {
  const Json none = Json::object();
  // Planks cost 4 and seeds 5, and one plank is held, so three planks and a seed cost 2 x 4 + 5 =
  // 13. An item that the full wallet cannot pay for alone is left out: 21 seeds at 105 coins
  // report a total of 0. The sum and the reserve are judged after the items are gathered, so 12
  // seeds and 11 planks report 60 + 44 = 104 along with the refusal.
  const std::vector<QuoteCase> cases = {
      {"nothing asked", none, 0, Result::SUCCESS, 0, none},
      {"reserve alone exceeds the balance", none, 101, Result::INSUFFICIENT_COINS, 0, none},
      {"reserve exactly the balance", none, 100, Result::SUCCESS, 0, none},
      {"negative reserve", none, -1, Result::BALANCE_LIMIT, 0, none},
      {"reserve past the limit", none, MAX + 1, Result::BALANCE_LIMIT, 0, none},
      {"a real quantity", {{"plank", 2.0}}, 0, Result::INVALID_QUANTITY, 0, none},
      {"a text quantity", {{"plank", "2"}}, 0, Result::INVALID_QUANTITY, 0, none},
      {"a boolean quantity", {{"plank", true}}, 0, Result::INVALID_QUANTITY, 0, none},
      {"zero", {{"plank", 0}}, 0, Result::INVALID_QUANTITY, 0, none},
      {"past the stack ceiling", {{"plank", MAX + 1}}, 0, Result::INVALID_QUANTITY, 0, none},
      {"not a list of materials", Json::array({1}), 0, Result::INVALID_QUANTITY, 0, none},
      {"held units are not bought",
       {{"plank", 3}, {"seed", 1}},
       0,
       Result::SUCCESS,
       13,
       {{"plank", 2}, {"seed", 1}}},
      {"fully held is skipped", {{"plank", 1}}, 0, Result::SUCCESS, 0, none},
      {"the reserve stays in the wallet", {{"seed", 2}}, 90, Result::SUCCESS, 10, {{"seed", 2}}},
      {"one coin into the reserve", {{"seed", 2}}, 91, Result::INSUFFICIENT_COINS, 10, {{"seed", 2}}},
      {"each fits alone, not together",
       {{"seed", 12}, {"plank", 12}},
       0,
       Result::INSUFFICIENT_COINS,
       104,
       {{"seed", 12}, {"plank", 11}}},
      {"early stop keeps what came before",
       {{"seed", 2}, {"brick", 1}, {"plank", 5}},
       0,
       Result::LOCKED,
       10,
       {{"seed", 2}}},
      {"an item the shop does not sell",
       {{"seed", 1}, {"stone", 1}},
       0,
       Result::NOT_OFFERED,
       5,
       {{"seed", 1}}},
      {"a quality key is never held as material", {{"plank@gold", 1}}, 0, Result::NOT_OFFERED, 0, none},
      {"one item beyond the wallet", {{"seed", 21}}, 0, Result::INSUFFICIENT_COINS, 0, none},
      {"the running total past the coin limit",
       {{"plank", 536870912}, {"seed", 429496729}},
       0,
       Result::BALANCE_LIMIT,
       2147483644,
       {{"plank", 536870911}},
       MAX},
  };
  for (const QuoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm(c.coins);
    farm.stock(farm.content.plank, 1);
    // The gold plank must not count as material: three planks still need two more, and asking for
    // plank@gold gives NOT_OFFERED although one is held.
    farm.stock(farm.content.plank, 1, ItemQuality::GOLD);
    const ShopSystem::Quote quote = farm.shop.quote_missing(c.required, c.reserve);
    EXPECT_EQ(quote.result, c.result);
    // In the last row 536870911 planks cost 2147483644 and the seeds 2147483645. Each fits under
    // the limit alone but the sum does not, so the total stays at the planks and the seeds are
    // left out.
    EXPECT_EQ(quote.total, c.total);
    // The rows depend on Json keeping its keys in the order written. With seed, brick and plank,
    // the seeds are counted before the locked brick stops the quote; in sorted order brick would
    // come first and nothing would be gathered.
    EXPECT_EQ(quote.to_json()["quantities"], c.quantities);
    EXPECT_EQ(quote.to_json()["result"], static_cast<int>(c.result));
  }
}

TEST(ShopSystemQuote, PausedQuotesNothing) {
  Farm farm;
  farm.shop.set_simulation_active(false);
  // An active shop answers a negative reserve with BALANCE_LIMIT, so PAUSED shows that the pause
  // is checked before the reserve.
  const ShopSystem::Quote quote = farm.shop.quote_missing(Json::object({{"seed", 1}}), -5);
  EXPECT_EQ(quote.result, Result::PAUSED);
  EXPECT_TRUE(quote.quantities.empty());
}

TEST(ShopSystemQuote, BuildingCostsQuoteLikeTheirDictionary) {
  Farm farm;
  const ItemAmounts cost = {{"plank", 4}, {"seed", 3}};
  // Four planks and three seeds cost 16 + 15 = 31, well within the 50 coins that the reserve
  // leaves free.
  const ShopSystem::Quote quote = farm.shop.quote_missing(cost, 50);
  EXPECT_EQ(quote.result, Result::SUCCESS);
  EXPECT_EQ(quote.total, 31);
  // Paying 31 of 100 leaves 69, so a reserve of 70 is refused and one of 69 is just met.
  EXPECT_EQ(farm.shop.buy_missing(cost, 70), Result::INSUFFICIENT_COINS);
  EXPECT_EQ(farm.shop.buy_missing(cost, 69), Result::SUCCESS);
  EXPECT_EQ(farm.economy.get_balance(), 69);
}

TEST(ShopSystemBuyMissing, BuysEverythingInOnePaymentThenAnnouncesEachItem) {
  Farm farm(100);
  farm.stock(farm.content.plank, 1);
  EventLog log(farm);
  // One plank is held, so the bill is 2 x 5 + 2 x 4 = 18 and 82 coins remain, above the reserve of
  // 10. The wallet and the barn each announce one change for the whole purchase, while bought
  // follows per item with the amount purchased, not the amount required.
  EXPECT_EQ(farm.shop.buy_missing(Json::object({{"seed", 2}, {"plank", 3}}), 10), Result::SUCCESS);
  EXPECT_EQ(farm.economy.get_balance(), 82);
  EXPECT_EQ(farm.inventory.get_quantity("seed"), 2);
  EXPECT_EQ(farm.inventory.get_quantity("plank"), 3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"wallet", "inventory", "availability", "bought seed 2",
                                                  "bought plank 2"}));
}

TEST(ShopSystemBuyMissing, NothingMissingOrARefusalChangesNothing) {
  Farm farm(100);
  farm.stock(farm.content.plank, 5);
  EventLog log(farm);
  // With everything already held, SUCCESS means that there was nothing to do, and not even
  // availability is announced.
  EXPECT_EQ(farm.shop.buy_missing(Json::object({{"plank", 5}})), Result::SUCCESS);
  // The one missing plank would be affordable, but 30 seeds cost 150, so neither is bought: the
  // purchase goes through whole or not at all.
  EXPECT_EQ(farm.shop.buy_missing(Json::object({{"plank", 6}, {"seed", 30}})), Result::INSUFFICIENT_COINS);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(farm.economy.get_balance(), 100);
  EXPECT_EQ(farm.inventory.get_quantity("plank"), 5);
}

TEST(ShopSystemQuality, PackagedRecordIsTheDefault) {
  Farm farm;
  ASSERT_NE(farm.shop.quality_config, nullptr);
  // Compares pointers: a new shop uses the very record that default_quality returns, not a copy of
  // it.
  EXPECT_EQ(farm.shop.quality_config, ShopSystem::default_quality());
  EXPECT_TRUE(farm.shop.quality_config->is_valid());
}

}  // namespace
}  // namespace brotelia
