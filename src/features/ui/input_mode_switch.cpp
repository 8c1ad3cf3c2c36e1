/*
 * Watches the application's events for one window and switches between touch and mouse mode.
 * eventFilter works out the pointing device and calls set_touch, which passes a change on to the
 * hints, the scale and the listeners.
 */
#include "features/ui/input_mode_switch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "features/ui/farm_input_hints.h"
#include "features/ui/ui_scale.h"

namespace brotelia {

InputModeSwitch::InputModeSwitch(QWidget* window, FarmInputHints& hints, UiScale* scale)
    : QObject(window), _window(window), _hints(hints), _scale(scale), _touch(hints.touch()) {
  qApp->installEventFilter(this);
}

InputModeSwitch::~InputModeSwitch() {
  // The application object may already be gone at shutdown.
  if (qApp) qApp->removeEventFilter(this);
}

// The new mode is stored before anyone is told, so a listener that calls back with the same mode
// returns at once.
void InputModeSwitch::set_touch(bool touch) {
  if (touch == _touch) return;
  _touch = touch;
  _hints.set_touch(touch);
  if (_scale) _scale->set_touch(touch);
  modality_changed.emit(touch);
}

bool InputModeSwitch::eventFilter(QObject* watched, QEvent* event) {
  if (!_window) return false;
  // Touches reach the native window first (controls that take no touches only see synthesised
  // mouse events), mouse events reach the controls.
  bool ours = watched->isWidgetType() ? static_cast<QWidget*>(watched)->window() == _window
                                      : watched == static_cast<QObject*>(_window->windowHandle());
  if (!ours) return false;
  switch (event->type()) {
    case QEvent::TouchBegin:
      set_touch(true);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      bool from_touch = mouse->device() && mouse->device()->type() == QInputDevice::DeviceType::TouchScreen;
      // Both checks must pass, or the mouse events that follow a tap would switch straight back to
      // mouse mode.
      if (mouse->source() == Qt::MouseEventNotSynthesized && !from_touch) {
        set_touch(false);
      }
      break;
    }
    default:
      break;
  }
  // Events are only observed; they carry on to their receivers.
  return false;
}

}  // namespace brotelia
