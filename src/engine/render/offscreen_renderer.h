#pragma once
// Draws a scene into a picture with no window: an off-screen surface and a context of its own that
// shares objects with the application's global share context, a multisampled framebuffer resolved
// into a plain one, then read back. Serves thumbnails, photos and the GL tests. Works before any window
// exists; only on the GUI thread.
#include <QImage>
#include <QSize>
#include <QSurfaceFormat>
#include <memory>
#include <string>

#include "engine/render/frame_stats.h"
#include "engine/render/scene.h"

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace brotelia {

class GlDevice;

class OffscreenRenderer {
 public:
  // The format defaults to the application's (raised to 3.3 core when it asks for less).
  explicit OffscreenRenderer(QSurfaceFormat format = QSurfaceFormat::defaultFormat());
  bool is_gles() const;
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False (with `error`) when no GL context can be made here.
  bool is_valid() const { return _valid; }
  const std::string& error() const { return _error; }

  // Renders one frame of the scene at the size (its camera's aspect follows the size) with up to
  // `samples` samples per pixel, and returns the picture (premultiplied RGBA; a transparent background
  // stays transparent). A null picture on failure.
  QImage render(const Scene& scene, QSize size, int samples = 4);
  FrameStats last_stats() const;
  int last_samples() const { return _samples; }

 private:
  bool make_current();

  std::unique_ptr<QOffscreenSurface> _surface;
  std::unique_ptr<QOpenGLContext> _context;
  std::unique_ptr<GlDevice> _device;
  std::unique_ptr<QOpenGLFramebufferObject> _msaa;
  std::unique_ptr<QOpenGLFramebufferObject> _resolved;
  QSize _size;
  int _requested = -1;
  int _samples = 0;
  bool _valid = false;
  std::string _error;
};

}  // namespace brotelia
