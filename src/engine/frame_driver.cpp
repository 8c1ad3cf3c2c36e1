/*
 * Runs listeners, timers and deferred calls from one table of entries keyed by rising handles.
 * Adding an entry also watches its owner, and drop is the shared way out for cancelling, owner
 * destruction and finished work. Callbacks may add or remove entries while a frame runs, so the
 * timer and deferred passes work from a list of handles and look each one up again before calling
 * it.
 */
#include "engine/frame_driver.h"

#include <QWidget>
#include <cassert>
#include <utility>

namespace brotelia {

FrameDriver::FrameDriver(QObject* parent) : QObject(parent) {}

FrameDriver::~FrameDriver() {
  for (auto& [handle, entry] : _entries) {
    QObject::disconnect(entry.owner_watch);
    entry.listener.disconnect();
  }
}

FrameDriver::Handle FrameDriver::add(Kind kind, QObject* owner, Entry entry) {
  assert(owner != nullptr && "frame work is always bound to an owner");
  Handle handle = ++_next;
  entry.kind = kind;
  entry.owner = owner;
  entry.owner_watch = QObject::connect(owner, &QObject::destroyed, this, [this, handle] { drop(handle); });
  _entries.emplace(handle, std::move(entry));
  if (kind == Kind::DEFERRED) _deferred.push_back(handle);
  return handle;
}

void FrameDriver::drop(Handle handle) {
  auto it = _entries.find(handle);
  if (it == _entries.end()) return;
  QObject::disconnect(it->second.owner_watch);
  it->second.listener.disconnect();
  // Moved out before erasing: destroying the closure may destroy objects that call back in here.
  Entry gone = std::move(it->second);
  _entries.erase(it);
}

FrameDriver::Handle FrameDriver::on_frame(QObject* owner, std::function<void(double)> listener) {
  Entry entry{};
  QPointer<QObject> guard(owner);
  // The guard is tested at call time, so the listener is not called once its owner is gone.
  entry.listener = frame.connect([guard, listener = std::move(listener)](double dt) {
    if (guard) listener(dt);
  });
  return add(Kind::LISTENER, owner, std::move(entry));
}

FrameDriver::Handle FrameDriver::call_deferred(QObject* owner, std::function<void()> call) {
  Entry entry{};
  entry.call = std::move(call);
  return add(Kind::DEFERRED, owner, std::move(entry));
}

FrameDriver::Handle FrameDriver::start_timer(QObject* owner, double seconds, std::function<void()> call,
                                             bool repeating) {
  Entry entry{};
  entry.call = std::move(call);
  if (!(seconds >= 0.0)) seconds = 0.0;  // negative or NaN: as soon as possible
  entry.due = _elapsed + seconds;
  // A repeating timer needs a period; a zero one would fire every frame, which on_frame already does.
  entry.period = repeating ? (seconds > 0.0 ? seconds : 1e-9) : 0.0;
  return add(Kind::TIMER, owner, std::move(entry));
}

bool FrameDriver::cancel(Handle handle) {
  if (!_entries.count(handle)) return false;
  drop(handle);
  return true;
}

bool FrameDriver::active(Handle handle) const {
  return _entries.count(handle) > 0;
}

std::size_t FrameDriver::pending_count() const {
  return _entries.size();
}

void FrameDriver::attach_view(QWidget* view) {
  _view = view;
}

void FrameDriver::run_frame(double real_dt) {
  // A nested call returns before touching the time or the frame index, so the outer frame finishes
  // undisturbed.
  if (_in_frame) return;
  if (!(real_dt >= 0.0)) real_dt = 0.0;
  _in_frame = true;
  ++_frame_index;
  _elapsed += real_dt;
  frame.emit(real_dt);
  run_timers();
  run_deferred();
  // Cleared before the signal, so listeners of frame_ended see in_frame() as false.
  _in_frame = false;
  frame_ended.emit();
}

void FrameDriver::run_timers() {
  // Handles are collected first because a callback may change the map. Due timers fire in the
  // order they were started, not by due time.
  std::vector<Handle> due;
  for (auto& [handle, entry] : _entries) {
    if (entry.kind == Kind::TIMER && entry.due <= _elapsed) due.push_back(handle);
  }
  for (Handle handle : due) {
    auto it = _entries.find(handle);
    if (it == _entries.end() || !it->second.owner) continue;  // cancelled by an earlier timer
    // A copy, since the callback may cancel its own timer and destroy the stored function while it
    // runs.
    std::function<void()> call = it->second.call;
    if (it->second.period > 0.0) {
      double next = it->second.due + it->second.period;
      // Missed periods are skipped: with a period of 1, due at 1 and the clock at 3.5, the next
      // firing is at 4.5.
      if (next <= _elapsed) next = _elapsed + it->second.period;
      it->second.due = next;
    } else {
      // A one-shot timer is gone before its call, so active() is already false inside it.
      drop(handle);
    }
    call();
  }
}

void FrameDriver::run_deferred() {
  std::vector<Handle> batch;
  // Swapping empties the queue, so calls deferred from here on collect for the next frame.
  batch.swap(_deferred);
  for (Handle handle : batch) {
    auto it = _entries.find(handle);
    // Cancelling leaves the handle in the queue; it is skipped here.
    if (it == _entries.end()) continue;
    std::function<void()> call = std::move(it->second.call);
    // Read before drop, which erases the entry.
    bool alive = !it->second.owner.isNull();
    drop(handle);
    if (alive) call();
  }
}

}  // namespace brotelia
