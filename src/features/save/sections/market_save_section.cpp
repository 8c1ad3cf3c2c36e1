#include "features/save/sections/market_save_section.h"

#include <algorithm>

#include "core/text.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/save/farm_session.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_config.h"

namespace brotelia {

MarketSaveSection::MarketSaveSection() : SaveSection("market", {"market"}) {}

Json MarketSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  const MarketHub& hub = session.market;
  Json stalls = hub.snapshot();
  const std::string primary = hub.primary_id();
  Json lots = Json::array();
  if (auto it = stalls.find(primary); it != stalls.end()) {
    lots = it->at("lots");
    stalls.erase(it);
  }
  Json market = Json::object({{"lots", lots}});
  if (!stalls.empty()) market["stalls"] = stalls;
  return Json::object({{"market", market}});
}

double MarketSaveSection::sale_limit() const {
  return std::max(MarketHub::MIN_SALE_LIMIT, _shop != nullptr ? _shop->seconds_per_sale : 0.0);
}

// A lot's stack must be one this save may hold, and sell for something.
MarketQueue::OfferLookup MarketSaveSection::offers(std::int64_t schema) const {
  return [this, schema](std::string_view stack) -> Ref<ShopOffer> {
    if (!_valid_stack(stack, schema)) return nullptr;
    return _registry->get_offer(ItemQuality::base_id(stack));
  };
}

std::string MarketSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  const std::int64_t schema = context.schema_version;
  const Json* market = _field(payload, "market");
  if (schema < SaveSchema::MARKET && market == nullptr) return "";
  const double limit = sale_limit();
  const MarketQueue::OfferLookup lookup = offers(schema);

  const Json* lots = market != nullptr ? _field(*market, "lots") : nullptr;
  if (lots == nullptr || !lots->is_array() ||
      lots->size() > static_cast<std::size_t>(MarketQueue::MAX_SLOTS)) {
    return tr(BAD_QUEUE);
  }
  // Before the stall became an object one "elapsed" covered the whole queue.
  const bool shared_elapsed = schema < SaveSchema::STALL_OBJECT;
  const Json* elapsed = _field(*market, "elapsed");
  if (shared_elapsed && !_number(elapsed, 0.0, limit)) return tr(BAD_QUEUE);
  std::string message;
  if (shared_elapsed) {
    // These saves keep no progress in the lots, so whatever a lot holds there is not looked at.
    Json bare = *lots;
    for (Json& lot : bare) {
      if (lot.is_object()) lot.erase("elapsed");
    }
    message = MarketQueue::validate_lots(bare, lookup, limit, InventorySystem::MAX_QUANTITY, false);
  } else {
    message = MarketQueue::validate_lots(*lots, lookup, limit, InventorySystem::MAX_QUANTITY, true);
  }
  if (!message.empty()) return message;
  if (shared_elapsed && lots->empty() && *as_number(*elapsed) != 0.0) return tr(IDLE_PROGRESS);

  const Json* stalls = _field(*market, "stalls");
  if (stalls == nullptr) return "";
  return MarketHub::validate_stalls(*stalls, lookup, _shop != nullptr ? _shop->seconds_per_sale : 0.0);
}

void MarketSaveSection::restore(FarmSession& session, const Json& data) const {
  const Json* market = _field(data, "market");
  if (market == nullptr || !market->is_object()) return;
  MarketHub& hub = session.market;
  hub.sync();
  if (const Json* lots = _field(*market, "lots")) hub.queue(hub.primary_id()).restore_lots(*lots);
  // Stalls still on the island or in the depot get their lots back; the goods of any other go home.
  if (const Json* stalls = _field(*market, "stalls")) hub.restore(*stalls);
}

}  // namespace brotelia
