/*
 * Takes the system clock's time since its epoch, cut to seconds.
 */
#include "core/unix_time.h"

#include <chrono>

namespace brotelia {

std::int64_t system_unix_seconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace brotelia
