/*
 * Decides how the game behaves on phones and schedules haptic pulses. Session events request
 * pulses, which merge until the end-of-frame flush plays a single one; a level-up also schedules a
 * second, played later by the per-frame call. Pausing, quiet presentation or a disabled preference
 * discards whatever is waiting. The back request is handled separately, one step per call.
 */
#include "features/platform/farm_mobile.h"

#include <algorithm>

#include "features/platform/back_dialogs.h"
#include "features/platform/phone_hardware.h"
#include "features/platform/service_preferences.h"
#include "features/save/farm_session.h"

namespace brotelia {

bool FarmMobile::is_mobile() {
  return preview || is_mobile_platform();
}

bool FarmMobile::is_mobile_platform() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  return true;
#else
  return false;
#endif
}

int FarmMobile::fps_limit(const ServicePreferences& preferences) {
  if (is_mobile()) return preferences.battery_saver() ? 30 : 60;
  return preferences.graphics_value("fps");
}

FarmMobile::BackStep FarmMobile::back(BackDialogs& dialogs) {
  if (!dialogs.any_open()) {
    dialogs.open_menu();
    return BackStep::OPENED_MENU;
  }
  if (!dialogs.top_is_farm_menu()) {
    dialogs.close_top();
    return BackStep::CLOSED_DIALOG;
  }
  // A pending confirmation is cancelled before the subview is left, so a menu with both needs two
  // back requests to reach its main view.
  if (dialogs.menu_confirmation_pending()) {
    dialogs.cancel_menu_confirmation();
    return BackStep::CANCELLED_CONFIRMATION;
  }
  if (dialogs.menu_subview_visible()) {
    dialogs.show_menu_main_view();
    return BackStep::SHOWED_MAIN_VIEW;
  }
  dialogs.open_quit_confirmation();
  return BackStep::ASKED_QUIT;
}

FarmMobile::FarmMobile(PhoneHardware& hardware, const ServicePreferences& preferences)
    : vibration([&hardware](int ms) { hardware.vibrate(ms); }),
      now_msec([&hardware] { return hardware.now_msec(); }),
      _hardware(hardware),
      _preferences(preferences) {}

void FarmMobile::set_quiet_presentation(bool quiet) {
  _quiet = quiet;
  if (quiet) cancel_pending();
}

void FarmMobile::configure(FarmSession& session) {
  if (!is_mobile()) return;
  // This also runs under the preview on a desktop, whereas the landscape lock below additionally
  // needs the hardware to report a mobile device.
  _hardware.set_back_quits(false);
  if (_hardware.is_mobile_device()) _hardware.lock_landscape();
  // The list is emptied first so that it holds only the connections to the session given last.
  _connections.clear();
  _connections.emplace_back(session.farming.harvested.connect([this](auto&&...) { pulse(15); }));
  _connections.emplace_back(session.shop.sold.connect([this](auto&&...) { pulse(15); }));
  _connections.emplace_back(session.orders.order_completed.connect([this](auto&&...) { pulse(30); }));
  _connections.emplace_back(session.farming.giant_harvested.connect([this](auto&&...) { pulse(30); }));
  _connections.emplace_back(
      session.progression.level_up.connect([this](auto&&...) { pulse(LEVEL_PULSE_MS, true); }));
}

bool FarmMobile::vibration_allowed() const {
  return !_quiet && !_paused && is_mobile() && _preferences.vibration_enabled();
}

void FarmMobile::cancel_pending() {
  _pending_ms = 0;
  _pending_level = false;
  _second_pulse_at = -1;
}

void FarmMobile::vibrate(int duration_ms) {
  if (vibration) vibration(duration_ms);
}

void FarmMobile::pulse(int duration_ms, bool level) {
  if (!vibration_allowed()) {
    cancel_pending();
    return;
  }
  if (duration_ms <= 0) return;
  // New requests are dropped while a second level pulse is due or within 100 ms of the last pulse,
  // level-ups included. The initial last-pulse time of -100 lets a request through even at clock
  // zero.
  if (_second_pulse_at >= 0 || now_msec() - _last_pulse < PULSE_INTERVAL_MS) return;
  bool was_idle = _pending_ms == 0;
  // Requests in one frame merge into the longest: 15 and 30 give 30. The flush is asked for by the
  // first of them only.
  _pending_ms = std::max(_pending_ms, duration_ms);
  _pending_level = _pending_level || level;
  if (was_idle && request_flush) request_flush();
}

void FarmMobile::flush() {
  if (!vibration_allowed()) {
    cancel_pending();
    return;
  }
  if (_pending_ms == 0) return;
  // A level-up fixes the length at 25 ms even when a 30 ms request merged with it.
  int length = _pending_level ? LEVEL_PULSE_MS : _pending_ms;
  std::int64_t now = now_msec();
  _last_pulse = now;
  // Counted from the start of the first pulse: one begun at 1000 ms makes the second due at 1000 +
  // 25 + 80 = 1105 ms.
  if (_pending_level) _second_pulse_at = now + LEVEL_PULSE_MS + LEVEL_GAP_MS;
  _pending_ms = 0;
  _pending_level = false;
  vibrate(length);
}

void FarmMobile::process_frame() {
  if (!vibration_allowed()) {
    cancel_pending();
    return;
  }
  if (_second_pulse_at < 0) return;
  std::int64_t now = now_msec();
  if (now < _second_pulse_at) return;
  // Cleared before playing so the second pulse sounds once; updating the last pulse time starts a
  // new 100 ms interval.
  _second_pulse_at = -1;
  _last_pulse = now;
  vibrate(LEVEL_PULSE_MS);
}

void FarmMobile::application_paused() {
  _paused = true;
  cancel_pending();
}

void FarmMobile::application_resumed() {
  _paused = false;
}

}  // namespace brotelia
