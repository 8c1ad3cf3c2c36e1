#include "app/controller_window_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "features/interaction/interaction_controller.h"

namespace brotelia {

ControllerWindowFilter::ControllerWindowFilter(QWidget* window, InteractionController& controller)
    : _window(window), _controller(controller) {
  if (_window) _window->installEventFilter(this);
}

ControllerWindowFilter::~ControllerWindowFilter() {
  if (_window) _window->removeEventFilter(this);
}

bool ControllerWindowFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _window.data()) return false;
  switch (event->type()) {
    case QEvent::Enter:
      _controller.pointer_entered();
      break;
    case QEvent::Leave:
      _controller.pointer_left();
      break;
    case QEvent::WindowActivate:
      _controller.focus_gained();
      break;
    case QEvent::WindowDeactivate:
      _controller.focus_lost();
      break;
    case QEvent::KeyPress:
      return _controller.key_pressed(*static_cast<QKeyEvent*>(event));
    default:
      break;
  }
  return false;
}

}  // namespace brotelia
