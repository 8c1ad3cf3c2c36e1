#pragma once
// Narrowing of authored integers into the int fields of records: a value beyond the int range is held
// at the range's end, which every such field's rule refuses, so it can never wrap into a valid value.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "features/buildings/item_amounts.h"
#include "features/content/record_loader.h"

namespace brotelia {

inline int clamp_to_int(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

inline int read_int(RecordReader& reader, std::string_view key, int fallback) {
  return clamp_to_int(reader.integer(key, fallback));
}

inline ItemAmounts read_item_amounts(RecordReader& reader, std::string_view key) {
  ItemAmounts amounts;
  for (auto& [item_id, quantity] : reader.integer_map(key)) amounts[item_id] = quantity;
  return amounts;
}

}  // namespace brotelia
