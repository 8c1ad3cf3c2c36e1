/*
 * Pins down how an order template draws its goods, prices them and is judged fit for use. Small
 * builders make an in-memory catalogue and a valid base template, which each check then alters
 * locally, so the tests share no state. Goods travel as stack keys such as "carrot@gold": the pool
 * yields them, unit values price them from the offers, and a quote turns the total into coins and
 * xp. Validity comes in two depths, one looking at the template alone and one also at items and
 * offers. The figure 2147483647 returns throughout as the largest accepted amount, so many cases
 * sit exactly on it or one past it.
 */
#include "features/orders/order_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/log.h"

namespace brotelia {
namespace {

using Items = std::vector<Ref<ItemDefinition>>;
using Offers = std::vector<Ref<ShopOffer>>;

Ref<ItemDefinition> item(const std::string& id, std::int64_t unlock_level = 1,
                         std::vector<std::string> tags = {}) {
  auto def = std::make_shared<ItemDefinition>();
  def->id = id;
  def->display_name = id;
  def->unlock_level = unlock_level;
  def->tags = std::move(tags);
  return def;
}

// The offer shares the item definition rather than copying it. A sell price of 0 makes valuation
// fall back to the buy price; with both at 0 the item is worth nothing and cannot be quoted.
Ref<ShopOffer> offer(const Ref<ItemDefinition>& def, std::int64_t buy, std::int64_t sell) {
  auto o = std::make_shared<ShopOffer>();
  o->item = def;
  o->buy_price = buy;
  o->sell_price = sell;
  return o;
}

// carrot and egg from level 1, pumpkin from level 5; carrot and pumpkin are vegetables.
struct Content {
  // Members are initialised in declaration order, so the three items must stay above the lists
  // that use them.
  Ref<ItemDefinition> carrot = item("carrot", 1, {"veg"});
  Ref<ItemDefinition> egg = item("egg");
  Ref<ItemDefinition> pumpkin = item("pumpkin", 5, {"veg"});
  Items items{carrot, pumpkin, egg};
  // The order matters: CatalogValidity picks the carrot and pumpkin offers by index 0 and 2.
  Offers offers{offer(carrot, 4, 10), offer(egg, 6, 0), offer(pumpkin, 20, 30)};
};

// A structurally valid starting point that names one item and tags others, so both ways into the
// pool are in play. Fields not set here keep the template's defaults, and several expected numbers
// rest on them, such as the reward multiplier of 1.7 and the quantities 1 to 3.
OrderTemplate basic() {
  OrderTemplate t;
  t.id = "market_basket";
  t.item_pool.ids = {"egg"};
  t.item_pool.tags = {"veg"};
  t.items_min = 1;
  t.items_max = 2;
  return t;
}

TEST(OrderTemplateTest, QuantityAtStepsByLevel) {
  const OrderTemplate::StepTable steps = {{1, 2}, {5, 4}, {10, 8}};
  // The entry with the highest key not above the level wins: 9 still uses the step at 5 and gives
  // 4, while 10 moves on to 8. Level 0 is answered like level 1, and the last step holds for good.
  const std::pair<std::int64_t, std::int64_t> expected[] = {{0, 2}, {1, 2},  {4, 2},   {5, 4},
                                                            {9, 4}, {10, 8}, {1000, 8}};
  for (const auto& [level, quantity] : expected)
    EXPECT_EQ(OrderTemplate::quantity_at(steps, level), quantity) << level;
  // The keys need not be authored in ascending order.
  EXPECT_EQ(OrderTemplate::quantity_at({{10, 8}, {1, 2}, {5, 4}}, 7), 4);
  for (std::int64_t level : {0, 1, 1000}) EXPECT_EQ(OrderTemplate::quantity_at({{1, 6}}, level), 6);
  // Without an entry for level 1 the lowest levels ask for one unit.
  EXPECT_EQ(OrderTemplate::quantity_at({{5, 4}}, 3), 1);
}

TEST(OrderTemplateTest, PoolFollowsUnlocksTagsAndSortsByText) {
  Content c;
  OrderTemplate t = basic();
  // Named entries keep the quality they are written with, whereas tagged items enter at
  // quality_min, here silver. Carrot is both named and tagged, so it appears as "carrot" and as
  // "carrot@silver".
  t.item_pool.ids = {"pumpkin@gold", "egg", "carrot"};
  t.quality_min = 1;
  // Pumpkin unlocks at 5, so it is absent here even though it is named outright. Once it joins,
  // its gold stack precedes its silver one because the order is that of the text, not of the
  // quality.
  EXPECT_EQ(t.pool_at(1, c.items), (std::vector<std::string>{"carrot", "carrot@silver", "egg"}));
  EXPECT_EQ(t.pool_at(5, c.items),
            (std::vector<std::string>{"carrot", "carrot@silver", "egg", "pumpkin@gold", "pumpkin@silver"}));
  // The content order does not change the pool.
  Items reversed(c.items.rbegin(), c.items.rend());
  EXPECT_EQ(t.pool_at(5, reversed), t.pool_at(5, c.items));

  // Named and tagged at the same quality: listed once.
  t.quality_min = 0;
  EXPECT_EQ(t.pool_at(1, c.items), (std::vector<std::string>{"carrot", "egg"}));
  // Every item here unlocks at level 1 or later, so level 0 leaves nothing to draw.
  EXPECT_TRUE(t.pool_at(0, c.items).empty());
}

TEST(OrderTemplateTest, UnitValueUsesFirstOfferAndQuality) {
  Content c;
  struct Case {
    const char* stack;
    std::int64_t value;
  };
  // Values are rounded down: gold multiplies by 1.6, so an egg at 6 gives 9.6 and counts as 9. An
  // item without an offer and a malformed key both yield 0 instead of an error; "@normal" counts
  // as malformed, because plain quality is written without a suffix.
  const Case cases[] = {
      {"carrot", 10},  {"carrot@silver", 12}, {"carrot@gold", 16},  {"carrot@diamond", 22},
      {"egg", 6},  // sold only to the player: valued at its buy price
      {"egg@gold", 9}, {"milk", 0},           {"carrot@normal", 0}, {"carrot@gold@x", 0},
  };
  for (const auto& k : cases) EXPECT_EQ(OrderTemplate::unit_value(k.stack, c.offers), k.value) << k.stack;

  Offers twice = c.offers;
  // A second carrot offer at 99 must not replace the earlier one at 10, so the order of the offers
  // decides the price.
  twice.push_back(offer(c.carrot, 1, 99));
  EXPECT_EQ(OrderTemplate::unit_value("carrot", twice), 10);

  // A value past the limit is reported as it is, so that callers refuse it.
  Offers dear{offer(c.carrot, 0, 2147483647)};
  EXPECT_EQ(OrderTemplate::unit_value("carrot@gold", dear),
            static_cast<std::int64_t>(std::floor(2147483647 * 1.6)));
}

TEST(OrderTemplateTest, QuotePricesGoodsWithTheBonus) {
  Content c;
  OrderTemplate t = basic();
  // The bonus is added to the multiplier: 10 x (1.7 + 0.1) gives 18 coins. The second number is
  // xp, taken from the goods' value and not from the coins, here 10 / 5 = 2.
  auto q = t.quote({{"carrot", 1}}, c.offers, 0.1);
  ASSERT_TRUE(q);
  EXPECT_EQ(*q, (OrderTemplate::Quote{18, 2}));

  q = t.quote({{"carrot@gold", 2}, {"egg", 3}}, c.offers);  // value 32 + 18 = 50
  ASSERT_TRUE(q);
  // 50 x 1.7 = 85 coins, and 50 / 5 = 10 xp.
  EXPECT_EQ(*q, (OrderTemplate::Quote{85, 10}));

  t.reward_multiplier = 1.0;
  t.xp_divisor = 2147483647;
  // 1 + 2147483646 lands on the cap itself, which is still accepted. With the divisor set to the
  // same number, the xp comes to exactly 1.
  Offers unit{offer(c.carrot, 0, 1), offer(c.egg, 0, 2147483646)};
  q = t.quote({{"carrot", 1}, {"egg", 1}}, unit);  // exactly at the limit
  ASSERT_TRUE(q);
  EXPECT_EQ(*q, (OrderTemplate::Quote{2147483647, 1}));
}

TEST(OrderTemplateTest, QuoteIsEmptyWhenGoodsCannotBePriced) {
  Content c;
  OrderTemplate t = basic();
  Offers with_worthless = c.offers;
  auto nothing = item("pebble");
  with_worthless.push_back(offer(nothing, 0, 0));
  // Carrot alone is worth the full cap, so one more egg brings the total to 2147483648, and gold
  // quality pushes even a single unit past it.
  Offers huge{offer(c.carrot, 0, 2147483647), offer(c.egg, 0, 1)};
  struct Case {
    const char* what;
    OrderTemplate::Stacks goods;
    // Points at offer lists local to this test, which outlive the table.
    const Offers* offers;
  };
  const Case cases[] = {
      {"no offer", {{"milk", 1}}, &c.offers},
      {"unit value 0", {{"pebble", 1}}, &with_worthless},
      {"quantity 0", {{"carrot", 0}}, &c.offers},
      {"quantity past the cap", {{"carrot", 2147483648}}, &c.offers},
      {"unit value past the cap", {{"carrot@gold", 1}}, &huge},
      {"value past the cap", {{"carrot", 1}, {"egg", 1}}, &huge},
      {"product past the cap", {{"egg", 1}, {"carrot", 2}}, &huge},
      {"coins past the cap", {{"carrot", 1}}, &huge},  // 2147483647 x 1.7
  };
  for (const auto& k : cases) EXPECT_FALSE(t.quote(k.goods, *k.offers)) << k.what;
  // The goods' value has its own limit, even when the pay would be small.
  t.reward_multiplier = 0.0;
  EXPECT_FALSE(t.quote({{"carrot", 1}, {"egg", 1}}, huge));
  EXPECT_TRUE(t.quote({{"carrot", 1}}, huge));
}

TEST(OrderTemplateTest, StructuralValidity) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must work
    // through the template they are given.
    void (*change)(OrderTemplate&);
    bool valid;
  };
  // Each row changes the valid base in one respect, so a refusal can be traced to that change.
  // Limits are tested in pairs where possible, such as 64 goods accepted and 65 refused. The 64
  // passes although no catalogue is known here, because comparing with the real pool size is left
  // to the check that takes items and offers.
  const Case cases[] = {
      {"as authored", [](OrderTemplate&) {}, true},
      {"bad id", [](OrderTemplate& t) { t.id = "1st"; }, false},
      {"unknown kind", [](OrderTemplate& t) { t.kind = "quest"; }, false},
      {"restoration kind", [](OrderTemplate& t) { t.kind = "restoration"; }, true},
      {"level 0", [](OrderTemplate& t) { t.min_level = 0; }, false},
      {"level 1001", [](OrderTemplate& t) { t.min_level = 1001; }, false},
      {"client", [](OrderTemplate& t) { t.client_id = "baker"; }, true},
      {"bad client", [](OrderTemplate& t) { t.client_id = "the baker"; }, false},
      {"no goods", [](OrderTemplate& t) { t.items_min = 0; }, false},
      {"max below min", [](OrderTemplate& t) { t.items_min = 3; }, false},
      {"64 goods", [](OrderTemplate& t) { t.items_max = 64; }, true},
      {"65 goods", [](OrderTemplate& t) { t.items_max = 65; }, false},
      {"free orders", [](OrderTemplate& t) { t.reward_multiplier = 0.0; }, true},
      {"negative pay", [](OrderTemplate& t) { t.reward_multiplier = -0.1; }, false},
      {"pay past 1000", [](OrderTemplate& t) { t.reward_multiplier = 1000.5; }, false},
      {"nan pay", [](OrderTemplate& t) { t.reward_multiplier = std::nan(""); }, false},
      {"xp divisor 0", [](OrderTemplate& t) { t.xp_divisor = 0; }, false},
      {"xp divisor past the cap", [](OrderTemplate& t) { t.xp_divisor = 2147483648; }, false},
      {"longest deadline", [](OrderTemplate& t) { t.deadline_days = 36500; }, true},
      {"deadline too long", [](OrderTemplate& t) { t.deadline_days = 36501; }, false},
      {"negative deadline", [](OrderTemplate& t) { t.deadline_days = -1; }, false},
      {"gold by tag", [](OrderTemplate& t) { t.quality_min = 2; }, true},
      {"diamond by tag", [](OrderTemplate& t) { t.quality_min = 3; }, false},
      {"weight 0", [](OrderTemplate& t) { t.weight = 0; }, false},
      {"weight 1001", [](OrderTemplate& t) { t.weight = 1001; }, false},
      {"steps",
       [](OrderTemplate& t) {
         // The two tables need not share keys. At level 20 the minimum still stands at 5 from
         // level 10, below the new maximum of 9.
         t.qty_min = {{1, 1}, {10, 5}};
         t.qty_max = {{1, 3}, {10, 6}, {20, 9}};
       },
       true},
      {"min above max at a key of min",
       [](OrderTemplate& t) {
         // At level 10 the minimum rises to 5 while the maximum is still 3, as its next step comes
         // at 20. Checking the keys of the maximum alone would miss this, because at 20 the range
         // is a sound 5 to 9.
         t.qty_min = {{1, 1}, {10, 5}};
         t.qty_max = {{1, 3}, {20, 9}};
       },
       false},
      {"min above max at a key of max",
       [](OrderTemplate& t) {
         // The mirror case: at level 10 the maximum drops to 1 while the minimum stays at 2 from
         // level 1.
         t.qty_min = {{1, 2}};
         t.qty_max = {{1, 3}, {10, 1}};
       },
       false},
      {"no level 1",
       [](OrderTemplate& t) {
         // quantity_at would fall back to 1 below level 2, but a valid template has to spell out
         // level 1 itself.
         t.qty_max = {{2, 3}};
       },
       false},
      {"level past 1000",
       [](OrderTemplate& t) {
         t.qty_max = {{1, 3}, {1001, 4}};
       },
       false},
      {"level 0 step",
       [](OrderTemplate& t) {
         t.qty_min = {{0, 1}, {1, 1}};
       },
       false},
      {"repeated level",
       [](OrderTemplate& t) {
         // The table keeps its entries as a list, so a duplicate level survives to be refused
         // instead of silently merging.
         t.qty_max = {{1, 3}, {1, 4}};
       },
       false},
      {"quantity 0",
       [](OrderTemplate& t) {
         t.qty_min = {{1, 0}};
       },
       false},
      {"largest quantity",
       [](OrderTemplate& t) {
         t.qty_max = {{1, 2147483647}};
       },
       true},
      {"quantity past the cap",
       [](OrderTemplate& t) {
         t.qty_max = {{1, 2147483648}};
       },
       false},
      {"empty pool", [](OrderTemplate& t) { t.item_pool = {}; }, false},
      {"tags only", [](OrderTemplate& t) { t.item_pool.ids.clear(); }, true},
      {"empty id entry", [](OrderTemplate& t) { t.item_pool.ids = {""}; }, false},
      {"repeated id entry",
       [](OrderTemplate& t) {
         t.item_pool.ids = {"egg", "egg"};
       },
       false},
      {"same item at two qualities",
       [](OrderTemplate& t) {
         // Duplicates are judged by the whole stack key, so one item may appear once per quality.
         t.item_pool.ids = {"egg", "egg@gold"};
       },
       true},
      {"bad stack key", [](OrderTemplate& t) { t.item_pool.ids = {"egg@normal"}; }, false},
      {"empty tag", [](OrderTemplate& t) { t.item_pool.tags = {""}; }, false},
      {"repeated tag",
       [](OrderTemplate& t) {
         t.item_pool.tags = {"veg", "veg"};
       },
       false},
      {"reward goods",
       [](OrderTemplate& t) {
         t.reward_items = {{"egg@silver", 2}};
       },
       true},
      {"reward with a bad key",
       [](OrderTemplate& t) {
         t.reward_items = {{"egg@", 2}};
       },
       false},
      {"reward of 0",
       [](OrderTemplate& t) {
         t.reward_items = {{"egg", 0}};
       },
       false},
      {"reward past the cap",
       [](OrderTemplate& t) {
         t.reward_items = {{"egg", 2147483648}};
       },
       false},
      {"repeated reward",
       [](OrderTemplate& t) {
         t.reward_items = {{"egg", 1}, {"egg", 2}};
       },
       false},
  };
  for (const auto& k : cases) {
    // A fresh template for each row keeps one change from leaking into the next.
    OrderTemplate t = basic();
    k.change(t);
    EXPECT_EQ(t.is_valid(), k.valid) << k.what;
  }
}

TEST(OrderTemplateTest, CatalogValidity) {
  Content c;
  struct Case {
    const char* what;
    void (*change)(OrderTemplate&);
    bool valid;
  };
  const Case cases[] = {
      {"as authored", [](OrderTemplate&) {}, true},
      {"named item missing", [](OrderTemplate& t) { t.item_pool.ids = {"milk@gold"}; }, false},
      {"reward item missing",
       [](OrderTemplate& t) {
         t.reward_items = {{"milk", 1}};
       },
       false},
      {"tag nobody carries",
       [](OrderTemplate& t) {
         // Every tag must match some item; that "veg" still finds two does not make up for "fruit"
         // finding none.
         t.item_pool.tags = {"veg", "fruit"};
       },
       false},
      {"pool too small", [](OrderTemplate& t) { t.items_min = t.items_max = 4; }, false},
      // A pumpkin only unlocks at 5, but the pool is judged at the highest level.
      {"pool large enough at level 1000", [](OrderTemplate& t) { t.items_min = t.items_max = 3; }, true},
  };
  for (const auto& k : cases) {
    OrderTemplate t = basic();
    k.change(t);
    EXPECT_EQ(t.is_valid(c.items, c.offers), k.valid) << k.what;
  }

  // A stack of the pool that cannot be valued makes the template unusable.
  OrderTemplate t = basic();
  // Drops the egg offer while the base template still names egg, so one stack of the pool has no
  // value.
  Offers without_egg{c.offers[0], c.offers[2]};
  EXPECT_TRUE(t.is_valid());
  EXPECT_FALSE(t.is_valid(c.items, without_egg));
}

TEST(OrderTemplateTest, WorstCasePayMustFit) {
  // The ids are chosen so that the item worth 1 sorts first in the pool; a check that simply took
  // the leading stacks would underestimate the pay.
  auto cheap = item("a_cheap", 1, {"goods"});
  auto dear = item("b_dear", 1, {"goods"});
  auto dearer = item("c_dear", 1, {"goods"});
  Items items{cheap, dear, dearer};
  auto offers_at = [&](std::int64_t price) {
    return Offers{offer(cheap, 0, 1), offer(dear, 0, price), offer(dearer, 0, price)};
  };
  OrderTemplate t;
  t.id = "worst";
  t.item_pool.tags = {"goods"};
  t.qty_min = {{1, 1}};
  t.qty_max = {{1, 1}};
  t.items_max = 1;
  t.reward_multiplier = 1.7;  // plus the highest bonus: exactly 2.0

  EXPECT_TRUE(t.is_valid(items, offers_at(1073741823)));   // 2147483646 coins
  EXPECT_FALSE(t.is_valid(items, offers_at(1073741824)));  // 2147483648 coins
  EXPECT_TRUE(t.is_valid()) << "structurally it stays valid";

  // The largest quantity counts, whatever its level.
  t.qty_max = {{1, 1}, {50, 2}};
  // Two units at 600000000 are worth 1200000000, which doubles to 2400000000 coins and overflows.
  // With one unit the pay would fit, so the step at level 50 is what decides.
  EXPECT_FALSE(t.is_valid(items, offers_at(600000000)));
  t.qty_max = {{1, 1}};

  // The most valuable stacks count, not the first ones in the pool.
  t.reward_multiplier = 0.7;  // exactly 1.0 with the bonus
  t.items_max = 2;
  // The two dear stacks sum to 2400000000. The first two in the pool would give just 1200000001
  // and wrongly pass.
  EXPECT_FALSE(t.is_valid(items, offers_at(1200000000)));
  t.items_max = 3;
  EXPECT_TRUE(t.is_valid(items, offers_at(1000000000)));  // 2000000001 coins
  // A sum of goods past the cap is refused before any multiplier.
  t.reward_multiplier = 0.0;
  // The goods sum to 2200000001, although the bonus alone would pay far less than the cap.
  EXPECT_FALSE(t.is_valid(items, offers_at(1100000000)));
}

TEST(OrderTemplateTest, FromRecordReadsEveryField) {
  RecordLoader loader(RecordLoader::default_root());
  // Step tables are written as objects with the level as a text key. A number such as 3.0 is
  // accepted as the whole number 3, while the 1.5 further down is refused.
  auto t = loader.from_json<OrderTemplate>(Json::parse(R"({
      "id": "bakery_rush", "kind": "client", "item_pool": {"ids": ["egg@gold"], "tags": ["veg"]},
      "items_min": 2, "items_max": 4, "qty_min": {"1": 1, "10": 3.0}, "qty_max": {"1": 2, "10": 6},
      "reward_multiplier": 2.5, "xp_divisor": 4, "reward_items": {"carrot@silver": 2}, "deadline_days": 3,
      "min_level": 2, "client_id": "baker", "quality_min": 1, "weight": 7})"),
                                           "t.json", "");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->kind, "client");
  EXPECT_EQ(t->item_pool.ids, (std::vector<std::string>{"egg@gold"}));
  EXPECT_EQ(t->item_pool.tags, (std::vector<std::string>{"veg"}));
  EXPECT_EQ(t->qty_min, (OrderTemplate::StepTable{{1, 1}, {10, 3}}));
  EXPECT_EQ(OrderTemplate::quantity_at(t->qty_max, 12), 6);
  EXPECT_EQ(t->reward_items, (OrderTemplate::Stacks{{"carrot@silver", 2}}));
  EXPECT_EQ(t->deadline_days, 3);
  EXPECT_EQ(t->weight, 7);
  EXPECT_TRUE(t->is_valid());

  // Loading and validity are separate: a record with nothing but an id loads and takes the
  // defaults, and it is is_valid that turns it down.
  auto defaults = loader.from_json<OrderTemplate>(Json::parse(R"({"id": "plain"})"), "t.json", "");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->kind, "board");
  EXPECT_EQ(defaults->qty_min, (OrderTemplate::StepTable{{1, 1}}));
  EXPECT_EQ(defaults->qty_max, (OrderTemplate::StepTable{{1, 3}}));
  EXPECT_DOUBLE_EQ(defaults->reward_multiplier, 1.7);
  EXPECT_FALSE(defaults->is_valid()) << "an empty pool is not a template";

  ScopedLogCapture capture;
  // These fail while being read, before validity is asked. A level key must be a plain number
  // without leading zeros, quantities must be numbers and not text, ids must be text, and an
  // unknown key inside item_pool is an error, not ignored.
  const char* malformed[] = {
      R"({"id": "x", "qty_min": {"one": 1}})",
      R"({"id": "x", "qty_min": {"01": 1}})",
      R"({"id": "x", "qty_max": {"1": "3"}})",
      R"({"id": "x", "item_pool": {"ids": ["egg"], "names": []}})",
      R"({"id": "x", "item_pool": {"ids": [1]}})",
      R"({"id": "x", "reward_items": {"egg": 1.5}})",
  };
  for (const char* text : malformed)
    EXPECT_FALSE(loader.from_json<OrderTemplate>(Json::parse(text), "t.json", "")) << text;
}

TEST(OrderTemplateTest, PackagedQualitiesPriceTheGoods) {
  const ItemQuality& qualities = OrderTemplate::packaged_qualities();
  EXPECT_TRUE(qualities.is_valid());
  Content c;
  ItemQuality steep;
  // The multipliers run from plain through silver and gold to diamond, so gold is index 2 and 10 x
  // 3.0 gives 30. This shows that the table passed in is the one used.
  steep.multipliers = {1.0, 2.0, 3.0, 4.0};
  EXPECT_EQ(OrderTemplate::unit_value("carrot@gold", c.offers, steep), 30);
  // Compared with the table's own sale price instead of a fixed number, so this line keeps holding
  // when the packaged multipliers change.
  EXPECT_EQ(OrderTemplate::unit_value("carrot@gold", c.offers, qualities), qualities.sale_price(10, 2));
}

}  // namespace
}  // namespace brotelia
