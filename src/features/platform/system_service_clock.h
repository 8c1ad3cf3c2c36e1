#pragma once
// The machine's own clocks.
#include "features/platform/service_clock.h"

namespace brotelia {

class SystemServiceClock : public ServiceClock {
 public:
  std::int64_t unix_seconds() const override;
  LocalDateTime local_now() const override;
  std::int64_t monotonic_usec() const override;
};

}  // namespace brotelia
