#pragma once
// The player level a snapshot saved, as the progression section left it in the validation context.
#include <cstdint>

#include "core/json.h"
#include "features/save/save_section.h"

namespace brotelia {

// 1 when the save holds no valid level (saves older than the progression record start at level 1).
inline std::int64_t saved_level(const SaveContext& context) {
  const Json* level = find_field(context.progression, "level");
  if (level == nullptr || !is_integer_in(*level, 1, INT64_MAX)) return 1;
  return as_integer(*level).value_or(1);
}

}  // namespace brotelia
