#pragma once
// A board record whose first occupied slot holds an order of a template for exactly the goods given, in
// the order given, priced as the board prices it: the way to put an order with a known draw order on a
// board through `restore`.
#include <string>

#include "core/json.h"
#include "features/content/content_registry.h"
#include "features/orders/order_board.h"
#include "features/orders/order_template.h"

namespace brotelia::order_test {

// Empty when the template is unknown, its goods cannot be priced, or no slot holds an order.
inline Json with_order(const OrderBoard& board, const ContentRegistry& registry,
                       const std::string& template_id, const OrderTemplate::Stacks& goods,
                       std::int64_t level) {
  Ref<OrderTemplate> source = registry.get_order_template(template_id);
  if (!source) return Json();
  const auto quote = source->quote(goods, registry.get_offers());
  if (!quote) return Json();
  Json record = board.snapshot();
  for (Json& slot : record["slots"]) {
    Json& order = slot["order"];
    if (order.empty()) continue;
    Json items = Json::object();
    for (const auto& [stack, quantity] : goods) items[stack] = quantity;
    Json rewards = Json::object();
    for (const auto& [stack, quantity] : source->reward_items) rewards[stack] = quantity;
    order["template_id"] = source->id;
    order["kind"] = source->kind;
    order["client_id"] = source->client_id;
    order["level"] = level;
    order["tier"] = 0;
    order["items"] = items;
    order["reward_coins"] = quote->coins;
    order["reward_xp"] = quote->xp;
    order["reward_items"] = rewards;
    order["remaining"] = static_cast<double>(source->deadline_days) * OrderTemplate::DAY_SECONDS;
    return record;
  }
  return Json();
}

}  // namespace brotelia::order_test
