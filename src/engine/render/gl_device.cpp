/*
 * Draws frame plans with OpenGL and keeps the GPU copies of meshes, instance batches and images
 * that the draws need. initialize() must run first with a current context; render() then takes a
 * plan through the shadow map, opaque, transparent, outline and overlay stages. Draws fetch
 * programs and buffers through lookup caches that fill on first use, and each use stamps the entry
 * with the frame number so collect_garbage() can drop idle ones. The _bound_* members and
 * _state_key mirror GL state to skip repeated calls, so code that changes that state directly must
 * reset them. release() frees the GL objects while the context still exists.
 */
#include "engine/render/gl_device.h"

#include <QImage>
#include <QOpenGLContext>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>
#include <vector>

#include "engine/render/billboard.h"
#include "engine/render/frame_planner.h"
#include "engine/render/instanced_batch.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_node.h"
#include "engine/render/shader_material.h"
#include "engine/render/standard_material.h"

namespace brotelia {

namespace {
// 3 + 3 + 4 + 2 + 16 = 28 floats, so a vertex takes 112 bytes. The sizes and offsets tables in
// mesh_buffers() and instance_vao() must match this layout.
constexpr int FLOATS_PER_VERTEX = 28;  // position 3, normal 3, colour 4, uv 2, four custom channels of 4
constexpr int INSTANCE_BYTES = InstancedBatch::FLOATS_PER_INSTANCE * 4;
// Counted in rendered frames, not time. As collection runs on every 60th frame, an entry goes 181
// to 240 frames after its last use.
constexpr std::uint64_t KEEP_FRAMES = 180;  // unused GPU copies live this long

// Converts the colour channels from sRGB to linear before sending them; alpha is a coverage value
// and goes through unchanged.
void put_color(QOpenGLExtraFunctions& gl, GLint loc, const QColor& c) {
  const QVector3D lin = FramePlanner::srgb_to_linear(c);
  gl.glUniform4f(loc, lin.x(), lin.y(), lin.z(), float(c.alphaF()));
}
}  // namespace

// A linked program with its uniform locations looked up by name. It has no destructor that frees
// the GL program: release() does that.
struct GlDevice::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  QOpenGLExtraFunctions* gl = nullptr;
  GLint loc(const std::string& name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    const GLint l = gl->glGetUniformLocation(id, name.c_str());
    // A location of -1 for a name the program lacks is stored too, so the driver is asked once per
    // name. GL ignores glUniform calls on -1.
    locations.emplace(name, l);
    return l;
  }
};

// The GPU copy of one mesh surface, or of one node's blend-shaped version of it. An ebo of 0 means
// the surface has no indices and is drawn from its vertices in order.
struct GlDevice::MeshBuffers {
  GLuint vbo = 0;
  GLuint ebo = 0;
  GLuint vao = 0;
  int vertices = 0;
  int indices = 0;
  // Revision of the node's blend weights that the vertices were built from; 0 for the undeformed
  // copy. A mismatch makes mesh_buffers() upload again.
  std::uint64_t blend_revision = 0;
  std::uint64_t used = 0;
};

// The GPU copy of one batch's instance data. Capacity starts at 0, so a batch with room for
// instances gets a full upload on first use even when it reports nothing dirty.
struct GlDevice::InstanceBuffer {
  GLuint vbo = 0;
  int capacity = 0;
  struct Vao {
    GLuint id = 0;
    // The mesh buffer this vertex array points into, kept so collect_garbage() can find and delete
    // the array when that buffer goes.
    GLuint mesh_vbo = 0;
  };
  std::unordered_map<std::string, Vao> vaos;  // one per mesh surface drawn with it
  std::uint64_t used = 0;
};

struct GlDevice::Texture {
  GLuint id = 0;
  std::uint64_t used = 0;
};

// Constructor and destructor are defined here, where the nested structs are complete, as the
// owning pointers to them require. The destructor makes no GL calls, so release() has to come
// first, with the context current.
GlDevice::GlDevice() = default;
GlDevice::~GlDevice() = default;

// Needs a current context, as it creates GL objects straight away and picks the desktop or ES
// shader dialect from it. Returns false when the standard surface program does not build; the log
// is then in _error.
bool GlDevice::initialize(QOpenGLExtraFunctions& gl) {
  _gl = &gl;
  _gles = QOpenGLContext::currentContext() && QOpenGLContext::currentContext()->isOpenGLES();
  // Two triangles forming a unit square centred on the origin: six vertices of two floats, which
  // draw_billboard() draws with a count of 6.
  const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  gl.glGenVertexArrays(1, &_quad_vao);
  gl.glBindVertexArray(_quad_vao);
  gl.glGenBuffers(1, &_quad_vbo);
  gl.glBindBuffer(GL_ARRAY_BUFFER, _quad_vbo);
  gl.glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  gl.glEnableVertexAttribArray(0);
  gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  // Holds no attributes. The outline edge pass binds it because a core profile refuses to draw
  // without a vertex array.
  gl.glGenVertexArrays(1, &_empty_vao);
  gl.glBindVertexArray(0);
  // A small placeholder, so the main pass has a complete depth texture to bind before any plan
  // asks for shadows. render() resizes it when one does.
  ensure_shadow_map(16);
  // The standard program is the one every scene needs: compile it now to report a broken driver early.
  return program(GlShaderSource::Program::Surface, ShaderKind::Standard, false) != nullptr;
}

void GlDevice::set_target(unsigned framebuffer, QSize size) {
  _target = framebuffer;
  // An empty size becomes 1x1, which keeps the viewport valid and avoids dividing by zero where
  // the outline pass computes its texel size.
  _size = size.isEmpty() ? QSize(1, 1) : size;
}

// Builds programs ahead of their first draw, which would otherwise stall on compiling them. Call
// it after initialize(), since program() uses _gl unchecked. Results are ignored here: a failing
// program is reported through _error and its draws are skipped.
void GlDevice::warm_up() {
  for (auto kind :
       {ShaderKind::Standard, ShaderKind::VegetationWind, ShaderKind::SoilBatch, ShaderKind::LandTile}) {
    program(GlShaderSource::Program::Surface, kind, false);
    program(GlShaderSource::Program::Surface, kind, true);
  }
  program(GlShaderSource::Program::Surface, ShaderKind::VegetationWind, false, true);
  program(GlShaderSource::Program::Billboard, ShaderKind::Standard, false);
  program(GlShaderSource::Program::OutlineEdge, ShaderKind::Standard, false);
}

// Returns the cached program for this combination or compiles and links it. On failure it leaves
// the log in _error and returns null, which the draw methods take as a reason to skip the draw.
// Only working programs enter the cache.
GlDevice::Program* GlDevice::program(GlShaderSource::Program which, ShaderKind kind, bool depth_only,
                                     bool vertex_lit) {
  vertex_lit = vertex_lit && which == GlShaderSource::Program::Surface && kind == ShaderKind::VegetationWind &&
               !depth_only;
  const auto key = std::make_tuple(static_cast<int>(which), static_cast<int>(kind), depth_only, vertex_lit);
  auto it = _programs.find(key);
  if (it != _programs.end()) return it->second.get();
  auto& gl = *_gl;
  auto compile = [&](GLenum type, GlShaderSource::Stage stage) -> GLuint {
    const QByteArray src = GlShaderSource::compose(which, stage, kind, depth_only, _gles, vertex_lit);
    GLuint s = gl.glCreateShader(type);
    const char* text = src.constData();
    gl.glShaderSource(s, 1, &text, nullptr);
    gl.glCompileShader(s);
    GLint ok = 0;
    gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      gl.glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
      _error = std::string("shader does not compile: ") + log;
      gl.glDeleteShader(s);
      return 0;
    }
    return s;
  };
  const GLuint vs = compile(GL_VERTEX_SHADER, GlShaderSource::Stage::Vertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, GlShaderSource::Stage::Fragment);
  auto p = std::make_unique<Program>();
  p->gl = _gl;
  if (vs && fs) {
    p->id = gl.glCreateProgram();
    gl.glAttachShader(p->id, vs);
    gl.glAttachShader(p->id, fs);
    gl.glLinkProgram(p->id);
    GLint ok = 0;
    gl.glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      gl.glGetProgramInfoLog(p->id, sizeof(log) - 1, nullptr, log);
      _error = std::string("program does not link: ") + log;
      gl.glDeleteProgram(p->id);
      p->id = 0;
    }
  }
  // Deleting is fine at this point: GL keeps an attached shader alive until its program is
  // deleted.
  if (vs) gl.glDeleteShader(vs);
  if (fs) gl.glDeleteShader(fs);
  Program* out = p->id ? p.get() : nullptr;
  if (out) {
    // Sampler units are stored in the program, so they are set once: 0 for the billboard image or
    // first mask, 1 for the shadow map, 2 for the second mask. The glActiveTexture calls in
    // render() and draw_outlines() rely on these numbers.
    gl.glUseProgram(out->id);
    gl.glUniform1i(out->loc("u_image"), 0);
    gl.glUniform1i(out->loc("u_mask"), 0);
    gl.glUniform1i(out->loc("u_mask1"), 2);
    gl.glUniform1i(out->loc("u_shadow_map"), 1);
    // glUseProgram above changed the current program behind the mirror. Without the reset, a later
    // draw could believe its own program is still in use.
    _bound_program = nullptr;
    _programs.emplace(key, std::move(p));
  }
  return out;
}

// Finds or builds the buffers for a surface. A hit is judged by mesh id, surface and blend
// revision alone; the vertex arrays themselves are not compared.
GlDevice::MeshBuffers* GlDevice::mesh_buffers(const DrawItem& item) {
  const Mesh::Surface& s = item.mesh->surface(item.surface);
  const MeshNode* blended = nullptr;
  if (item.kind == DrawItem::Kind::Mesh && item.mesh_node && !s.blend_shapes.empty()) {
    for (float w : item.mesh_node->blend_shape_weights()) {
      // One weight other than zero is enough to need a private copy. With all weights at zero the
      // node uses the shared, undeformed buffers.
      if (w != 0.0f) blended = item.mesh_node;
    }
  }
  std::string key = std::to_string(item.mesh->id()) + ":" + std::to_string(item.surface);
  // Nodes sharing a mesh can have different weights, so the node's address joins the key and each
  // deformed copy gets its own buffers.
  if (blended) key += ":" + std::to_string(reinterpret_cast<std::uintptr_t>(blended));
  auto& slot = _meshes[key];
  const std::uint64_t revision = blended ? blended->blend_revision() : 0;
  if (slot && slot->blend_revision == revision) {
    slot->used = _frame;
    return slot.get();
  }
  auto& gl = *_gl;
  // Buffer names are made once. A changed blend revision comes back with the slot filled and
  // refills the same names, so vertex arrays made by instance_vao() stay valid.
  if (!slot) {
    slot = std::make_unique<MeshBuffers>();
    gl.glGenBuffers(1, &slot->vbo);
    gl.glGenVertexArrays(1, &slot->vao);
    if (!s.indices.empty()) gl.glGenBuffers(1, &slot->ebo);
  }
  slot->used = _frame;
  slot->blend_revision = revision;
  const std::size_t n = s.positions.size();
  // Starts as zeros, so missing uvs and custom components read as 0. Normals and colours have
  // their own fallbacks below: up and opaque white.
  std::vector<float> data(n * FLOATS_PER_VERTEX, 0.0f);
  for (std::size_t v = 0; v < n; ++v) {
    float* f = &data[v * FLOATS_PER_VERTEX];
    QVector3D p = s.positions[v];
    QVector3D nrm = v < s.normals.size() ? s.normals[v] : QVector3D(0, 1, 0);
    if (blended) {
      const auto& weights = blended->blend_shape_weights();
      // Stops at the shorter of shapes and weights, so surplus entries on either side have no
      // effect. The summed normal is not normalised again here.
      for (std::size_t k = 0; k < s.blend_shapes.size() && k < weights.size(); ++k) {
        const auto& shape = s.blend_shapes[k];
        if (v < shape.position_deltas.size()) p += shape.position_deltas[v] * weights[k];
        if (v < shape.normal_deltas.size()) nrm += shape.normal_deltas[v] * weights[k];
      }
    }
    f[0] = p.x(), f[1] = p.y(), f[2] = p.z();
    f[3] = nrm.x(), f[4] = nrm.y(), f[5] = nrm.z();
    const QVector4D c = v < s.colors.size() ? s.colors[v] : QVector4D(1, 1, 1, 1);
    f[6] = c.x(), f[7] = c.y(), f[8] = c.z(), f[9] = c.w();
    if (v < s.uvs.size()) f[10] = s.uvs[v].x(), f[11] = s.uvs[v].y();
    for (int ch = 0; ch < Mesh::CUSTOM_CHANNELS; ++ch) {
      const int comps = s.custom_components[static_cast<std::size_t>(ch)];
      const auto& src = s.custom[static_cast<std::size_t>(ch)];
      for (int k = 0; k < comps; ++k) {
        // The source is packed tightly by component count, while the vertex always has four slots
        // per channel. With 2 components, vertex 3 reads elements 6 and 7; in channel 1 they land
        // in f[16] and f[17], and f[18] and f[19] stay 0.
        const std::size_t at = v * static_cast<std::size_t>(comps) + static_cast<std::size_t>(k);
        if (at < src.size()) f[12 + ch * 4 + k] = src[at];
      }
    }
  }
  // The index buffer binding belongs to the bound vertex array. Binding ours for the upload while
  // another array is bound would swap that array's indices, so unbind first.
  gl.glBindVertexArray(0);
  _bound_vao = 0;
  gl.glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  // Deformed copies are expected to be refilled as weights change, hence the dynamic hint.
  gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * 4), data.data(),
                  blended ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  slot->vertices = static_cast<int>(n);
  slot->indices = static_cast<int>(s.indices.size());
  if (slot->ebo) {
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * 4), s.indices.data(),
                    GL_STATIC_DRAW);
  }
  // The plain vertex array: mesh attributes only.
  gl.glBindVertexArray(slot->vao);
  gl.glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  const int stride = FLOATS_PER_VERTEX * 4;
  const int sizes[8] = {3, 3, 4, 2, 4, 4, 4, 4};
  const int offsets[8] = {0, 3, 6, 10, 12, 16, 20, 24};
  for (int a = 0; a < 8; ++a) {
    gl.glEnableVertexAttribArray(static_cast<GLuint>(a));
    gl.glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsets[a] * 4)));
  }
  // Records the index buffer in this vertex array; the binding made for the upload happened with
  // none bound.
  if (slot->ebo) gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
  gl.glBindVertexArray(0);
  return slot.get();
}

// Brings the batch's instance data up to date on the GPU, then returns a vertex array joining it
// to the given mesh buffers. The batch's buffer is shared by all its vertex arrays, so an upload
// serves each of them.
unsigned GlDevice::instance_vao(const DrawItem& item, MeshBuffers& mesh) {
  auto& gl = *_gl;
  auto& slot = _instances[item.batch];
  if (!slot) {
    slot = std::make_unique<InstanceBuffer>();
    gl.glGenBuffers(1, &slot->vbo);
  }
  slot->used = _frame;
  const InstancedBatch& batch = *item.batch;
  // take_dirty() runs on each call and hands over the pending range, so whatever it returns has to
  // be uploaded now. The capacity check also catches a new slot.
  if (auto range = item.batch->take_dirty(); range || slot->capacity != batch.capacity()) {
    gl.glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    const float* data = batch.instance_data().data();
    // A buffer of the wrong size, or reallocated data, needs the whole capacity sent again.
    // Otherwise only the changed instances go: a range of 10 to 14 sends 4 instances, starting at
    // byte 10 * INSTANCE_BYTES.
    if (!range || range->reallocated || slot->capacity != batch.capacity()) {
      gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.capacity()) * INSTANCE_BYTES, data,
                      GL_DYNAMIC_DRAW);
      slot->capacity = batch.capacity();
    } else {
      gl.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(range->begin) * INSTANCE_BYTES,
                         static_cast<GLsizeiptr>(range->end - range->begin) * INSTANCE_BYTES,
                         data + static_cast<std::size_t>(range->begin) * InstancedBatch::FLOATS_PER_INSTANCE);
    }
  }
  // The buffer name is part of the key because a blended copy has the same mesh id and surface as
  // the plain one but other vertices.
  const std::string key =
      std::to_string(item.mesh->id()) + ":" + std::to_string(item.surface) + ":" + std::to_string(mesh.vbo);
  auto it = slot->vaos.find(key);
  if (it != slot->vaos.end()) return it->second.id;
  GLuint vao = 0;
  gl.glGenVertexArrays(1, &vao);
  gl.glBindVertexArray(vao);
  gl.glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  const int stride = FLOATS_PER_VERTEX * 4;
  const int sizes[8] = {3, 3, 4, 2, 4, 4, 4, 4};
  const int offsets[8] = {0, 3, 6, 10, 12, 16, 20, 24};
  for (int a = 0; a < 8; ++a) {
    gl.glEnableVertexAttribArray(static_cast<GLuint>(a));
    gl.glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsets[a] * 4)));
  }
  gl.glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  for (int a = 0; a < 4; ++a) {
    // Attributes 0 to 7 come from the mesh; 8 to 11 are four vec4 at byte offsets 0, 16, 32 and 48
    // of each instance.
    const GLuint loc = static_cast<GLuint>(8 + a);
    gl.glEnableVertexAttribArray(loc);
    gl.glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, INSTANCE_BYTES,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a * 16)));
    // Advances the attribute once per instance instead of once per vertex.
    gl.glVertexAttribDivisor(loc, 1);
  }
  if (mesh.ebo) gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  gl.glBindVertexArray(0);
  _bound_vao = 0;
  slot->vaos.emplace(key, InstanceBuffer::Vao{vao, mesh.vbo});
  return vao;
}

// Looks the texture up by the image's cache key, which Qt changes when the image is modified. An
// edited image therefore gets a new texture, and the old one ages out in collect_garbage().
unsigned GlDevice::texture_of(const DrawItem& item) {
  auto& slot = _textures[item.image->cacheKey()];
  if (slot) {
    slot->used = _frame;
    return slot->id;
  }
  auto& gl = *_gl;
  slot = std::make_unique<Texture>();
  slot->used = _frame;
  // Premultiplied pixels match the ONE, ONE_MINUS_SRC_ALPHA blending that apply_state() picks for
  // billboards, and filtering them does not bleed colour from transparent texels. Four bytes per
  // pixel also suit the unpack alignment of 4.
  const QImage img = item.image->convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  gl.glGenTextures(1, &slot->id);
  gl.glBindTexture(GL_TEXTURE_2D, slot->id);
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  img.constBits());
  gl.glGenerateMipmap(GL_TEXTURE_2D);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return slot->id;
}

// Gives the shadow texture new storage when the size changes. The texture and framebuffer names
// stay the same, and _target is bound again on the way out.
void GlDevice::ensure_shadow_map(int size) {
  if (size == _shadow_size) return;
  auto& gl = *_gl;
  if (!_shadow_fbo) {
    gl.glGenFramebuffers(1, &_shadow_fbo);
    gl.glGenTextures(1, &_shadow_texture);
  }
  gl.glBindTexture(GL_TEXTURE_2D, _shadow_texture);
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                  nullptr);
  // Together with the compare mode below, linear filtering blends the results of depth comparisons
  // rather than the depths themselves, which softens shadow edges.
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.glBindFramebuffer(GL_FRAMEBUFFER, _shadow_fbo);
  gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadow_texture, 0);
  // The framebuffer has depth only, so colour output and reading are switched off; desktop GL may
  // otherwise call it incomplete.
  const GLenum none = GL_NONE;
  gl.glDrawBuffers(1, &none);
  gl.glReadBuffer(GL_NONE);
  gl.glBindFramebuffer(GL_FRAMEBUFFER, _target);
  _shadow_size = size;
}

// Keeps two RGBA masks the size of the screen, which together give the eight channels used by
// draw_outlines(). Nearest filtering keeps each texel's marks exact.
void GlDevice::ensure_mask(QSize size) {
  if (size == _mask_size) return;
  auto& gl = *_gl;
  if (!_mask_fbo) {
    gl.glGenFramebuffers(1, &_mask_fbo);
    gl.glGenTextures(1, &_mask_texture);
    gl.glGenTextures(1, &_mask_texture1);
  }
  for (GLuint texture : {_mask_texture, _mask_texture1}) {
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  gl.glBindFramebuffer(GL_FRAMEBUFFER, _mask_fbo);
  gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _mask_texture, 0);
  gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, _mask_texture1, 0);
  const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  gl.glDrawBuffers(2, both);
  gl.glBindFramebuffer(GL_FRAMEBUFFER, _target);
  _mask_size = size;
}

// Sends what stays the same for a whole pass. It runs only when a draw switches programs, so a
// pass with another view_projection must clear _bound_program first.
void GlDevice::set_frame_uniforms(Program& p, const FramePlan& plan, bool depth_only,
                                  const QMatrix4x4& view_projection) {
  auto& gl = *_gl;
  gl.glUniformMatrix4fv(p.loc("u_view_projection"), 1, GL_FALSE, view_projection.constData());
  // Depth-only programs need just the matrix: the light's for the shadow map, the camera's for the
  // outline mask.
  if (depth_only) return;
  gl.glUniformMatrix4fv(p.loc("u_light_view_projection"), 1, GL_FALSE,
                        plan.light_view_projection.constData());
  gl.glUniform3f(p.loc("u_sun_direction"), plan.sun_direction.x(), plan.sun_direction.y(),
                 plan.sun_direction.z());
  gl.glUniform3f(p.loc("u_sun_radiance"), plan.sun_radiance.x(), plan.sun_radiance.y(),
                 plan.sun_radiance.z());
  gl.glUniform3f(p.loc("u_ambient"), plan.ambient.x(), plan.ambient.y(), plan.ambient.z());
  gl.glUniform3f(p.loc("u_view_direction"), plan.camera_forward.x(), plan.camera_forward.y(),
                 plan.camera_forward.z());
  gl.glUniform1i(p.loc("u_shadows"), plan.shadows ? 1 : 0);
  // The size of one shadow texel in texture coordinates, 1/2048 for a 2048 map. The max keeps the
  // division valid at size 0.
  gl.glUniform1f(p.loc("u_shadow_texel"), 1.0f / static_cast<float>(std::max(1, _shadow_size)));
  gl.glUniform1f(p.loc("u_shadow_softness"), plan.shadow_softness);
  gl.glUniform1f(p.loc("u_shadow_bias"), plan.shadow_bias);
  gl.glUniform1f(p.loc("u_shadow_normal_offset"), plan.shadows ? plan.shadow_normal_offset : 0.0f);
  gl.glUniform1f(p.loc("u_shadow_strength"), plan.shadow_strength);
}

// Sends a material's values to the current program. A material that is neither a StandardMaterial
// nor a ShaderMaterial sends nothing.
void GlDevice::bind_material(Program& p, const Material& m) {
  auto& gl = *_gl;
  if (auto* s = dynamic_cast<const StandardMaterial*>(&m)) {
    put_color(gl, p.loc("u_albedo"), s->albedo);
    gl.glUniform1f(p.loc("u_roughness"), s->roughness);
    gl.glUniform1f(p.loc("u_specular"), s->specular);
    gl.glUniform1f(p.loc("u_metallic"), s->metallic);
    gl.glUniform1i(p.loc("u_unshaded"), s->unshaded ? 1 : 0);
    gl.glUniform1i(p.loc("u_receive_shadows"), s->receive_shadows ? 1 : 0);
    return;
  }
  auto* sm = dynamic_cast<const ShaderMaterial*>(&m);
  if (!sm) return;
  for (const auto& d : ShaderMaterial::declared(sm->shader())) {
    // Goes through the declared parameters, not just those that were set. An unset one must send
    // its default, or the program would keep the value of the last material that used it.
    const ShaderValue* set = sm->param(d.name);
    const ShaderValue& v = set ? *set : d.default_value;
    const GLint l = p.loc("p_" + d.name);
    // A parameter the program does not use, as can happen in a depth-only variant, has no location
    // and is skipped.
    if (l < 0) continue;
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>) {
            gl.glUniform1i(l, x ? 1 : 0);
          } else if constexpr (std::is_same_v<T, int>) {
            gl.glUniform1i(l, x);
          } else if constexpr (std::is_same_v<T, float>) {
            gl.glUniform1f(l, x);
          } else if constexpr (std::is_same_v<T, QVector2D>) {
            gl.glUniform2f(l, x.x(), x.y());
          } else if constexpr (std::is_same_v<T, QVector3D>) {
            gl.glUniform3f(l, x.x(), x.y(), x.z());
          } else if constexpr (std::is_same_v<T, QVector4D>) {
            gl.glUniform4f(l, x.x(), x.y(), x.z(), x.w());
          } else if constexpr (std::is_same_v<T, QColor>) {
            put_color(gl, l, x);
          } else if constexpr (std::is_same_v<T, QMatrix4x4>) {
            gl.glUniformMatrix4fv(l, 1, GL_FALSE, x.constData());
          }
        },
        v);
  }
}

// Sets blending, depth and culling, but only when the packed key differs from the last one. The
// material may be null only for billboards.
void GlDevice::apply_state(const Material* m, bool billboard) {
  auto& gl = *_gl;
  // Key: blend (0 none, 1 alpha, 2 premultiplied), depth test, depth write, culling.
  const bool translucent =
      billboard || (m && (m->blend == BlendMode::Alpha || m->shader() == ShaderKind::LandTile));
  // Land tiles blend whatever their blend mode says. Translucent draws test depth but do not write
  // it, so they don't hide what is drawn behind them later.
  const int blend = billboard ? 2 : (translucent ? 1 : 0);
  const bool depth = billboard ? true : m->depth_test;
  const bool cull = !billboard && !m->double_sided;
  // An opaque, depth-tested, single-sided material gives 0 + 4 + 8 + 16 = 28; a billboard gives 2
  // + 4 = 6. No key is negative, so -1 forces the next call to set everything.
  const int key = blend | (depth ? 4 : 0) | (translucent ? 0 : 8) | (cull ? 16 : 0);
  if (key == _state_key) return;
  _state_key = key;
  if (blend == 0) {
    gl.glDisable(GL_BLEND);
  } else {
    gl.glEnable(GL_BLEND);
    if (blend == 1) {
      // Alpha has its own factors: a half-transparent draw over an opaque target gives 0.5 + 1 *
      // 0.5 = 1, so the target stays opaque.
      gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
  if (depth) {
    gl.glEnable(GL_DEPTH_TEST);
  } else {
    gl.glDisable(GL_DEPTH_TEST);
  }
  gl.glDepthMask(translucent ? GL_FALSE : GL_TRUE);
  if (cull) {
    gl.glEnable(GL_CULL_FACE);
  } else {
    gl.glDisable(GL_CULL_FACE);
  }
}

// Draws one mesh or batch item for the main, shadow or outline mask pass. The caller sets
// blending, depth and culling beforehand; this handles program, material, buffers and counters.
void GlDevice::draw_surface(const DrawItem& item, const FramePlan& plan, bool depth_only,
                            const QMatrix4x4& view_projection) {
  auto& gl = *_gl;
  Program* p = program(GlShaderSource::Program::Surface, item.material->shader(), depth_only, item.far_stand_in);
  if (!p) return;
  if (p != _bound_program) {
    gl.glUseProgram(p->id);
    _bound_program = p;
    // Uniform values belong to a program, so after a switch the material has to be sent again even
    // if it is the same one.
    _bound_material = nullptr;
    set_frame_uniforms(*p, plan, depth_only, view_projection);
    ++_stats.state_changes;
  }
  if (item.material != _bound_material) {
    bind_material(*p, *item.material);
    _bound_material = item.material;
  }
  MeshBuffers* mesh = mesh_buffers(item);
  gl.glUniformMatrix4fv(p->loc("u_model"), 1, GL_FALSE, item.world.constData());
  if (depth_only) {
    // The shadow and mask passes share the depth-only programs. The mask pass supplies the item's
    // eight outline channels; the shadow pass sends zeros, overwriting any left from an earlier
    // mask.
    const float* m = _mask_pass ? _mask_channels : nullptr;
    static const float none[8] = {};
    if (!m) m = none;
    gl.glUniform4f(p->loc("u_mask0"), m[0], m[1], m[2], m[3]);
    gl.glUniform4f(p->loc("u_mask1"), m[4], m[5], m[6], m[7]);
  }
  GLuint vao = mesh->vao;
  const bool instanced = item.kind == DrawItem::Kind::Batch;
  // Fetch this before comparing with _bound_vao: both mesh_buffers() and instance_vao() may unbind
  // the current vertex array and reset the mirror.
  if (instanced) vao = instance_vao(item, *mesh);
  if (vao != _bound_vao) {
    gl.glBindVertexArray(vao);
    _bound_vao = vao;
  }
  if (!instanced) {
    // The plain vertex array has no data for the instance attributes, so constants stand in: three
    // unit vectors and a zero, an identity. They are repeated for each draw because a draw that
    // reads these attributes from a buffer may leave their constants unspecified.
    gl.glVertexAttrib4f(8, 1, 0, 0, 0);
    gl.glVertexAttrib4f(9, 0, 1, 0, 0);
    gl.glVertexAttrib4f(10, 0, 0, 1, 0);
    gl.glVertexAttrib4f(11, 0, 0, 0, 0);
  }
  const int count = mesh->ebo ? mesh->indices : mesh->vertices;
  if (instanced) {
    if (mesh->ebo) {
      gl.glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, item.instances);
    } else {
      gl.glDrawArraysInstanced(GL_TRIANGLES, 0, count, item.instances);
    }
  } else if (mesh->ebo) {
    gl.glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  } else {
    gl.glDrawArrays(GL_TRIANGLES, 0, count);
  }
  ++_stats.draw_calls;
  // An indexed surface with 36 indices has 12 triangles; drawn for 100 instances it counts 1200.
  _stats.primitives += static_cast<std::int64_t>(count / 3) * (instanced ? item.instances : 1);
  if (instanced && !depth_only) _stats.instances += item.instances;
}

// Draws an image on the shared quad, placed from the centre, the size and the camera's right and
// up vectors. Expects apply_state() to have run for a billboard.
void GlDevice::draw_billboard(const DrawItem& item, const FramePlan& plan) {
  auto& gl = *_gl;
  Program* p = program(GlShaderSource::Program::Billboard, ShaderKind::Standard, false);
  if (!p) return;
  if (p != _bound_program) {
    gl.glUseProgram(p->id);
    _bound_program = p;
    _bound_material = nullptr;
    const QMatrix4x4 vp = plan.projection * plan.view;
    gl.glUniformMatrix4fv(p->loc("u_view_projection"), 1, GL_FALSE, vp.constData());
    gl.glUniform3f(p->loc("u_right"), plan.camera_right.x(), plan.camera_right.y(), plan.camera_right.z());
    gl.glUniform3f(p->loc("u_up"), plan.camera_up.x(), plan.camera_up.y(), plan.camera_up.z());
    ++_stats.state_changes;
  }
  gl.glActiveTexture(GL_TEXTURE0);
  gl.glBindTexture(GL_TEXTURE_2D, texture_of(item));
  gl.glUniform3f(p->loc("u_center"), item.center.x(), item.center.y(), item.center.z());
  gl.glUniform2f(p->loc("u_size"), item.width, item.height);
  gl.glUniform4f(p->loc("u_modulate"), float(item.modulate.redF()), float(item.modulate.greenF()),
                 float(item.modulate.blueF()), float(item.modulate.alphaF()));
  if (_bound_vao != _quad_vao) {
    gl.glBindVertexArray(_quad_vao);
    _bound_vao = _quad_vao;
  }
  if (item.billboard && !item.billboard->depth_test) {
    gl.glDisable(GL_DEPTH_TEST);
    // Depth testing was turned off behind apply_state()'s back. Forgetting the key makes the next
    // item set it again, even if that item is another billboard.
    _state_key = -1;
  }
  gl.glDrawArrays(GL_TRIANGLES, 0, 6);
  ++_stats.draw_calls;
  _stats.primitives += 2;
}

// Draws a whole frame into the target. Does nothing before initialize() or after release().
void GlDevice::render(const FramePlan& plan) {
  if (!_gl) return;
  auto& gl = *_gl;
  ++_frame;
  _stats = {};
  // Other code may have used the context since the last frame, so nothing remembered about its
  // state can be relied on.
  _bound_program = nullptr;
  _bound_material = nullptr;
  _bound_vao = 0;
  _state_key = -1;
  const QSize size = plan.viewport.isEmpty() ? _size : plan.viewport;
  const QMatrix4x4 view_projection = plan.projection * plan.view;

  // Shadow map.
  if (plan.shadows) {
    ensure_shadow_map(plan.shadow_map_size);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, _shadow_fbo);
    gl.glViewport(0, 0, _shadow_size, _shadow_size);
    gl.glDisable(GL_BLEND);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_TRUE);
    // Casters are drawn from both sides, so single-sided surfaces facing away from the light still
    // cast a shadow.
    gl.glDisable(GL_CULL_FACE);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so lit surfaces don't shadow
    // themselves through rounding.
    gl.glPolygonOffset(1.5f, 3.0f);
    for (const auto& item : plan.shadow_casters) draw_surface(item, plan, true, plan.light_view_projection);
    gl.glDisable(GL_POLYGON_OFFSET_FILL);
    // The counter was zeroed at the start of the frame and only shadow draws have run, so it
    // equals their number.
    _stats.shadow_draw_calls = _stats.draw_calls;
    _bound_program = nullptr;
  }

  // Main pass.
  gl.glBindFramebuffer(GL_FRAMEBUFFER, _target);
  gl.glViewport(0, 0, size.width(), size.height());
  gl.glActiveTexture(GL_TEXTURE1);
  gl.glBindTexture(GL_TEXTURE_2D, _shadow_texture);
  gl.glActiveTexture(GL_TEXTURE0);
  // glClear leaves the depth buffer alone while depth writes are off, so they have to be on first.
  gl.glDepthMask(GL_TRUE);
  gl.glClearColor(float(plan.background.redF()), float(plan.background.greenF()),
                  float(plan.background.blueF()), float(plan.background.alphaF()));
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _state_key = -1;
  auto draw_list = [&](const std::vector<DrawItem>& items) {
    for (const auto& item : items) {
      if (item.kind == DrawItem::Kind::Billboard) {
        apply_state(nullptr, true);
        draw_billboard(item, plan);
      } else {
        apply_state(item.material, false);
        draw_surface(item, plan, false, view_projection);
      }
    }
  };
  draw_list(plan.opaque);
  draw_list(plan.transparent);

  // Comes after the scene, so outlines lie over it, and before the overlay, which covers them.
  draw_outlines(plan, size, view_projection);

  draw_list(plan.overlay);

  gl.glBindVertexArray(0);
  gl.glDepthMask(GL_TRUE);
  gl.glDisable(GL_BLEND);
  if (_frame % 60 == 0) collect_garbage();
}

// Every outline of the frame in two passes, however many are shown (up to eight at a time): the marked
// shapes into one mask with a channel per overlay (max blending joins them, so no depth is needed: the
// outline follows the union of each overlay's shapes), then one edge pass over the screen that paints
// each overlay's colour where its shapes meet the background. A draw marked for several overlays is
// drawn once with all its channels.
void GlDevice::draw_outlines(const FramePlan& plan, QSize size, const QMatrix4x4& view_projection) {
  auto& gl = *_gl;
  constexpr std::size_t CHANNELS = 8;
  // Ten outlines take two rounds: one of eight and one of two.
  for (std::size_t first = 0; first < plan.outlines.size(); first += CHANNELS) {
    const std::size_t count = std::min(CHANNELS, plan.outlines.size() - first);
    struct Marked {
      const DrawItem* item;
      float channels[CHANNELS];
    };
    std::vector<Marked> marked;
    std::map<std::tuple<const void*, const void*, int>, std::size_t> index;
    float width = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
      const OutlinePass& pass = plan.outlines[first + k];
      width = std::max(width, pass.width);
      for (const DrawItem& item : pass.items) {
        const auto key = std::make_tuple(static_cast<const void*>(item.node),
                                         static_cast<const void*>(item.mesh), item.surface);
        // marked.size() is the position a new entry is about to take, so the index stays in step
        // with the vector. An item already marked keeps its entry and only gains another channel.
        auto [it, fresh] = index.emplace(key, marked.size());
        if (fresh) marked.push_back({&item, {}});
        marked[it->second].channels[k] = 1.0f;
      }
    }
    // Only the screen rectangle around the marked shapes (and the outline's width) needs the mask and
    // the edge pass: small outlines on a large screen cost little.
    float lo_x = 1.0f, lo_y = 1.0f, hi_x = -1.0f, hi_y = -1.0f;
    for (const Marked& m : marked) {
      const DrawItem& d = *m.item;
      const Aabb local =
          d.kind == DrawItem::Kind::Batch && d.batch ? d.batch->instances_bounds() : d.mesh->bounds();
      const float g = d.node ? d.node->extra_cull_margin : 0.0f;
      const Aabb box = local.transformed(d.world).grown({g, g, g});
      for (int i = 0; i < 8; ++i) {
        const QVector3D corner(i & 1 ? box.end().x() : box.position.x(),
                               i & 2 ? box.end().y() : box.position.y(),
                               i & 4 ? box.end().z() : box.position.z());
        const QVector3D ndc = view_projection.map(corner);
        lo_x = std::min(lo_x, ndc.x()), lo_y = std::min(lo_y, ndc.y());
        hi_x = std::max(hi_x, ndc.x()), hi_y = std::max(hi_y, ndc.y());
      }
    }
    // The widest outline of the round sets the padding for all of them: a width of 2.5 gives 3 + 2
    // = 5 pixels. On an 800 pixel screen, shapes from -0.5 to 0.25 cover pixels 200 to 500, so the
    // rectangle runs from 195 to 505.
    const int pad = static_cast<int>(std::ceil(width)) + 2;
    const int x0 = std::clamp(static_cast<int>(std::floor((lo_x * 0.5f + 0.5f) * float(size.width()))) - pad,
                              0, size.width());
    const int y0 = std::clamp(static_cast<int>(std::floor((lo_y * 0.5f + 0.5f) * float(size.height()))) - pad,
                              0, size.height());
    const int x1 = std::clamp(static_cast<int>(std::ceil((hi_x * 0.5f + 0.5f) * float(size.width()))) + pad,
                              0, size.width());
    const int y1 = std::clamp(static_cast<int>(std::ceil((hi_y * 0.5f + 0.5f) * float(size.height()))) + pad,
                              0, size.height());
    if (x1 <= x0 || y1 <= y0) continue;
    ensure_mask(size);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, _mask_fbo);
    gl.glViewport(0, 0, size.width(), size.height());
    gl.glEnable(GL_SCISSOR_TEST);
    // The edge pass reads the outline's width beyond the rectangle: clear a little more than it draws.
    gl.glScissor(std::max(0, x0 - pad), std::max(0, y0 - pad), x1 - x0 + 2 * pad, y1 - y0 + 2 * pad);
    gl.glClearColor(0, 0, 0, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_FALSE);
    gl.glDisable(GL_CULL_FACE);
    gl.glEnable(GL_BLEND);
    gl.glBlendEquation(GL_MAX);
    gl.glBlendFunc(GL_ONE, GL_ONE);
    // The state above was set directly, so the mirrors are reset. The program reset also matters
    // because the shadow pass may have left the light's matrix in the same depth-only programs.
    _state_key = -1;
    _bound_program = nullptr;
    _mask_pass = true;
    for (const Marked& m : marked) {
      std::copy(std::begin(m.channels), std::end(m.channels), std::begin(_mask_channels));
      draw_surface(*m.item, plan, true, view_projection);
    }
    _mask_pass = false;
    // apply_state() sets blend factors but never the equation, so leaving GL_MAX on would spoil
    // later blending.
    gl.glBlendEquation(GL_FUNC_ADD);

    gl.glBindFramebuffer(GL_FRAMEBUFFER, _target);
    gl.glViewport(0, 0, size.width(), size.height());
    Program* edge = program(GlShaderSource::Program::OutlineEdge, ShaderKind::Standard, false);
    if (!edge) {
      // The scissor must not outlive the round, or later draws would be cut to this rectangle.
      gl.glDisable(GL_SCISSOR_TEST);
      continue;
    }
    gl.glUseProgram(edge->id);
    _bound_program = edge;
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.glActiveTexture(GL_TEXTURE2);
    gl.glBindTexture(GL_TEXTURE_2D, _mask_texture1);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, _mask_texture);
    gl.glUniform2f(edge->loc("u_texel"), 1.0f / float(size.width()), 1.0f / float(size.height()));
    gl.glUniform1f(edge->loc("u_width"), width);
    gl.glUniform1i(edge->loc("u_count"), static_cast<GLint>(count));
    // Always sends all eight colours; slots beyond count stay zero.
    float colors[CHANNELS * 4] = {};
    for (std::size_t k = 0; k < count; ++k) {
      const QColor& c = plan.outlines[first + k].color;
      colors[k * 4 + 0] = float(c.redF());
      colors[k * 4 + 1] = float(c.greenF());
      colors[k * 4 + 2] = float(c.blueF());
      colors[k * 4 + 3] = float(c.alphaF());
    }
    gl.glUniform4fv(edge->loc("u_colors"), static_cast<GLsizei>(CHANNELS), colors);
    gl.glBindVertexArray(_empty_vao);
    _bound_vao = _empty_vao;
    gl.glScissor(x0, y0, x1 - x0, y1 - y0);
    // Three vertices and no vertex buffer; the scissor limits the result to the padded rectangle.
    gl.glDrawArrays(GL_TRIANGLES, 0, 3);
    gl.glDisable(GL_SCISSOR_TEST);
    ++_stats.draw_calls;
    _stats.primitives += 2;  // counted as the screen's two triangles, as the plan does
    _state_key = -1;
    _bound_program = nullptr;
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glBindTexture(GL_TEXTURE_2D, _shadow_texture);
    gl.glActiveTexture(GL_TEXTURE0);
  }
  gl.glDepthMask(GL_TRUE);
}

// Deletes GPU copies not used for more than KEEP_FRAMES frames. At frame 240 the limit is 60: last
// used in frame 59 goes, in frame 60 stays. Up to frame 180 the limit is 0 and nothing is freed.
void GlDevice::collect_garbage() {
  auto& gl = *_gl;
  const std::uint64_t limit = _frame > KEEP_FRAMES ? _frame - KEEP_FRAMES : 0;
  std::vector<GLuint> freed;
  std::erase_if(_meshes, [&](auto& e) {
    if (e.second->used >= limit) return false;
    // Meshes go first, because the instance pass below needs the names of the buffers freed here.
    freed.push_back(e.second->vbo);
    gl.glDeleteBuffers(1, &e.second->vbo);
    if (e.second->ebo) gl.glDeleteBuffers(1, &e.second->ebo);
    gl.glDeleteVertexArrays(1, &e.second->vao);
    return true;
  });
  std::erase_if(_instances, [&](auto& e) {
    if (e.second->used >= limit) {
      // A vertex array of a freed mesh would read a buffer name GL may hand out again.
      std::erase_if(e.second->vaos, [&](auto& v) {
        if (std::find(freed.begin(), freed.end(), v.second.mesh_vbo) == freed.end()) return false;
        gl.glDeleteVertexArrays(1, &v.second.id);
        return true;
      });
      return false;
    }
    gl.glDeleteBuffers(1, &e.second->vbo);
    for (auto& v : e.second->vaos) gl.glDeleteVertexArrays(1, &v.second.id);
    return true;
  });
  std::erase_if(_textures, [&](auto& e) {
    if (e.second->used >= limit) return false;
    gl.glDeleteTextures(1, &e.second->id);
    return true;
  });
}

// Frees everything through the context, which must be current. Sizes return to zero as well, so a
// later initialize() allocates afresh instead of taking the old sizes as still valid.
void GlDevice::release() {
  if (!_gl) return;
  // Moving the frame counter on by 360 puts the limit at 180 or more, so entries marked as last
  // used in frame 0 all fall below it, even when no frame was ever drawn.
  _frame += KEEP_FRAMES * 2;
  for (auto& e : _meshes) e.second->used = 0;
  for (auto& e : _instances) e.second->used = 0;
  for (auto& e : _textures) e.second->used = 0;
  collect_garbage();
  auto& gl = *_gl;
  for (auto& e : _programs) gl.glDeleteProgram(e.second->id);
  _programs.clear();
  if (_shadow_fbo) gl.glDeleteFramebuffers(1, &_shadow_fbo);
  if (_shadow_texture) gl.glDeleteTextures(1, &_shadow_texture);
  if (_mask_fbo) gl.glDeleteFramebuffers(1, &_mask_fbo);
  if (_mask_texture) gl.glDeleteTextures(1, &_mask_texture);
  if (_mask_texture1) gl.glDeleteTextures(1, &_mask_texture1);
  if (_quad_vbo) gl.glDeleteBuffers(1, &_quad_vbo);
  if (_quad_vao) gl.glDeleteVertexArrays(1, &_quad_vao);
  if (_empty_vao) gl.glDeleteVertexArrays(1, &_empty_vao);
  _shadow_fbo = _shadow_texture = _mask_fbo = _mask_texture = _mask_texture1 = _quad_vbo = _quad_vao =
      _empty_vao = 0;
  _shadow_size = 0;
  _mask_size = {};
  _gl = nullptr;
}

}  // namespace brotelia
