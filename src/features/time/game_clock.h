#pragma once
// Turns real time into game time. While running, each frame's wall-clock seconds are multiplied by the
// speed and handed out in fixed steps of `tick_seconds` through `time_advanced`; three independent
// reasons stop it (the player's pause, an effective focus loss, the application in the background) and
// every change of the running state is announced once by `running_changed`. The clock knows nothing of
// the rule systems: the app shell connects them to its events.
#include <array>
#include <cstdint>
#include <string>

#include "core/signal.h"
#include "features/time/time_source.h"

namespace brotelia {

class GameClock {
 public:
  static constexpr std::array<int, 3> SPEEDS = {1, 2, 5};
  static constexpr double DEFAULT_TICK_SECONDS = 0.1;
  static constexpr double MIN_TICK_SECONDS = 0.01;
  static constexpr double MAX_TICK_SECONDS = 1.0;
  // A longer frame (a stall, a debugger stop, a slow load) counts as this long.
  static constexpr double MAX_FRAME_SECONDS = 2.0;
  static constexpr double MIN_CATCH_UP_STEP = 1.0;
  static constexpr double MAX_CATCH_UP_STEP = 10.0;

  // The wall-clock mark is taken from the source at once, as when the clock enters the scene.
  explicit GameClock(const TimeSource& time_source);
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;

  Signal<double> time_advanced;
  Signal<bool> running_changed;
  Signal<> speed_changed;

  // The per-frame call: measures the time since the last mark (or takes the nominal step while the
  // output is recorded at a fixed rate) and accumulates it.
  void process_frame();
  void accumulate_frame(double seconds);
  // One unstepped advance of seconds x speed, while running (the release self-check uses it).
  void advance(double seconds);
  // Catch-up in steps of at most `step` game seconds, ignoring speed; returns the seconds simulated.
  double advance_unscaled(double seconds, double step);

  bool is_running() const;
  bool is_manually_paused() const { return _manually_paused; }
  bool is_focus_suspended() const { return _focus_suspended; }
  bool is_application_suspended() const { return _application_suspended; }
  void set_paused(bool paused);
  void toggle_paused();
  void resume_from_user();
  void set_focus_suspended(bool suspended);
  void set_application_suspended(bool suspended);
  // The window's and the application's focus notifications.
  void notify_window_focus(bool focused) { set_focus_suspended(!focused); }
  void notify_application_focus(bool focused) { set_focus_suspended(!focused); }

  int speed() const { return _speed; }
  // Only a value of SPEEDS other than the current one is taken; anything else is ignored.
  void set_speed(int speed);
  void cycle_speed();

  double tick_seconds() const { return _tick_seconds; }
  // Stored as given; an unusable value is replaced by the default when stepping.
  void set_tick_seconds(double seconds) { _tick_seconds = seconds; }
  // The step actually used: `tick_seconds` when finite and within range, else the default.
  double effective_step() const;

  bool auto_pause_on_focus_loss() const { return _auto_pause_on_focus_loss; }
  void set_auto_pause_on_focus_loss(bool on);

  double elapsed_seconds() const { return _elapsed_seconds; }
  // Set from the save at start.
  void set_elapsed_seconds(double seconds);
  // Game time measured but not yet handed out.
  double accumulator() const { return _accumulator; }

  // "%d s", "%d min" or "%d min %d s"; negative counts as 0; there is no hour unit.
  static std::string format_duration(std::int64_t seconds);

 private:
  // Applies a flag change, resets the mark when asked, and announces a change of the running state.
  template <typename F>
  void change_running(F&& apply);
  void reset_mark();

  const TimeSource* _time_source;
  int _speed = 1;
  double _tick_seconds = DEFAULT_TICK_SECONDS;
  bool _auto_pause_on_focus_loss = false;
  double _elapsed_seconds = 0.0;
  double _accumulator = 0.0;
  std::int64_t _last_tick_usec = 0;
  bool _manually_paused = false;
  bool _focus_suspended = false;
  bool _application_suspended = false;
};

}  // namespace brotelia
