#include "engine/real_frame_driver.h"

#include <QWidget>
#include <algorithm>

namespace brotelia {

RealFrameDriver::RealFrameDriver(QObject* parent, Clock clock)
    : FrameDriver(parent), _clock(std::move(clock)) {
  _monotonic.start();
  _timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&_timer, &QTimer::timeout, this, [this] { tick(); });
  update_interval();
  _last_frame_ns = now();
}

std::int64_t RealFrameDriver::now() const {
  return _clock ? _clock() : _monotonic.nsecsElapsed();
}

void RealFrameDriver::start() {
  _last_frame_ns = now();
  _timer.start();
}

void RealFrameDriver::stop() {
  _timer.stop();
}

void RealFrameDriver::set_frame_cap(int fps) {
  _cap = std::max(0, fps);
  update_interval();
}

void RealFrameDriver::update_interval() {
  int fps = _cap > 0 ? _cap : IDLE_FPS;
  _timer.setInterval(std::max(1, 1000 / fps));
}

void RealFrameDriver::attach_view(QWidget* view) {
  FrameDriver::attach_view(view);
  _last_paint_ns = -1;
  if (view) view->update();
}

double RealFrameDriver::take_delta() {
  std::int64_t t = now();
  double dt = static_cast<double>(t - _last_frame_ns) / 1e9;
  _last_frame_ns = t;
  return std::max(0.0, dt);
}

void RealFrameDriver::view_painted() {
  _last_paint_ns = now();
  run_frame(take_delta());
  // Uncapped, the view asks for its next paint at once and the swap paces it; capped, the timer does.
  if (_cap == 0 && view()) view()->update();
}

void RealFrameDriver::tick() {
  QWidget* v = view();
  bool drawing =
      v && _last_paint_ns >= 0 && static_cast<double>(now() - _last_paint_ns) / 1e9 < VIEW_STALL_SECONDS;
  if (drawing) {
    if (_cap > 0) v->update();
    return;
  }
  if (v) v->update();  // a view that comes back takes over with its next paint
  run_frame(take_delta());
}

}  // namespace brotelia
