/*
 * Moves goods between the barn and a stall's counters, and turns game time into sales. Sending,
 * returning and advancing do nothing while the shop is inactive. They emit change signals only
 * after lots, stock and balance agree; the one signal sent midway is the wallet's earned event
 * inside advance. Prices and offers come from the shop, so a lot stores just its stack key. Saved
 * lots should pass validate_lots before restore_lots, which puts defaults in place of bad fields
 * instead of refusing them.
 */
#include "features/shop/market_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/caps.h"
#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_quality.h"

namespace brotelia {

namespace {

constexpr std::string_view BAD_QUEUE = "Fila de vendas inválida.";
constexpr std::string_view BAD_LOT = "Lote da barraca inválido.";

}  // namespace

Json MarketQueue::Lot::to_json() const {
  return Json::object({{"slot", slot}, {"quantity", quantity}, {"item", item}, {"elapsed", elapsed}});
}

// The configuration is read once and not kept, while the shop, inventory and economy are held by
// reference and must outlive the stall.
MarketQueue::MarketQueue(ShopSystem& shop, InventorySystem& inventory, EconomySystem& economy,
                         const ShopConfig* config)
    : _shop(shop), _inventory(inventory), _economy(economy) {
  if (config) {
    slot_count = config->market_slots;
    slot_capacity = config->market_slot_capacity;
    _seconds_per_sale = config->seconds_per_sale;
  }
}

// The pointer aims into lots, so it holds only until that vector grows or loses an element.
MarketQueue::Lot* MarketQueue::lot_on(std::int64_t slot) {
  for (Lot& lot : lots) {
    if (lot.slot == slot) return &lot;
  }
  return nullptr;
}

const MarketQueue::Lot* MarketQueue::lot_on(std::int64_t slot) const {
  for (const Lot& lot : lots) {
    if (lot.slot == slot) return &lot;
  }
  return nullptr;
}

std::optional<MarketQueue::Lot> MarketQueue::find_slot(std::int64_t slot) const {
  const Lot* lot = lot_on(slot);
  if (!lot) return std::nullopt;
  return *lot;
}

Ref<ItemDefinition> MarketQueue::item_in_slot(std::int64_t slot) const {
  const Lot* lot = lot_on(slot);
  if (!lot) return nullptr;
  Ref<ShopOffer> offer = _shop.get_offer(lot->item);
  return offer ? offer->item : nullptr;
}

// Only counters below slot_count are asked, so a lot on a higher counter never offers room.
bool MarketQueue::has_space(std::string_view stack) const {
  for (std::int64_t slot = 0; slot < slot_count; ++slot) {
    const Lot* lot = lot_on(slot);
    if (!lot) return true;
    if (lot->item == stack && lot->quantity < slot_capacity) return true;
  }
  return false;
}

bool MarketQueue::send_items(std::string_view stack, std::int64_t amount) {
  if (!_shop.is_active()) return false;
  Ref<ShopOffer> offer = _shop.get_offer(stack);
  if (!offer || offer->sell_price <= 0) return false;
  // The barn must be able to give up the full amount, even when the counters then take only part
  // of it.
  if (amount <= 0 || !_inventory.can_remove(stack, amount)) return false;

  // Plan first, so a send that places nothing changes nothing.
  std::vector<std::pair<std::int64_t, std::int64_t>> plan;  // (counter, units)
  std::int64_t left = amount;
  // One pass in counter order: with capacity 10, 7 units of the stack on counter 0 and counter 1
  // empty, sending 8 plans 3 and then 5.
  for (std::int64_t slot = 0; slot < slot_count && left > 0; ++slot) {
    const Lot* lot = lot_on(slot);
    std::int64_t room = 0;
    if (!lot) {
      room = slot_capacity;
    } else if (lot->item == stack) {
      room = slot_capacity - lot->quantity;
    }
    std::int64_t take = std::min(left, room);
    // Room is 0 on a counter with another stack and negative on a lot above capacity, which
    // restore_lots can leave; both are passed over.
    if (take <= 0) continue;
    plan.emplace_back(slot, take);
    left -= take;
  }
  std::int64_t placed = amount - left;
  if (placed <= 0) return false;

  for (const auto& [slot, take] : plan) {
    Lot* lot = lot_on(slot);
    if (!lot) {
      lots.push_back(Lot{slot, 0, std::string(stack), 0.0});
      // The pointer is taken after push_back, which may move the whole vector.
      lot = &lots.back();
    }
    lot->quantity += take;  // a topped-up lot keeps its progress
  }
  _inventory.remove(stack, placed, false);
  _inventory.changed.emit();
  changed.emit();
  return true;
}

// A refused add counts as 0 moved, so callers must take only the returned count off their lot.
std::int64_t MarketQueue::return_to_barn(const ShopSystem& shop, InventorySystem& inventory,
                                         const std::string& stack, std::int64_t amount) {
  std::int64_t room = InventorySystem::MAX_QUANTITY - inventory.get_quantity(stack);
  amount = std::min(amount, room);
  if (amount <= 0) return 0;
  Ref<ShopOffer> offer = shop.get_offer(stack);
  if (!offer || !offer->item) return 0;
  if (!inventory.add(offer->item, amount, false, ItemQuality::from_key(stack))) return 0;
  return amount;
}

bool MarketQueue::return_item(std::int64_t slot, bool all) {
  if (!_shop.is_active()) return false;
  Lot* lot = lot_on(slot);
  if (!lot) return false;
  std::int64_t moved = give_back(lot->item, all ? lot->quantity : 1);
  if (moved <= 0) return false;
  lot->quantity -= moved;
  if (lot->quantity <= 0) {
    // The pointer's distance from the start of the vector is the lot's index; lot must not be used
    // after the erase.
    lots.erase(lots.begin() + (lot - lots.data()));
  }
  _inventory.changed.emit();
  changed.emit();
  return true;
}

void MarketQueue::advance(double seconds) {
  if (!_shop.is_active() || !std::isfinite(seconds) || seconds <= 0.0) return;
  const double p = _seconds_per_sale;
  // Steps of the clock add up in floating point: a hair of slack lets 50 steps of 0.1 s sell the unit
  // that one step of 5 s sells.
  const double slack = std::min(1.0, p) * 0.000000001;
  std::int64_t total = 0;
  SaleTally tally;

  // Runs backwards, since erasing lot k shifts only the lots behind it, which are already done.
  for (std::size_t k = lots.size(); k-- > 0;) {
    if (k >= lots.size()) continue;  // a listener of an earlier sale took lots away
    Lot& lot = lots[k];
    const double t = lot.elapsed + seconds;
    const std::int64_t price = _shop.sell_price(lot.item);
    // With p = 5, 3 s elapsed and a step of 9 s, t is 12: two units are due and 2 s carry over.
    const double due_units = std::floor((t + slack) / p);
    std::int64_t due = 0;
    if (lot.quantity > 0 && due_units > 0.0) {
      // Compared as reals before the cast, because converting a real too large for 64 bits is
      // undefined.
      due = due_units >= static_cast<double>(lot.quantity) ? lot.quantity
                                                           : static_cast<std::int64_t>(due_units);
    }
    // Never past the coin ceiling; the balance already holds the earnings of lots sold before.
    std::int64_t units = 0;
    // The price test also guards the division. With 25 coins of room and a price of 10, at most 2
    // units sell.
    if (price > 0) units = std::min(due, (EconomySystem::MAX_COINS - _economy.get_balance()) / price);
    // A balance above the ceiling would give a negative count; it becomes no sale.
    units = std::max<std::int64_t>(units, 0);
    // The rest of the step carries to the next unit; a lot held back by a full wallet waits with one
    // unit's worth of time and sells as soon as there is room.
    lot.elapsed = std::clamp(t - static_cast<double>(units) * p, 0.0, p);
    if (units == 0) continue;

    // Copied because the erase below leaves the lot reference pointing at another lot or past the
    // end.
    const std::string stack = lot.item;
    const std::int64_t coins = units * price;
    lot.quantity -= units;
    if (lot.quantity <= 0) lots.erase(lots.begin() + static_cast<std::ptrdiff_t>(k));
    tally_add(tally, stack, units);
    total = sat_add(total, coins);
    // Counted income: the wallet's `earned` fires per lot now, its `changed` once below.
    _economy.earn(coins, false, true);
  }

  // Progress without a sale emits nothing.
  if (tally.empty()) return;
  sold_coins.emit(total);
  _economy.changed.emit();
  changed.emit();
  for (const auto& [stack, units] : tally) sold.emit(stack, units);
}

void MarketQueue::restore_lots(const Json& saved) {
  lots.clear();
  if (!saved.is_array()) return;
  for (const Json& entry : saved) {
    if (!entry.is_object()) continue;
    Lot lot;
    // Duplicate counters are not caught here but in validate_lots; lot_on would find only the
    // first of them.
    lot.slot = integer_field(entry, "slot", 0, MAX_SLOTS - 1).value_or(0);
    lot.quantity = integer_field(entry, "quantity", 1, InventorySystem::MAX_QUANTITY).value_or(1);
    lot.item = text_field(entry, "item").value_or("");
    // Read with a wide limit so that progress beyond the present sale time is cut by the clamp
    // below, not reset to 0.
    lot.elapsed = number_field(entry, "elapsed", 0.0, std::numeric_limits<double>::max()).value_or(0.0);
    slot_count = std::max(slot_count, lot.slot + 1);
    lot.elapsed = std::clamp(lot.elapsed, 0.0, _seconds_per_sale);
    // At capacity 10, a lot of 14 offers 4 back; if the barn has room for 1, the lot stays at 13.
    if (lot.quantity > slot_capacity) lot.quantity -= give_back(lot.item, lot.quantity - slot_capacity);
    lots.push_back(std::move(lot));
  }
}

void MarketQueue::tally_add(SaleTally& tally, const std::string& stack, std::int64_t units) {
  for (auto& [key, count] : tally) {
    if (key == stack) {
      count = sat_add(count, units);
      return;
    }
  }
  tally.emplace_back(stack, units);
}

MarketQueue::OfferLookup MarketQueue::registry_offers(const ContentRegistry& registry) {
  // The lookup keeps a reference to the registry, which must outlive it.
  return [&registry](std::string_view stack) -> Ref<ShopOffer> {
    if (ItemQuality::from_key(stack) < 0) return nullptr;
    return registry.get_offer(ItemQuality::base_id(stack));
  };
}

std::string MarketQueue::validate_lots(const Json& saved, const ContentRegistry& registry, double sale_limit,
                                       std::int64_t max_quantity, bool elapsed_required) {
  return validate_lots(saved, registry_offers(registry), sale_limit, max_quantity, elapsed_required);
}

std::string MarketQueue::validate_lots(const Json& saved, const OfferLookup& offers, double sale_limit,
                                       std::int64_t max_quantity, bool elapsed_required) {
  if (!saved.is_array() || saved.size() > static_cast<std::size_t>(MAX_SLOTS)) return tr(BAD_QUEUE);
  std::vector<bool> used(static_cast<std::size_t>(MAX_SLOTS), false);
  for (const Json& lot : saved) {
    if (!lot.is_object()) return tr(BAD_LOT);
    auto slot = integer_field(lot, "slot", 0, MAX_SLOTS - 1);
    // The bounds on slot make it a valid index here; a second lot on the same counter is refused.
    if (!slot || used[static_cast<std::size_t>(*slot)]) return tr(BAD_LOT);
    used[static_cast<std::size_t>(*slot)] = true;
    if (!integer_field(lot, "quantity", 1, max_quantity)) return tr(BAD_LOT);
    auto item = text_field(lot, "item");
    if (!item || ItemQuality::from_key(*item) < 0) return tr(BAD_LOT);
    Ref<ShopOffer> offer = offers(*item);
    if (!offer || offer->sell_price <= 0) return tr(BAD_LOT);
    // An elapsed value that is present must be in range even where it may be left out.
    if (find_field(lot, "elapsed")) {
      if (!number_field(lot, "elapsed", 0.0, sale_limit)) return tr(BAD_LOT);
    } else if (elapsed_required) {
      return tr(BAD_LOT);
    }
  }
  return "";
}

}  // namespace brotelia
