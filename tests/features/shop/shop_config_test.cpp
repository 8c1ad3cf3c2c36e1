/*
 * Checks the shop's tunable numbers: their defaults, the limits that is_valid enforces and how
 * they are read from JSON. Ranges are tested through is_valid alone, wrong types and unknown keys
 * through the loader, and the packaged record must pass both.
 */
#include "features/shop/shop_config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/log.h"
#include "features/content/record_loader.h"

namespace brotelia {
namespace {

TEST(ShopConfigTest, DefaultsAreValid) {
  ShopConfig config;
  EXPECT_TRUE(config.is_valid());
  EXPECT_EQ(config.starting_coins, 30);
  EXPECT_EQ(config.market_slots, 5);
  EXPECT_EQ(config.market_slot_capacity, 10);
  EXPECT_DOUBLE_EQ(config.seconds_per_sale, 5.0);
}

TEST(ShopConfigTest, BoundsOfEveryField) {
  struct Case {
    const char* what;
    void (*change)(ShopConfig&);
    bool valid;
  };
  // Each row changes one field of a valid default, so the verdict belongs to that field. Coins may
  // be 0 to 2147483647, counters 1 to 20, capacity above 0 and up to 999, and a sale 0.1 to 3600
  // s. NaN needs its own row because it compares false against both bounds.
  const Case cases[] = {
      {"no starting coins", [](ShopConfig& c) { c.starting_coins = 0; }, true},
      {"the largest purse", [](ShopConfig& c) { c.starting_coins = 2147483647; }, true},
      {"a purse past the cap", [](ShopConfig& c) { c.starting_coins = 2147483648; }, false},
      {"a negative purse", [](ShopConfig& c) { c.starting_coins = -1; }, false},
      {"one counter", [](ShopConfig& c) { c.market_slots = 1; }, true},
      {"twenty counters", [](ShopConfig& c) { c.market_slots = 20; }, true},
      {"no counter", [](ShopConfig& c) { c.market_slots = 0; }, false},
      {"21 counters", [](ShopConfig& c) { c.market_slots = 21; }, false},
      {"capacity 999", [](ShopConfig& c) { c.market_slot_capacity = 999; }, true},
      {"capacity 1000", [](ShopConfig& c) { c.market_slot_capacity = 1000; }, false},
      {"capacity 0", [](ShopConfig& c) { c.market_slot_capacity = 0; }, false},
      {"fastest sale", [](ShopConfig& c) { c.seconds_per_sale = 0.1; }, true},
      {"slowest sale", [](ShopConfig& c) { c.seconds_per_sale = 3600.0; }, true},
      {"too fast", [](ShopConfig& c) { c.seconds_per_sale = 0.09; }, false},
      {"too slow", [](ShopConfig& c) { c.seconds_per_sale = 3600.5; }, false},
      {"infinite", [](ShopConfig& c) { c.seconds_per_sale = std::numeric_limits<double>::infinity(); },
       false},
      {"not a number", [](ShopConfig& c) { c.seconds_per_sale = std::nan(""); }, false},
  };
  for (const auto& c : cases) {
    ShopConfig config;
    c.change(config);
    EXPECT_EQ(config.is_valid(), c.valid) << c.what;
  }
}

TEST(ShopConfigTest, ReadsTheFieldsAndKeepsDefaultsForTheRest) {
  RecordLoader loader(RecordLoader::default_root());
  // A whole real such as 100.0 is accepted for an integer field. market_slots keeps its default of
  // 5 because the record leaves it out.
  auto config = loader.from_json<ShopConfig>(
      Json::parse(R"({"starting_coins": 100.0, "seconds_per_sale": 2.5})"), "shop.json", "");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->starting_coins, 100);
  EXPECT_EQ(config->market_slots, 5);
  EXPECT_DOUBLE_EQ(config->seconds_per_sale, 2.5);

  ScopedLogCapture capture;
  // Text in place of a number fails the load, and so does a misspelt key: market_slot lacks the
  // final s, and ignoring it would leave the default in force without notice.
  EXPECT_FALSE(loader.from_json<ShopConfig>(Json::parse(R"({"starting_coins": "many"})"), "shop.json", ""));
  EXPECT_FALSE(loader.from_json<ShopConfig>(Json::parse(R"({"market_slot": 3})"), "shop.json", ""));
}

TEST(ShopConfigTest, PackagedConfigurationIsValid) {
  RecordLoader loader(RecordLoader::default_root());
  auto config = loader.load<ShopConfig>("features/shop/definitions/default_shop");
  // The test must stop here on a failed load, because the next line dereferences config.
  ASSERT_TRUE(config) << loader.first_error();
  EXPECT_TRUE(config->is_valid());
}

}  // namespace
}  // namespace brotelia
