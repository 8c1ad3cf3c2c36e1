#pragma once
// Geometry on the CPU: surfaces of triangles, each with its material, optional vertex colours (sRGB,
// as authored), texture coordinates, up to four custom float channels and blend shapes. The back end
// uploads a mesh the first time it draws it; a mesh is not edited after it was handed to a node (build a
// new one instead), so views and tests can read the geometry at any time.
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/aabb.h"
#include "engine/render/material.h"

namespace brotelia {

class Mesh {
 public:
  static constexpr int CUSTOM_CHANNELS = 4;

  // Offsets from the base geometry (as glTF stores morph targets); an empty normal list means the
  // shape moves no normal.
  struct BlendShape {
    std::vector<QVector3D> position_deltas;
    std::vector<QVector3D> normal_deltas;
  };

  struct Surface {
    std::vector<QVector3D> positions;
    std::vector<QVector3D> normals;
    std::vector<QVector4D> colors;  // sRGB 0..1 with alpha; empty means white
    std::vector<QVector2D> uvs;
    // Channel c holds custom_components[c] floats per vertex (0: unused, else 1 to 4).
    std::array<std::vector<float>, CUSTOM_CHANNELS> custom;
    std::array<int, CUSTOM_CHANNELS> custom_components{0, 0, 0, 0};
    std::vector<std::uint32_t> indices;  // triangle list; empty means every three vertices are a triangle
    std::vector<BlendShape> blend_shapes;
    std::shared_ptr<Material> material;

    int vertex_count() const { return static_cast<int>(positions.size()); }
    int triangle_count() const {
      return static_cast<int>((indices.empty() ? positions.size() : indices.size()) / 3);
    }
    // Triangle corners in order, three per triangle (picking and merging).
    std::vector<QVector3D> triangle_corners() const;
    Aabb bounds() const;
  };

  Mesh();
  std::uint64_t id() const { return _id; }  // unique for the process, never reused

  // Returns the surface's index. Its bounds join the mesh's.
  int add_surface(Surface surface);
  int surface_count() const { return static_cast<int>(_surfaces.size()); }
  const Surface& surface(int i) const { return _surfaces.at(static_cast<std::size_t>(i)); }
  const std::vector<Surface>& surfaces() const { return _surfaces; }
  // A surface's own material may be replaced (the back end reads it every frame).
  void set_surface_material(int i, std::shared_ptr<Material> material);

  // Blend shapes are named per mesh; every surface has one shape per name, in this order.
  const std::vector<std::string>& blend_shape_names() const { return _blend_shape_names; }
  void set_blend_shape_names(std::vector<std::string> names) { _blend_shape_names = std::move(names); }
  int blend_shape_index(std::string_view name) const;

  // The mesh's own box, in its local space; an empty box at the origin for an empty mesh.
  const Aabb& bounds() const { return _bounds; }
  int triangle_count() const;

 private:
  std::uint64_t _id;
  std::vector<Surface> _surfaces;
  std::vector<std::string> _blend_shape_names;
  Aabb _bounds;
};

}  // namespace brotelia
