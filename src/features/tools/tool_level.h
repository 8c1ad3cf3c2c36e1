#pragma once
// One level of a tool: the cells one use covers and what buying the level costs.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/content/record_loader.h"

namespace brotelia {

// A cell offset (x, z) from the target cell; written in records as a pair [x, z].
struct AreaOffset {
  int x = 0;
  int z = 0;
  friend auto operator<=>(const AreaOffset&, const AreaOffset&) = default;
};

struct ToolLevel {
  static constexpr std::string_view RECORD_TYPE = "ToolLevel";
  // A pattern stays within a 9 by 9 square around the target.
  static constexpr int MAX_OFFSET = 4;
  static constexpr std::size_t MAX_PATTERN_CELLS = 81;
  static constexpr std::int64_t MAX_UNLOCK_LEVEL = 1000;

  std::vector<AreaOffset> area_pattern{AreaOffset{}};
  std::int64_t cost_coins = 0;
  // Item identifiers (paid from normal-quality stacks) and quantities, in record order.
  std::vector<std::pair<std::string, std::int64_t>> cost_materials;
  std::int64_t unlock_level = 1;

  bool is_valid() const;
  // True when the level costs neither coins nor materials.
  bool is_free() const { return cost_coins == 0 && cost_materials.empty(); }

  static ToolLevel from_record(RecordReader& reader);
};

}  // namespace brotelia
