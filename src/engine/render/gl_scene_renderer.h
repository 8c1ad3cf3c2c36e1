#pragma once
// The renderer inside the game's GL view: plans the scene's frame on the CPU and draws it with the GL
// back end into the view's framebuffer. The view calls it through `GlPainter`.
#include <QSize>

#include "engine/gl_painter.h"
#include "engine/render/frame_stats.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene.h"

namespace brotelia {

class GlSceneRenderer : public GlPainter {
 public:
  // The scene may be set or replaced at any time (null draws the background colour only).
  void set_scene(Scene* scene) { _scene = scene; }
  Scene* scene() const { return _scene; }

  // Device pixels per logical pixel of the view (its devicePixelRatioF). The camera's viewport is kept
  // in logical pixels, the space of pointer positions, so picking needs no conversion.
  void set_pixel_ratio(double ratio);

  void initialize_gl(QOpenGLExtraFunctions& gl) override;
  void resize_gl(QOpenGLExtraFunctions& gl, int width, int height) override;
  void paint_gl(QOpenGLExtraFunctions& gl, unsigned target) override;
  void release_gl(QOpenGLExtraFunctions& gl) override;

  // The last frame's cost, counted by the back end.
  FrameStats stats() const { return _device.last_stats(); }
  bool ready() const { return _ready; }
  const std::string& error() const { return _device.error(); }
  GlDevice& device() { return _device; }

 private:
  Scene* _scene = nullptr;
  GlDevice _device;
  void update_camera();

  QSize _size{1, 1};
  double _pixel_ratio = 1.0;
  bool _ready = false;
};

}  // namespace brotelia
