/*
 * Keeps a row of slots, each with a delivery order or a wait for the next one, and pays for orders
 * filled from the inventory. advance spends time: it expires orders, runs down waits and fills due
 * slots by seeded, weighted draws. deliver plans and checks everything before it changes
 * inventory, wallet, reputation and slot. These two and decline hold _busy while they work and
 * emit, so a listener cannot start another change from inside. A seed has to be set before the
 * first draw, and restore accepts a saved board only after its orders are recomputed from the
 * catalog.
 */
#include "features/orders/order_board.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>

#include "core/caps.h"
#include "core/text.h"
#include "features/inventory/item_quality.h"

namespace brotelia {

namespace {

Json stacks_json(const OrderBoard::Stacks& stacks) {
  Json out = Json::object();
  for (const auto& [key, quantity] : stacks) out[key] = quantity;
  return out;
}

OrderBoard::Stacks json_stacks(const Json& object) {
  OrderBoard::Stacks out;
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it)
    out.emplace_back(it.key(), as_integer(it.value()).value_or(0));
  return out;
}

// 0 can stand for "not in the plan" because plan_items stores only positive quantities.
std::int64_t taken_from(const OrderBoard::Stacks& plan, std::string_view stack) {
  for (const auto& [key, quantity] : plan) {
    if (key == stack) return quantity;
  }
  return 0;
}

// Saved seeds and states are the signed 64-bit value as text; an unsigned text is accepted as well.
std::optional<std::uint64_t> parse_generator_text(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  // 20 characters fit the longest 64-bit texts: a minus sign with 19 digits, or 20 unsigned
  // digits.
  if (text.size() > 20) return std::nullopt;
  // The cast keeps the bits, so "-1" and "18446744073709551615" both give the same generator
  // value.
  if (auto signed_value = parse_strict_int64(text)) return static_cast<std::uint64_t>(*signed_value);
  return parse_strict_uint64(text);
}

std::string generator_text(std::uint64_t value) {
  return std::to_string(static_cast<std::int64_t>(value));
}

bool is_empty_object(const Json& value) {
  return value.is_object() && value.empty();
}

}  // namespace

// --- order records ---

Json OrderBoard::Order::to_json() const {
  Json out = Json::object();
  out["id"] = id;
  out["template_id"] = template_id;
  out["kind"] = kind;
  out["client_id"] = client_id;
  out["level"] = level;
  out["tier"] = tier;
  out["items"] = stacks_json(items);
  out["reward_coins"] = reward_coins;
  out["reward_xp"] = reward_xp;
  out["reward_items"] = stacks_json(reward_items);
  out["remaining"] = remaining;
  return out;
}

// Only for records that passed validate_snapshot.
OrderBoard::Order OrderBoard::Order::from_json(const Json& record) {
  Order order;
  order.id = as_integer(record.at("id")).value_or(0);
  order.template_id = record.at("template_id").get<std::string>();
  order.kind = record.at("kind").get<std::string>();
  order.client_id = record.at("client_id").get<std::string>();
  order.level = as_integer(record.at("level")).value_or(1);
  // tier is the one field that may be absent; it then counts as 0, just as validate_snapshot
  // treats it.
  const Json* tier = find_field(record, "tier");
  order.tier = tier ? as_integer(*tier).value_or(0) : 0;
  order.items = json_stacks(record.at("items"));
  order.reward_coins = as_integer(record.at("reward_coins")).value_or(0);
  order.reward_xp = as_integer(record.at("reward_xp")).value_or(0);
  order.reward_items = json_stacks(record.at("reward_items"));
  order.remaining = as_number(record.at("remaining")).value_or(0.0);
  return order;
}

// --- construction and queries ---

OrderBoard::OrderBoard(InventorySystem& inventory, EconomySystem& economy, ProgressionSystem& progression,
                       std::shared_ptr<const ContentRegistry> catalog, std::int64_t slot_count,
                       double refresh, double decline)
    : _inventory(inventory),
      _economy(economy),
      _progression(progression),
      _catalog(std::move(catalog)),
      _refresh_seconds(refresh),
      _decline_seconds(refresh) {
  assert(_catalog && _catalog->is_valid() && "OrderBoard needs a valid catalog");
  assert(slot_count >= 1 && slot_count <= MAX_SLOTS && "OrderBoard slot count out of range");
  assert(std::isfinite(refresh) && refresh >= MIN_REFRESH && refresh <= MAX_REFRESH &&
         "OrderBoard refresh wait out of range");
  assert(!std::isnan(decline) && "OrderBoard decline wait is not a number");
  // A negative decline keeps the refresh wait set in the initializer. Any other value is held
  // between MIN_REFRESH and refresh, so declining never makes a slot wait longer than delivering
  // does.
  if (decline >= 0.0) _decline_seconds = std::clamp(decline, MIN_REFRESH, refresh);
  _slots.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(slot_count, 1, MAX_SLOTS)));
}

Json OrderBoard::slots() const {
  Json out = Json::array();
  for (const Slot& slot : _slots) {
    out.push_back(
        Json::object({{"order", slot.order ? slot.order->to_json() : Json::object()}, {"wait", slot.wait}}));
  }
  return out;
}

std::int64_t OrderBoard::tier_for(std::int64_t value) {
  // The last threshold not above the value wins, so TIERS must ascend for this to be the highest
  // one reached. If the thresholds were 0, 10 and 25, a value of 12 would give tier 1. A value
  // below them all stays at tier 0.
  std::int64_t tier = 0;
  for (std::size_t i = 0; i < TIERS.size(); ++i) {
    if (TIERS[i] <= value) tier = static_cast<std::int64_t>(i);
  }
  return tier;
}

void OrderBoard::seed_rng(std::uint64_t value) {
  // The first draw sets the flag, and from then on a new seed is ignored, so a running sequence of
  // orders cannot be restarted midway.
  if (!_rng_initialized) _rng.set_seed(value);
}

bool OrderBoard::is_active() const {
  // deliver, decline and advance all pass this gate. It is also shut while the progression is
  // busy, so orders do not change in the middle of its work.
  return _simulation_active && !_busy && !_progression.is_busy();
}

std::vector<Json> OrderBoard::active_orders() const {
  std::vector<Json> out;
  for (const Slot& slot : _slots) {
    if (slot.order) out.push_back(slot.order->to_json());
  }
  return out;
}

Json OrderBoard::get_order(const Json& order) const {
  const std::int64_t index = find_slot(order);
  return index < 0 ? Json::object() : _slots[static_cast<std::size_t>(index)].order->to_json();
}

std::int64_t OrderBoard::find_slot(const Json& order) const {
  // Takes an order object or a bare id. Only the id is used, so an old copy of an order still
  // finds the live one, and the items or rewards in the copy have no effect on what deliver does.
  const Json* id_value = order.is_object() ? find_field(order, "id") : &order;
  if (!id_value) return -1;
  const auto id = as_integer(*id_value);
  // The last id ever drawn is MAX_ID - 1, because fill_slots stops once _next_id reaches MAX_ID.
  if (!id || *id < 1 || *id >= MAX_ID) return -1;
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (_slots[i].order && _slots[i].order->id == *id) return static_cast<std::int64_t>(i);
  }
  return -1;
}

// --- delivery ---

OrderBoard::Stacks OrderBoard::plan_items(const Stacks& items) const {
  // Builds the list of stacks to take, all or nothing: an empty plan means that some line is
  // malformed or cannot be covered in full. If 5 are asked and the inventory has 3 of that quality
  // and 4 of the next one up, the plan takes 3 and 2.
  Stacks plan;
  for (const auto& [stack, quantity] : items) {
    const int asked = ItemQuality::from_key(stack);
    if (asked < 0 || quantity < 1 || quantity > MAX_VALUE) return {};
    const std::string item = ItemQuality::base_id(stack);
    std::int64_t needed = quantity;
    // Lowest acceptable quality first: a better stack never changes the pay, so it is kept for last.
    for (int quality = asked; quality <= ItemQuality::DIAMOND && needed > 0; ++quality) {
      const std::string key = ItemQuality::key(item, quality);
      // Units claimed by earlier lines are subtracted, since two lines may ask for one item at
      // different qualities. If the first line had to take 3 of 4 better units, the second line
      // sees only 1 of them.
      const std::int64_t free = _inventory.get_quantity(key) - taken_from(plan, key);
      const std::int64_t take = std::min(needed, free);
      if (take <= 0) continue;
      // Takes from the same stack are merged into one entry, because taken_from returns the first
      // match and would miss a second.
      auto entry = std::find_if(plan.begin(), plan.end(), [&](const auto& e) { return e.first == key; });
      if (entry == plan.end()) {
        plan.emplace_back(key, take);
      } else {
        entry->second += take;
      }
      needed -= take;
    }
    if (needed > 0) return {};
  }
  return plan;
}

OrderBoard::Stacks OrderBoard::delivery_plan(const Json& order) const {
  // An object that carries items is planned from those items, even when it is not on the board;
  // anything else is looked up by id.
  if (order.is_object() && order.contains("items")) {
    const Json& items = order.at("items");
    if (!items.is_object()) return {};
    Stacks asked;
    for (auto it = items.begin(); it != items.end(); ++it) {
      const auto quantity = as_integer(it.value());
      if (!quantity) return {};
      asked.emplace_back(it.key(), *quantity);
    }
    return plan_items(asked);
  }
  const std::int64_t index = find_slot(order);
  if (index < 0) return {};
  return plan_items(_slots[static_cast<std::size_t>(index)].order->items);
}

bool OrderBoard::deliverable(std::int64_t index, Stacks& plan) const {
  // The index must belong to a slot that holds an order. When the result is true, plan holds
  // exactly what deliver will remove.
  const Order& order = *_slots[static_cast<std::size_t>(index)].order;
  plan = plan_items(order.items);
  if (plan.empty()) return false;
  if (order.reward_coins > 0 && !_economy.can_earn(order.reward_coins)) return false;
  for (const auto& [stack, quantity] : order.reward_items) {
    const int quality = ItemQuality::from_key(stack);
    Ref<ItemDefinition> definition = _catalog->get_item(ItemQuality::base_id(stack));
    if (quality < 0 || !definition || quantity < 1) return false;
    const std::int64_t taken = taken_from(plan, stack);
    // The room is judged as it will be after the removal: with 10 held, 4 taken and 3 coming in,
    // 10 - 4 is compared with MAX_VALUE - 3. Subtracting on the right keeps the sum from
    // overflowing.
    if (_inventory.get_quantity(stack) - taken > MAX_VALUE - quantity) return false;
    // can_add sees the inventory before anything has left it, so it is asked only about stacks the
    // plan does not draw on. The amount is already covered by the check above, hence the single
    // unit.
    if (taken == 0 && !_inventory.can_add(definition, 1, quality)) return false;
    Ref<ItemDefinition> known = _inventory.get_definition(stack);
    // A stack already held under this key must have the catalog's own definition, or the order is
    // refused.
    if (known && known != definition) return false;
  }
  return true;
}

bool OrderBoard::can_deliver(const Json& order) const {
  // Each delivery adds one reputation, so deliveries stop at MAX_REPUTATION; one more would give a
  // board that validate_snapshot refuses.
  if (!is_active() || _reputation >= MAX_REPUTATION) return false;
  const std::int64_t index = find_slot(order);
  if (index < 0) return false;
  Stacks plan;
  return deliverable(index, plan);
}

bool OrderBoard::deliver(const Json& order) {
  if (!is_active() || _reputation >= MAX_REPUTATION) return false;
  const std::int64_t index = find_slot(order);
  if (index < 0) return false;
  Stacks plan;
  if (!deliverable(index, plan)) return false;

  Slot& slot = _slots[static_cast<std::size_t>(index)];
  // A copy, because the slot is emptied below while the rewards and the order_completed signal
  // still need the order.
  const Order delivered = *slot.order;
  const std::int64_t old_tier = reputation_tier();
  _busy = true;

  // Items leave before rewards enter, since deliverable counted on the room they free. The
  // inventory's changed signal is emitted further down, when items, coins, reputation and slot all
  // agree.
  for (const auto& [stack, quantity] : plan) {
    [[maybe_unused]] const bool removed = _inventory.remove(stack, quantity, false);
    assert(removed);
  }
  for (const auto& [stack, quantity] : delivered.reward_items) {
    [[maybe_unused]] const bool added = _inventory.add(_catalog->get_item(ItemQuality::base_id(stack)),
                                                       quantity, false, ItemQuality::from_key(stack));
    assert(added);
  }
  const bool paid = delivered.reward_coins > 0;
  if (paid) _economy.earn(delivered.reward_coins, false, true);

  _reputation += 1;
  slot.order.reset();
  slot.wait = _refresh_seconds;
  // Reads the reputation just raised, so a tier reached by this delivery opens its slots at once.
  // Growing may move the vector's storage, so the slot reference must not be used after this call.
  grow_slots();
  const std::int64_t new_tier = reputation_tier();

  // Comes after the slot is emptied and the reputation counted, so whatever the experience sets
  // off finds the order gone.
  if (delivered.reward_xp > 0) _progression.add_xp(delivered.reward_xp, "order");

  _inventory.changed.emit();
  if (paid) _economy.changed.emit();
  changed.emit();
  order_completed.emit(delivered.to_json());
  if (new_tier != old_tier) reputation_tier_changed.emit(new_tier);
  _busy = false;
  return true;
}

void OrderBoard::grow_slots() {
  const auto target =
      static_cast<std::size_t>(std::min(TIER_SLOTS[static_cast<std::size_t>(reputation_tier())], MAX_SLOTS));
  // Slots are only ever added: a board built with more than its tier grants keeps them.
  if (_slots.size() < target) _slots.resize(target);
}

bool OrderBoard::can_decline(const Json& order) const {
  return is_active() && find_slot(order) >= 0;
}

bool OrderBoard::decline(const Json& order) {
  if (!is_active()) return false;
  const std::int64_t index = find_slot(order);
  if (index < 0) return false;
  _busy = true;
  Slot& slot = _slots[static_cast<std::size_t>(index)];
  slot.order.reset();
  // Declining costs no reputation, only this wait before the slot can be filled again.
  slot.wait = _decline_seconds;
  changed.emit();
  _busy = false;
  return true;
}

// --- generation ---

std::vector<OrderBoard::Candidate> OrderBoard::candidates(std::int64_t level) const {
  std::vector<Candidate> out;
  for (const Ref<OrderTemplate>& order_template : _catalog->get_order_templates()) {
    if (order_template->min_level > level) continue;
    std::vector<std::string> pool = order_template->pool_at(level, _catalog->get_items());
    // An order asks for distinct stacks, so a template whose pool at this level is smaller than
    // its minimum could not fill one and is left out.
    if (static_cast<std::int64_t>(pool.size()) < order_template->items_min) continue;
    out.push_back({order_template, std::move(pool)});
  }
  // Seeded draws must not depend on the content's order.
  std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
    return a.order_template->id < b.order_template->id;
  });
  return out;
}

bool OrderBoard::fill_slots() {
  const auto needs_order = [](const Slot& slot) { return !slot.order && slot.wait <= 0.0; };
  // Tested first, because advance calls this after each step and building the candidates scans
  // every template.
  if (_next_id >= MAX_ID || std::none_of(_slots.begin(), _slots.end(), needs_order)) return false;
  const std::int64_t level = _progression.level();
  const std::vector<Candidate> available = candidates(level);
  // When no template suits the level, due slots stay empty with a wait of 0 and are tried again at
  // the next call.
  if (available.empty()) return false;
  std::int64_t total_weight = 0;
  for (const Candidate& candidate : available) total_weight += candidate.order_template->weight;

  bool created = false;
  for (Slot& slot : _slots) {
    // The id limit is tested again for each slot, as every draw uses one up.
    if (!needs_order(slot) || _next_id >= MAX_ID) continue;
    slot.order = draw_order(available, total_weight, level);
    slot.wait = 0.0;
    created = true;
  }
  return created;
}

OrderBoard::Order OrderBoard::draw_order(const std::vector<Candidate>& available, std::int64_t total_weight,
                                         std::int64_t level) {
  // With weights 3, 1 and 2 the roll runs from 0 to 5. A roll of 4 is not below 3 and drops to 1,
  // is not below 1 and drops to 0, then is below 2 and picks the third template. The list must not
  // be empty, which fill_slots makes sure of.
  std::int64_t roll = _rng.randi_range(0, total_weight - 1);
  const Candidate* chosen = &available.back();
  for (const Candidate& candidate : available) {
    if (candidate.order_template->weight > roll) {
      chosen = &candidate;
      break;
    }
    roll -= candidate.order_template->weight;
  }
  const OrderTemplate& order_template = *chosen->order_template;
  // A copy, since drawn entries are removed below and other slots draw from the same candidates.
  std::vector<std::string> pool = chosen->pool;

  // The order of the draws is part of the seeded sequence: template, item count, then a position
  // and a quantity for each item. Adding, dropping or swapping one changes every later order from
  // the same seed.
  const std::int64_t count = _rng.randi_range(
      order_template.items_min,
      std::min<std::int64_t>(order_template.items_max, static_cast<std::int64_t>(pool.size())));
  const std::int64_t low = OrderTemplate::quantity_at(order_template.qty_min, level);
  const std::int64_t high = OrderTemplate::quantity_at(order_template.qty_max, level);
  Stacks items;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t index = _rng.randi_range(0, static_cast<std::int64_t>(pool.size()) - 1);
    std::string stack = std::move(pool[static_cast<std::size_t>(index)]);
    // Removing the entry keeps the stacks distinct. They become object keys when saved, where a
    // repeat would overwrite the first quantity.
    pool.erase(pool.begin() + index);
    items.emplace_back(std::move(stack), _rng.randi_range(low, high));
  }

  const std::int64_t tier = reputation_tier();
  // Pay is fixed at the tier held now. The tier is stored in the order so that validate_snapshot
  // can repeat this quote after the reputation has moved on.
  const auto quote =
      order_template.quote(items, _catalog->get_offers(), TIER_BONUS[static_cast<std::size_t>(tier)]);
  // The catalog only admits templates whose worst case is payable at the highest bonus.
  assert(quote && "a valid order template must price every order it draws");

  Order order;
  order.id = _next_id;
  order.template_id = order_template.id;
  order.kind = order_template.kind;
  order.client_id = order_template.client_id;
  order.level = level;
  order.tier = tier;
  order.items = std::move(items);
  order.reward_coins = quote ? quote->coins : 0;
  order.reward_xp = quote ? quote->xp : 0;
  order.reward_items = order_template.reward_items;
  // A template with 0 deadline days gives 0 here, which advance reads as an order that never
  // expires.
  order.remaining = static_cast<double>(order_template.deadline_days) * OrderTemplate::DAY_SECONDS;
  _next_id += 1;
  // Goes together with the id above: validate_snapshot refuses a next id beyond 1 while this flag
  // is off.
  _rng_initialized = true;
  return order;
}

// --- time ---

void OrderBoard::advance(double seconds) {
  // Infinite time is refused along with NaN, zero and negative values, because subtracting finite
  // steps from it would never bring the loop below to its end.
  if (!is_active() || !std::isfinite(seconds) || seconds <= 0.0) return;
  _busy = true;
  // Slots that are already due are filled before any time is spent, so their orders live through
  // these seconds too.
  bool created = fill_slots();
  bool moved = false;
  std::vector<Json> expired;

  double left = seconds;
  while (left > EPSILON) {
    // Step to the next due time so that nothing happens inside a step.
    double due = 0.0;
    // Finds the smallest positive time among all slots, skipping zeros. With an order at 30, a
    // wait of 10 and 25 seconds to spend, the first step is 10 and fills the waiting slot; if
    // nothing else falls due, the second is 15 and leaves the first order at 5.
    for (const Slot& slot : _slots) {
      const double t = slot.order ? slot.order->remaining : slot.wait;
      if (t > 0.0 && (due <= 0.0 || t < due)) due = t;
    }
    // Nothing is counting down, so the remaining time has no effect.
    if (due <= 0.0) break;
    const double step = std::min(left, due);
    for (Slot& slot : _slots) {
      if (slot.order) {
        // Exactly 0 means no deadline. An order that runs out cannot be mistaken for one, as it
        // leaves its slot in the same step.
        if (slot.order->remaining == 0.0) continue;
        slot.order->remaining = std::max(0.0, slot.order->remaining - step);
        moved = true;
        // The margin absorbs rounding from repeated subtraction, which could otherwise leave a
        // tiny rest that needs a step of its own.
        if (slot.order->remaining < EPSILON) {
          expired.push_back(slot.order->to_json());
          slot.order.reset();
          // The wait starts with the next step, because the branch below is skipped for a slot
          // that held an order in this one.
          slot.wait = _refresh_seconds;
        }
      } else if (slot.wait > 0.0) {
        slot.wait -= step;
        if (slot.wait < EPSILON) slot.wait = 0.0;
        moved = true;
      }
    }
    left -= step;
    // fill_slots stands on the left so that it runs after every step; with the operands swapped it
    // would be skipped once created is true.
    created = fill_slots() || created;
  }

  // Signals wait until all the time is spent, so progressed and changed are emitted at most once
  // per call however many steps it took, while order_expired follows once for each lost order.
  if (moved) progressed.emit();
  if (created || !expired.empty()) changed.emit();
  for (const Json& order : expired) order_expired.emit(order);
  _busy = false;
}

// --- saving ---

Json OrderBoard::snapshot() const {
  Json out = Json::object();
  out["slots"] = slots();
  // Saved as the upper limit that validate_snapshot puts on the waits; restore keeps the wait
  // setting the board was built with.
  out["refresh_seconds"] = _refresh_seconds;
  out["reputation"] = _reputation;
  out["next_id"] = _next_id;
  out["seed"] = generator_text(_rng.seed());
  out["rng_state"] = generator_text(_rng.state());
  out["rng_initialized"] = _rng_initialized;
  return out;
}

bool OrderBoard::restore(const Json& data) {
  // The progression must be restored before the board, because an order above the player's present
  // level is refused. Nothing is written until the data has passed, and no signal is emitted here.
  if (_busy || !validate_snapshot(data, *_catalog, _progression.level()).empty()) return false;
  std::vector<Slot> slots;
  for (const Json& saved : data.at("slots")) {
    Slot slot;
    slot.wait = as_number(saved.at("wait")).value_or(0.0);
    if (!is_empty_object(saved.at("order"))) slot.order = Order::from_json(saved.at("order"));
    slots.push_back(std::move(slot));
  }
  _slots = std::move(slots);
  _reputation = as_integer(data.at("reputation")).value_or(0);
  _next_id = as_integer(data.at("next_id")).value_or(1);
  // A saved board with fewer slots than its reputation grants is topped up; extra saved slots
  // stay.
  grow_slots();
  // Seed first: setting the seed resets the state, which the saved state then replaces.
  _rng.set_seed(parse_generator_text(data.at("seed")).value_or(1));
  _rng.set_state(parse_generator_text(data.at("rng_state")).value_or(0));
  _rng_initialized = data.at("rng_initialized").get<bool>();
  return true;
}

std::string OrderBoard::validate_snapshot(const Json& data, const ContentRegistry& registry,
                                          std::int64_t level) {
  // Gives an empty text for acceptable data and a translated reason at the first problem found.
  const Json* slots = find_field(data, "slots");
  if (!slots || !slots->is_array() || slots->empty() || static_cast<std::int64_t>(slots->size()) > MAX_SLOTS)
    return tr("Quadro de pedidos inválido.");

  const Json* reputation_value = find_field(data, "reputation");
  const Json* next_id_value = find_field(data, "next_id");
  if (!reputation_value || !is_integer_in(*reputation_value, 0, MAX_REPUTATION) || !next_id_value ||
      !is_integer_in(*next_id_value, 1, MAX_ID))
    return tr("Reputação ou sequência de pedidos inválida.");
  const std::int64_t reputation = *as_integer(*reputation_value);
  const std::int64_t next_id = *as_integer(*next_id_value);
  // Each delivery uses up one drawn id. After 3 orders next_id is 4, so the reputation can be 3 at
  // most.
  if (reputation >= next_id) return tr("Reputação incompatível com os pedidos gerados.");

  const auto refresh = number_field(data, "refresh_seconds", MIN_REFRESH, MAX_REFRESH);
  if (!refresh) return tr("Espera de pedidos inválida.");

  const Json* seed = find_field(data, "seed");
  const Json* state = find_field(data, "rng_state");
  const auto initialized = boolean_field(data, "rng_initialized");
  if (!seed || !parse_generator_text(*seed) || !state || !parse_generator_text(*state) || !initialized)
    return tr("Sorte dos pedidos inválida.");
  if (!*initialized && (next_id != 1 || reputation != 0)) return tr("Sorte dos pedidos não inicializada.");

  std::set<std::int64_t> seen_ids;
  for (const Json& slot : *slots) {
    const Json* order = find_field(slot, "order");
    const Json* wait_value = find_field(slot, "wait");
    if (!order || !order->is_object() || !wait_value || !is_number_in(*wait_value, 0.0, *refresh))
      return tr("Slot de pedidos inválido.");
    const double wait = *as_number(*wait_value);
    if (order->empty()) {
      if (!*initialized && wait != 0.0) return tr("Espera sem pedido anterior.");
      continue;
    }

    // With next_id 1 the allowed range is 1 to 0, which is empty, so a board that has not drawn
    // yet cannot contain an order.
    const auto id = integer_field(*order, "id", 1, next_id - 1);
    if (wait != 0.0 || !id || !seen_ids.insert(*id).second) return tr("ID de pedido inválido ou repetido.");

    const auto template_id = text_field(*order, "template_id");
    if (!template_id) return tr("Modelo de pedido ausente.");
    Ref<OrderTemplate> order_template = registry.get_order_template(*template_id);
    // An order keeps the level it was drawn at, so this may lie below the player's present level
    // but not above it.
    const auto order_level =
        order_template ? integer_field(*order, "level", order_template->min_level, level) : std::nullopt;
    if (!order_template || !order_level) return tr("Modelo ou nível de pedido inválido.");

    const auto kind = text_field(*order, "kind");
    const auto client = text_field(*order, "client_id");
    if (!kind || *kind != order_template->kind || !client || *client != order_template->client_id)
      return tr("Tipo ou cliente de pedido inválido.");

    const double deadline = static_cast<double>(order_template->deadline_days) * OrderTemplate::DAY_SECONDS;
    const auto remaining = number_field(*order, "remaining", 0.0, deadline);
    // With a deadline, a remaining time of 0 is refused, since advance would read it as an order
    // that never expires.
    if (!remaining || (deadline > 0.0 && *remaining == 0.0)) return tr("Prazo de pedido inválido.");

    const Json* items = find_field(*order, "items");
    if (!items || !items->is_object() ||
        static_cast<std::int64_t>(items->size()) < order_template->items_min ||
        static_cast<std::int64_t>(items->size()) > order_template->items_max)
      return tr("Itens de pedido inválidos.");
    // Pool and quantity range are rebuilt for the level stored in the order, not the present one,
    // to match what draw_order worked from.
    const std::vector<std::string> pool = order_template->pool_at(*order_level, registry.get_items());
    const std::int64_t low = OrderTemplate::quantity_at(order_template->qty_min, *order_level);
    const std::int64_t high = OrderTemplate::quantity_at(order_template->qty_max, *order_level);
    Stacks asked;
    for (auto it = items->begin(); it != items->end(); ++it) {
      const auto quantity = as_integer(it.value());
      if (std::find(pool.begin(), pool.end(), it.key()) == pool.end() || !quantity || *quantity < low ||
          *quantity > high)
        return tr("Item ou quantidade de pedido inválidos.");
      asked.emplace_back(it.key(), *quantity);
    }

    const Json* tier_value = find_field(*order, "tier");
    const auto tier = tier_value ? as_integer(*tier_value) : std::optional<std::int64_t>(0);
    // Also guards the TIER_BONUS index used for the quote below.
    if (!tier || *tier < 0 || *tier >= static_cast<std::int64_t>(TIERS.size()))
      return tr("Reputação do pedido inválida.");

    const auto quote =
        order_template->quote(asked, registry.get_offers(), TIER_BONUS[static_cast<std::size_t>(*tier)]);
    const Json* coins = find_field(*order, "reward_coins");
    const Json* xp = find_field(*order, "reward_xp");
    // Coins and experience must equal a fresh quote exactly, so a change to the offers or the
    // template can make an earlier save fail here. A value that is not an integer gives an empty
    // optional, which equals no amount and is refused too.
    if (!quote || !coins || as_integer(*coins) != quote->coins || !xp || as_integer(*xp) != quote->xp)
      return tr("Recompensa de pedido inválida.");

    const Json* rewards = find_field(*order, "reward_items");
    if (!rewards || !rewards->is_object() || rewards->size() != order_template->reward_items.size())
      return tr("Itens de recompensa inválidos.");
    // Object keys cannot repeat, so equal sizes and a matching template entry for each saved key
    // mean that both reward lists are the same, whatever their order.
    for (auto it = rewards->begin(); it != rewards->end(); ++it) {
      const auto expected =
          std::find_if(order_template->reward_items.begin(), order_template->reward_items.end(),
                       [&](const auto& entry) { return entry.first == it.key(); });
      if (expected == order_template->reward_items.end() || as_integer(it.value()) != expected->second)
        return tr("Item ou quantidade de recompensa inválidos.");
    }
  }
  return "";
}

}  // namespace brotelia
