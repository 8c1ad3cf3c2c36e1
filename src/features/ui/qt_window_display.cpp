/*
 * Answers the window placement's questions from a live widget and carries out its orders on it.
 * The widget is held by a guarded pointer that turns null when it is destroyed; from then on
 * queries return neutral values and commands do nothing. Screen indexes follow the order of Qt's
 * screen list, so they hold only until that list changes.
 */
#include "features/ui/qt_window_display.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace brotelia {

QtWindowDisplay::QtWindowDisplay(QWidget* window) : _window(window) {}

std::vector<QRect> QtWindowDisplay::screen_areas() const {
  std::vector<QRect> areas;
  for (QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
  return areas;
}

int QtWindowDisplay::current_screen() const {
  if (!_window) return 0;
  // A screen that isn't in the list gives -1, which becomes the first index.
  int index = static_cast<int>(QGuiApplication::screens().indexOf(_window->screen()));
  return std::max(index, 0);
}

WindowDisplay::Mode QtWindowDisplay::mode() const {
  if (!_window) return Mode::NORMAL;
  Qt::WindowStates state = _window->windowState();
  // Qt's states are flags that can be set together, so the order decides: a minimized window that
  // was maximized reports as minimized.
  if (state.testFlag(Qt::WindowMinimized)) return Mode::MINIMIZED;
  if (state.testFlag(Qt::WindowFullScreen)) return Mode::FULLSCREEN;
  if (state.testFlag(Qt::WindowMaximized)) return Mode::MAXIMIZED;
  return Mode::NORMAL;
}

QRect QtWindowDisplay::content_rect() const {
  // A top-level widget's geometry is its content area; its frame geometry adds the decorations.
  return _window ? _window->geometry() : QRect();
}

QSize QtWindowDisplay::decoration() const {
  if (!_window) return {};
  // With a frame of 816 by 639 at (100, 100) around content of 800 by 600 at (108, 131), this
  // gives 16 by 39, and inset() gives (8, 31).
  QSize extra = _window->frameGeometry().size() - _window->geometry().size();
  return {std::max(0, extra.width()), std::max(0, extra.height())};
}

QPoint QtWindowDisplay::inset() const {
  if (!_window) return {};
  QPoint offset = _window->geometry().topLeft() - _window->frameGeometry().topLeft();
  return {std::max(0, offset.x()), std::max(0, offset.y())};
}

void QtWindowDisplay::show_normal() {
  if (_window)
    _window->setWindowState(_window->windowState() &
                            ~(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void QtWindowDisplay::move_to_screen(int index) {
  if (!_window) return;
  QList<QScreen*> screens = QGuiApplication::screens();
  if (index < 0 || index >= screens.size()) return;
  _window->setScreen(screens[index]);
}

void QtWindowDisplay::resize(QSize size) {
  if (_window) _window->resize(size);
}

void QtWindowDisplay::move(QPoint content_position) {
  // move() places the frame; the placement speaks of the content area.
  if (_window) _window->setGeometry(QRect(content_position, _window->geometry().size()));
}

void QtWindowDisplay::maximize() {
  // Adds the flag and keeps the others, so a minimized window remains minimized.
  if (_window) _window->setWindowState(_window->windowState() | Qt::WindowMaximized);
}

}  // namespace brotelia
