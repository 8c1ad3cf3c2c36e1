/*
 * Reads wall time, local calendar time and a steady counter from the system.
 */
#include "features/platform/system_service_clock.h"

#include <chrono>
#include <ctime>

namespace brotelia {

std::int64_t SystemServiceClock::unix_seconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemServiceClock::local_now() const {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
#if defined(_WIN32)
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t SystemServiceClock::monotonic_usec() const {
  using namespace std::chrono;
  // The steady clock has an arbitrary epoch, so only differences between readings mean anything.
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace brotelia
