/*
 * Ties a node to a shared mesh and keeps the node's own state beside it: one override slot per
 * surface and one weight per blend shape name. Both lists get their size when the mesh is set, and
 * later lookups index into them, so the mesh needs its surfaces and shape names before that.
 */
#include "engine/render/mesh_node.h"

#include <atomic>

namespace brotelia {

namespace {
// Lookups return a reference, so an out-of-range surface needs a null pointer that outlives the
// call.
const std::shared_ptr<Material> NO_MATERIAL;
// One counter for every node, so a revision never repeats, even for a new node at a freed one's address.
std::atomic<std::uint64_t> next_blend_revision{1};
}  // namespace

void MeshNode::set_mesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  // Overrides and weights are reset even when the same mesh is set again.
  _surface_overrides.assign(_mesh ? static_cast<std::size_t>(_mesh->surface_count()) : 0, nullptr);
  _weights.assign(_mesh ? _mesh->blend_shape_names().size() : 0, 0.0f);
  _blend_revision = next_blend_revision++;
}

const std::shared_ptr<Material>& MeshNode::surface_override(int surface) const {
  if (surface < 0 || static_cast<std::size_t>(surface) >= _surface_overrides.size()) return NO_MATERIAL;
  return _surface_overrides[static_cast<std::size_t>(surface)];
}

void MeshNode::set_surface_override(int surface, std::shared_ptr<Material> material) {
  if (surface < 0 || static_cast<std::size_t>(surface) >= _surface_overrides.size()) return;
  _surface_overrides[static_cast<std::size_t>(surface)] = std::move(material);
}

Material* MeshNode::active_material(int surface) const {
  if (material_override) return material_override.get();
  if (const auto& o = surface_override(surface)) return o.get();
  if (!_mesh || surface < 0 || surface >= _mesh->surface_count()) return nullptr;
  return _mesh->surface(surface).material.get();
}

bool MeshNode::set_blend_shape_weight(std::string_view name, float weight) {
  const int i = _mesh ? _mesh->blend_shape_index(name) : -1;
  if (i < 0) return false;
  // An equal weight keeps the revision, so back ends see no change, while the result still reports
  // that the shape exists.
  if (_weights[static_cast<std::size_t>(i)] != weight) {
    _weights[static_cast<std::size_t>(i)] = weight;
    _blend_revision = next_blend_revision++;
  }
  return true;
}

float MeshNode::blend_shape_weight(std::string_view name) const {
  const int i = _mesh ? _mesh->blend_shape_index(name) : -1;
  return i < 0 ? 0.0f : _weights[static_cast<std::size_t>(i)];
}

}  // namespace brotelia
