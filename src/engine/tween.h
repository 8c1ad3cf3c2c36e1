#pragma once
// One animation: a sequence of steps (value changes over a duration with an easing, waits and calls),
// advanced by `TweenSystem` on real time (interface motion) or game time (world motion, which stands
// still while the game is paused). A tween bound to an owner stops, without running its remaining
// steps, as soon as the owner is gone, so an animation never touches a freed node or widget.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/easing.h"

namespace brotelia {

template <typename T>
T tween_mix(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

class Tween {
 public:
  enum class Clock { Real, Game };

  explicit Tween(Clock clock = Clock::Real) : _clock(clock) {}
  Clock clock() const { return _clock; }

  // A step from `from` to `to`: `set` receives the eased value every advance, and `to` exactly at the end.
  template <typename T>
  Tween& step(std::function<void(const T&)> set, T from, T to, float seconds,
              Transition transition = Transition::Linear, Ease ease = Ease::InOut) {
    Step s;
    s.seconds = seconds;
    s.transition = transition;
    s.ease = ease;
    s.apply = [set = std::move(set), from, to](float k) { set(tween_mix(from, to, k)); };
    _steps.push_back(std::move(s));
    return *this;
  }
  // The same, starting from the value `get` reads when the step begins (after the steps before it).
  template <typename T>
  Tween& step_from_current(std::function<T()> get, std::function<void(const T&)> set, T to, float seconds,
                           Transition transition = Transition::Linear, Ease ease = Ease::InOut) {
    Step s;
    s.seconds = seconds;
    s.transition = transition;
    s.ease = ease;
    auto from = std::make_shared<T>();
    s.begin = [get = std::move(get), from] { *from = get(); };
    s.apply = [set = std::move(set), from, to](float k) { set(tween_mix(*from, to, k)); };
    _steps.push_back(std::move(s));
    return *this;
  }
  Tween& wait(float seconds);
  Tween& call(std::function<void()> fn);

  // Stops with the owner: a node (through `weak_from_this()`) or a QObject.
  Tween& bind(std::weak_ptr<const void> owner);
  Tween& bind(QObject* owner);

  // Stops where it is; later steps and calls never run.
  void kill() { _killed = true; }
  bool is_running() const { return !_killed && !finished(); }
  bool finished() const { return _index >= _steps.size(); }

  // Advances by `seconds` and reports whether the tween is over. Time left over at the end of a step
  // runs on into the next, so one long frame can finish several steps.
  bool advance(float seconds);

 private:
  struct Step {
    float seconds = 0.0f;
    Transition transition = Transition::Linear;
    Ease ease = Ease::InOut;
    std::function<void()> begin;
    std::function<void(float)> apply;  // eased progress
    std::function<void()> call;
  };
  bool owner_gone() const;

  Clock _clock;
  std::vector<Step> _steps;
  std::size_t _index = 0;
  float _elapsed = 0.0f;
  bool _started = false;
  bool _killed = false;
  std::optional<std::weak_ptr<const void>> _owner;
  bool _has_qobject_owner = false;
  QPointer<QObject> _qobject_owner;
};

}  // namespace brotelia
