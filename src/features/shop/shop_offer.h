#pragma once
// The shop prices of one item. The catalog allows at most one offer per item, and the offer must point
// at the very item record the catalog lists.
#include <cstdint>
#include <string_view>

#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"
#include "features/inventory/item_definition.h"

namespace brotelia {

struct ShopOffer {
  static constexpr std::string_view RECORD_TYPE = "ShopOffer";

  Ref<ItemDefinition> item;
  // Coins per normal unit bought in the shop; 0 = the shop does not sell it.
  std::int64_t buy_price = 0;
  // Coins per normal unit sold; quality stacks scale it. 0 = it cannot be sold (stalls refuse it).
  std::int64_t sell_price = 0;

  // The item's own validity includes its models and icon, judged by `assets`.
  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;
  static ShopOffer from_record(RecordReader& reader);
};

}  // namespace brotelia
