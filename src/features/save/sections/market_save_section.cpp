#include "features/save/sections/market_save_section.h"

#include <algorithm>

#include "core/text.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"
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
    lots = std::move(it->at("lots"));
    stalls.erase(it);
  }
  Json market = keyed("lots", std::move(lots));
  if (!stalls.empty()) market["stalls"] = std::move(stalls);
  return keyed("market", std::move(market));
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

// ---- old saves ----

void MarketSaveSection::restore_old(OldSave& save) const {
  // The stall a new farm starts with takes the lots, before the objects move. Before the stall was an
  // object one sale progress covered the whole queue: the first lot takes it.
  MarketQueue& stall = save.farm.market.active();
  save.stall = &stall;
  stall.lots.clear();
  const Json* market = find_field(save.data, "market");
  const Json* saved_lots = market ? find_field(*market, "lots") : nullptr;
  if (!saved_lots || !saved_lots->is_array()) return;
  const double queue_elapsed = number_or(*market, "elapsed", 0.0);
  for (std::size_t i = 0; i < saved_lots->size(); ++i) {
    const Json& saved = (*saved_lots)[i];
    MarketQueue::Lot lot;
    lot.slot = integer_or(saved, "slot", 0);
    lot.quantity = integer_or(saved, "quantity", 0);
    lot.item = saved.value("item", std::string());
    lot.elapsed = save.schema < SaveSchema::STALL_OBJECT ? (i == 0 ? queue_elapsed : 0.0)
                                                         : number_or(saved, "elapsed", 0.0);
    stall.slot_count = std::max(stall.slot_count, lot.slot + 1);
    lot.elapsed = std::min(lot.elapsed, stall.seconds_per_sale());
    stall.lots.push_back(std::move(lot));
  }
}

void MarketSaveSection::return_old_surplus(OldSave& save) const {
  // Goods beyond what a counter holds go back to the barn, as far as the barn can take them.
  if (save.stall == nullptr) return;
  MarketQueue& stall = *save.stall;
  InventorySystem& barn = save.farm.inventory;
  for (MarketQueue::Lot& lot : stall.lots) {
    const std::int64_t excess = lot.quantity - stall.slot_capacity;
    if (excess <= 0) continue;
    const std::int64_t room = InventorySystem::MAX_QUANTITY - barn.get_quantity(lot.item);
    const std::int64_t back = std::min(excess, room);
    Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(lot.item));
    if (back > 0 && item && barn.add(item, back, false, ItemQuality::from_key(lot.item)))
      lot.quantity -= back;
  }
}

}  // namespace brotelia
