/*
 * Builds a list of steps through chained calls, then lets advance spend each frame's time on it.
 * Calls take no time; the owner is checked on entry and after each call, so later steps do not run
 * once it is gone.
 */
#include "engine/tween.h"

#include <cmath>

namespace brotelia {

Tween& Tween::wait(float seconds) {
  Step s;
  s.seconds = seconds;
  _steps.push_back(std::move(s));
  return *this;
}

Tween& Tween::call(std::function<void()> fn) {
  Step s;
  s.call = std::move(fn);
  _steps.push_back(std::move(s));
  return *this;
}

Tween& Tween::bind(std::weak_ptr<const void> owner) {
  _owner = std::move(owner);
  return *this;
}

Tween& Tween::bind(QObject* owner) {
  _has_qobject_owner = true;
  _qobject_owner = owner;
  return *this;
}

// An unbound tween also has empty pointers, so the optional and the flag tell it from one whose
// owner died.
bool Tween::owner_gone() const {
  if (_owner && _owner->expired()) return true;
  return _has_qobject_owner && _qobject_owner.isNull();
}

bool Tween::advance(float seconds) {
  if (_killed) return true;
  if (owner_gone()) {
    _killed = true;
    return true;
  }
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  float left = seconds;
  while (_index < _steps.size()) {
    Step& s = _steps[_index];
    if (!_started) {
      _started = true;
      _elapsed = 0.0f;
      if (s.begin) s.begin();
    }
    if (s.call) {
      s.call();
      if (_killed || owner_gone()) {
        _killed = true;
        return true;
      }
    } else {
      // With steps of 0.2 and 0.5 seconds, advance(0.3) finishes the first and carries about 0.1
      // into the second, which then stands at a fifth before easing.
      const float need = s.seconds - _elapsed;
      if (left < need) {
        _elapsed += left;
        if (s.apply)
          s.apply(Easing::apply(s.seconds > 0.0f ? _elapsed / s.seconds : 1.0f, s.transition, s.ease));
        return false;
      }
      left -= std::max(0.0f, need);
      if (s.apply) s.apply(1.0f);
      if (_killed) return true;
    }
    ++_index;
    _started = false;
  }
  return true;
}

}  // namespace brotelia
