#pragma once
// The standard easing curves: linear, quadratic, cubic, sine and back (which overshoots its target a
// little before settling), each easing in, out or in and out.
namespace brotelia {

enum class Transition { Linear, Quad, Cubic, Sine, Back };
enum class Ease { In, Out, InOut };

class Easing {
 public:
  // Maps progress t in [0, 1] (clamped) to the eased progress; 0 gives 0 and 1 gives 1.
  static float apply(float t, Transition transition, Ease ease);
};

}  // namespace brotelia
