#pragma once
// The frame driver: the one heartbeat of the client. Each drawn frame (the GL view's paint, or a timer
// when there is no GL view) runs, in this order:
//   1. `frame` (real seconds since the previous frame) and the owner-bound frame listeners, in the
//      order they were connected;
//   2. the timers that came due by the driver's accumulated time;
//   3. the end-of-frame queue: deferred calls in the order they were made (scene replacement and quit
//      use it), then `frame_ended`.
// Everything registered here is bound to an owner: when the owner is destroyed its listeners, timers
// and deferred calls are dropped at once, so a replaced scene leaves nothing behind that could call
// into freed memory. The real driver (RealFrameDriver) and the test driver (FakeFrameDriver) share
// this interface; scenes and views only ever see a FrameDriver.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/signal.h"

namespace brotelia {

class FrameDriver : public QObject {
 public:
  using Handle = std::uint64_t;  // 0 is never a valid handle

  explicit FrameDriver(QObject* parent = nullptr);
  ~FrameDriver() override;
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // Plain listeners (hold the connection in a ScopedConnection).
  Signal<double> frame;  // real seconds since the previous frame
  Signal<> frame_ended;  // after the end-of-frame queue

  // Listener of every frame while `owner` lives.
  Handle on_frame(QObject* owner, std::function<void(double)> listener);
  // Runs `call` at the end of the current frame, or of the next one when no frame is running. Calls
  // deferred while the queue runs wait for the end of the following frame, so a call that defers
  // itself cannot hold a frame for ever.
  Handle call_deferred(QObject* owner, std::function<void()> call);
  // Runs `call` once `seconds` of frame time have passed (checked once per frame, after the frame
  // listeners). A repeating timer fires at most once per frame and skips the periods it missed.
  Handle start_timer(QObject* owner, double seconds, std::function<void()> call, bool repeating = false);
  // Drops a listener, timer or deferred call; false when it was already gone.
  bool cancel(Handle handle);
  bool active(Handle handle) const;
  // Everything still registered (listeners, timers, deferred calls), for leak checks.
  std::size_t pending_count() const;

  double elapsed() const { return _elapsed; }  // real seconds of all frames run
  std::uint64_t frame_index() const { return _frame_index; }
  bool in_frame() const { return _in_frame; }

  // The GL view announces itself so the driver keeps it drawing, and reports each paint; the real
  // driver runs a frame per paint, measuring its real duration.
  virtual void attach_view(QWidget* view);
  virtual void view_painted() = 0;

 protected:
  // Runs one whole frame; ignored when called from inside a frame (a nested event loop painting).
  void run_frame(double real_dt);
  QWidget* view() const { return _view.data(); }

 private:
  enum class Kind { LISTENER, TIMER, DEFERRED };
  struct Entry {
    Kind kind;
    QPointer<QObject> owner;
    QMetaObject::Connection owner_watch;
    Connection listener;
    std::function<void()> call;
    double due = 0.0;
    double period = 0.0;  // > 0: repeating
  };
  Handle add(Kind kind, QObject* owner, Entry entry);
  void drop(Handle handle);
  void run_timers();
  void run_deferred();

  std::map<Handle, Entry> _entries;
  std::vector<Handle> _deferred;  // in call order
  Handle _next = 0;
  double _elapsed = 0.0;
  std::uint64_t _frame_index = 0;
  bool _in_frame = false;
  QPointer<QWidget> _view;
};

}  // namespace brotelia
