/*
 * Turns sale values and costs into experience, and experience into levels. xp_for_level supplies
 * one step of the curve; the totals, the cap and level_for_xp all add up those same steps, so a
 * changed step moves them together. is_valid bounds the settings and the uncapped sum, which the
 * other methods then build on.
 */
#include "features/progression/progression_config.h"

#include <algorithm>
#include <cmath>

#include "core/caps.h"
#include "core/json.h"

namespace brotelia {

namespace {

bool in_range(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return v >= lo && v <= hi;
}

// Cost per point, rounded half away from zero, then held within the bounds.
std::int64_t scaled_reward(std::int64_t value, std::int64_t divisor, std::int64_t lo, std::int64_t hi) {
  // A divisor below 1 yields the lower bound instead of a division by zero.
  if (divisor < 1) return lo;
  double points =
      std::round(static_cast<double>(std::max<std::int64_t>(value, 0)) / static_cast<double>(divisor));
  // Compared as doubles before the cast. With divisor 4 and bounds 25 to 200, a value of 10 gives
  // 2.5, rounds to 3 and is lifted to 25; 400 gives 100; 2000 gives 500 and is held at 200.
  if (points >= static_cast<double>(hi)) return hi;
  return std::max(lo, static_cast<std::int64_t>(points));
}

}  // namespace

std::int64_t ProgressionConfig::xp_for_level(std::int64_t level) const {
  if (level < 1 || level >= max_level) return 0;
  auto it = xp_table.find(level);
  if (it != xp_table.end()) return it->second;
  // The curve is rounded in tens and multiplied back, so its steps are multiples of 10: level 1
  // needs 40, and level 2 needs 110 (113.1 before rounding).
  double curve = 40.0 * std::pow(static_cast<double>(level), 1.5) / 10.0;
  return static_cast<std::int64_t>(std::round(curve)) * 10;
}

std::int64_t ProgressionConfig::raw_total_xp_for_level(std::int64_t level) const {
  // The inner max keeps the upper bound at 1 or more, as clamp is undefined when its bounds are
  // reversed and is_valid may not have run yet.
  std::int64_t last = std::clamp<std::int64_t>(level, 1, std::max<std::int64_t>(max_level, 1));
  std::int64_t total = 0;
  // The step of `last` itself is left out: level 3 begins at 40 + 110 = 150 on the plain curve.
  for (std::int64_t k = 1; k < last; ++k) total = sat_add(total, xp_for_level(k));
  return total;
}

std::int64_t ProgressionConfig::total_xp_for_level(std::int64_t level) const {
  return std::min(raw_total_xp_for_level(level), MAX_XP);
}

std::int64_t ProgressionConfig::level_for_xp(std::int64_t total) const {
  std::int64_t level = 1;
  std::int64_t threshold = 0;
  while (level < max_level) {
    threshold = sat_add(threshold, xp_for_level(level));
    // A total equal to the threshold enters the next level: on the plain curve 149 is level 2 and
    // 150 is level 3. A negative total stays at level 1.
    if (total < threshold) break;
    ++level;
  }
  return level;
}

std::int64_t ProgressionConfig::harvest_xp(std::int64_t sale_value) const {
  if (sale_value <= 0 || xp_harvest_divisor < 1) return 0;
  std::int64_t points = sale_value / xp_harvest_divisor;
  // With divisor 4, a sale of 7 gives 1 point, or 2 when rounding up; a sale of 3 gives 0 or 1.
  if (xp_harvest_round_up && sale_value % xp_harvest_divisor != 0) ++points;
  return std::min(points, MAX_XP);
}

std::int64_t ProgressionConfig::build_xp(std::int64_t cost_value) const {
  return scaled_reward(cost_value, cost_xp_divisor, build_xp_min, build_xp_max);
}

std::int64_t ProgressionConfig::expansion_xp(std::int64_t price) const {
  return scaled_reward(price, cost_xp_divisor, expansion_xp_min, expansion_xp_max);
}

std::int64_t ProgressionConfig::harvest_sale_value(std::int64_t price, std::int64_t quantity) const {
  std::int64_t limit = sat_mul(xp_cap(), xp_harvest_divisor);
  // Dividing the limit avoids forming the large product. With limit 100 and price 30 the quotient
  // is 3, so a quantity of 4 returns 100 while 3 goes on to give 90.
  if (price > 0 && quantity > limit / price) return limit;
  return sat_mul(price, quantity);
}

bool ProgressionConfig::is_valid() const {
  // Checked first because it also bounds the loop behind the sum at the end.
  if (!in_range(max_level, 1, MAX_LEVEL_LIMIT)) return false;
  if (!in_range(xp_plant, 0, MAX_XP)) return false;
  if (!in_range(xp_harvest_divisor, 1, MAX_XP)) return false;
  for (std::int64_t v : {level_reward_coins, build_xp_min, build_xp_max, expansion_xp_min, expansion_xp_max})
    if (!in_range(v, 0, MAX_XP)) return false;
  if (build_xp_min > build_xp_max || expansion_xp_min > expansion_xp_max) return false;
  if (!in_range(cost_xp_divisor, 1, MAX_XP)) return false;
  // The top level has no next step, so it may not appear in the table; with `max_level` 1 the
  // table must be empty.
  for (const auto& [level, xp] : xp_table)
    if (!in_range(level, 1, max_level - 1) || !in_range(xp, 1, MAX_XP)) return false;
  // Needs the raw sum, since the capped one could never exceed MAX_XP.
  return raw_total_xp_for_level(max_level) <= MAX_XP;
}

ProgressionConfig ProgressionConfig::from_record(RecordReader& r) {
  ProgressionConfig c;
  c.xp_plant = r.integer("xp_plant", c.xp_plant);
  c.xp_harvest_divisor = r.integer("xp_harvest_divisor", c.xp_harvest_divisor);
  c.xp_harvest_round_up = r.boolean("xp_harvest_round_up", c.xp_harvest_round_up);
  c.level_reward_coins = r.integer("level_reward_coins", c.level_reward_coins);
  c.build_xp_min = r.integer("build_xp_min", c.build_xp_min);
  c.build_xp_max = r.integer("build_xp_max", c.build_xp_max);
  c.expansion_xp_min = r.integer("expansion_xp_min", c.expansion_xp_min);
  c.expansion_xp_max = r.integer("expansion_xp_max", c.expansion_xp_max);
  c.cost_xp_divisor = r.integer("cost_xp_divisor", c.cost_xp_divisor);
  c.max_level = r.integer("max_level", c.max_level);
  for (const auto& [key, xp] : r.integer_map("xp_table")) {
    std::optional<std::int64_t> level = parse_strict_int64(key);
    if (!level) {
      r.fail("xp_table", "key '" + key + "' is not a whole level number");
      // Stops at the first bad key; entries read before it stay in the table.
      break;
    }
    c.xp_table[*level] = xp;
  }
  return c;
}

}  // namespace brotelia
