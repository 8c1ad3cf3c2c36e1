#pragma once
// One family of orders for the order board: which goods it may ask for, how many kinds and how much of
// each by player level, how its reward is priced, its deadline, from which level it is offered and how
// often it is drawn. The board draws the orders; the template answers what may be drawn and what it pays.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/content/record_loader.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/shop/shop_offer.h"

namespace brotelia {

struct OrderTemplate {
  static constexpr std::string_view RECORD_TYPE = "OrderTemplate";
  static constexpr std::array<std::string_view, 4> KINDS = {"board", "client", "contract", "restoration"};
  // Game seconds in one day of an order's deadline.
  static constexpr double DAY_SECONDS = 720.0;
  // The board's highest reputation bonus; the worst-case pay test must hold with it.
  static constexpr double MAX_REWARD_BONUS = 0.3;
  static constexpr std::int64_t MAX_ITEMS = 64;
  static constexpr std::int64_t MAX_LEVEL = 1000;
  static constexpr std::int64_t MAX_DEADLINE_DAYS = 36500;
  static constexpr std::int64_t MAX_WEIGHT = 1000;
  static constexpr double MAX_REWARD_MULTIPLIER = 1000.0;

  // Level -> quantity; the quantity of a level is that of the largest key not above it.
  using StepTable = std::vector<std::pair<std::int64_t, std::int64_t>>;
  // Stack key -> quantity, in authored (or drawn) order.
  using Stacks = std::vector<std::pair<std::string, std::int64_t>>;

  struct ItemPool {
    // Stack keys, each selecting exactly that stack.
    std::vector<std::string> ids;
    // Item tags, each selecting every item that carries it, at `quality_min`.
    std::vector<std::string> tags;
  };

  struct Quote {
    std::int64_t coins = 0;
    std::int64_t xp = 0;
    bool operator==(const Quote&) const = default;
  };

  std::string id;
  std::string kind = "board";
  ItemPool item_pool;
  std::int64_t items_min = 1;
  std::int64_t items_max = 3;
  StepTable qty_min = {{1, 1}};
  StepTable qty_max = {{1, 3}};
  // Coins paid per coin of the goods' value.
  double reward_multiplier = 1.7;
  // Goods' value per point of experience.
  std::int64_t xp_divisor = 5;
  Stacks reward_items;
  // 0 = no deadline.
  std::int64_t deadline_days = 0;
  std::int64_t min_level = 1;
  std::string client_id;
  // Quality asked of goods selected by tag: normal, silver or gold.
  std::int64_t quality_min = 0;
  std::int64_t weight = 1;

  // The packaged quality record whose sale multipliers price the goods of orders.
  static const ItemQuality& packaged_qualities();

  static std::int64_t quantity_at(const StepTable& table, std::int64_t level);
  // The stacks an order may ask for at a level, sorted by their text so that seeded draws over it are
  // stable whatever the content order.
  std::vector<std::string> pool_at(std::int64_t level, const std::vector<Ref<ItemDefinition>>& items) const;
  // Coins one unit of a stack is worth: the first offer of its item, sell price (buy price when it is not
  // sold) scaled by the stack's quality and rounded down; 0 without an offer. Not capped, so that callers
  // can refuse a value past 2147483647.
  static std::int64_t unit_value(std::string_view stack, const std::vector<Ref<ShopOffer>>& offers,
                                 const ItemQuality& qualities = packaged_qualities());
  // The reward for delivering `items`; nothing when it cannot be priced within 2147483647.
  std::optional<Quote> quote(const Stacks& items, const std::vector<Ref<ShopOffer>>& offers,
                             double bonus = 0.0, const ItemQuality& qualities = packaged_qualities()) const;
  // Without items only the template's own fields are checked; with them, its references, its pool and
  // its worst-case pay as well.
  bool is_valid(const std::vector<Ref<ItemDefinition>>& items = {},
                const std::vector<Ref<ShopOffer>>& offers = {},
                const ItemQuality& qualities = packaged_qualities()) const;

  static OrderTemplate from_record(RecordReader& reader);
};

}  // namespace brotelia
