#pragma once
// A frame driver that only moves when told: tests step frames and time by hand and never sleep.
#include "engine/frame_driver.h"

namespace brotelia {

class FakeFrameDriver : public FrameDriver {
 public:
  static constexpr double DEFAULT_STEP = 1.0 / 60.0;

  explicit FakeFrameDriver(QObject* parent = nullptr) : FrameDriver(parent) {}

  // One frame of `dt` real seconds.
  void step(double dt = DEFAULT_STEP) { run_frame(dt); }
  void step_frames(int count, double dt = DEFAULT_STEP);
  // Frames of `dt` until at least `seconds` have passed (the last frame may be shorter).
  void step_for(double seconds, double dt = DEFAULT_STEP);

  // A paint of an attached view runs one frame of the default step.
  void view_painted() override;
  int view_paints() const { return _view_paints; }

 private:
  int _view_paints = 0;
};

}  // namespace brotelia
