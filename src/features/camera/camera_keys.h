#pragma once
// The keyboard's camera actions: which of "camera_left", "camera_right", "camera_forward",
// "camera_back", "camera_rotate_left" and "camera_rotate_right" are held, and whether "camera_reset"
// was pressed, read from the key events of the widget it watches. Keys held when the window loses
// focus are let go, so the camera never drifts on after the player switched away.
#include <QObject>
#include <set>

#include "features/camera/isometric_camera.h"

namespace brotelia {

class CameraKeys : public QObject {
 public:
  explicit CameraKeys(QObject* parent = nullptr);

  // Watches the widget's key and focus events (it keeps receiving them).
  void watch(QObject* target);
  IsometricCamera::Input input() const;
  // True once per press of the reset key.
  bool take_reset();
  void release_all();

  // Test and binding entry points: a key went down or up.
  void press(int key);
  void release(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool held(std::initializer_list<int> keys) const;
  std::set<int> _held;
  bool _reset = false;
};

}  // namespace brotelia
