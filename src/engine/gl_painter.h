#pragma once

class QOpenGLExtraFunctions;

namespace brotelia {

// What draws into the game's GL view. The view owns the context and calls these on the GUI thread with
// its context current; the renderer implements them. Sizes are in device pixels.
class GlPainter {
 public:
  virtual ~GlPainter() = default;
  // Once, after the context exists.
  virtual void initialize_gl(QOpenGLExtraFunctions& gl) = 0;
  virtual void resize_gl(QOpenGLExtraFunctions& gl, int width, int height) = 0;
  // Draws one frame into the framebuffer object `target` (the view's default framebuffer).
  virtual void paint_gl(QOpenGLExtraFunctions& gl, unsigned target) = 0;
  // The context is about to go away: free GPU objects.
  virtual void release_gl(QOpenGLExtraFunctions& gl) = 0;
};

}  // namespace brotelia
