#pragma once
// One market stall: a row of counters, each holding at most one lot of goods from the barn. Every lot
// sells one unit per `seconds_per_sale` of game time, all lots at once, at the shop's quality-scaled
// sale price, straight into the wallet. Sending, returning and selling all stop while the shop is
// inactive (the game clock stands): the stall has no simulation switch of its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/shop/shop_config.h"
#include "features/shop/shop_system.h"

namespace brotelia {

class ContentRegistry;

class MarketQueue {
 public:
  // Goods on one counter; also the lot record of the save file.
  struct Lot {
    std::int64_t slot = 0;      // counter index
    std::int64_t quantity = 0;  // units waiting, at least 1 while the lot exists
    std::string item;           // stack key: item and quality
    double elapsed = 0.0;       // game seconds toward the next unit, 0..seconds_per_sale

    // {"slot", "quantity", "item", "elapsed"}
    Json to_json() const;
    friend bool operator==(const Lot&, const Lot&) = default;
  };

  // Saved queues hold at most this many lots, on counters 0..MAX_SLOTS - 1.
  static constexpr std::int64_t MAX_SLOTS = 64;
  // The most units a saved lot of a stall other than the primary one may hold.
  static constexpr std::int64_t MAX_SAVED_STALL_QUANTITY = 9999;
  static constexpr std::int64_t DEFAULT_SLOT_COUNT = 5;
  static constexpr std::int64_t DEFAULT_SLOT_CAPACITY = 10;
  static constexpr double DEFAULT_SECONDS_PER_SALE = 5.0;

  // The offer a stack key sells under (none for a malformed key or an item without an offer).
  using OfferLookup = std::function<Ref<ShopOffer>(std::string_view stack)>;

  // Without a configuration the stall has 5 counters of 10 units and sells a unit every 5 s.
  MarketQueue(ShopSystem& shop, InventorySystem& inventory, EconomySystem& economy,
              const ShopConfig* config = nullptr);
  MarketQueue(const MarketQueue&) = delete;
  MarketQueue& operator=(const MarketQueue&) = delete;

  // Counters and units per counter; the hub rewrites both from the stall's level whenever it reaches
  // the stall, so other values written here last only until then.
  std::int64_t slot_count = DEFAULT_SLOT_COUNT;
  std::int64_t slot_capacity = DEFAULT_SLOT_CAPACITY;
  // In the order they were created, not in counter order.
  std::vector<Lot> lots;

  double seconds_per_sale() const { return _seconds_per_sale; }

  // Coins one `advance` earned on this stall.
  Signal<std::int64_t> sold_coins;
  // (stack key, units) per stack sold in one `advance`, in the order the stacks first sold.
  Signal<const std::string&, std::int64_t> sold;
  // The lots changed.
  Signal<> changed;

  std::optional<Lot> find_slot(std::int64_t slot) const;
  // The base item of the lot on that counter, through the shop's offer; none for an empty counter.
  Ref<ItemDefinition> item_in_slot(std::int64_t slot) const;
  // Some counter is empty or holds that stack below capacity.
  bool has_space(std::string_view stack) const;
  // Moves up to `amount` units of that exact stack from the barn onto the counters, filling counters
  // of the same stack first in counter order and empty ones as they come; true when any unit moved.
  bool send_items(std::string_view stack, std::int64_t amount);
  // Moves one unit (or the whole lot) back to the barn, as far as its stack can take them.
  bool return_item(std::int64_t slot, bool all = false);
  // Sells what is due after `seconds` more of game time.
  void advance(double seconds);

  // Takes saved lots (already validated) in place of the current ones, mending them on the way: the
  // counters grow to hold every lot, progress is cut to one unit's time, and units above a counter's
  // capacity go back to the barn as far as their stack can take them (the rest stays on the lot).
  // Emits nothing.
  void restore_lots(const Json& saved);

  // Checks a saved list of lots: "" when it holds, else "Fila de vendas inválida." for a list that is
  // not one or holds more than MAX_SLOTS entries, or "Lote da barraca inválido." for the first bad lot.
  // Quantities run from 1 to `max_quantity`; `elapsed` runs from 0 to `sale_limit` and may be left out
  // only when `elapsed_required` is false.
  static std::string validate_lots(const Json& saved, const OfferLookup& offers, double sale_limit,
                                   std::int64_t max_quantity, bool elapsed_required = true);
  static std::string validate_lots(const Json& saved, const ContentRegistry& registry, double sale_limit,
                                   std::int64_t max_quantity, bool elapsed_required = true);
  // Offers looked up through the registry, as the shop finds them.
  static OfferLookup registry_offers(const ContentRegistry& registry);
  // Units sold per stack key, in the order the stacks first sold.
  using SaleTally = std::vector<std::pair<std::string, std::int64_t>>;
  // Adds the units to the stack's entry (saturating), or appends a new entry for a stack not yet sold.
  static void tally_add(SaleTally& tally, const std::string& stack, std::int64_t units);
  // Adds up to `amount` of the stack's item at its quality to the barn without the change event, no more
  // than the stack can still take; the units added (0 when the barn refuses or the stack has no offer).
  static std::int64_t return_to_barn(const ShopSystem& shop, InventorySystem& inventory,
                                     const std::string& stack, std::int64_t amount);

 private:
  Lot* lot_on(std::int64_t slot);
  const Lot* lot_on(std::int64_t slot) const;
  std::int64_t give_back(const std::string& stack, std::int64_t amount) {
    return return_to_barn(_shop, _inventory, stack, amount);
  }

  ShopSystem& _shop;
  InventorySystem& _inventory;
  EconomySystem& _economy;
  double _seconds_per_sale = DEFAULT_SECONDS_PER_SALE;
};

}  // namespace brotelia
