/*
 * Validates authored placeable kinds and derives from them what holds at a given level or quarter
 * turn. `from_record` mostly copies fields, so limits and contradictions between fields are left
 * to `is_valid`. The per-level getters share one scheme: they walk the upgrade steps already
 * passed, and the last step that names a value wins. Nothing here changes a definition once it has
 * been read.
 */
#include "features/buildings/placeable_definition.h"

#include <algorithm>
#include <cmath>

#include "core/caps.h"
#include "core/identifier.h"
#include "core/text.h"
#include "features/content/record_numbers.h"

namespace brotelia {

namespace {

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Number of upgrade steps a level has passed.
std::size_t passed_steps(const std::vector<Ref<PlaceableUpgrade>>& upgrades, int level) {
  // Leaving early also keeps level - 1 from going negative and turning into a huge unsigned count.
  // The minimum below holds a level past the last step at that step: with 2 steps, level 9 has
  // passed 2.
  if (level <= 1) return 0;
  return std::min(upgrades.size(), static_cast<std::size_t>(level - 1));
}

}  // namespace

// Zero coins are fine but a zero quantity is not: a material that costs nothing must be left out
// of the map. An empty map passes.
bool PlaceableDefinition::valid_cost(std::int64_t coins, const ItemAmounts& materials) {
  if (coins < 0 || coins > MAX_VALUE) return false;
  for (const auto& [item_id, quantity] : materials) {
    if (!is_valid_identifier(item_id)) return false;
    if (quantity < 1 || quantity > MAX_VALUE) return false;
  }
  return true;
}

bool PlaceableDefinition::is_valid(const AssetChecker& assets) const {
  if (!is_valid_identifier(id) || is_blank(display_name)) return false;
  if (scene.empty() || !assets.can_instantiate_scene(scene)) return false;

  if (footprint.x < 1 || footprint.x > MAX_FOOTPRINT_SIDE || footprint.y < 1 ||
      footprint.y > MAX_FOOTPRINT_SIDE)
    return false;
  // NaN compares false with everything, so `scale <= 0.0` alone would let it through.
  if (!std::isfinite(scale) || scale <= 0.0) return false;

  if (!one_of(CATEGORIES, category) || unlock_level < 1 || !valid_cost(cost_coins, cost_materials))
    return false;

  // Wild kinds cannot be bought, moved, upgraded or used as a processor. Being immovable, they
  // also accept no rotation but 0.
  if (category == "wild") {
    if (movable || granted || cost_coins != 0 || !cost_materials.empty() || !upgrades.empty() ||
        !processor_id.empty())
      return false;
  }

  // Action and yield come as a pair: an action needs a yield, and a yield without an action is
  // refused. The yield borrows the cost rule, with 0 coins, to check its ids and quantities.
  if (!clear_action.empty()) {
    if (category != "wild" || !one_of(CLEAR_ACTIONS, clear_action)) return false;
    if (clear_hits < 1 || clear_hits > MAX_CLEAR_HITS) return false;
    if (clear_yield.empty() || !valid_cost(0, clear_yield)) return false;
  } else if (!clear_yield.empty()) {
    return false;
  }

  if (queue_size < 1 || queue_size > MAX_QUEUE_SIZE) return false;
  if (max_owned < 0 || max_owned > MAX_OWNED) return false;
  if (granted && (cost_coins != 0 || !cost_materials.empty() || !upgrades.empty())) return false;
  if (!processor_id.empty() && !is_valid_identifier(processor_id)) return false;

  // Capacity never shrinks on an upgrade: a step's non-zero queue size is at least the last one before it.
  int last_queue = queue_size;
  // Steps with queue size 0 are skipped in the comparison: a base of 4 with steps 0, 6, 5 fails at
  // the 5, which is measured against 6.
  for (const auto& step : upgrades) {
    if (!step || !step->is_valid(assets)) return false;
    if (step->queue_size != 0) {
      if (step->queue_size < last_queue) return false;
      last_queue = step->queue_size;
    }
  }
  return true;
}

// The reference points into this definition or one of its steps, so it must not outlive them.
const std::string& PlaceableDefinition::scene_at(int level) const {
  const std::string* current = &scene;
  std::size_t n = passed_steps(upgrades, level);
  for (std::size_t i = 0; i < n; ++i) {
    if (upgrades[i] && !upgrades[i]->scene.empty()) current = &upgrades[i]->scene;
  }
  return *current;
}

// With a base of 2 and steps 0 and 4, level 2 still gives 2 and level 3 gives 4.
int PlaceableDefinition::queue_size_at(int level) const {
  int value = queue_size;
  std::size_t n = passed_steps(upgrades, level);
  for (std::size_t i = 0; i < n; ++i) {
    if (upgrades[i] && upgrades[i]->queue_size != 0) value = upgrades[i]->queue_size;
  }
  return value;
}

// The definition holds no level 1 value for market slots, so the caller supplies it as `base`; the
// same goes for `slot_capacity_at`.
int PlaceableDefinition::market_slots_at(int level, int base) const {
  int value = base;
  std::size_t n = passed_steps(upgrades, level);
  for (std::size_t i = 0; i < n; ++i) {
    if (upgrades[i] && upgrades[i]->market_slots != 0) value = upgrades[i]->market_slots;
  }
  return value;
}

int PlaceableDefinition::slot_capacity_at(int level, int base) const {
  int value = base;
  std::size_t n = passed_steps(upgrades, level);
  for (std::size_t i = 0; i < n; ++i) {
    if (upgrades[i] && upgrades[i]->slot_capacity != 0) value = upgrades[i]->slot_capacity;
  }
  return value;
}

bool PlaceableDefinition::can_rotate() const {
  return movable && id != "fence";
}

bool PlaceableDefinition::valid_rotation(std::int64_t turns) const {
  if (turns < 0 || turns > 3) return false;
  return turns == 0 || can_rotate();
}

// An odd number of quarter turns swaps the sides. The test is against 0 because -1 % 2 is -1 in
// C++.
PlaceableDefinition::Footprint PlaceableDefinition::rotated_footprint(int turns) const {
  if (turns % 2 != 0) return Footprint{footprint.y, footprint.x};
  return footprint;
}

// In a 3 by 2 footprint, cell (2, 0) lands on (1, 2) after one turn, (0, 1) after two and (0, 0)
// after three. The input must be an unrotated cell inside the footprint, or the result falls
// outside the rotated one.
Cell PlaceableDefinition::rotated_cell(Cell cell, int turns) const {
  const int width = footprint.x;
  const int depth = footprint.y;
  switch (turns) {
    case 1:
      return Cell{depth - 1 - cell.z, cell.x};
    case 2:
      return Cell{width - 1 - cell.x, depth - 1 - cell.z};
    case 3:
      return Cell{cell.z, width - 1 - cell.x};
    default:
      return cell;
  }
}

bool PlaceableDefinition::opens_panel() const {
  return !processor_id.empty() || category == "animal";
}

// Each operand is capped before it is multiplied or added, so no intermediate result leaves the
// capped range. Without a price function materials count as 0, since calling an empty
// std::function would throw.
std::int64_t PlaceableDefinition::cost_value(std::int64_t coins, const ItemAmounts& materials,
                                             const UnitPrice& unit_price) {
  std::int64_t total = cap_value(coins);
  for (const auto& [item_id, quantity] : materials) {
    std::int64_t price = unit_price ? cap_value(unit_price(item_id)) : 0;
    total = capped_add(total, capped_mul(cap_value(quantity), price));
  }
  return total;
}

std::int64_t PlaceableDefinition::build_cost_value(const UnitPrice& unit_price) const {
  return cost_value(cost_coins, cost_materials, unit_price);
}

PlaceableDefinition PlaceableDefinition::from_record(RecordReader& reader) {
  PlaceableDefinition d;
  d.id = reader.text("id");
  d.display_name = reader.text("display_name");
  d.scene = reader.text("scene");
  if (reader.has("footprint")) {
    std::vector<std::int64_t> sides = reader.integers("footprint");
    if (sides.size() == 2) {
      d.footprint = Footprint{clamp_to_int(sides[0]), clamp_to_int(sides[1])};
    } else if (reader.ok()) {
      reader.fail("footprint", "expected [width, depth]");
    }
  }
  // Passing the field's own value as the fallback keeps the defaults in one place, the struct
  // declaration.
  d.scale = reader.number("scale", d.scale);
  d.category = reader.text("category", d.category);
  d.cost_coins = reader.integer("cost_coins", d.cost_coins);
  d.cost_materials = read_item_amounts(reader, "cost_materials");
  d.unlock_level = reader.integer("unlock_level", d.unlock_level);
  d.movable = reader.boolean("movable", d.movable);
  d.wind_profile = reader.text("wind_profile");
  d.processor_id = reader.text("processor_id");
  d.queue_size = read_int(reader, "queue_size", d.queue_size);
  d.inspect_name = reader.text("inspect_name");
  d.upgrades = reader.records<PlaceableUpgrade>("upgrades");
  d.granted = reader.boolean("granted", d.granted);
  d.clear_action = reader.text("clear_action");
  d.clear_hits = read_int(reader, "clear_hits", d.clear_hits);
  d.clear_yield = read_item_amounts(reader, "clear_yield");
  d.max_owned = reader.integer("max_owned", d.max_owned);
  return d;
}

}  // namespace brotelia
