/*
 * Paints the scene into the view's framebuffer, after drawing an optional side scene into a buffer
 * of its own. Each frame is planned on the CPU and handed to one shared device, whose target is
 * set just before it renders. With multisampling, the scene goes into a buffer of the view's size
 * and a blit then resolves it into the target. Scenes are drawn only after a successful
 * `initialize_gl`; before that, and after `release_gl`, a paint just clears the target.
 */
#include "engine/render/gl_scene_renderer.h"

#include <QOpenGLFramebufferObject>
#include <algorithm>
#include <cmath>

#include "engine/render/frame_planner.h"

namespace brotelia {

struct GlSceneRenderer::Buffers {
  std::unique_ptr<QOpenGLFramebufferObject> multisample;
  // The count requested, not the clamped one: with 16 asked and 8 offered, keeping 8 here would
  // rebuild the buffer on every paint.
  int multisample_asked = 0;
  QSize multisample_size;
  std::unique_ptr<QOpenGLFramebufferObject> side;
};

GlSceneRenderer::GlSceneRenderer() : _buffers(std::make_unique<Buffers>()) {}

// Defaulted here because the unique pointer can delete `Buffers` only where it is a complete type.
GlSceneRenderer::~GlSceneRenderer() = default;

void GlSceneRenderer::initialize_gl(QOpenGLExtraFunctions& gl) {
  _ready = _device.initialize(gl);
}

void GlSceneRenderer::set_pixel_ratio(double ratio) {
  // `update_camera` divides by the ratio, so zero, negative and NaN values become 1.
  _pixel_ratio = ratio > 0.0 ? ratio : 1.0;
  update_camera();
}

void GlSceneRenderer::set_samples(int samples) {
  _requested_samples = std::max(0, samples);
}

void GlSceneRenderer::set_side_scene(Scene* scene, QSize size) {
  _side_scene = scene;
  _side_size = size.isEmpty() ? QSize(1, 1) : size;
}

void GlSceneRenderer::update_camera() {
  if (!_scene || !_scene->camera) return;
  // `_size` is in device pixels: a width of 1500 at ratio 1.5 gives a viewport 1000 wide. The
  // minimum of 1 keeps a collapsed view from giving an empty viewport.
  _scene->camera->set_viewport(
      QSize(std::max(1, static_cast<int>(std::lround(_size.width() / _pixel_ratio))),
            std::max(1, static_cast<int>(std::lround(_size.height() / _pixel_ratio)))));
}

void GlSceneRenderer::resize_gl(QOpenGLExtraFunctions&, int width, int height) {
  _size = QSize(width, height);
  update_camera();
}

unsigned GlSceneRenderer::multisample_target(QOpenGLExtraFunctions& gl) {
  Buffers& b = *_buffers;
  if (_requested_samples <= 0) {
    b.multisample.reset();
    b.multisample_asked = 0;
    return 0;
  }
  // Made again for a new count or size only; a count that gives no buffer draws straight until then.
  if (b.multisample_asked != _requested_samples || b.multisample_size != _size) {
    b.multisample.reset();
    // Noted before the attempt, so a failed one is not repeated on every paint.
    b.multisample_asked = _requested_samples;
    b.multisample_size = _size;
    GLint max_samples = 0;
    gl.glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // Asking for more than the driver offers gives an incomplete buffer: take its most instead.
    const int samples = std::clamp(_requested_samples, 0, static_cast<int>(max_samples));
    if (samples > 0) {
      QOpenGLFramebufferObjectFormat format;
      format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
      format.setSamples(samples);
      format.setInternalTextureFormat(GL_RGBA8);
      auto buffer = std::make_unique<QOpenGLFramebufferObject>(_size, format);
      if (buffer->isValid()) b.multisample = std::move(buffer);
    }
  }
  return b.multisample ? b.multisample->handle() : 0;
}

void GlSceneRenderer::draw_side_scene(QOpenGLExtraFunctions&) {
  Buffers& b = *_buffers;
  if (!_side_scene) {
    b.side.reset();
    return;
  }
  if (!b.side || b.side->size() != _side_size) {
    b.side = std::make_unique<QOpenGLFramebufferObject>(_side_size, QOpenGLFramebufferObject::Depth);
  }
  if (!b.side->isValid()) return;
  if (_side_scene->camera) _side_scene->camera->set_viewport(_side_size);
  _device.set_target(b.side->handle(), _side_size);
  _device.render(FramePlanner::plan(*_side_scene, _side_size));
}

void GlSceneRenderer::paint_gl(QOpenGLExtraFunctions& gl, unsigned target) {
  if (!_ready || !_scene) {
    _device.set_target(target, _size);
    const QColor bg = _scene ? _scene->background : QColor(0, 0, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl.glClearColor(float(bg.redF()), float(bg.greenF()), float(bg.blueF()), 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame_drawn.emit();
    return;
  }
  draw_side_scene(gl);
  update_camera();  // a camera swapped in since the last resize gets the view's size too
  const unsigned multisample = multisample_target(gl);
  _samples = multisample ? _buffers->multisample->format().samples() : 0;
  _device.set_target(multisample ? multisample : target, _size);
  _device.render(FramePlanner::plan(*_scene, _size));
  if (multisample) {
    // Reading from the multisampled buffer resolves its samples. Both rectangles are equal because
    // a resolve cannot scale, and only colour is copied, so the target's depth stays as it was.
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl.glBlitFramebuffer(0, 0, _size.width(), _size.height(), 0, 0, _size.width(), _size.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
  }
  frame_drawn.emit();
}

void GlSceneRenderer::free_buffers() {
  _buffers->multisample.reset();
  _buffers->side.reset();
  // Back to 0, so the next paint with samples requested sees a changed count and makes the buffer
  // again.
  _buffers->multisample_asked = 0;
}

void GlSceneRenderer::release_gl(QOpenGLExtraFunctions&) {
  free_buffers();
  _device.release();
  _ready = false;
}

}  // namespace brotelia
