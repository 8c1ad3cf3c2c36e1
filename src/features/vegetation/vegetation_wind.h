#pragma once
// The island's one wind: builds the swaying materials of plants and trees from their material names,
// shares one material per distinct source, size and quality, and moves every material's wind clock
// each frame so all swaying things share one time (and stand still, without snapping back, while the
// game is paused).
#include <QMatrix4x4>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/aabb.h"
#include "engine/render/shader_material.h"

namespace brotelia {

class Node;
class StandardMaterial;

class VegetationWind {
 public:
  // The furthest the shader moves a vertex: the culling margin of every swaying mesh and cell batch.
  static constexpr float MAX_DISPLACEMENT = 0.14f;
  static constexpr float DEFAULT_STRENGTH = 0.65f;

  float time_seconds = 0.0f;
  float quality_time = 0.0f;
  float strength() const { return _strength; }

  static Aabb interaction_bounds(const Aabb& bounds, const QVector3D& scale, std::string_view kind);
  static bool accepts(std::string_view material_name, std::string_view kind);
  static bool accepts_quality(std::string_view material_name, std::string_view kind);

  // Swaps the materials of a model in place; true when at least one surface sways.
  bool attach(Node& root, std::string_view kind = "crop", int quality = 0);
  void advance(double delta, bool running, double strength);
  void set_quality_time(float value);
  // The shared material of one part of a merged crop mesh (`pose`: the part relative to the model root).
  std::shared_ptr<ShaderMaterial> batch_material(const std::shared_ptr<StandardMaterial>& source,
                                                 const Aabb& bounds, std::string_view kind,
                                                 const QMatrix4x4& pose);

  std::size_t cached_count() const { return _cache.size(); }
  std::size_t quality_count() const { return _quality.size(); }

 private:
  std::shared_ptr<ShaderMaterial> make(const StandardMaterial& source, const Aabb& bounds,
                                       std::string_view kind, bool sways, bool shimmer);
  bool attach_node(Node& node, std::string_view kind, int quality);

  float _strength = DEFAULT_STRENGTH;
  std::map<std::string, std::shared_ptr<ShaderMaterial>> _cache;
  std::vector<std::shared_ptr<ShaderMaterial>> _quality;
};

}  // namespace brotelia
