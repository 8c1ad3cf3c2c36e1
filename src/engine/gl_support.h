#pragma once
// Whether this machine can give the game a GL context, asked before any GL widget exists: Qt's GL
// widget aborts on platforms without GL (the offscreen and minimal ones, a server with no display), so
// the window makes its 3D view only when this says yes.
#include <QSurfaceFormat>

namespace brotelia {

class GlSupport {
 public:
  GlSupport() = delete;

  // Call at the top of main, before the application object: contexts share their resources (off-screen
  // thumbnails draw with the view's textures) and every surface asks for the renderer's GL version.
  static void prepare_application();
  // OpenGL 3.3 core on desktop, OpenGL ES 3.0 on phones; depth and stencil buffers; vertical sync.
  static QSurfaceFormat default_format();
  // True when a context of the default format can be made current on an off-screen surface. Asked
  // once; the answer holds for the process.
  static bool available();
};

}  // namespace brotelia
