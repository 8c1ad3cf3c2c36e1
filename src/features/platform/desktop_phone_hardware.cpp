/*
 * Provides the desktop's millisecond clock, which is monotonic and therefore fit for measuring
 * intervals.
 */
#include "features/platform/desktop_phone_hardware.h"

#include <chrono>

namespace brotelia {

std::int64_t DesktopPhoneHardware::now_msec() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace brotelia
