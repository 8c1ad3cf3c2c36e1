#pragma once
// An imported model: a prototype node tree (plain nodes and mesh nodes) whose meshes and materials are
// shared by every copy. `instantiate` makes a fresh tree to add to a scene; the copies' poses, visibility,
// overrides and blend weights are their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/aabb.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/node.h"

namespace brotelia {

class ModelScene {
 public:
  ModelScene(std::string source, std::shared_ptr<Node> root, std::vector<std::shared_ptr<Mesh>> meshes,
             std::vector<std::shared_ptr<Material>> materials);

  const std::string& source() const { return _source; }  // the file it came from, for messages
  // A new copy of the tree; its root is named like the prototype's root ("Model" when the file names
  // no single root).
  std::shared_ptr<Node> instantiate() const;
  const Node& prototype() const { return *_root; }
  const std::vector<std::shared_ptr<Mesh>>& meshes() const { return _meshes; }
  const std::vector<std::shared_ptr<Material>>& materials() const { return _materials; }
  // The union of every mesh's box in the model root's space (the root's own pose excluded).
  Aabb bounds() const;

 private:
  std::string _source;
  std::shared_ptr<Node> _root;
  std::vector<std::shared_ptr<Mesh>> _meshes;
  std::vector<std::shared_ptr<Material>> _materials;
};

}  // namespace brotelia
