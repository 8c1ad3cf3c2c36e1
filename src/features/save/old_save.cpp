/*
 * Reads a record's grid cell, narrowing both saved coordinates to int.
 */
#include "features/save/old_save.h"

namespace brotelia {

Cell OldSave::cell_of(const Json& record) {
  return Cell{static_cast<int>(integer_or(record, "x", 0)), static_cast<int>(integer_or(record, "z", 0))};
}

}  // namespace brotelia
