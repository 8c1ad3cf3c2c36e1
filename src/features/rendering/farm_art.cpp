/*
 * Walks a node tree depth first and merges the world box of each mesh.
 */
#include "features/rendering/farm_art.h"

#include <optional>

#include "engine/render/mesh_node.h"

namespace brotelia {

namespace {
void gather(const Node& node, std::optional<Aabb>& box) {
  for (const auto& child : node.children()) {
    if (auto* m = dynamic_cast<const MeshNode*>(child.get()); m && m->mesh()) {
      const Aabb b = m->mesh()->bounds().transformed(m->global_transform());
      // Starting from the first box, not from an empty one, keeps the origin out of the union.
      box = box ? box->merged(b) : b;
    }
    gather(*child, box);
  }
}
}  // namespace

Aabb FarmArt::world_bounds(const Node& model) {
  std::optional<Aabb> box;
  gather(model, box);
  return box.value_or(Aabb());
}

}  // namespace brotelia
