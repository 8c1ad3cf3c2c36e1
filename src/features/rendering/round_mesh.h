#pragma once
// Low round meshes built in code: the smoke puffs and the feed grains.
#include <memory>

namespace brotelia {

class Material;
class Mesh;

class RoundMesh {
 public:
  RoundMesh() = delete;
  // A sphere squashed or stretched to `height`, centred on the origin, with smooth normals.
  static std::shared_ptr<Mesh> sphere(float radius, float height, int radial_segments, int rings,
                                      std::shared_ptr<Material> material = nullptr);
};

}  // namespace brotelia
