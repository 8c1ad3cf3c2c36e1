#pragma once
// The platform's sense of time as the game clock needs it. The clock never reads a clock of its own:
// the app shell hands it the platform's source, tests hand it a fake they move by hand.
#include <cstdint>

namespace brotelia {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // A monotonic clock in microseconds; only differences between readings matter.
  virtual std::int64_t monotonic_usec() const = 0;
  // True while the output is recorded to a video at a fixed frame rate.
  virtual bool is_recording_fixed_rate() const = 0;
  // The frame's nominal time step in seconds, used instead of the measured one while recording.
  virtual double nominal_frame_seconds() const = 0;
};

}  // namespace brotelia
