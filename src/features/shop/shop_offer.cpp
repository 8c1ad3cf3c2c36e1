/*
 * Reads an item's shop prices from a record and checks that the item and both prices are valid.
 */
#include "features/shop/shop_offer.h"

#include "core/caps.h"

namespace brotelia {

bool ShopOffer::is_valid(const AssetChecker& assets) const {
  if (!item || !item->is_valid(assets)) return false;
  if (buy_price < 0 || buy_price > MAX_VALUE) return false;
  if (sell_price < 0 || sell_price > MAX_VALUE) return false;
  // A price of 0 closes that side of the trade, so one must be positive.
  return buy_price > 0 || sell_price > 0;
}

ShopOffer ShopOffer::from_record(RecordReader& reader) {
  ShopOffer offer;
  offer.item = reader.record<ItemDefinition>("item");
  offer.buy_price = reader.integer("buy_price", offer.buy_price);
  offer.sell_price = reader.integer("sell_price", offer.sell_price);
  return offer;
}

}  // namespace brotelia
