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
  // The mouse entering and leaving and the focus reach the controller through its own window watch.
  if (event->type() == QEvent::KeyPress) return _controller.key_pressed(*static_cast<QKeyEvent*>(event));
  return false;
}

}  // namespace brotelia
