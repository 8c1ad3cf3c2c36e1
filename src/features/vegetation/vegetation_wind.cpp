/*
 * Replaces the standard materials of plants with wind shader materials and keeps those in step
 * afterwards. A material's name and the plant kind decide whether a surface sways, shimmers, does
 * both or neither. Both attach, which walks a node tree, and batch_material, for merged meshes,
 * build through make and keep the result in one string-keyed cache. From then on advance writes
 * the wind clock to everything in that cache, while set_quality_time reaches only the materials
 * listed in _quality.
 */
#include "features/vegetation/vegetation_wind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/render/mesh_node.h"
#include "engine/render/standard_material.h"
#include "features/vegetation/crop_quality_effect.h"

namespace brotelia {

namespace {

// Searched for as substrings of a lowercased name, so an entry with a capital letter would never
// match.
constexpr std::array<std::string_view, 9> LEAF_MARKERS = {"leaf",  "fresh", "shade",  "lime",  "stem",
                                                          "lilac", "ivory", "pollen", "flower"};
constexpr std::array<std::string_view, 6> CROP_PREFIXES = {"carrot",     "potato", "tomato",
                                                           "strawberry", "wheat",  "windleaf"};
constexpr std::array<std::string_view, 13> QUALITY_KINDS = {
    "carrot", "wheat", "tomato",    "potato",  "strawberry", "lettuce", "bean",
    "forage", "corn",  "sunflower", "pumpkin", "watermelon", "crop"};

std::string lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, hence the unsigned char for bytes
  // beyond ASCII.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

bool has_leaf_marker(const std::string& name) {
  return std::any_of(LEAF_MARKERS.begin(), LEAF_MARKERS.end(), [&](auto m) { return contains(name, m); });
}

float amplitude_of(std::string_view kind) {
  return kind == "tree" ? 0.11f : 0.045f;
}

// Base and height of a part from its own box, as the shader measures the sway.
std::pair<float, float> base_and_height(const Aabb& bounds) {
  // A box from -0.2 to 1.0 gives base 0 and height 1.0, as the part below zero is cut off; a flat
  // box at 0 still gets height 0.01.
  const float base = std::max(bounds.position.y(), 0.0f);
  const float height = std::max(bounds.end().y() - base, 0.01f);
  return {base, height};
}

std::string identity(const void* p) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

// Widens the box by the sway amplitude times the larger horizontal scale: a tree scaled by 2 gets
// 0.11 * 2 = 0.22 in x and z and nothing in y. The absolute values keep the margin positive for a
// mirrored scale.
Aabb VegetationWind::interaction_bounds(const Aabb& bounds, const QVector3D& scale, std::string_view kind) {
  const float margin = amplitude_of(kind) * std::max(std::abs(scale.x()), std::abs(scale.z()));
  return bounds.grown({margin, 0.0f, margin});
}

bool VegetationWind::accepts(std::string_view material_name, std::string_view kind) {
  const std::string name = lower(material_name);
  if (kind == "leaves" || kind == "flowers" || kind == "wheat") return true;
  // Trees work by exclusion: a part sways unless its name marks it as wood. The kinds below need a
  // leaf marker instead.
  if (kind == "tree") return !contains(name, "wood") && !contains(name, "trunk") && !contains(name, "bark");
  if (kind == "crop") {
    // A crop name must start with a listed plant and also contain a marker: Carrot_Leaf passes,
    // Leaf_Carrot does not.
    const bool prefixed = std::any_of(CROP_PREFIXES.begin(), CROP_PREFIXES.end(),
                                      [&](auto p) { return name.rfind(p, 0) == 0; });
    return prefixed && has_leaf_marker(name);
  }
  return has_leaf_marker(name);
}

bool VegetationWind::accepts_quality(std::string_view material_name, std::string_view kind) {
  if (std::find(QUALITY_KINDS.begin(), QUALITY_KINDS.end(), kind) == QUALITY_KINDS.end()) return false;
  const std::string name = lower(material_name);
  return !contains(name, "wood") && !contains(name, "soil") && !contains(name, "tie") &&
         !contains(name, "stake");
}

std::shared_ptr<ShaderMaterial> VegetationWind::make(const StandardMaterial& source, const Aabb& bounds,
                                                     std::string_view kind, bool sways, bool shimmer) {
  auto m = std::make_shared<ShaderMaterial>(ShaderKind::VegetationWind);
  m->name = source.name;
  m->double_sided = source.double_sided;
  const auto [base, height] = base_and_height(bounds);
  m->set_param("leaf_color", source.albedo);
  m->set_param("roughness", source.roughness);
  m->set_param("base_height", base);
  m->set_param("plant_height", height);
  // Zero amplitude lets a surface shimmer without swaying.
  m->set_param("amplitude", sways ? amplitude_of(kind) : 0.0f);
  // Starting from the present clock and strength puts a material built mid-game in phase with the
  // older ones before the next advance.
  m->set_param("wind_time", time_seconds);
  m->set_param("wind_strength", _strength);
  m->set_param("quality_strength", shimmer ? 1.0f : 0.0f);
  m->set_param("quality_time", quality_time);
  return m;
}

bool VegetationWind::attach(Node& root, std::string_view kind, int quality) {
  // Unsupported qualities become 0 before the walk, so 0 and 3 lead to the same cache key and
  // share a material.
  if (!CropQualityEffect::supports(quality)) quality = 0;
  return attach_node(root, kind, quality);
}

bool VegetationWind::attach_node(Node& node, std::string_view kind, int quality) {
  bool any = false;
  auto* mesh_node = dynamic_cast<MeshNode*>(&node);
  if (mesh_node && mesh_node->mesh()) {
    const auto& mesh = *mesh_node->mesh();
    const auto [base, height] = base_and_height(mesh.bounds());
    for (int i = 0; i < mesh.surface_count(); ++i) {
      // Taken from the mesh, not from the node's override, so attaching again with another quality
      // starts from the source material once more.
      auto source = std::dynamic_pointer_cast<StandardMaterial>(mesh.surface(i).material);
      if (!source) continue;
      const bool sways = accepts(source->name, kind);
      const bool shimmer = quality > 0 && accepts_quality(source->name, kind);
      if (!sways && !shimmer) {
        mesh_node->set_surface_override(i, nullptr);
        continue;
      }
      // A surface that only shimmers does not count towards the result.
      any = any || sways;
      std::ostringstream key;
      key << identity(source.get()) << '|' << kind << '|' << base << '|' << height << '|' << quality;
      // A new key inserts a null pointer, and the reference lets the block below fill that entry
      // in place.
      auto& cached = _cache[key.str()];
      if (!cached) {
        cached = make(*source, mesh.bounds(), kind, sways, shimmer);
        cached->set_param("root_lock", kind == "tree" ? 0.25f : 0.08f);
        cached->set_param("quality_tint", CropQualityEffect::tint(quality));
        if (shimmer) _quality.push_back(cached);
      }
      mesh_node->set_surface_override(i, cached);
      mesh_node->extra_cull_margin = std::max(mesh_node->extra_cull_margin, MAX_DISPLACEMENT);
    }
  }
  // The recursive call stands left of the ||; the other way round, short-circuiting would skip the
  // remaining children once something sways.
  for (const auto& child : node.children()) any = attach_node(*child, kind, quality) || any;
  return any;
}

std::shared_ptr<ShaderMaterial> VegetationWind::batch_material(
    const std::shared_ptr<StandardMaterial>& source, const Aabb& bounds, std::string_view kind,
    const QMatrix4x4& pose) {
  const auto [base, height] = base_and_height(bounds);
  std::ostringstream key;
  key << "batch|" << identity(source.get()) << '|' << kind << '|' << base << '|' << height;
  // The pose belongs in the key because the material carries it as part_transform: one source at
  // two poses needs two materials.
  for (int i = 0; i < 16; ++i) key << '|' << pose.constData()[i];
  auto& cached = _cache[key.str()];
  if (!cached) {
    const bool sways = accepts(source->name, kind);
    cached = make(*source, bounds, kind, sways, accepts_quality(source->name, kind));
    // Overrides the amplitude set by make, so even the kind "tree" gets 0.045 here, not 0.11.
    cached->set_param("amplitude", sways ? 0.045f : 0.0f);
    cached->set_param("root_lock", 0.08f);
    cached->set_param("batched", true);
    cached->set_param("batch_silver", CropQualityEffect::SILVER);
    cached->set_param("batch_gold", CropQualityEffect::GOLD);
    cached->set_param("part_transform", pose);
    cached->set_param("part_inverse", pose.inverted());
    cached->set_param("rigid_specular", source->specular);
    // Listed whatever accepts_quality said, unlike in attach_node.
    _quality.push_back(cached);
  }
  return cached;
}

void VegetationWind::advance(double delta, bool running, double strength) {
  // Non-finite input is replaced before the clamp, since std::clamp would pass NaN through: 1.7
  // becomes 1, NaN becomes 0.
  _strength = static_cast<float>(std::clamp(std::isfinite(strength) ? strength : 0.0, 0.0, 1.0));
  if (running && _strength > 0.0f && std::isfinite(delta) && delta > 0.0) time_seconds += float(delta);
  // Runs while paused too: the clock value stands still, but a changed strength still reaches the
  // materials.
  for (auto& [key, material] : _cache) {
    material->set_param("wind_time", time_seconds);
    material->set_param("wind_strength", _strength);
  }
}

// The value is also stored because make reads it for materials created later.
void VegetationWind::set_quality_time(float value) {
  quality_time = value;
  for (auto& m : _quality) m->set_param("quality_time", value);
}

}  // namespace brotelia
