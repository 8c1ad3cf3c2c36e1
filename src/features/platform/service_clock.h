#pragma once
// The clocks the platform services read: the system clock, the local date and time, and a monotonic
// clock. The shell hands in the real ones; tests move a fake by hand.
#include <cstdint>

namespace brotelia {

struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class ServiceClock {
 public:
  virtual ~ServiceClock() = default;
  // Seconds since the Unix epoch, truncated.
  virtual std::int64_t unix_seconds() const = 0;
  virtual LocalDateTime local_now() const = 0;
  virtual std::int64_t monotonic_usec() const = 0;
};

}  // namespace brotelia
