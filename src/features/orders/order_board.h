#pragma once
// The order board: a few orders at a time, drawn from the catalog's order templates with the board's own
// seeded generator (saved, so a reload never re-rolls an order). Each delivery takes goods from the barn,
// pays coins, experience and reward goods, and adds one point of reputation; reputation tiers raise the
// pay of new orders and the number of slots. Deadlines and the waits of free slots run on game time.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/pcg32.h"
#include "core/signal.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/orders/order_template.h"
#include "features/progression/progression_system.h"

namespace brotelia {

class OrderBoard {
 public:
  static constexpr std::array<std::int64_t, 4> TIERS = {0, 25, 75, 200};
  static constexpr std::array<double, 4> TIER_BONUS = {0.0, 0.1, 0.1, 0.3};
  static constexpr std::array<std::int64_t, 4> TIER_SLOTS = {3, 4, 4, 4};
  static constexpr std::int64_t MAX_SLOTS = 64;
  static constexpr std::int64_t MAX_REPUTATION = 2147483647;
  // Order ids run from 1 to MAX_ID - 1.
  static constexpr std::int64_t MAX_ID = 2147483647;
  static constexpr double MIN_REFRESH = 0.001;
  static constexpr double MAX_REFRESH = 1000000000000.0;
  // Times closer to zero than this count as elapsed, so rounding never leaves a sliver of a wait.
  static constexpr double EPSILON = 0.000000001;

  // Stack key -> quantity, in order.
  using Stacks = OrderTemplate::Stacks;

  // All collaborators must outlive the board; the registry must be valid, the slot count 1..64 and the
  // refresh wait finite within MIN_REFRESH..MAX_REFRESH. A negative decline wait means the refresh wait.
  OrderBoard(InventorySystem& inventory, EconomySystem& economy, ProgressionSystem& progression,
             std::shared_ptr<const ContentRegistry> catalog, std::int64_t slot_count = 3,
             double refresh = 120.0, double decline = -1.0);
  OrderBoard(const OrderBoard&) = delete;
  OrderBoard& operator=(const OrderBoard&) = delete;

  // [{"order": the order record or {}, "wait": seconds}], a deep copy.
  Json slots() const;
  std::int64_t slot_count() const { return static_cast<std::int64_t>(_slots.size()); }
  std::int64_t reputation() const { return _reputation; }
  std::int64_t reputation_tier() const { return tier_for(_reputation); }
  double refresh_seconds() const { return _refresh_seconds; }
  double decline_seconds() const { return _decline_seconds; }
  std::int64_t next_id() const { return _next_id; }
  bool rng_initialized() const { return _rng_initialized; }
  const Pcg32& rng() const { return _rng; }

  // The highest tier whose threshold is not above `value`.
  static std::int64_t tier_for(std::int64_t value);

  // Only before the generator drew a first order; a saved board brings its own generator.
  void seed_rng(std::uint64_t value);

  void set_simulation_active(bool active) { _simulation_active = active; }
  // Simulation on, and neither the board nor progression in the middle of emitting events.
  bool is_active() const;

  std::vector<Json> active_orders() const;
  // A copy of that order, {} when the board has none with that id.
  Json get_order(const Json& order) const;

  // `order` is an order record (its "id" counts) or an id.
  bool can_deliver(const Json& order) const;
  bool deliver(const Json& order);
  bool can_decline(const Json& order) const;
  bool decline(const Json& order);
  // The barn stacks a delivery would take, lowest acceptable quality first; empty when the barn cannot
  // cover it. A record with "items" is planned as it is, on the board or not.
  Stacks delivery_plan(const Json& order) const;

  // Moves deadlines and waits forward by game time, stepping from one due time to the next so that one
  // long call gives the same board as many short ones.
  void advance(double seconds);

  Json snapshot() const;
  // Refused while busy or when the record does not validate against the board's catalog and the
  // current level. Emits nothing. The board keeps its own refresh wait.
  bool restore(const Json& data);
  // "" when the record is valid for that catalog and player level, else the first Portuguese message.
  static std::string validate_snapshot(const Json& data, const ContentRegistry& registry, std::int64_t level);

  // After a delivery or a decline, and after an advance that created or expired orders.
  Signal<> changed;
  // After an advance that moved any deadline or wait.
  Signal<> progressed;
  Signal<const Json&> order_completed;
  Signal<const Json&> order_expired;
  Signal<std::int64_t> reputation_tier_changed;

 private:
  struct Order {
    std::int64_t id = 0;
    std::string template_id;
    std::string kind;
    std::string client_id;
    std::int64_t level = 1;
    std::int64_t tier = 0;
    Stacks items;
    std::int64_t reward_coins = 0;
    std::int64_t reward_xp = 0;
    Stacks reward_items;
    // 0 for an order without a deadline.
    double remaining = 0.0;

    Json to_json() const;
    static Order from_json(const Json& record);
  };
  struct Slot {
    std::optional<Order> order;
    double wait = 0.0;
  };
  struct Candidate {
    Ref<OrderTemplate> order_template;
    std::vector<std::string> pool;
  };

  // Index of the slot holding the order that `order` names, or -1.
  std::int64_t find_slot(const Json& order) const;
  // Checks of can_deliver for the order in slot `index`; the plan is handed back for deliver.
  bool deliverable(std::int64_t index, Stacks& plan) const;
  Stacks plan_items(const Stacks& items) const;
  std::vector<Candidate> candidates(std::int64_t level) const;
  // Returns whether any order was created.
  bool fill_slots();
  Order draw_order(const std::vector<Candidate>& candidates, std::int64_t total_weight, std::int64_t level);
  void grow_slots();

  InventorySystem& _inventory;
  EconomySystem& _economy;
  ProgressionSystem& _progression;
  std::shared_ptr<const ContentRegistry> _catalog;
  std::vector<Slot> _slots;
  std::int64_t _reputation = 0;
  double _refresh_seconds;
  double _decline_seconds;
  std::int64_t _next_id = 1;
  Pcg32 _rng{1};
  bool _rng_initialized = false;
  bool _simulation_active = true;
  bool _busy = false;
};

}  // namespace brotelia
