/*
 * Gives each mesh an id from a process-wide counter and keeps its box up to date as surfaces are
 * added. The geometry queries read a surface's triangles through its index list when it has one,
 * and straight from the positions otherwise.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace brotelia {

namespace {
std::atomic<std::uint64_t> next_mesh_id{1};
}

Mesh::Mesh() : _id(next_mesh_id++) {}

std::vector<QVector3D> Mesh::Surface::triangle_corners() const {
  std::vector<QVector3D> out;
  if (indices.empty()) {
    // Whole triangles only: 8 positions give 8 / 3 * 3 = 6 corners, and the last two are dropped.
    out.assign(positions.begin(), positions.begin() + static_cast<long>(positions.size() / 3 * 3));
    return out;
  }
  out.reserve(indices.size());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t index = indices[i + static_cast<std::size_t>(k)];
      // An index past the positions yields the origin instead of being skipped, so the corners
      // stay in groups of three.
      out.push_back(index < positions.size() ? positions[index] : QVector3D());
    }
  }
  return out;
}

Aabb Mesh::Surface::bounds() const {
  if (positions.empty()) return {};
  Aabb box(positions.front(), QVector3D());
  for (const auto& p : positions) box = box.expanded_to(p);
  return box;
}

int Mesh::add_surface(Surface surface) {
  const Aabb box = surface.bounds();
  // The first surface's box is taken as it is, so the default box plays no part in the union.
  _bounds = _surfaces.empty() ? box : _bounds.merged(box);
  _surfaces.push_back(std::move(surface));
  return static_cast<int>(_surfaces.size()) - 1;
}

void Mesh::set_surface_material(int i, std::shared_ptr<Material> material) {
  _surfaces.at(static_cast<std::size_t>(i)).material = std::move(material);
}

int Mesh::blend_shape_index(std::string_view name) const {
  for (std::size_t i = 0; i < _blend_shape_names.size(); ++i) {
    if (_blend_shape_names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

int Mesh::triangle_count() const {
  int n = 0;
  for (const auto& s : _surfaces) n += s.triangle_count();
  return n;
}

}  // namespace brotelia
