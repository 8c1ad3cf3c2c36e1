#pragma once
// Authored integers read into the int fields of records, and item amounts read into their list.
#include <string_view>

#include "core/item_amounts.h"
#include "core/narrowing.h"
#include "features/content/record_loader.h"

namespace brotelia {

inline int read_int(RecordReader& reader, std::string_view key, int fallback) {
  return clamp_to_int(reader.integer(key, fallback));
}

inline ItemAmounts read_item_amounts(RecordReader& reader, std::string_view key) {
  ItemAmounts amounts;
  for (auto& [item_id, quantity] : reader.integer_map(key)) amounts[item_id] = quantity;
  return amounts;
}

}  // namespace brotelia
