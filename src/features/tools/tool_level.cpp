/*
 * Reads one level of a tool from a content record and checks it. from_record fills the fields and
 * reports a malformed pattern; ranges, duplicates and the presence of the target cell are left to
 * is_valid, so a level that was read without complaint may still be refused.
 */
#include "features/tools/tool_level.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/caps.h"
#include "core/identifier.h"

namespace brotelia {

namespace {
// Coins and material quantities share the game-wide bound of wallets and stacks.
constexpr std::int64_t MAX_COINS = MAX_VALUE;
constexpr std::int64_t MAX_QUANTITY = MAX_VALUE;

std::optional<int> offset_coordinate(const Json& value) {
  std::optional<std::int64_t> v = as_integer(value);
  // The range is checked before the cast, so 2147483648 is refused instead of changing its value
  // when narrowed.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}
}  // namespace

bool ToolLevel::is_valid() const {
  if (area_pattern.empty() || area_pattern.size() > MAX_PATTERN_CELLS) return false;
  if (std::find(area_pattern.begin(), area_pattern.end(), AreaOffset{}) == area_pattern.end()) return false;
  std::set<AreaOffset> seen;
  for (const AreaOffset& offset : area_pattern) {
    if (offset.x < -MAX_OFFSET || offset.x > MAX_OFFSET || offset.z < -MAX_OFFSET || offset.z > MAX_OFFSET)
      return false;
    // A repeated offset fails: [0, 0], [1, 0], [1, 0] stops at the third.
    if (!seen.insert(offset).second) return false;
  }
  if (cost_coins < 0 || cost_coins > MAX_COINS) return false;
  if (unlock_level < 1 || unlock_level > MAX_UNLOCK_LEVEL) return false;
  for (const auto& [item_id, quantity] : cost_materials) {
    if (!is_valid_identifier(item_id) || quantity < 1 || quantity > MAX_QUANTITY) return false;
  }
  return true;
}

ToolLevel ToolLevel::from_record(RecordReader& reader) {
  ToolLevel level;
  const Json& pattern = reader.raw("area_pattern");
  if (!pattern.is_null()) {
    // The listed pairs replace the level's initial pattern, which stays only when the field is
    // null.
    level.area_pattern.clear();
    bool ok = pattern.is_array();
    for (std::size_t i = 0; ok && i < pattern.size(); ++i) {
      const Json& pair = pattern[i];
      ok = pair.is_array() && pair.size() == 2;
      // Testing ok first keeps pair[0] and pair[1] from being read on an entry that is not a pair.
      std::optional<int> x = ok ? offset_coordinate(pair[0]) : std::nullopt;
      std::optional<int> z = ok ? offset_coordinate(pair[1]) : std::nullopt;
      ok = x && z;
      if (ok) level.area_pattern.push_back({*x, *z});
    }
    if (!ok) reader.fail("area_pattern", "expected a list of [x, z] integer pairs");
  }
  level.cost_coins = reader.integer("cost_coins", 0);
  level.cost_materials = reader.integer_map("cost_materials");
  level.unlock_level = reader.integer("unlock_level", 1);
  return level;
}

}  // namespace brotelia
