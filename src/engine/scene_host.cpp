/*
 * Owns the current scene through a guarded pointer, which turns null if a widget parent destroys
 * the scene first. Requests to replace it or to quit are only recorded; a deferred call on the
 * frame driver carries them out.
 */
#include "engine/scene_host.h"

#include <QCoreApplication>

#include "core/log.h"

namespace brotelia {

SceneHost::SceneHost(FrameDriver& driver, QObject* parent) : QObject(parent), _driver(driver) {
  _quit_handler = [](int code) { QCoreApplication::exit(code); };
}

SceneHost::~SceneHost() {
  // The scene may have been given a widget parent that already destroyed it.
  delete _scene.data();
}

void SceneHost::set_scene(std::unique_ptr<QObject> scene) {
  delete _scene.data();
  _scene = scene.release();
  scene_changed.emit(_scene.data());
}

void SceneHost::change_scene(Factory factory) {
  // Only the first request queues a call; a later one swaps the factory that call will run.
  bool queued = static_cast<bool>(_pending);
  _pending = std::move(factory);
  if (!queued) _driver.call_deferred(this, [this] { replace_now(); });
}

void SceneHost::replace_now() {
  // Emptied before any scene code runs, so a change_scene made while the old scene is destroyed or
  // the new one built queues another replacement.
  Factory factory = std::move(_pending);
  _pending = nullptr;
  if (!factory) return;
  delete _scene.data();
  _scene = nullptr;
  std::unique_ptr<QObject> next = factory();
  if (!next) log_error("scene replacement: the new scene could not be made");
  _scene = next.release();
  scene_changed.emit(_scene.data());
}

void SceneHost::quit(int exit_code) {
  if (_quit_requested) return;
  _quit_requested = true;
  _exit_code = exit_code;
  _driver.call_deferred(this, [this] {
    if (_quit_handler) _quit_handler(_exit_code);
  });
}

}  // namespace brotelia
