#pragma once
// The handheld's own services. The desktop answers with no-ops; a phone build supplies the real ones.
#include <cstdint>

namespace brotelia {

class PhoneHardware {
 public:
  virtual ~PhoneHardware() = default;
  // The platform's own answer, whatever the mobile preview says.
  virtual bool is_mobile_device() const = 0;
  // Locks the screen to landscape, following the sensor to either side.
  virtual void lock_landscape() = 0;
  // Whether the platform's back request quits the application.
  virtual void set_back_quits(bool quits) = 0;
  virtual void vibrate(int duration_ms) = 0;
  // A monotonic clock in milliseconds.
  virtual std::int64_t now_msec() const = 0;
};

}  // namespace brotelia
