#pragma once
// The farm's shop counter: buying at the offers' fixed prices, selling stacks at a quality-scaled price,
// and pricing and buying in one payment the materials a building still lacks. Every operation answers
// with a Result; the validate_* twins run the very same checks without changing anything, so screens
// can show the reason before the player acts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/item_amounts.h"
#include "core/json.h"
#include "core/signal.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_quality.h"
#include "features/progression/progression_system.h"
#include "features/shop/shop_offer.h"

namespace brotelia {

class ShopSystem {
 public:
  // Declaration order is fixed (0..9); the checks run in their own order.
  enum class Result : int {
    SUCCESS,
    PAUSED,
    INVALID_QUANTITY,
    NOT_OFFERED,
    INSUFFICIENT_COINS,
    INSUFFICIENT_STOCK,
    INVENTORY_REJECTED,
    BALANCE_LIMIT,
    BUSY,
    LOCKED,
  };

  // The price of the materials still missing: what to buy (item id -> units, in the order asked) and
  // its total. A quote that stopped early keeps what was priced before the failing entry.
  struct Quote {
    Result result = Result::SUCCESS;
    std::int64_t total = 0;
    std::vector<std::pair<std::string, std::int64_t>> quantities;
    // {"result": integer, "total": integer, "quantities": {item id: units}}
    Json to_json() const;
  };

  // The packaged quality record ("features/inventory/default_quality"), or the built-in multipliers
  // with an error line when it cannot be loaded.
  static Ref<ItemQuality> default_quality();

  // The collaborators must outlive the shop; the registry must be valid.
  ShopSystem(InventorySystem& inventory, EconomySystem& economy,
             std::shared_ptr<const ContentRegistry> registry, ProgressionSystem& progression,
             Ref<ItemQuality> qualities = default_quality());
  ShopSystem(const ShopSystem&) = delete;
  ShopSystem& operator=(const ShopSystem&) = delete;

  // Multipliers that scale sale prices by quality.
  Ref<ItemQuality> quality_config;

  // The set of possible trades may have changed.
  Signal<> availability_changed;
  // (item id, quantity); buy_missing emits one per item bought.
  Signal<const std::string&, std::int64_t> bought;
  // (stack key as the caller passed it, quantity)
  Signal<const std::string&, std::int64_t> sold;

  bool is_active() const { return _active; }
  // Follows the game clock's running state; while off, every trade answers PAUSED.
  void set_simulation_active(bool active);
  bool is_committing() const { return _committing; }

  bool is_item_unlocked(std::string_view item_id) const;
  const std::vector<Ref<ShopOffer>>& get_offers() const { return _registry->get_offers(); }
  // The offer of a stack key's base item ("carrot@gold" finds carrot's); none for a malformed key.
  Ref<ShopOffer> get_offer(std::string_view stack) const;
  // One unit of that stack: the offer's sell price scaled by the key's quality, rounded down and capped
  // at MAX_COINS; 0 without an offer.
  std::int64_t sell_price(std::string_view stack) const;

  Result validate_buy(std::string_view item_id, std::int64_t quantity = 1) const;
  Result validate_sell(std::string_view stack, std::int64_t quantity = 1) const;
  Result buy(std::string_view item_id, std::int64_t quantity = 1);
  Result sell(std::string_view stack, std::int64_t quantity = 1);

  // `required` is a dictionary item id -> integer quantity (reals are refused); `reserve` is the coins
  // the purchase must leave in the wallet (a building's own coin cost).
  Quote quote_missing(const Json& required, std::int64_t reserve = 0) const;
  Quote quote_missing(const ItemAmounts& required, std::int64_t reserve = 0) const;
  // Buys everything the quote lists in one payment.
  Result buy_missing(const Json& required, std::int64_t reserve = 0);
  Result buy_missing(const ItemAmounts& required, std::int64_t reserve = 0);

 private:
  struct Check {
    Result result = Result::SUCCESS;
    Ref<ShopOffer> offer;
    std::int64_t total = 0;
  };
  // The checks shared by the trades and their twins, first failure deciding.
  Check check_trade(std::string_view key, std::int64_t quantity, bool buying) const;
  Result apply_missing(const Quote& quote);

  InventorySystem& _inventory;
  EconomySystem& _economy;
  std::shared_ptr<const ContentRegistry> _registry;
  ProgressionSystem& _progression;
  bool _active = true;
  bool _committing = false;
  ScopedConnection _level_up;
};

}  // namespace brotelia
