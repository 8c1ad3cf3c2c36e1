/*
 * Builds a GL context on an off-screen surface, then turns each render call into a planned frame
 * that is drawn, resolved and read back as a QImage. The constructor stops at the first step that
 * fails and leaves a message in `_error`; `_valid` then stays false and `render` returns a null
 * picture. The constructor, the destructor and `render` each create a RestoreCurrent before they
 * switch contexts, so the caller's context comes back on every return path. The two framebuffers
 * are kept between calls.
 */
#include "engine/render/offscreen_renderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

#include "engine/render/frame_planner.h"
#include "engine/render/gl_device.h"

namespace brotelia {

namespace {
// Puts back whatever context was current before an off-screen render (the GL view's, when a thumbnail
// is made during its paint), so the caller's GL work goes on where it was.
class RestoreCurrent {
 public:
  RestoreCurrent()
      : _context(QOpenGLContext::currentContext()), _surface(_context ? _context->surface() : nullptr) {}
  ~RestoreCurrent() {
    // With nothing current beforehand, the context made current in between is released instead of
    // staying bound to the thread.
    if (_context && _surface) {
      _context->makeCurrent(_surface);
    } else if (QOpenGLContext* now = QOpenGLContext::currentContext()) {
      now->doneCurrent();
    }
  }
  RestoreCurrent(const RestoreCurrent&) = delete;
  RestoreCurrent& operator=(const RestoreCurrent&) = delete;

 private:
  QOpenGLContext* _context;
  QSurface* _surface;
};
}  // namespace

OffscreenRenderer::OffscreenRenderer(QSurfaceFormat format) {
  // Ask for what the renderer needs when the application's default format asks for less.
  if (format.renderableType() != QSurfaceFormat::OpenGLES && format.version() < qMakePair(3, 3)) {
    // The pairs compare major version first: 2.1 and 3.2 are raised, 4.1 stays as asked.
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
  }
  _surface = std::make_unique<QOffscreenSurface>();
  _surface->setFormat(format);
  _surface->create();
  _context = std::make_unique<QOpenGLContext>();
  _context->setFormat(format);
  // Sharing and format only take effect if set before `create()`.
  if (QOpenGLContext* share = QOpenGLContext::globalShareContext()) _context->setShareContext(share);
  RestoreCurrent restore;
  if (!_surface->isValid() || !_context->create()) {
    _error = "no OpenGL context can be made here";
    return;
  }
  if (!make_current()) return;
  // After creation the context reports the format it really got, which can be lower than the one
  // requested.
  const auto version = _context->format().version();
  const bool gles = _context->isOpenGLES();
  if ((gles && version < qMakePair(3, 0)) || (!gles && version < qMakePair(3, 3))) {
    _error = "OpenGL 3.3 or OpenGL ES 3.0 is needed";
    return;
  }
  _device = std::make_unique<GlDevice>();
  if (!_device->initialize(*_context->extraFunctions())) {
    _error = _device->error();
    return;
  }
  _valid = true;
}

OffscreenRenderer::~OffscreenRenderer() {
  RestoreCurrent restore;
  // GL objects can only be deleted with their context current, so they go here, before the members
  // are destroyed.
  if (_context && _context->isValid() && make_current()) {
    if (_device) _device->release();
    _msaa.reset();
    _resolved.reset();
  }
}

bool OffscreenRenderer::make_current() {
  if (!_context->makeCurrent(_surface.get())) {
    _error = "the off-screen GL context cannot be made current";
    return false;
  }
  return true;
}

QImage OffscreenRenderer::render(const Scene& scene, QSize size, int samples) {
  RestoreCurrent restore;
  if (!_valid || size.isEmpty() || !make_current()) return {};
  auto& gl = *_context->extraFunctions();
  // Compared with the requested count, not the granted one: asking for 16 where the limit is 8
  // stores 16 in `_requested`, so the next call with 16 reuses the buffers.
  if (size != _size || samples != _requested) {
    GLint max_samples = 0;
    gl.glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    QOpenGLFramebufferObjectFormat ms;
    ms.setAttachment(QOpenGLFramebufferObject::Depth);
    ms.setSamples(std::clamp(samples, 0, static_cast<int>(max_samples)));
    ms.setInternalTextureFormat(GL_RGBA8);
    _msaa = std::make_unique<QOpenGLFramebufferObject>(size, ms);
    QOpenGLFramebufferObjectFormat plain;
    plain.setInternalTextureFormat(GL_RGBA8);
    _resolved = std::make_unique<QOpenGLFramebufferObject>(size, plain);
    _samples = _msaa->format().samples();
    _size = size;
    _requested = samples;
  }
  _device->set_target(_msaa->handle(), size);
  _device->render(FramePlanner::plan(scene, size));
  // The blit resolves the samples into the single-sample buffer; both have the same size, so
  // nothing is scaled.
  QOpenGLFramebufferObject::blitFramebuffer(_resolved.get(), _msaa.get());
  // Read back as stored: the background's alpha is kept.
  QImage image = _resolved->toImage(true);
  // Done before another context may sample anything drawn here.
  gl.glFinish();
  return image;
}

bool OffscreenRenderer::is_gles() const {
  return _context && _context->isOpenGLES();
}

FrameStats OffscreenRenderer::last_stats() const {
  return _device ? _device->last_stats() : FrameStats{};
}

}  // namespace brotelia
