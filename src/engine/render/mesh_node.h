#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/visual_node.h"

namespace brotelia {

// One mesh drawn at the node's pose. The material a surface is drawn with (`active_material`) is the
// node's override, else the surface's override, else the surface's own material.
class MeshNode : public VisualNode {
 public:
  using VisualNode::VisualNode;

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void set_mesh(std::shared_ptr<Mesh> mesh);

  const std::shared_ptr<Material>& surface_override(int surface) const;
  void set_surface_override(int surface, std::shared_ptr<Material> material);
  Material* active_material(int surface) const;

  // Blend shape weights by the mesh's shape names; false when the mesh has no such shape.
  bool set_blend_shape_weight(std::string_view name, float weight);
  float blend_shape_weight(std::string_view name) const;
  const std::vector<float>& blend_shape_weights() const { return _weights; }
  // Changes with every change of the weights (unique across nodes).
  std::uint64_t blend_revision() const { return _blend_revision; }

 private:
  std::shared_ptr<Mesh> _mesh;
  std::vector<std::shared_ptr<Material>> _surface_overrides;
  std::vector<float> _weights;
  std::uint64_t _blend_revision = 0;
};

}  // namespace brotelia
