#pragma once
// A desktop has no phone services: nothing vibrates, nothing turns and the back request is the
// platform's own.
#include "features/platform/phone_hardware.h"

namespace brotelia {

class DesktopPhoneHardware : public PhoneHardware {
 public:
  bool is_mobile_device() const override { return false; }
  void lock_landscape() override {}
  void set_back_quits(bool) override {}
  void vibrate(int) override {}
  std::int64_t now_msec() const override;
};

}  // namespace brotelia
