#pragma once
#include <QColor>

#include "engine/render/material.h"

namespace brotelia {

// The standard material. Colours are authored sRGB values; the shader converts them (and the vertex
// colours, which multiply the albedo) to linear before lighting, so an unshaded or fully lit white
// surface shows its colour exactly as authored.
class StandardMaterial : public Material {
 public:
  ShaderKind shader() const override { return ShaderKind::Standard; }

  QColor albedo{255, 255, 255};  // alpha is used only with BlendMode::Alpha
  float roughness = 1.0f;
  float specular = 0.5f;  // the strength of the highlight, 0 to 1
  float metallic = 0.0f;
  bool unshaded = false;  // colour as is: no light, no shadow
  bool receive_shadows = true;
};

}  // namespace brotelia
