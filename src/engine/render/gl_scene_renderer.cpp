#include "engine/render/gl_scene_renderer.h"

#include "engine/render/frame_planner.h"

namespace brotelia {

void GlSceneRenderer::initialize_gl(QOpenGLExtraFunctions& gl) {
  _ready = _device.initialize(gl);
}

void GlSceneRenderer::resize_gl(QOpenGLExtraFunctions&, int width, int height) {
  _size = QSize(width, height);
  if (_scene && _scene->camera) _scene->camera->set_viewport(_size);
}

void GlSceneRenderer::paint_gl(QOpenGLExtraFunctions& gl, unsigned target) {
  _device.set_target(target, _size);
  if (!_ready || !_scene) {
    const QColor bg = _scene ? _scene->background : QColor(0, 0, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl.glClearColor(float(bg.redF()), float(bg.greenF()), float(bg.blueF()), 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  _device.render(FramePlanner::plan(*_scene, _size));
}

void GlSceneRenderer::release_gl(QOpenGLExtraFunctions&) {
  _device.release();
  _ready = false;
}

}  // namespace brotelia
