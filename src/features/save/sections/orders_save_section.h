#pragma once
// The order board: open orders, cooldowns, reputation and its generator.
#include "features/save/sections/snapshot_save_section.h"

namespace brotelia {

struct OrdersSnapshot {
  static constexpr std::string_view KEY = "orders";
  static constexpr std::int64_t SINCE = SaveSchema::ORDERS;

  static Json snapshot(const FarmSession& session);
  static std::string validate(const Json& record, const SaveContext& context,
                              const ContentRegistry& registry);
  static void restore(FarmSession& session, const Json& record);
};

using OrdersSaveSection = SnapshotSaveSection<OrdersSnapshot>;

}  // namespace brotelia
