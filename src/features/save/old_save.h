#pragma once
// A save of schema FIRST_FARM to TOOL_LEVELS being rebuilt straight into a session by the legacy
// restorer, on the configuration of the save's own time. Each section reads its own keys from it in
// the shapes its schema gave them (`restore_old` of the sections); what one section leaves for a later
// one travels here too.
#include <cstdint>

#include "core/json.h"
#include "features/grid/cell.h"

namespace brotelia {

class FarmSession;
class MarketQueue;

struct OldSave {
  const Json& data;
  std::int64_t schema;
  FarmSession& farm;
  // The stall that took the saved lots, for the goods that go back to the barn once it is loaded.
  MarketQueue* stall = nullptr;

  // The save was validated for its schema, so its values are read leniently (integer_or and the like
  // of core/json.h): an absent or odd value means the fallback. "x" and "z" of a record, 0 where absent:
  static Cell cell_of(const Json& record);
};

}  // namespace brotelia
