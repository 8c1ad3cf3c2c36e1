/*
 * Passes the order board's record between the save and the session: the board takes and restores
 * its own snapshot, and its check also gets the player level found in the validation context.
 */
#include "features/save/sections/orders_save_section.h"

#include "features/orders/order_board.h"
#include "features/save/farm_session.h"
#include "features/save/sections/saved_level.h"

namespace brotelia {

Json OrdersSnapshot::snapshot(const FarmSession& session) {
  return session.orders.snapshot();
}

std::string OrdersSnapshot::validate(const Json& record, const SaveContext& context,
                                     const ContentRegistry& registry) {
  // A context without a valid level counts as level 1.
  return OrderBoard::validate_snapshot(record, registry, saved_level(context));
}

void OrdersSnapshot::restore(FarmSession& session, const Json& record) {
  session.orders.restore(record);
}

}  // namespace brotelia
