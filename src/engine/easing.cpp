/*
 * Derives the out and in-out curves from one set of ease-in formulas by mirroring them.
 */
#include "engine/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brotelia {

namespace {
float ease_in(float t, Transition tr) {
  switch (tr) {
    case Transition::Linear:
      return t;
    case Transition::Quad:
      return t * t;
    case Transition::Cubic:
      return t * t * t;
    case Transition::Sine:
      return 1.0f - std::cos(t * std::numbers::pi_v<float> * 0.5f);
    case Transition::Back: {
      constexpr float s = 1.70158f;
      // Negative until t reaches s / (s + 1), about 0.63, which makes the overshoot.
      return t * t * ((s + 1.0f) * t - s);
    }
  }
  return t;
}
}  // namespace

float Easing::apply(float t, Transition tr, Ease ease) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Exact ends, free of rounding from the formulas.
  if (t == 0.0f || t == 1.0f) return t;
  switch (ease) {
    case Ease::In:
      return ease_in(t, tr);
    case Ease::Out:
      return 1.0f - ease_in(1.0f - t, tr);
    case Ease::InOut:
      // Two half-size curves meeting at 0.5: Quad at 0.25 gives 0.25 * 0.5 = 0.125.
      return t < 0.5f ? ease_in(t * 2.0f, tr) * 0.5f : 1.0f - ease_in((1.0f - t) * 2.0f, tr) * 0.5f;
  }
  return t;
}

}  // namespace brotelia
