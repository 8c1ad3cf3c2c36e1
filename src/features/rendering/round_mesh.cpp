#include "features/rendering/round_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace brotelia {

std::shared_ptr<Mesh> RoundMesh::sphere(float radius, float height, int radial_segments, int rings,
                                        std::shared_ptr<Material> material) {
  radial_segments = std::max(3, radial_segments);
  rings = std::max(2, rings);
  const float half = height / 2;
  MeshBuilder builder(std::move(material));
  // Ring r runs from the top pole (0) to the bottom pole (rings); each holds radial_segments + 1 points.
  auto vertex = [&](int r, int s) {
    const double polar = std::numbers::pi * r / rings;
    const double around = 2 * std::numbers::pi * s / radial_segments;
    const float x = float(std::sin(polar) * std::sin(around));
    const float y = float(std::cos(polar));
    const float z = float(std::sin(polar) * std::cos(around));
    MeshBuilder::Vertex v;
    v.position = {x * radius, y * half, z * radius};
    // The normal of the scaled sphere: the unit normal divided by the scale, renormalised.
    QVector3D n(x / std::max(radius, 1e-6f), y / std::max(half, 1e-6f), z / std::max(radius, 1e-6f));
    v.normal = n.normalized();
    v.uv = {float(s) / radial_segments, float(r) / rings};
    return v;
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < radial_segments; ++s) {
      const auto a = vertex(r, s);
      const auto b = vertex(r + 1, s);
      const auto c = vertex(r + 1, s + 1);
      const auto d = vertex(r, s + 1);
      if (r > 0) builder.add_triangle(a, b, d);
      if (r < rings - 1) builder.add_triangle(d, b, c);
    }
  }
  return builder.build();
}

}  // namespace brotelia
