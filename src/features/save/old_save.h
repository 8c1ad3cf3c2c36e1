#pragma once
// A save of schema FIRST_FARM to TOOL_LEVELS being rebuilt straight into a session by the legacy
// restorer, on the configuration of the save's own time. Each section reads its own keys from it in
// the shapes its schema gave them (`restore_old` of the sections); what one section leaves for a later
// one travels here too.
#include <cstdint>
#include <string_view>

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

  // Lenient reads: the save was validated for its schema, so an absent or odd value means the fallback.
  static std::int64_t integer_or(const Json& object, std::string_view key, std::int64_t fallback);
  static double number_or(const Json& object, std::string_view key, double fallback);
  static bool boolean_or(const Json& object, std::string_view key, bool fallback = false);
  // "x" and "z" of a record, 0 where absent.
  static Cell cell_of(const Json& record);
};

}  // namespace brotelia
