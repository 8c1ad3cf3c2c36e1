#pragma once
// The GL back end: draws frame plans with OpenGL 3.3 core / OpenGL ES 3.0 through
// QOpenGLExtraFunctions. It keeps the GPU copies of meshes (uploaded on first use), instance buffers
// (only their dirty ranges are re-sent), pictures, the shadow map and the outline mask, and frees them
// when their source has not been drawn for a while or in `release`. Call everything with the same
// context current.
#include <QOpenGLExtraFunctions>
#include <QSize>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/gl_shader_source.h"
#include "engine/render/render_device.h"

namespace brotelia {

class GlDevice : public RenderDevice {
 public:
  GlDevice();
  ~GlDevice() override;

  // Once the context exists; false (with `error`) when a program does not compile.
  bool initialize(QOpenGLExtraFunctions& gl);
  const std::string& error() const { return _error; }
  // Where the next frames go: a framebuffer object (0 for the default) of the given size.
  void set_target(unsigned framebuffer, QSize size);
  void render(const FramePlan& plan) override;
  FrameStats last_stats() const override { return _stats; }
  // Frees every GPU object; call with the context current before it goes away.
  void release();

  // Compiles every program variant now, so the first frame does not stall (shader warm-up).
  void warm_up();

 private:
  struct Program;
  struct MeshBuffers;
  struct InstanceBuffer;
  struct Texture;

  // Far stand-ins of plants are lit at their corners (`vertex_lit`); every other draw at its pixels.
  Program* program(GlShaderSource::Program which, ShaderKind kind, bool depth_only, bool vertex_lit = false);
  MeshBuffers* mesh_buffers(const DrawItem& item);
  unsigned instance_vao(const DrawItem& item, MeshBuffers& mesh);
  unsigned texture_of(const DrawItem& item);
  void ensure_shadow_map(int size);
  void ensure_mask(QSize size);
  void bind_material(Program& p, const Material& m);
  void set_frame_uniforms(Program& p, const FramePlan& plan, bool depth_only,
                          const QMatrix4x4& view_projection);
  void draw_surface(const DrawItem& item, const FramePlan& plan, bool depth_only,
                    const QMatrix4x4& view_projection);
  void draw_billboard(const DrawItem& item, const FramePlan& plan);
  void draw_outlines(const FramePlan& plan, QSize size, const QMatrix4x4& view_projection);
  void apply_state(const Material* m, bool billboard);
  void collect_garbage();

  QOpenGLExtraFunctions* _gl = nullptr;
  bool _gles = false;
  std::string _error;
  unsigned _target = 0;
  QSize _size{1, 1};
  FrameStats _stats;
  std::uint64_t _frame = 0;

  std::map<std::tuple<int, int, bool, bool>, std::unique_ptr<Program>> _programs;
  std::unordered_map<std::string, std::unique_ptr<MeshBuffers>>
      _meshes;  // by mesh id, surface and blend owner
  std::unordered_map<const void*, std::unique_ptr<InstanceBuffer>> _instances;
  std::unordered_map<qint64, std::unique_ptr<Texture>> _textures;

  unsigned _shadow_fbo = 0;
  unsigned _shadow_texture = 0;
  int _shadow_size = 0;
  unsigned _mask_fbo = 0;
  unsigned _mask_texture = 0;   // overlays 1 to 4 of a frame, one per channel
  unsigned _mask_texture1 = 0;  // overlays 5 to 8
  // While drawing the outline mask: the channels the next draw writes.
  bool _mask_pass = false;
  float _mask_channels[8] = {};
  QSize _mask_size;
  unsigned _quad_vbo = 0;
  unsigned _quad_vao = 0;
  unsigned _empty_vao = 0;

  // Current state, to skip repeated changes within a frame.
  Program* _bound_program = nullptr;
  const Material* _bound_material = nullptr;
  unsigned _bound_vao = 0;
  int _state_key = -1;
};

}  // namespace brotelia
