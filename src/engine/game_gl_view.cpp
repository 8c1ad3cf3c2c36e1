#include "engine/game_gl_view.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace brotelia {

template <typename F>
void GameGlView::with_context(F work) {
  if (_in_paint) {
    work();
    return;
  }
  makeCurrent();
  work();
  doneCurrent();
}

GameGlView::GameGlView(FrameDriver& driver, QWidget* parent) : QOpenGLWidget(parent), _driver(driver) {
  setObjectName(QStringLiteral("GameGlView"));
  setFocusPolicy(Qt::StrongFocus);
  _driver.attach_view(this);
}

GameGlView::~GameGlView() {
  // The base class destroys the context after this object is gone: nothing of ours may run then.
  QObject::disconnect(_context_watch);
  // The painter frees its GPU objects while the context still exists.
  if (_context_ready && _painter_ready) with_context([this] { release_painter(); });
}

void GameGlView::set_painter(GlPainter* painter) {
  if (painter == _painter) return;
  if (_context_ready && _painter_ready) with_context([this] { release_painter(); });
  _painter = painter;
  _painter_ready = false;
  update();
}

void GameGlView::release_painter() {
  if (_painter && _painter_ready) _painter->release_gl(*context()->extraFunctions());
  _painter_ready = false;
}

void GameGlView::prepare_painter() {
  if (!_painter || _painter_ready) return;
  QOpenGLExtraFunctions& gl = *context()->extraFunctions();
  _painter->initialize_gl(gl);
  qreal ratio = devicePixelRatioF();
  _painter->resize_gl(gl, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  _painter_ready = true;
}

void GameGlView::initializeGL() {
  _context_ready = true;
  _painter_ready = false;
  // The context can be replaced (the view moved to another top-level window): free with the old one.
  QObject::disconnect(_context_watch);
  _context_watch = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
    with_context([this] { release_painter(); });
    _context_ready = false;
  });
}

void GameGlView::resizeGL(int width, int height) {
  if (!_painter || !_painter_ready) return;
  qreal ratio = devicePixelRatioF();
  _painter->resize_gl(*context()->extraFunctions(), static_cast<int>(width * ratio),
                      static_cast<int>(height * ratio));
}

void GameGlView::paintGL() {
  ++_paints;
  _in_paint = true;
  // The frame's work first, so what is drawn is this frame's state (it may also replace the painter).
  _driver.view_painted();
  // That work may have rendered with another context (a thumbnail made or freed): draw with ours.
  if (QOpenGLContext::currentContext() != context()) makeCurrent();
  QOpenGLExtraFunctions& gl = *context()->extraFunctions();
  draw(gl);
  _in_paint = false;
}

void GameGlView::draw(QOpenGLExtraFunctions& gl) {
  prepare_painter();
  if (_painter) {
    _painter->paint_gl(gl, defaultFramebufferObject());
    return;
  }
  gl.glClearColor(SKY_COLOR.redF(), SKY_COLOR.greenF(), SKY_COLOR.blueF(), 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GameGlView::draw_before_capture() {
  // A picture asked for by the frame's own work comes while the view's buffer holds only what the
  // paint cleared it to: draw the frame now, so a grab reads what the player will see.
  if (_in_paint) draw(*context()->extraFunctions());
}

}  // namespace brotelia
