/*
 * Splits real time into fixed steps of game time and decides when they may flow. process_frame
 * measures the time since the mark and passes it to accumulate_frame, which scales it by the speed
 * and emits whole steps; advance and advance_unscaled bypass the accumulator. The changes that
 * stop or restart the clock take the mark anew, so time spent stopped is not counted as one long
 * frame.
 */
#include "features/time/game_clock.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/text.h"

namespace brotelia {

namespace {
// Keeps a frame of exactly one step from losing that step to rounding.
constexpr double STEP_TOLERANCE = 1e-9;
}  // namespace

GameClock::GameClock(const TimeSource& time_source) : _time_source(&time_source) {
  reset_mark();
}

void GameClock::reset_mark() {
  _last_tick_usec = _time_source->monotonic_usec();
}

// The callback changes the flags and returns whether to move the mark. The signal goes out last,
// so listeners already see the new state.
template <typename F>
void GameClock::change_running(F&& apply) {
  const bool was_running = is_running();
  const bool reset = apply();
  if (reset) reset_mark();
  const bool running = is_running();
  if (running != was_running) running_changed.emit(running);
}

void GameClock::process_frame() {
  const std::int64_t now = _time_source->monotonic_usec();
  const double measured = static_cast<double>(now - _last_tick_usec) / 1000000.0;
  // The mark moves even while the clock is stopped, so no backlog builds up over paused frames.
  _last_tick_usec = now;
  accumulate_frame(_time_source->is_recording_fixed_rate() ? _time_source->nominal_frame_seconds()
                                                           : measured);
}

double GameClock::effective_step() const {
  if (std::isfinite(_tick_seconds) && _tick_seconds >= MIN_TICK_SECONDS && _tick_seconds <= MAX_TICK_SECONDS)
    return _tick_seconds;
  return DEFAULT_TICK_SECONDS;
}

void GameClock::accumulate_frame(double seconds) {
  if (!is_running() || !std::isfinite(seconds) || seconds <= 0.0) return;
  const double step = effective_step();
  // The cap applies before the speed: a 3 s stall at speed 5 adds 2.0 * 5 = 10 game seconds, about
  // 100 steps of 0.1.
  _accumulator += std::min(seconds, MAX_FRAME_SECONDS) * _speed;
  // A listener may stop the clock; what is left waits in the accumulator.
  while (_accumulator + STEP_TOLERANCE >= step && is_running()) {
    // The tolerance can let a step through slightly early, so the remainder is clamped at zero.
    _accumulator = std::max(0.0, _accumulator - step);
    _elapsed_seconds += step;
    time_advanced.emit(step);
  }
}

void GameClock::advance(double seconds) {
  if (!is_running() || !std::isfinite(seconds) || seconds <= 0.0) return;
  const double amount = seconds * _speed;
  _elapsed_seconds += amount;
  time_advanced.emit(amount);
}

double GameClock::advance_unscaled(double seconds, double step) {
  if (_manually_paused || _application_suspended) return 0.0;
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0.0;
  if (!std::isfinite(step) || step < MIN_CATCH_UP_STEP || step > MAX_CATCH_UP_STEP) return 0.0;
  // The rule systems must run during the catch-up even when the window has lost focus.
  const bool focus_was_suspended = _focus_suspended;
  set_focus_suspended(false);
  double remaining = seconds;
  while (remaining > 0.0 && is_running()) {
    // The last step may be shorter: 25 s in steps of 10 runs 10, 10 and 5. A listener that stops
    // the clock ends the loop early, and the return value then covers only what ran.
    const double delta = std::min(remaining, step);
    _elapsed_seconds += delta;
    time_advanced.emit(delta);
    remaining -= delta;
  }
  set_focus_suspended(focus_was_suspended);
  // The real time spent on the catch-up must not be counted again by the next frame.
  reset_mark();
  return seconds - remaining;
}

bool GameClock::is_running() const {
  return !_manually_paused && !_application_suspended && !(_focus_suspended && _auto_pause_on_focus_loss);
}

void GameClock::set_paused(bool paused) {
  change_running([&] {
    if (_manually_paused == paused) return false;
    _manually_paused = paused;
    return true;
  });
}

void GameClock::toggle_paused() {
  if (is_running())
    set_paused(true);
  else
    resume_from_user();
}

// The application flag is left alone, so a clock in the background stays stopped and announces
// nothing.
void GameClock::resume_from_user() {
  change_running([&] {
    _manually_paused = false;
    _focus_suspended = false;
    return true;
  });
}

void GameClock::set_focus_suspended(bool suspended) {
  change_running([&] {
    // The flag is stored even while auto-pause is off, so switching auto-pause on later stops an
    // unfocused clock at once.
    const bool changed = _focus_suspended != suspended;
    _focus_suspended = suspended;
    return changed && _auto_pause_on_focus_loss;
  });
}

void GameClock::set_application_suspended(bool suspended) {
  change_running([&] {
    _application_suspended = suspended;
    return true;
  });
}

void GameClock::set_auto_pause_on_focus_loss(bool on) {
  const bool was_running = is_running();
  _auto_pause_on_focus_loss = on;
  const bool running = is_running();
  if (running == was_running) return;
  reset_mark();
  running_changed.emit(running);
}

void GameClock::set_speed(int speed) {
  if (speed == _speed) return;
  if (std::find(SPEEDS.begin(), SPEEDS.end(), speed) == SPEEDS.end()) return;
  _speed = speed;
  speed_changed.emit();
}

void GameClock::cycle_speed() {
  auto it = std::find(SPEEDS.begin(), SPEEDS.end(), _speed);
  if (it == SPEEDS.end() || ++it == SPEEDS.end()) it = SPEEDS.begin();
  set_speed(*it);
}

void GameClock::set_elapsed_seconds(double seconds) {
  assert(std::isfinite(seconds) && seconds >= 0.0 && "Invalid elapsed seconds");
  _elapsed_seconds = seconds;
}

// 59 gives "59 s", 120 gives "2 min" and 3725 gives "62 min 5 s".
std::string GameClock::format_duration(std::int64_t seconds) {
  const std::int64_t total = std::max<std::int64_t>(seconds, 0);
  if (total < 60) return trf("%d s", total);
  const std::int64_t minutes = total / 60;
  const std::int64_t rest = total % 60;
  if (rest == 0) return trf("%d min", minutes);
  return trf("%d min %d s", minutes, rest);
}

}  // namespace brotelia
