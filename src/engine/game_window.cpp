/*
 * Builds the top-level widget around one child view, GL or plain, and keeps that child fitted to
 * the window and beneath its siblings. Painter and capture requests pass through to the GL view
 * when there is one. Qt's resize, activation, state and close events come out as the window's
 * signals or as a question to the close handler.
 */
#include "engine/game_window.h"

#include <QCloseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QWindow>

#include "engine/game_gl_view.h"
#include "engine/gl_support.h"

namespace brotelia {

GameWindow::GameWindow(FrameDriver& driver, bool use_gl, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GameWindow"));
  setWindowTitle(QLatin1String(TITLE));
  if (use_gl && GlSupport::available()) {
    auto* gl = new GameGlView(driver, this);
    _gl_view = gl;
    _view = gl;
  } else {
    _view = new QWidget(this);
    _view->setObjectName(QStringLiteral("GameViewStandIn"));
    _view->setFocusPolicy(Qt::StrongFocus);
    _view->setAutoFillBackground(true);
    QPalette sky = _view->palette();
    sky.setColor(QPalette::Window, GameGlView::SKY_COLOR);
    _view->setPalette(sky);
  }
  _view->setGeometry(rect());
  _view->lower();
  // Every default interval other than 0 is stored as 1, so the comparison in set_vsync works on
  // just two values.
  _swap_interval = QSurfaceFormat::defaultFormat().swapInterval() == 0 ? 0 : 1;
}

GameWindow::~GameWindow() = default;

void GameWindow::set_painter(GlPainter* painter) {
  if (_gl_view) _gl_view->set_painter(painter);
}

QImage GameWindow::capture() {
  if (_gl_view) _gl_view->draw_before_capture();
  return grab().toImage();
}

void GameWindow::set_vsync(bool on) {
  const int interval = on ? 1 : 0;
  if (interval == _swap_interval) return;
  _swap_interval = interval;
  // Without a GL view there is no swap to pace, so the wish is only remembered for vsync().
  if (!_gl_view) return;
  create();  // the window handle, whose format decides the native window's swap interval
  QWindow* handle = windowHandle();
  if (!handle) return;
  QSurfaceFormat format = handle->format();
  format.setSwapInterval(interval);
  // The native window is made again with the new format, at once when shown, else when it is shown;
  // the view frees and remakes its painter's GPU objects with the context on the way.
  const bool shown = isVisible();
  // Placement and state are read before hide() and destroy(), since they are needed to put the
  // rebuilt window back.
  const QRect placed = geometry();
  const Qt::WindowStates states = windowState();
  if (shown) hide();
  handle->destroy();
  handle->setFormat(format);
  if (!shown) return;
  setGeometry(placed);
  setWindowState(states);
  show();
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _view->setGeometry(rect());
  _view->lower();
  resized.emit(event->size());
}

void GameWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    bool active = isActiveWindow();
    // Activation events that leave the state unchanged emit nothing. _active starts false, so the
    // first signal reports the window becoming active.
    if (active != _active) {
      _active = active;
      focus_changed.emit(active);
    }
  } else if (event->type() == QEvent::WindowStateChange) {
    window_state_changed.emit();
  }
}

void GameWindow::closeEvent(QCloseEvent* event) {
  if (_close_handler && !_close_handler()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace brotelia
