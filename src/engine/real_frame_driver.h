#pragma once
// The frame driver of the running game. While a GL view draws, each of its paints is a frame; when there
// is no view, or the view stops painting (hidden, minimised, no display), a timer runs the frames so the
// game keeps ticking without a window. The frame cap limits how often either happens.
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "engine/frame_driver.h"

namespace brotelia {

class RealFrameDriver : public FrameDriver {
 public:
  // Monotonic nanoseconds; injected by tests that call tick() by hand.
  using Clock = std::function<std::int64_t()>;
  // Rate of the timer when nothing caps it and no view is drawing.
  static constexpr int IDLE_FPS = 60;
  // A view that has not painted for this long is taken as not drawing; the timer runs the frames.
  static constexpr double VIEW_STALL_SECONDS = 0.25;

  explicit RealFrameDriver(QObject* parent = nullptr, Clock clock = {});

  void start();
  void stop();
  bool running() const { return _timer.isActive(); }
  // Frames per second at most; 0 means no cap (the view draws as fast as it is shown).
  void set_frame_cap(int fps);
  int frame_cap() const { return _cap; }

  void attach_view(QWidget* view) override;
  void view_painted() override;
  // The timer's work: asks the drawing view for a paint, or runs a frame itself.
  void tick();

 private:
  std::int64_t now() const;
  double take_delta();
  void update_interval();

  Clock _clock;
  QElapsedTimer _monotonic;
  QTimer _timer;
  int _cap = 0;
  std::int64_t _last_frame_ns = 0;
  std::int64_t _last_paint_ns = -1;
};

}  // namespace brotelia
