#pragma once
// What a surface is drawn with. Two families: `StandardMaterial` (the lit or unshaded standard shader,
// with fixed properties) and `ShaderMaterial` (one of our special shaders, with parameters set by name).
// Materials are shared between surfaces, nodes and batches; editing one changes all its users.
#include <cstdint>
#include <string>

namespace brotelia {

// The shader programs the back end knows. Each has a shadow variant the back end picks by itself.
enum class ShaderKind {
  Standard,        // lit (or unshaded) with albedo x vertex colour, roughness, specular
  VegetationWind,  // swaying plants and trees, per-model or batched (instance custom data = quality)
  SoilBatch,       // tilled beds: custom channels 0..3 carry two blend shapes, weighted per instance
  LandTile,        // purchasable land tiles: "hovered" and "hint_opacity"
};

enum class BlendMode { Opaque, Alpha };

class Material {
 public:
  virtual ~Material() = default;
  virtual ShaderKind shader() const = 0;

  std::string name;
  BlendMode blend = BlendMode::Opaque;
  bool depth_test = true;  // false: drawn after the world, over everything
  bool double_sided = false;
  int render_priority = 0;  // among transparent and no-depth-test draws, higher draws later

  // Changes with every edit of a parameter; back ends compare it to skip re-uploading uniforms.
  std::uint64_t revision() const { return _revision; }

 protected:
  void touch() { ++_revision; }

 private:
  std::uint64_t _revision = 1;
};

}  // namespace brotelia
