#pragma once
// The machine's wall clock as Unix seconds. Only the default time sources of the save codec and store
// read it; everything else is handed its time.
#include <cstdint>

namespace brotelia {

// Whole seconds since 1970-01-01 00:00 UTC on the system clock.
std::int64_t system_unix_seconds();

}  // namespace brotelia
