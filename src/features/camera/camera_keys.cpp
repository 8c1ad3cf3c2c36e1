/*
 * Turns key events of a watched widget into a set of held keys and a one-shot reset flag, which
 * the camera code polls through `input` and `take_reset`.
 */
#include "features/camera/camera_keys.h"

#include <QEvent>
#include <QKeyEvent>

namespace brotelia {

CameraKeys::CameraKeys(QObject* parent) : QObject(parent) {}

void CameraKeys::watch(QObject* target) {
  if (target) target->installEventFilter(this);
}

bool CameraKeys::held(std::initializer_list<int> keys) const {
  for (int k : keys) {
    if (_held.count(k)) return true;
  }
  return false;
}

IsometricCamera::Input CameraKeys::input() const {
  IsometricCamera::Input in;
  // Two keys share one action, so holding both still gives 1, and releasing one keeps the action
  // held.
  in.left = held({Qt::Key_A, Qt::Key_Left}) ? 1.0f : 0.0f;
  in.right = held({Qt::Key_D, Qt::Key_Right}) ? 1.0f : 0.0f;
  in.forward = held({Qt::Key_W, Qt::Key_Up}) ? 1.0f : 0.0f;
  in.back = held({Qt::Key_S, Qt::Key_Down}) ? 1.0f : 0.0f;
  in.rotate_left = held({Qt::Key_Q}) ? 1.0f : 0.0f;
  in.rotate_right = held({Qt::Key_E}) ? 1.0f : 0.0f;
  return in;
}

bool CameraKeys::take_reset() {
  const bool r = _reset;
  _reset = false;
  return r;
}

void CameraKeys::release_all() {
  _held.clear();
  _reset = false;
}

void CameraKeys::press(int key) {
  if (key == Qt::Key_Home) _reset = true;
  _held.insert(key);
}

void CameraKeys::release(int key) {
  _held.erase(key);
}

bool CameraKeys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat events are skipped, so holding Home asks for one reset and a repeat's release
      // does not drop a held key.
      if (!key->isAutoRepeat()) press(key->key());
      break;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat()) release(key->key());
      break;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
      // The release of a key held now may go to another window and never arrive here.
      release_all();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace brotelia
