#pragma once
// Holds the current scene and replaces it between frames. A replacement asked for during a frame
// happens at the end of that frame: the old scene is destroyed first (its frame work goes with it, and
// what it writes on leaving is on disk before the new scene reads it), then the new one is made.
// Quitting also waits for the end of the frame, so the frame that asked finishes its work.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/signal.h"
#include "engine/frame_driver.h"

namespace brotelia {

class SceneHost : public QObject {
 public:
  using Factory = std::function<std::unique_ptr<QObject>()>;
  using QuitHandler = std::function<void(int exit_code)>;

  explicit SceneHost(FrameDriver& driver, QObject* parent = nullptr);
  ~SceneHost() override;

  QObject* scene() const { return _scene.data(); }
  // Installs a scene at once (start-up, before frames run); destroys the previous one.
  void set_scene(std::unique_ptr<QObject> scene);
  // Replaces the scene at the end of the frame; a second request in the same frame replaces the first.
  void change_scene(Factory factory);
  bool change_pending() const { return static_cast<bool>(_pending); }

  // Ends the program at the end of the frame. The first request's code stands.
  void quit(int exit_code);
  bool quitting() const { return _quit_requested; }
  int exit_code() const { return _exit_code; }
  // What quitting does (QCoreApplication::exit by default); tests record the code instead.
  void set_quit_handler(QuitHandler handler) { _quit_handler = std::move(handler); }

  Signal<QObject*> scene_changed;  // the new scene (null when its factory made none)

 private:
  void replace_now();

  FrameDriver& _driver;
  QPointer<QObject> _scene;
  Factory _pending;
  bool _quit_requested = false;
  int _exit_code = 0;
  QuitHandler _quit_handler;
};

}  // namespace brotelia
