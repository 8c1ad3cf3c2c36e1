/*
 * Reads the shop's tuning values from a record and tells whether they lie in the accepted ranges;
 * reading does not check them, so is_valid has to be asked separately.
 */
#include "features/shop/shop_config.h"

#include <cmath>

#include "core/caps.h"
#include "features/content/record_loader.h"

namespace brotelia {

bool ShopConfig::is_valid() const {
  if (starting_coins < 0 || starting_coins > MAX_VALUE) return false;
  if (market_slots < 1 || market_slots > 20) return false;
  if (market_slot_capacity < 1 || market_slot_capacity > 999) return false;
  // The lower bound also keeps zero away from MarketQueue::advance, which divides by this value.
  return std::isfinite(seconds_per_sale) && seconds_per_sale >= 0.1 && seconds_per_sale <= 3600.0;
}

ShopConfig ShopConfig::from_record(RecordReader& reader) {
  ShopConfig config;
  config.starting_coins = reader.integer("starting_coins", config.starting_coins);
  config.market_slots = reader.integer("market_slots", config.market_slots);
  config.market_slot_capacity = reader.integer("market_slot_capacity", config.market_slot_capacity);
  config.seconds_per_sale = reader.number("seconds_per_sale", config.seconds_per_sale);
  return config;
}

}  // namespace brotelia
