#include "engine/render/gl_scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/frame_planner.h"

namespace brotelia {

void GlSceneRenderer::initialize_gl(QOpenGLExtraFunctions& gl) {
  _ready = _device.initialize(gl);
}

void GlSceneRenderer::set_pixel_ratio(double ratio) {
  _pixel_ratio = ratio > 0.0 ? ratio : 1.0;
  update_camera();
}

void GlSceneRenderer::update_camera() {
  if (!_scene || !_scene->camera) return;
  _scene->camera->set_viewport(
      QSize(std::max(1, static_cast<int>(std::lround(_size.width() / _pixel_ratio))),
            std::max(1, static_cast<int>(std::lround(_size.height() / _pixel_ratio)))));
}

void GlSceneRenderer::resize_gl(QOpenGLExtraFunctions&, int width, int height) {
  _size = QSize(width, height);
  update_camera();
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
  update_camera();  // a camera swapped in since the last resize gets the view's size too
  _device.render(FramePlanner::plan(*_scene, _size));
}

void GlSceneRenderer::release_gl(QOpenGLExtraFunctions&) {
  _device.release();
  _ready = false;
}

}  // namespace brotelia
