/*
 * Holds the parameter tables of the special shaders and checks each new value against them.
 * `set_param` finds the name in the table for the material's kind, compares types and stores the
 * value in the material's own map. `param` reads only that map, so it does not return a table
 * default.
 */
#include "engine/render/shader_material.h"

#include <cassert>

namespace brotelia {

namespace {
// Colours and tints are QColor; poses are QMatrix4x4.
const std::vector<ShaderMaterial::Declared> VEGETATION = {
    {"leaf_color", QColor(255, 255, 255)},
    {"roughness", 1.0f},
    {"base_height", 0.0f},
    {"plant_height", 1.0f},
    {"root_lock", 0.08f},
    {"amplitude", 0.045f},
    {"wind_time", 0.0f},
    {"wind_strength", 0.65f},
    {"quality_strength", 0.0f},
    {"quality_time", 0.0f},
    {"quality_tint", QColor(0xd9, 0xef, 0xff)},
    {"batched", false},
    {"batch_silver", QColor(0xd9, 0xef, 0xff)},
    {"batch_gold", QColor(0xff, 0xcb, 0x4d)},
    {"part_transform", QMatrix4x4()},
    {"part_inverse", QMatrix4x4()},
    {"rigid_specular", 0.5f},
};
const std::vector<ShaderMaterial::Declared> SOIL = {
    {"soil_color", QColor(0x8a, 0x5a, 0x3a)},
    {"roughness", 1.0f},
    {"soil_specular", 0.5f},
};
const std::vector<ShaderMaterial::Declared> LAND_TILE = {
    {"hovered", false},
    {"hint_opacity", 1.0f},
};
const std::vector<ShaderMaterial::Declared> NONE = {};
}  // namespace

ShaderMaterial::ShaderMaterial(ShaderKind kind) : _kind(kind) {
  // With asserts compiled out, a Standard kind gets the empty table and refuses every parameter.
  assert(kind != ShaderKind::Standard && "the standard shader takes a StandardMaterial");
}

const std::vector<ShaderMaterial::Declared>& ShaderMaterial::declared(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::VegetationWind:
      return VEGETATION;
    case ShaderKind::SoilBatch:
      return SOIL;
    case ShaderKind::LandTile:
      return LAND_TILE;
    case ShaderKind::Standard:
      break;
  }
  return NONE;
}

bool ShaderMaterial::set_param(std::string_view name, const ShaderValue& value) {
  for (const auto& d : declared(_kind)) {
    if (d.name != name) continue;
    // The variant's alternative must match exactly, with no conversion: the int 1 (index 1) is
    // refused for "roughness", a float (index 2).
    if (d.default_value.index() != value.index()) return false;
    auto it = _params.find(name);
    if (it == _params.end()) {
      _params.emplace(std::string(name), value);
    } else {
      it->second = value;
    }
    // Called on every accepted set, even when the value equals the old one.
    touch();
    return true;
  }
  return false;
}

const ShaderValue* ShaderMaterial::param(std::string_view name) const {
  // The pointer stays good across later sets, since map nodes do not move; setting the same name
  // again changes the value it points to.
  auto it = _params.find(name);
  return it == _params.end() ? nullptr : &it->second;
}

}  // namespace brotelia
