#pragma once
// A time source moved by hand, so clock tests never sleep.
#include <cstdint>

#include "features/time/time_source.h"

namespace brotelia {

class FakeTimeSource : public TimeSource {
 public:
  std::int64_t monotonic_usec() const override { return now_usec; }
  bool is_recording_fixed_rate() const override { return recording; }
  double nominal_frame_seconds() const override { return nominal_seconds; }

  void advance_seconds(double seconds) { now_usec += static_cast<std::int64_t>(seconds * 1000000.0 + 0.5); }

  std::int64_t now_usec = 1000000;
  bool recording = false;
  double nominal_seconds = 1.0 / 60.0;
};

}  // namespace brotelia
