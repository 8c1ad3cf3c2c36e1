#pragma once
// Builds one surface at a time: triangles with normals, vertex colours (sRGB) and custom channels, boxes,
// and copies of other surfaces moved by a pose (merging a model into one mesh per material).
// Triangles are front-facing when their corners run counter-clockwise seen from the front; the back
// faces of materials that are not double-sided are culled.
#include <QColor>
#include <QMatrix4x4>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <array>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace brotelia {

class MeshBuilder {
 public:
  struct Vertex {
    QVector3D position;
    QVector3D normal{0, 1, 0};
    QVector4D color{1, 1, 1, 1};  // sRGB
    QVector2D uv;
    std::array<QVector4D, Mesh::CUSTOM_CHANNELS> custom{};
  };

  explicit MeshBuilder(std::shared_ptr<Material> material = nullptr);

  void set_material(std::shared_ptr<Material> material) { _surface.material = std::move(material); }
  // Declares a custom channel's width (1 to 4 floats per vertex); 0 turns it off.
  void set_custom_format(int channel, int components);
  // Vertex colours are stored only once a vertex asks for a colour other than white.
  void add_vertex(const Vertex& v);
  void add_triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // A flat triangle: normal (b - a) x (c - a), one colour.
  void add_triangle(const QVector3D& a, const QVector3D& b, const QVector3D& c,
                    const QColor& color = Qt::white);
  // Two flat triangles (a, b, c) and (a, c, d).
  void add_quad(const QVector3D& a, const QVector3D& b, const QVector3D& c, const QVector3D& d,
                const QColor& color = Qt::white);
  // An axis-aligned box around `center`, faces outward, then moved by `pose`.
  void add_box(const QVector3D& center, const QVector3D& size, const QColor& color = Qt::white,
               const QMatrix4x4& pose = {});
  // A copy of another surface's triangles (colours, uvs and custom channels kept, blend shapes dropped)
  // moved by `pose`: positions by the pose, normals by its inverse transpose, renormalised.
  void append(const Mesh::Surface& surface, const QMatrix4x4& pose = {});

  // A blend shape for the vertices added so far (offsets per vertex, as the mesh stores them); shapes of
  // a surface all cover every vertex, so add them once the triangles are in. False when the counts differ.
  bool add_blend_shape(std::vector<QVector3D> position_deltas, std::vector<QVector3D> normal_deltas = {});

  int vertex_count() const { return _surface.vertex_count(); }
  bool empty() const { return _surface.positions.empty(); }
  // Adds the surface built so far to `mesh` (returns its index) and starts a new one with the same
  // material and formats.
  int commit(Mesh& mesh);
  // A new mesh holding the surface built so far.
  std::shared_ptr<Mesh> build();
  const Mesh::Surface& surface() const { return _surface; }

 private:
  Mesh::Surface _surface;
  bool _has_colors = false;
  bool _has_uvs = false;
};

}  // namespace brotelia
