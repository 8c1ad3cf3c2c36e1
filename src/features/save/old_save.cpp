#include "features/save/old_save.h"

namespace brotelia {

std::int64_t OldSave::integer_or(const Json& object, std::string_view key, std::int64_t fallback) {
  return brotelia::integer_or(object, key, fallback);
}

double OldSave::number_or(const Json& object, std::string_view key, double fallback) {
  const Json* field = find_field(object, key);
  return field ? as_number(*field).value_or(fallback) : fallback;
}

bool OldSave::boolean_or(const Json& object, std::string_view key, bool fallback) {
  const Json* field = find_field(object, key);
  return field && field->is_boolean() ? field->get<bool>() : fallback;
}

Cell OldSave::cell_of(const Json& record) {
  return Cell{static_cast<int>(integer_or(record, "x", 0)), static_cast<int>(integer_or(record, "z", 0))};
}

}  // namespace brotelia
