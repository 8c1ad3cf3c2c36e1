#pragma once
// The renderer inside the game's GL view: plans the scene's frame on the CPU and draws it with the GL
// back end into the view's framebuffer. The view calls it through `GlPainter`.
#include <QSize>
#include <memory>

#include "core/signal.h"
#include "engine/gl_painter.h"
#include "engine/render/frame_stats.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene.h"

namespace brotelia {

class GlSceneRenderer : public GlPainter {
 public:
  GlSceneRenderer();
  ~GlSceneRenderer() override;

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

  // Multisample anti-aliasing of the view: 0 draws straight into the view, more draws into a
  // multisampled buffer resolved into it. Clamped to what the driver offers; from the next paint on.
  void set_samples(int samples);
  int requested_samples() const { return _requested_samples; }
  // The samples of the last frame's buffer (0 when it drew straight into the view).
  int samples() const { return _samples; }

  // Another world drawn every frame into a picture of its own before the view's frame (the shader
  // warm-up's samples, drawn with this renderer's programs); null stops it. `frame_drawn` follows
  // every paint.
  void set_side_scene(Scene* scene, QSize size);
  Scene* side_scene() const { return _side_scene; }
  Signal<> frame_drawn;

  // The last frame's cost, counted by the back end.
  FrameStats stats() const { return _device.last_stats(); }
  bool ready() const { return _ready; }
  const std::string& error() const { return _device.error(); }
  GlDevice& device() { return _device; }

 private:
  Scene* _scene = nullptr;
  GlDevice _device;
  void update_camera();
  void draw_side_scene(QOpenGLExtraFunctions& gl);
  unsigned multisample_target(QOpenGLExtraFunctions& gl);
  void free_buffers();

  struct Buffers;
  std::unique_ptr<Buffers> _buffers;
  int _requested_samples = 0;
  int _samples = 0;
  Scene* _side_scene = nullptr;
  QSize _side_size;

  QSize _size{1, 1};
  double _pixel_ratio = 1.0;
  bool _ready = false;
};

}  // namespace brotelia
