#pragma once
// The shop's configuration: the purse of a new farm and the tuning of the market stalls. Loaded and
// checked once at start-up, before the content catalog.
#include <cstdint>
#include <string_view>

namespace brotelia {

class RecordReader;

struct ShopConfig {
  static constexpr std::string_view RECORD_TYPE = "ShopConfig";

  // Wallet balance of a new farm.
  std::int64_t starting_coins = 30;
  // Counters of a level-1 market stall, and units one counter holds.
  std::int64_t market_slots = 5;
  std::int64_t market_slot_capacity = 10;
  // Game seconds a stall lot needs to sell one unit; also bounds a saved lot's progress.
  double seconds_per_sale = 5.0;

  bool is_valid() const;
  static ShopConfig from_record(RecordReader& reader);
};

}  // namespace brotelia
