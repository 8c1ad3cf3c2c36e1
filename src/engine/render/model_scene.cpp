/*
 * Copies and measures a model's node tree, both by recursion from the root. A copy gets nodes of
 * its own but points to the same meshes and materials.
 */
#include "engine/render/model_scene.h"

#include <optional>

#include "engine/render/mesh_node.h"

namespace brotelia {

namespace {
std::shared_ptr<Node> clone(const Node& n) {
  std::shared_ptr<Node> out;
  if (auto* m = dynamic_cast<const MeshNode*>(&n)) {
    auto copy = std::make_shared<MeshNode>(n.name());
    // Setting the mesh gives the copy empty surface overrides and zero weights, and neither is
    // taken over from the prototype. Only the override for the whole node is copied below.
    copy->set_mesh(m->mesh());
    copy->layers = m->layers;
    copy->cast_shadows = m->cast_shadows;
    copy->extra_cull_margin = m->extra_cull_margin;
    copy->material_override = m->material_override;
    out = copy;
  } else {
    out = std::make_shared<Node>(n.name());
  }
  out->set_position(n.position());
  out->set_rotation(n.rotation());
  out->set_scale(n.scale());
  out->set_visible(n.visible());
  for (const auto& c : n.children()) out->add_child(clone(*c));
  return out;
}

void collect(const Node& n, const QMatrix4x4& pose, std::optional<Aabb>& box) {
  if (auto* m = dynamic_cast<const MeshNode*>(&n); m && m->mesh() && m->mesh()->surface_count() > 0) {
    const Aabb b = m->mesh()->bounds().transformed(pose);
    // The first box found is taken alone; starting from a default box instead could draw the
    // origin into the union.
    box = box ? box->merged(b) : b;
  }
  // The parent's pose stands on the left, so a point goes through the child's transform first.
  for (const auto& c : n.children()) collect(*c, pose * c->transform(), box);
}
}  // namespace

ModelScene::ModelScene(std::string source, std::shared_ptr<Node> root,
                       std::vector<std::shared_ptr<Mesh>> meshes,
                       std::vector<std::shared_ptr<Material>> materials)
    : _source(std::move(source)),
      _root(std::move(root)),
      _meshes(std::move(meshes)),
      _materials(std::move(materials)) {}

std::shared_ptr<Node> ModelScene::instantiate() const {
  return clone(*_root);
}

Aabb ModelScene::bounds() const {
  std::optional<Aabb> box;
  collect(*_root, QMatrix4x4(), box);
  return box.value_or(Aabb());
}

}  // namespace brotelia
