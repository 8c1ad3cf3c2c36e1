/*
 * Trades items for coins between inventory and wallet, singly or as a bundle of missing materials.
 * Each trade is first judged by check_trade or quote_missing, and stock and balance change only on
 * SUCCESS; the changes themselves are then just asserted. While they are applied and the wallet
 * and inventory signals go out, _committing is set, so a listener that starts a trade or quote
 * gets BUSY. The availability and bought or sold signals follow once the flag is cleared, when
 * listeners may trade again.
 */
#include "features/shop/shop_system.h"

#include <cassert>

#include "core/caps.h"
#include "core/identifier.h"
#include "core/log.h"

namespace brotelia {

namespace {

constexpr std::string_view QUALITY_PATH = "features/inventory/default_quality";

// Holds the committing flag for a scope, so it is cleared even on an early return.
class CommitScope {
 public:
  explicit CommitScope(bool& flag) : _flag(flag) { _flag = true; }
  // Clears the flag rather than restoring it, so scopes must not nest; the BUSY answers of
  // check_trade and quote_missing prevent that.
  ~CommitScope() { _flag = false; }
  CommitScope(const CommitScope&) = delete;
  CommitScope& operator=(const CommitScope&) = delete;

 private:
  bool& _flag;
};

// A requested quantity as a whole 64-bit value; reals, booleans and texts are not quantities here.
std::optional<std::int64_t> json_quantity(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  return as_integer(value);
}

}  // namespace

Json ShopSystem::Quote::to_json() const {
  Json units = Json::object();
  for (const auto& [id, count] : quantities) units[id] = count;
  // The result is written as its enumerator's number, so reordering Result changes this output.
  return Json::object({{"result", static_cast<int>(result)}, {"total", total}, {"quantities", units}});
}

Ref<ItemQuality> ShopSystem::default_quality() {
  // Loaded on the first call and shared afterwards; the fallback is kept as well, so a failed load
  // is not tried again.
  static const Ref<ItemQuality> qualities = []() -> Ref<ItemQuality> {
    RecordLoader loader(RecordLoader::default_root());
    Ref<ItemQuality> loaded = loader.load<ItemQuality>(QUALITY_PATH);
    if (loaded && loaded->is_valid()) return loaded;
    log_error("Shop falls back to the default quality multipliers: '" + std::string(QUALITY_PATH) +
              "' is missing or invalid. " + loader.first_error());
    return std::make_shared<ItemQuality>();
  }();
  return qualities;
}

ShopSystem::ShopSystem(InventorySystem& inventory, EconomySystem& economy,
                       std::shared_ptr<const ContentRegistry> registry, ProgressionSystem& progression,
                       Ref<ItemQuality> qualities)
    : quality_config(std::move(qualities)),
      _inventory(inventory),
      _economy(economy),
      _registry(std::move(registry)),
      _progression(progression) {
  assert(_registry && _registry->is_valid() && "Shop requires valid dependencies");
  assert(quality_config && quality_config->is_valid() && "Shop requires a valid quality record");
  // A level-up can change what is_item_unlocked answers, so it is passed on as a change of
  // availability.
  _level_up = _progression.level_up.connect(
      [this](std::int64_t, const std::vector<std::string>&) { availability_changed.emit(); });
}

void ShopSystem::set_simulation_active(bool active) {
  if (_active == active) return;
  _active = active;
  availability_changed.emit();
}

bool ShopSystem::is_item_unlocked(std::string_view item_id) const {
  return _progression.is_unlocked(_registry->get_item(item_id));
}

Ref<ShopOffer> ShopSystem::get_offer(std::string_view stack) const {
  if (ItemQuality::from_key(stack) < 0) return nullptr;
  // The quality part is dropped for the lookup: "carrot@gold" finds the offer of "carrot".
  return _registry->get_offer(ItemQuality::base_id(stack));
}

std::int64_t ShopSystem::sell_price(std::string_view stack) const {
  Ref<ShopOffer> offer = get_offer(stack);
  // A price of 0 makes check_trade answer NOT_OFFERED and keeps a market lot from selling.
  if (!offer) return 0;
  // sale_price floors in reals; cap again so a large multiplier can never price a unit past the wallet.
  return cap_value(quality_config->sale_price(offer->sell_price, ItemQuality::from_key(stack)));
}

// The first failed test decides the result, so the order matters: a paused shop answers PAUSED
// even for an unknown item. The returned offer is set whenever the result is SUCCESS, which buy
// and quote_missing rely on.
ShopSystem::Check ShopSystem::check_trade(std::string_view key, std::int64_t quantity, bool buying) const {
  Check check;
  auto refuse = [&check](Result r) {
    check.result = r;
    return check;
  };
  if (_committing) return refuse(Result::BUSY);
  if (!_active) return refuse(Result::PAUSED);
  if (quantity <= 0 || quantity > InventorySystem::MAX_QUANTITY) return refuse(Result::INVALID_QUANTITY);
  // Only normal stacks are for sale; "carrot@gold" names no offer to buy.
  if (buying && ItemQuality::from_key(key) != ItemQuality::NORMAL) return refuse(Result::NOT_OFFERED);
  check.offer = get_offer(key);
  if (!check.offer) return refuse(Result::NOT_OFFERED);
  const std::int64_t unit = buying ? check.offer->buy_price : sell_price(key);
  if (unit <= 0) return refuse(Result::NOT_OFFERED);
  if (buying && !is_item_unlocked(check.offer->item->id)) return refuse(Result::LOCKED);
  if (unit > EconomySystem::MAX_COINS) return refuse(Result::BALANCE_LIMIT);
  // Saturates, so an overflowing product cannot wrap round to a small or negative total.
  check.total = sat_mul(unit, quantity);
  if (check.total > EconomySystem::MAX_COINS) return refuse(Result::BALANCE_LIMIT);
  if (buying) {
    if (!_economy.can_spend(check.total)) return refuse(Result::INSUFFICIENT_COINS);
    if (!_inventory.can_add(check.offer->item, quantity, ItemQuality::NORMAL)) {
      return refuse(Result::INVENTORY_REJECTED);
    }
  } else {
    if (!_inventory.can_remove(key, quantity)) return refuse(Result::INSUFFICIENT_STOCK);
    if (!_economy.can_earn(check.total)) return refuse(Result::BALANCE_LIMIT);
  }
  return check;
}

ShopSystem::Result ShopSystem::validate_buy(std::string_view item_id, std::int64_t quantity) const {
  return check_trade(item_id, quantity, true).result;
}

ShopSystem::Result ShopSystem::validate_sell(std::string_view stack, std::int64_t quantity) const {
  return check_trade(stack, quantity, false).result;
}

ShopSystem::Result ShopSystem::buy(std::string_view item_id, std::int64_t quantity) {
  const Check check = check_trade(item_id, quantity, true);
  if (check.result != Result::SUCCESS) return check.result;
  const std::int64_t total = sat_mul(check.offer->buy_price, quantity);
  {
    CommitScope commit(_committing);
    // Both changes are made with their change events held back, so that a listener of either sees
    // coins and stock already in step.
    [[maybe_unused]] bool paid = _economy.spend(total, false);
    [[maybe_unused]] bool added = _inventory.add(check.offer->item, quantity, false, ItemQuality::NORMAL);
    assert(paid && added);
    _economy.changed.emit();
    _inventory.changed.emit();
  }
  availability_changed.emit();
  // The id comes from the offer that check keeps alive, not from the caller's view, which an
  // earlier listener may have made stale.
  bought.emit(check.offer->item->id, quantity);
  return Result::SUCCESS;
}

ShopSystem::Result ShopSystem::sell(std::string_view stack, std::int64_t quantity) {
  const Check check = check_trade(stack, quantity, false);
  if (check.result != Result::SUCCESS) return check.result;
  // Priced through sell_price, as in check_trade, so the quality multiplier counts in the payout
  // too.
  const std::int64_t total = sat_mul(sell_price(stack), quantity);
  const std::string key(stack);  // the caller's view may point into a listener-owned text
  {
    CommitScope commit(_committing);
    [[maybe_unused]] bool removed = _inventory.remove(key, quantity, false);
    // Income: the wallet's earned event fires here, its changed event waits for the end.
    [[maybe_unused]] bool earned = _economy.earn(total, false, true);
    assert(removed && earned);
    _economy.changed.emit();
    _inventory.changed.emit();
  }
  availability_changed.emit();
  sold.emit(key, quantity);
  return Result::SUCCESS;
}

// Prices what the barn lacks without changing anything; reserve is the balance that must remain
// afterwards. A refusal inside the loop returns the quantities and total gathered so far, so
// callers must look at result before using them.
ShopSystem::Quote ShopSystem::quote_missing(const Json& required, std::int64_t reserve) const {
  Quote quote;
  if (_committing) {
    quote.result = Result::BUSY;
    return quote;
  }
  if (!_active) {
    quote.result = Result::PAUSED;
    return quote;
  }
  if (reserve < 0 || reserve > EconomySystem::MAX_COINS) {
    quote.result = Result::BALANCE_LIMIT;
    return quote;
  }
  // Null counts as nothing required and leads to an empty quote.
  if (!required.is_null() && !required.is_object()) {
    quote.result = Result::INVALID_QUANTITY;
    return quote;
  }
  if (required.is_object()) {
    for (const auto& [id, value] : required.items()) {
      const std::optional<std::int64_t> wanted = json_quantity(value);
      if (!wanted || *wanted <= 0 || *wanted > InventorySystem::MAX_QUANTITY) {
        quote.result = Result::INVALID_QUANTITY;
        return quote;
      }
      // Materials are always paid from the normal stack; a quality key holds none of it.
      const std::int64_t held = is_valid_identifier(id) ? _inventory.get_quantity(id) : 0;
      // With 10 wanted and 4 held, 6 are missing; at a buy price of 5 they add 30 to the total.
      const std::int64_t missing = *wanted - held;
      if (missing <= 0) continue;
      // Tests the wallet against this item's cost alone; the sum is tested after the loop.
      const Check check = check_trade(id, missing, true);
      if (check.result != Result::SUCCESS) {
        quote.result = check.result;
        return quote;
      }
      const std::int64_t cost = sat_mul(check.offer->buy_price, missing);
      // Written as a subtraction so the sum cannot overflow; total never exceeds MAX_COINS, so the
      // right side is never negative.
      if (cost > EconomySystem::MAX_COINS - quote.total) {
        quote.result = Result::BALANCE_LIMIT;
        return quote;
      }
      quote.quantities.emplace_back(id, missing);
      quote.total += cost;
    }
  }
  // With a balance of 100 and a reserve of 30, a total of 70 passes and 71 is refused. A balance
  // below the reserve is refused even when nothing is missing.
  if (quote.total > _economy.get_balance() - reserve) quote.result = Result::INSUFFICIENT_COINS;
  return quote;
}

ShopSystem::Quote ShopSystem::quote_missing(const ItemAmounts& required, std::int64_t reserve) const {
  Json materials = Json::object();
  // Out-of-range authored values stay visible as such instead of wrapping.
  for (const auto& [id, count] : required) materials[id] = count;
  return quote_missing(materials, reserve);
}

ShopSystem::Result ShopSystem::buy_missing(const Json& required, std::int64_t reserve) {
  return apply_missing(quote_missing(required, reserve));
}

ShopSystem::Result ShopSystem::buy_missing(const ItemAmounts& required, std::int64_t reserve) {
  return apply_missing(quote_missing(required, reserve));
}

// Expects a quote made just before, with no change to stock or balance in between, because the
// payment and the additions are only asserted.
ShopSystem::Result ShopSystem::apply_missing(const Quote& quote) {
  if (quote.result != Result::SUCCESS) return quote.result;
  // Nothing to buy is a success that emits no signals.
  if (quote.quantities.empty()) return Result::SUCCESS;
  {
    CommitScope commit(_committing);
    // The whole bundle is paid at once, before the first item is added.
    [[maybe_unused]] bool paid = _economy.spend(quote.total, false);
    assert(paid);
    for (const auto& [id, units] : quote.quantities) {
      [[maybe_unused]] bool added =
          _inventory.add(_registry->get_item(id), units, false, ItemQuality::NORMAL);
      assert(added);
    }
    _economy.changed.emit();
    _inventory.changed.emit();
  }
  availability_changed.emit();
  // Fires once per item, after the whole bundle is in the barn.
  for (const auto& [id, units] : quote.quantities) bought.emit(id, units);
  return Result::SUCCESS;
}

}  // namespace brotelia
