/*
 * Turns order template records into values and answers what such a template can ask for at a level
 * and what it pays. from_record only reads fields and falls back on defaults, so ranges and
 * catalog references stay unchecked until is_valid has passed. pool_at and quantity_at resolve the
 * stacks and amounts for a level, and quote prices a concrete list through unit_value. is_valid
 * runs the same helpers on the largest pool, so its bounds follow the pricing rules used for real
 * orders. The one piece of shared state is the quality table, loaded on first use and constant
 * afterwards.
 */
#include "features/orders/order_template.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "core/caps.h"
#include "core/identifier.h"
#include "core/log.h"

namespace brotelia {

namespace {

constexpr std::string_view QUALITY_PATH = "features/inventory/default_quality";

// Relies on from_key giving a negative number for text that is not a stack key.
bool is_stack_key(std::string_view stack) {
  return ItemQuality::from_key(stack) >= 0;
}

// Level keys unique and within 1..MAX_LEVEL, level 1 present, quantities within 1..MAX_VALUE.
bool valid_step_table(const OrderTemplate::StepTable& table) {
  // A set of seen levels catches duplicates, since the table is a plain list of pairs. Level 1 is
  // required so that quantity_at finds an entry for every level from 1 up.
  std::set<std::int64_t> keys;
  for (const auto& [level, quantity] : table) {
    if (level < 1 || level > OrderTemplate::MAX_LEVEL) return false;
    if (quantity < 1 || quantity > MAX_VALUE) return false;
    if (!keys.insert(level).second) return false;
  }
  return keys.count(1) == 1;
}

// Rejects empty and repeated entries; an empty list passes, and the caller decides whether that is
// acceptable. The views in the set point into `entries`, which outlives them.
bool valid_pool_list(const std::vector<std::string>& entries, bool stack_keys) {
  std::set<std::string_view> seen;
  for (const std::string& entry : entries) {
    if (entry.empty() || !seen.insert(entry).second) return false;
    if (stack_keys && !is_stack_key(entry)) return false;
  }
  return true;
}

bool has_item(const std::vector<Ref<ItemDefinition>>& items, std::string_view id) {
  return std::any_of(items.begin(), items.end(),
                     [&](const Ref<ItemDefinition>& item) { return item && item->id == id; });
}

// floor(value x multiplier) as a real, or nothing when it leaves 0..MAX_VALUE.
std::optional<std::int64_t> scaled_coins(std::int64_t value, double multiplier) {
  double coins = std::floor(static_cast<double>(value) * multiplier);
  // Written as a negated range test so that NaN, which fails every comparison, is refused before
  // the cast. For example 45 x 1.5 = 67.5 gives 67.
  if (!(coins >= 0.0 && coins <= static_cast<double>(MAX_VALUE))) return std::nullopt;
  return static_cast<std::int64_t>(coins);
}

}  // namespace

// Loads the table once, on the first call, and returns the same object from then on. A failed load
// is logged once and the default multipliers stay in use for the rest of the run.
const ItemQuality& OrderTemplate::packaged_qualities() {
  static const ItemQuality qualities = [] {
    RecordLoader loader(RecordLoader::default_root());
    Ref<ItemQuality> loaded = loader.load<ItemQuality>(QUALITY_PATH);
    if (loaded && loaded->is_valid()) return *loaded;
    log_error("Order rewards fall back to the default quality multipliers: '" + std::string(QUALITY_PATH) +
              "' is missing or invalid. " + loader.first_error());
    return ItemQuality{};
  }();
  return qualities;
}

// Takes the entry with the highest key not above `level`, in whatever order the table lists them.
// With {1: 2, 5: 4}, level 4 gives 2 and level 7 gives 4. Levels below 1 use the entry for 1, and
// a table without that entry gives 1.
std::int64_t OrderTemplate::quantity_at(const StepTable& table, std::int64_t level) {
  std::int64_t chosen = 1;
  for (const auto& entry : table) {
    if (entry.first > 1 && entry.first <= level && entry.first > chosen) chosen = entry.first;
  }
  for (const auto& [key, quantity] : table) {
    if (key == chosen) return quantity;
  }
  return 1;
}

// Collects the stacks of items unlocked at `level`. Listed ids keep the quality written in them,
// while items matched by tag enter at quality_min. The same item can therefore appear at two
// qualities, but each stack key appears once.
std::vector<std::string> OrderTemplate::pool_at(std::int64_t level,
                                                const std::vector<Ref<ItemDefinition>>& items) const {
  std::vector<std::string> pool;
  std::set<std::string, std::less<>> added;
  auto add = [&](std::string stack) {
    if (!stack.empty() && added.insert(stack).second) pool.push_back(std::move(stack));
  };
  for (const Ref<ItemDefinition>& item : items) {
    if (!item || item->unlock_level > level) continue;
    for (const std::string& stack : item_pool.ids) {
      if (ItemQuality::base_id(stack) == item->id) add(stack);
    }
    for (const std::string& tag : item_pool.tags) {
      if (item->has_tag(tag)) add(ItemQuality::key(item->id, quality_min));
    }
  }
  // Sorted so that the result does not depend on catalog order; a seeded draw by index then picks
  // the same stack even if the items are listed differently.
  std::sort(pool.begin(), pool.end());
  return pool;
}

std::int64_t OrderTemplate::unit_value(std::string_view stack, const std::vector<Ref<ShopOffer>>& offers,
                                       const ItemQuality& qualities) {
  const std::string base = ItemQuality::base_id(stack);
  auto offer = std::find_if(offers.begin(), offers.end(), [&](const Ref<ShopOffer>& candidate) {
    return candidate && candidate->item && candidate->item->id == base;
  });
  if (offer == offers.end()) return 0;
  const int quality = ItemQuality::from_key(stack);
  // Validity is tested first so a negative quality never reaches the cast, and the size test
  // covers a multiplier list shorter than the range of qualities.
  if (!ItemQuality::valid(quality) || static_cast<std::size_t>(quality) >= qualities.multipliers.size())
    return 0;
  const std::int64_t price = (*offer)->sell_price > 0 ? (*offer)->sell_price : (*offer)->buy_price;
  // The same rounding as the shop's sale price, but uncapped: a value past the limit must be refused,
  // not priced at the limit. Prices and multipliers are bounded, so the product fits comfortably.
  const double value = std::floor(static_cast<double>(price) * qualities.multipliers[quality]);
  if (!(value > 0.0)) return 0;
  // Stops short of the 64-bit limit, about 9.22e18, because casting a double beyond it is
  // undefined. The result is far enough out for the callers' MAX_VALUE test to refuse it.
  if (value >= 9.0e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(value);
}

// Sums the goods' value, then pays coins on the value times multiplier plus bonus, and experience
// on the plain value. Goods worth 50 with multiplier 1.5, bonus 0.25 and divisor 20 pay
// floor(87.5) = 87 coins and 2 experience. One unpriced stack or an amount out of range voids the
// whole quote.
std::optional<OrderTemplate::Quote> OrderTemplate::quote(const Stacks& items,
                                                         const std::vector<Ref<ShopOffer>>& offers,
                                                         double bonus, const ItemQuality& qualities) const {
  std::int64_t value = 0;
  for (const auto& [stack, quantity] : items) {
    const std::int64_t unit = unit_value(stack, offers, qualities);
    if (unit < 1 || unit > MAX_VALUE || quantity < 1 || quantity > MAX_VALUE) return std::nullopt;
    auto total = checked_mul(unit, quantity);
    // Compares by subtraction so the sum itself cannot overflow; `value` never exceeds MAX_VALUE,
    // which keeps the right side at 0 or more.
    if (!total || *total > MAX_VALUE - value) return std::nullopt;
    value += *total;
  }
  auto coins = scaled_coins(value, reward_multiplier + bonus);
  if (!coins || xp_divisor < 1) return std::nullopt;
  return Quote{*coins, value / xp_divisor};
}

// Checks run from cheap field ranges to catalog lookups and pricing, and later steps lean on
// earlier ones: the step tables must be valid before quantity_at is compared, and items_max must
// be positive before it is used as a size.
bool OrderTemplate::is_valid(const std::vector<Ref<ItemDefinition>>& items,
                             const std::vector<Ref<ShopOffer>>& offers, const ItemQuality& qualities) const {
  // The template's own fields.
  if (!is_valid_identifier(id)) return false;
  if (std::find(KINDS.begin(), KINDS.end(), kind) == KINDS.end()) return false;
  if (min_level < 1 || min_level > MAX_LEVEL) return false;
  if (!client_id.empty() && !is_valid_identifier(client_id)) return false;
  if (items_min < 1 || items_max < items_min || items_max > MAX_ITEMS) return false;
  // The finite test is needed because NaN would slip through both range comparisons.
  if (!std::isfinite(reward_multiplier) || reward_multiplier < 0.0 ||
      reward_multiplier > MAX_REWARD_MULTIPLIER)
    return false;
  if (xp_divisor < 1 || xp_divisor > MAX_VALUE) return false;
  if (deadline_days < 0 || deadline_days > MAX_DEADLINE_DAYS) return false;
  if (quality_min < ItemQuality::NORMAL || quality_min > ItemQuality::GOLD) return false;
  if (weight < 1 || weight > MAX_WEIGHT) return false;

  if (!valid_step_table(qty_min) || !valid_step_table(qty_max)) return false;
  // Both tables step, so comparing at every key of either covers every level.
  for (const StepTable* table : {&qty_min, &qty_max}) {
    for (const auto& entry : *table) {
      // With qty_min {1: 2, 10: 6} and qty_max {1: 5}, key 1 passes but key 10 compares 6 with 5
      // and fails.
      if (quantity_at(qty_min, entry.first) > quantity_at(qty_max, entry.first)) return false;
    }
  }

  if (!valid_pool_list(item_pool.ids, true) || !valid_pool_list(item_pool.tags, false)) return false;
  if (item_pool.ids.empty() && item_pool.tags.empty()) return false;

  std::set<std::string_view> reward_keys;
  for (const auto& [stack, quantity] : reward_items) {
    if (!is_stack_key(stack) || !reward_keys.insert(stack).second) return false;
    if (quantity < 1 || quantity > MAX_VALUE) return false;
  }

  // Without a catalog only the template's own fields are judged; `offers` and `qualities` are then
  // not looked at.
  if (items.empty()) return true;

  // Against the catalog.
  for (const std::string& stack : item_pool.ids) {
    if (!has_item(items, ItemQuality::base_id(stack))) return false;
  }
  // Reward goods only have to exist in the catalog; unlike pool stacks they need no price.
  for (const auto& reward : reward_items) {
    if (!has_item(items, ItemQuality::base_id(reward.first))) return false;
  }
  for (const std::string& tag : item_pool.tags) {
    bool carried = std::any_of(items.begin(), items.end(),
                               [&](const Ref<ItemDefinition>& item) { return item && item->has_tag(tag); });
    if (!carried) return false;
  }

  // The pool only grows with level, so the one at MAX_LEVEL contains every stack a lower level
  // could offer.
  const std::vector<std::string> pool = pool_at(MAX_LEVEL, items);
  if (static_cast<std::int64_t>(pool.size()) < items_min) return false;
  std::vector<std::int64_t> values;
  values.reserve(pool.size());
  for (const std::string& stack : pool) {
    const std::int64_t unit = unit_value(stack, offers, qualities);
    // A single stack without a usable price rejects the template, as quote would refuse any order
    // containing it.
    if (unit < 1 || unit > MAX_VALUE) return false;
    values.push_back(unit);
  }

  // The dearest order the board could ever draw: the most valuable stacks at the largest quantity, paid
  // with the highest reputation bonus.
  std::int64_t largest = 1;
  for (const auto& entry : qty_max) largest = std::max(largest, entry.second);
  // Descending order makes the cut below keep the dearest stacks. Values 5, 30 and 20 with
  // items_max 2 and a largest quantity of 4 give (30 + 20) x 4 = 200.
  std::sort(values.begin(), values.end(), std::greater<>());
  if (static_cast<std::int64_t>(values.size()) > items_max)
    values.resize(static_cast<std::size_t>(items_max));
  std::int64_t worst = 0;
  for (std::int64_t unit : values) {
    auto total = checked_mul(unit, largest);
    if (!total) return false;
    auto sum = checked_add(worst, *total);
    if (!sum) return false;
    worst = *sum;
  }
  return scaled_coins(worst, reward_multiplier + MAX_REWARD_BONUS).has_value();
}

namespace {

// A table in the record replaces the fallback whole; the two are never merged. A null value gives
// the fallback silently, while a malformed one also reports a failure on the reader. An empty
// object yields an empty table, which is_valid later refuses for lacking level 1.
OrderTemplate::StepTable read_step_table(RecordReader& reader, std::string_view key,
                                         OrderTemplate::StepTable fallback) {
  const Json& value = reader.raw(key);
  if (value.is_null()) return fallback;
  if (!value.is_object()) {
    reader.fail(key, "expected an object from level to quantity");
    return fallback;
  }
  OrderTemplate::StepTable table;
  for (auto it = value.begin(); it != value.end(); ++it) {
    // JSON object keys are strings, so the level has to be parsed out of the key.
    auto level = parse_strict_int64(it.key());
    auto quantity = as_integer(it.value());
    if (!level || !quantity) {
      reader.fail(key, "expected a whole level and an integer quantity at '" + it.key() + "'");
      return fallback;
    }
    table.emplace_back(*level, *quantity);
  }
  return table;
}

}  // namespace

// Most reads pass the field's current value as the fallback, so the defaults live in the class
// alone and changing them there also changes what a sparse record means.
OrderTemplate OrderTemplate::from_record(RecordReader& reader) {
  OrderTemplate order;
  order.id = reader.text("id");
  order.kind = reader.text("kind", order.kind);
  reader.object("item_pool", [&](RecordReader& pool) {
    order.item_pool.ids = pool.texts("ids");
    order.item_pool.tags = pool.texts("tags");
  });
  order.items_min = reader.integer("items_min", order.items_min);
  order.items_max = reader.integer("items_max", order.items_max);
  order.qty_min = read_step_table(reader, "qty_min", order.qty_min);
  order.qty_max = read_step_table(reader, "qty_max", order.qty_max);
  order.reward_multiplier = reader.number("reward_multiplier", order.reward_multiplier);
  order.xp_divisor = reader.integer("xp_divisor", order.xp_divisor);
  order.reward_items = reader.integer_map("reward_items");
  order.deadline_days = reader.integer("deadline_days", order.deadline_days);
  order.min_level = reader.integer("min_level", order.min_level);
  order.client_id = reader.text("client_id");
  order.quality_min = reader.integer("quality_min", order.quality_min);
  order.weight = reader.integer("weight", order.weight);
  return order;
}

}  // namespace brotelia
