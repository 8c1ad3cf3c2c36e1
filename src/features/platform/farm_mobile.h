#pragma once
// What the game does differently on phones and tablets: the frame cap, the landscape lock, keeping the
// back request from quitting, short haptic pulses on rewarding moments, and what the back request does
// to the open dialogs. The mobile test lives here because every part asks it instead of the platform.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/signal.h"

namespace brotelia {

class BackDialogs;
class FarmSession;
class PhoneHardware;
class ServicePreferences;

class FarmMobile {
 public:
  static constexpr std::int64_t PULSE_INTERVAL_MS = 100;
  static constexpr int LEVEL_PULSE_MS = 25;
  static constexpr int LEVEL_GAP_MS = 80;

  // Makes the mobile test answer true on any platform (never switched on by the game itself).
  static inline bool preview = false;
  static bool is_mobile();
  // Whether this build is a phone or tablet build, ignoring the preview.
  static bool is_mobile_platform();

  // 30 or 60 frames on a phone (battery saver), else the graphics preference (0 means no cap).
  static int fps_limit(const ServicePreferences& preferences);

  enum class BackStep { OPENED_MENU, CLOSED_DIALOG, CANCELLED_CONFIRMATION, SHOWED_MAIN_VIEW, ASKED_QUIT };
  // The last rung of the back request: steps back through the dialogs.
  static BackStep back(BackDialogs& dialogs);

  // Both must outlive the object.
  FarmMobile(PhoneHardware& hardware, const ServicePreferences& preferences);
  FarmMobile(const FarmMobile&) = delete;
  FarmMobile& operator=(const FarmMobile&) = delete;

  // Vibrates for the given milliseconds; the hardware's by default.
  std::function<void(int)> vibration;
  std::function<std::int64_t()> now_msec;
  // Asks for `flush` at the end of the current frame; without it the owner calls `flush` itself.
  std::function<void()> request_flush;

  bool quiet_presentation() const { return _quiet; }
  // Switching it on drops every pending pulse.
  void set_quiet_presentation(bool quiet);

  // On a mobile device only: keeps the back request from quitting, locks landscape on a real device and
  // connects the pulses to the session's events. The session must outlive the connections.
  void configure(FarmSession& session);

  void pulse(int duration_ms = 15, bool level = false);
  // End of frame: plays what this frame's requests merged into.
  void flush();
  // Every frame: plays a due second level pulse.
  void process_frame();

  // The platform's lifecycle notifications.
  void application_paused();
  void application_resumed();

  bool vibration_allowed() const;
  bool flush_pending() const { return _pending_ms > 0; }

 private:
  void cancel_pending();
  void vibrate(int duration_ms);

  PhoneHardware& _hardware;
  const ServicePreferences& _preferences;
  bool _quiet = false;
  bool _paused = false;
  std::int64_t _last_pulse = -PULSE_INTERVAL_MS;
  int _pending_ms = 0;
  bool _pending_level = false;
  std::int64_t _second_pulse_at = -1;
  std::vector<ScopedConnection> _connections;
};

}  // namespace brotelia
