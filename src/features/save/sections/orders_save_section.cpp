#include "features/save/sections/orders_save_section.h"

#include "core/text.h"
#include "features/orders/order_board.h"
#include "features/save/farm_session.h"
#include "features/save/sections/saved_level.h"

namespace brotelia {

OrdersSaveSection::OrdersSaveSection() : SaveSection("orders", {"orders"}) {}

Json OrdersSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  return Json::object({{"orders", session.orders.snapshot()}});
}

std::string OrdersSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_island() || context.schema_version < SaveSchema::ORDERS) return "";
  const Json* record = _field(payload, "orders");
  const Json absent;
  return OrderBoard::validate_snapshot(record != nullptr ? *record : absent, *_registry,
                                       saved_level(context));
}

void OrdersSaveSection::restore(FarmSession& session, const Json& data) const {
  // A record the system refuses leaves it as a new farm has it.
  if (const Json* record = _field(data, "orders")) session.orders.restore(*record);
}

}  // namespace brotelia
