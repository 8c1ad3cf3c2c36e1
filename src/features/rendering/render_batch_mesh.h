#pragma once
// Flattens a model of several parts into one mesh with one surface per material, for a cell batch:
// crops (their materials swapped for the wind's batch materials), still models (their own materials)
// and soil beds (two blend shapes carried in custom vertex channels, weighted per instance).
#include <QMatrix4x4>
#include <memory>
#include <string_view>

#include "engine/render/mesh.h"

namespace brotelia {

class ModelScene;
class Node;
class VegetationWind;

class RenderBatchMesh {
 public:
  RenderBatchMesh() = delete;

  // The pose of `object` relative to its ancestor `root` (the root's own pose excluded).
  static QMatrix4x4 local_transform(const Node& object, const Node& root);
  static std::shared_ptr<Mesh> crop(const Node& root, VegetationWind& wind, std::string_view kind);
  static std::shared_ptr<Mesh> still(const ModelScene& scene);
  static std::shared_ptr<Mesh> soil(const ModelScene& scene);
};

}  // namespace brotelia
