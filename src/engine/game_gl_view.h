#pragma once
// The 3D view: a GL widget that runs one frame of the game per paint and then lets the painter draw
// it. With no painter it clears to a calm sky, so the window never shows garbage before the renderer
// arrives. Made only when GlSupport::available() says a context can exist.
#include <QColor>
#include <QOpenGLWidget>

#include "engine/frame_driver.h"
#include "engine/gl_painter.h"

namespace brotelia {

class GameGlView : public QOpenGLWidget {
 public:
  static inline const QColor SKY_COLOR = QColor(0xa8, 0xd4, 0xee);

  explicit GameGlView(FrameDriver& driver, QWidget* parent = nullptr);
  ~GameGlView() override;

  // The painter must outlive the view or be replaced first; a replaced painter gets release_gl with
  // the context current, and the new one initialize_gl and resize_gl before its first paint.
  void set_painter(GlPainter* painter);
  GlPainter* painter() const { return _painter; }
  int paint_count() const { return _paints; }
  // Call before grabbing the view: inside a paint it draws the frame first (see the source).
  void draw_before_capture();

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;

 private:
  void draw(QOpenGLExtraFunctions& gl);
  void release_painter();
  void prepare_painter();
  // Makes the context current for `work` unless a paint already has it.
  template <typename F>
  void with_context(F work);

  FrameDriver& _driver;
  GlPainter* _painter = nullptr;
  bool _painter_ready = false;
  bool _context_ready = false;
  bool _in_paint = false;
  QMetaObject::Connection _context_watch;
  int _paints = 0;
};

}  // namespace brotelia
