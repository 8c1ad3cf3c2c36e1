#pragma once
// When the farm saves itself: once 10 seconds of frame time have passed with unsaved changes since the
// last accepted save, or once player actions are pending and 1.5 seconds have passed since the last of
// them. A revision number tells a completion of an older snapshot from the current one, so a change made
// while a write runs keeps the farm dirty and is saved by the same rule. Plain state: the main scene
// tells it what happened and asks it each frame whether to save.
#include <cstdint>

namespace brotelia {

class AutosaveRule {
 public:
  // Why no timer runs and (mostly) nothing is marked in a frame.
  struct Gates {
    bool persistence = true;
    bool composed = true;
    bool replacing = false;
    bool menu_open = false;
    bool start_screen = false;
    bool store_protected = false;
  };

  // A player action; ignored while the gates hold the rule still (a protected store included).
  void queue_action(const Gates& gates);
  // A change that is not a player action (timers moved); a protected store does not stop it.
  void mark_progress(const Gates& gates);

  // Adds the frame time while dirty; true when a background save should be requested now.
  bool frame(double seconds, const Gates& gates);
  // The store took the request: the timers start again, the farm stays dirty until its completion.
  void accepted();
  // A background save finished.
  void completed(bool success, std::int64_t revision);
  // A direct save succeeded: everything is written.
  void saved();

  bool dirty() const { return _dirty; }
  std::int64_t revision() const { return _revision; }
  double timer() const { return _timer; }
  double idle() const { return _idle; }
  bool actions_pending() const { return _actions_pending; }

 private:
  static bool stands_still(const Gates& gates) {
    return !gates.composed || gates.replacing || gates.menu_open || gates.start_screen;
  }

  bool _dirty = false;
  std::int64_t _revision = 0;
  double _timer = 0.0;
  double _idle = 0.0;
  bool _actions_pending = false;
};

}  // namespace brotelia
