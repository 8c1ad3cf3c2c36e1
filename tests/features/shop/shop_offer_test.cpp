/*
 * Checks when an offer counts as valid and how it is read from JSON. Validity is tested on offers
 * built in code, loading on a small temporary record tree and on malformed JSON. An offer names
 * its item by path, which the loader resolves to a shared record.
 */
#include "features/shop/shop_offer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/log.h"

namespace brotelia {
namespace {

Ref<ItemDefinition> carrot() {
  auto item = std::make_shared<ItemDefinition>();
  item->id = "carrot";
  item->display_name = "Cenoura";
  return item;
}

TEST(ShopOfferTest, ValidityRules) {
  // An id without a display name makes the item itself invalid, and an offer must refuse it even
  // when both prices are good.
  auto invalid_item = std::make_shared<ItemDefinition>();
  invalid_item->id = "nameless";
  struct Case {
    const char* what;
    Ref<ItemDefinition> item;
    std::int64_t buy;
    std::int64_t sell;
    bool valid;
  };
  // At least one price must be above 0 and both must lie between 0 and 2147483647. A good price
  // does not make up for a negative one.
  const Case cases[] = {
      {"bought and sold", carrot(), 5, 2, true},
      {"only sold", carrot(), 0, 5, true},
      {"only bought", carrot(), 5, 0, true},
      {"neither", carrot(), 0, 0, false},
      {"no item", nullptr, 5, 2, false},
      {"invalid item", invalid_item, 5, 2, false},
      {"largest prices", carrot(), 2147483647, 2147483647, true},
      {"buy price past the cap", carrot(), 2147483648, 2, false},
      {"sell price past the cap", carrot(), 5, 2147483648, false},
      {"negative buy price", carrot(), -1, 5, false},
      {"negative sell price", carrot(), 5, -1, false},
  };
  for (const auto& c : cases) {
    ShopOffer offer;
    offer.item = c.item;
    offer.buy_price = c.buy;
    offer.sell_price = c.sell;
    EXPECT_EQ(offer.is_valid(), c.valid) << c.what;
  }
}

TEST(ShopOfferTest, ItemPathGivesTheSameRecordAsTheItemList) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("brotelia_offer_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "items");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // loader opens it.
  std::ofstream(root / "items/carrot.json")
      << R"({"type": "ItemDefinition", "id": "carrot", "display_name": "Cenoura"})";
  std::ofstream(root / "offer.json") << R"({"item": "items/carrot", "buy_price": 4.0, "sell_price": 2})";
  RecordLoader loader(root);
  auto offer = loader.load<ShopOffer>("offer");
  auto item = loader.load<ItemDefinition>("items/carrot");
  // Cleaning up comes before the assertions, because a failing ASSERT returns at once and would
  // leave the directory behind.
  std::filesystem::remove_all(root);
  ASSERT_TRUE(offer) << loader.first_error();
  // Compares addresses: the path in the offer and the direct load must give one object, not two
  // equal copies.
  EXPECT_EQ(offer->item.get(), item.get());
  EXPECT_EQ(offer->buy_price, 4);
  EXPECT_EQ(offer->sell_price, 2);
  EXPECT_TRUE(offer->is_valid());
}

TEST(ShopOfferTest, MalformedOffersFailToLoad) {
  RecordLoader loader(RecordLoader::default_root());
  ScopedLogCapture capture;
  // A number as the item path, a price as text and an unknown key each fail the whole load instead
  // of falling back to defaults.
  EXPECT_FALSE(loader.from_json<ShopOffer>(Json::parse(R"({"item": 3, "buy_price": 1})"), "offer.json", ""));
  EXPECT_FALSE(loader.from_json<ShopOffer>(Json::parse(R"({"buy_price": "1"})"), "offer.json", ""));
  EXPECT_FALSE(loader.from_json<ShopOffer>(Json::parse(R"({"buy_price": 1, "price": 2})"), "offer.json", ""));
}

}  // namespace
}  // namespace brotelia
