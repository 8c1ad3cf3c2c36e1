/*
 * Collects one surface vertex by vertex: triangles, quads, boxes and copied surfaces all end in
 * add_vertex, which extends positions, normals and the declared custom channels together. Colours
 * and uvs join only when a vertex first needs them, and no index list is written, so every three
 * vertices form a triangle. Blend shapes are checked against the vertex count and therefore come
 * after the triangles. Committing moves the surface into a mesh and leaves the builder ready for
 * the next one.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>

namespace brotelia {

namespace {
QVector4D color_vec(const QColor& c) {
  return {float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF())};
}
}  // namespace

MeshBuilder::MeshBuilder(std::shared_ptr<Material> material) {
  _surface.material = std::move(material);
}

void MeshBuilder::set_custom_format(int channel, int components) {
  if (channel < 0 || channel >= Mesh::CUSTOM_CHANNELS) return;
  components = std::clamp(components, 0, 4);
  auto& data = _surface.custom[static_cast<std::size_t>(channel)];
  const int old = _surface.custom_components[static_cast<std::size_t>(channel)];
  if (old == components) return;
  // Keep what was written for vertices already added: re-pack at the new width.
  std::vector<float> repacked(static_cast<std::size_t>(_surface.vertex_count() * components), 0.0f);
  for (int v = 0; v < _surface.vertex_count(); ++v) {
    for (int k = 0; k < std::min(old, components); ++k) {
      // Going from 2 to 3 components moves the floats of vertex 1 from slots 2 and 3 to slots 3
      // and 4, and slot 5 stays 0. Narrowing drops the trailing components.
      repacked[static_cast<std::size_t>(v * components + k)] = data[static_cast<std::size_t>(v * old + k)];
    }
  }
  data = std::move(repacked);
  _surface.custom_components[static_cast<std::size_t>(channel)] = components;
}

void MeshBuilder::add_vertex(const Vertex& v) {
  const bool white = v.color == QVector4D(1, 1, 1, 1);
  if (!white && !_has_colors) {
    // Earlier vertices had no colour stored, so they are filled in as white. This must run before
    // the new position is pushed, or the list would end up one entry too long.
    _surface.colors.assign(_surface.positions.size(), QVector4D(1, 1, 1, 1));
    _has_colors = true;
  }
  // A uv of (0, 0) does not start the list, because that is also the value earlier vertices are
  // filled with.
  if (!v.uv.isNull() && !_has_uvs) {
    _surface.uvs.assign(_surface.positions.size(), QVector2D());
    _has_uvs = true;
  }
  _surface.positions.push_back(v.position);
  _surface.normals.push_back(v.normal);
  if (_has_colors) _surface.colors.push_back(v.color);
  if (_has_uvs) _surface.uvs.push_back(v.uv);
  for (int c = 0; c < Mesh::CUSTOM_CHANNELS; ++c) {
    const int n = _surface.custom_components[static_cast<std::size_t>(c)];
    for (int k = 0; k < n; ++k)
      _surface.custom[static_cast<std::size_t>(c)].push_back(v.custom[static_cast<std::size_t>(c)][k]);
  }
}

void MeshBuilder::add_triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  add_vertex(a);
  add_vertex(b);
  add_vertex(c);
}

void MeshBuilder::add_triangle(const QVector3D& a, const QVector3D& b, const QVector3D& c,
                               const QColor& color) {
  // For a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) this gives (0, 1, 0), the side from which the
  // corners run counter-clockwise. A triangle without area gets a zero normal.
  const QVector3D n = QVector3D::crossProduct(b - a, c - a).normalized();
  Vertex v;
  v.normal = n;
  v.color = color_vec(color);
  v.position = a;
  add_vertex(v);
  v.position = b;
  add_vertex(v);
  v.position = c;
  add_vertex(v);
}

void MeshBuilder::add_quad(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
                           const QColor& color) {
  add_triangle(a, b, c, color);
  add_triangle(a, c, d, color);
}

void MeshBuilder::add_box(const QVector3D& center, const QVector3D& size, const QColor& color,
                          const QMatrix4x4& pose) {
  const QVector3D h = size * 0.5f;
  // Each argument is -1 or 1 and picks a corner: with size (2, 4, 6), p(1, -1, 1) is the center
  // plus (1, -2, 3), then moved by the pose. The face normals are computed from these moved
  // corners, so they need no transform of their own.
  auto p = [&](float x, float y, float z) {
    return pose.map(center + QVector3D(x * h.x(), y * h.y(), z * h.z()));
  };
  // Each face counter-clockwise seen from outside.
  add_quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);      // top
  add_quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color);  // bottom
  add_quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);      // south (+z)
  add_quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);  // north (-z)
  add_quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);      // east (+x)
  add_quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);  // west (-x)
}

void MeshBuilder::append(const Mesh::Surface& s, const QMatrix4x4& pose) {
  const QMatrix3x3 nm = pose.normalMatrix();
  auto index_at = [&](std::size_t i) -> std::uint32_t {
    return s.indices.empty() ? static_cast<std::uint32_t>(i) : s.indices[i];
  };
  // A trailing partial triangle is left out: 7 indices count as 6.
  const std::size_t count = s.indices.empty() ? s.positions.size() / 3 * 3 : s.indices.size() / 3 * 3;
  for (int c = 0; c < Mesh::CUSTOM_CHANNELS; ++c) {
    // Channels are only widened here, so vertices already added keep all their components. A
    // source with a narrower channel leaves the extra components at 0.
    if (s.custom_components[static_cast<std::size_t>(c)] >
        _surface.custom_components[static_cast<std::size_t>(c)]) {
      set_custom_format(c, s.custom_components[static_cast<std::size_t>(c)]);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t k = index_at(i);
    if (k >= s.positions.size()) continue;
    Vertex v;
    v.position = pose.map(s.positions[k]);
    // Where the source has no entry for a vertex, the Vertex defaults stand: normal (0, 1, 0) not
    // turned by the pose, white, and uv (0, 0).
    if (k < s.normals.size()) {
      const QVector3D n = s.normals[k];
      v.normal = QVector3D(nm(0, 0) * n.x() + nm(0, 1) * n.y() + nm(0, 2) * n.z(),
                           nm(1, 0) * n.x() + nm(1, 1) * n.y() + nm(1, 2) * n.z(),
                           nm(2, 0) * n.x() + nm(2, 1) * n.y() + nm(2, 2) * n.z())
                     .normalized();
    }
    if (k < s.colors.size()) v.color = s.colors[k];
    if (k < s.uvs.size()) v.uv = s.uvs[k];
    for (int c = 0; c < Mesh::CUSTOM_CHANNELS; ++c) {
      const int n = s.custom_components[static_cast<std::size_t>(c)];
      for (int j = 0; j < n; ++j) {
        // Channels are packed n floats per vertex: with n = 2, vertex 3 reads floats 6 and 7.
        v.custom[static_cast<std::size_t>(c)][j] =
            s.custom[static_cast<std::size_t>(c)]
                    [k * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)];
      }
    }
    add_vertex(v);
  }
}

bool MeshBuilder::add_blend_shape(std::vector<QVector3D> position_deltas,
                                  std::vector<QVector3D> normal_deltas) {
  const std::size_t n = _surface.positions.size();
  // Only the counts at the time of the call are compared; a vertex added later would leave the
  // shape one entry short.
  if (position_deltas.size() != n || (!normal_deltas.empty() && normal_deltas.size() != n)) return false;
  _surface.blend_shapes.push_back({std::move(position_deltas), std::move(normal_deltas)});
  return true;
}

int MeshBuilder::commit(Mesh& mesh) {
  Mesh::Surface next;
  // Material and channel widths are copied out before the move below, which would take the
  // material pointer along with the geometry.
  next.material = _surface.material;
  next.custom_components = _surface.custom_components;
  const int index = mesh.add_surface(std::move(_surface));
  _surface = std::move(next);
  // The new surface starts with empty colour and uv lists. Flags left at true would store both for
  // every vertex, even when all are white.
  _has_colors = false;
  _has_uvs = false;
  return index;
}

std::shared_ptr<Mesh> MeshBuilder::build() {
  auto mesh = std::make_shared<Mesh>();
  // Since this commits, the builder is empty afterwards, and a second call gives a mesh whose one
  // surface has no vertices.
  commit(*mesh);
  return mesh;
}

}  // namespace brotelia
