#pragma once
// One upgrade step of a placeable kind: what it costs and what changes from that level on.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/item_amounts.h"
#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"

namespace brotelia {

struct PlaceableUpgrade {
  static constexpr std::string_view RECORD_TYPE = "PlaceableUpgrade";
  static constexpr int MAX_UNLOCK_LEVEL = 1000;
  static constexpr int MAX_QUEUE_SIZE = 64;
  static constexpr int MAX_MARKET_SLOTS = 64;
  static constexpr int MAX_SLOT_CAPACITY = 9999;

  std::int64_t cost_coins = 0;
  ItemAmounts cost_materials;  // item ids of normal quality
  std::string scene;           // model from this level on; empty keeps the previous one
  int queue_size = 0;          // 0 keeps the value of the level below
  std::int64_t unlock_level = 1;
  int market_slots = 0;   // 0 keeps
  int slot_capacity = 0;  // 0 keeps

  // A named scene must be a model the checker can instantiate.
  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;
  static PlaceableUpgrade from_record(RecordReader& reader);
};

}  // namespace brotelia
