/*
 * Turns requested frame counts, spans of time and paints into immediate frames.
 */
#include "engine/fake_frame_driver.h"

namespace brotelia {

void FakeFrameDriver::step_frames(int count, double dt) {
  for (int i = 0; i < count; ++i) step(dt);
}

void FakeFrameDriver::step_for(double seconds, double dt) {
  if (!(dt > 0.0)) return;
  double left = seconds;
  // The tolerance keeps rounding residue from adding a tiny extra frame.
  while (left > 1e-12) {
    double d = left < dt ? left : dt;
    step(d);
    left -= d;
  }
}

void FakeFrameDriver::view_painted() {
  ++_view_paints;
  step();
}

}  // namespace brotelia
