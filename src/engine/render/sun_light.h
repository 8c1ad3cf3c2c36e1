#pragma once
#include <QColor>
#include <QVector3D>

namespace brotelia {

// The one directional light of a scene and its shadow map, which is fitted every frame to what the
// camera sees.
struct SunLight {
  QVector3D direction{-0.45f, -1.0f, -0.35f};  // the way the light travels (normalised when used)
  QColor color{255, 244, 226};                 // sRGB
  float energy = 1.0f;
  bool shadows = true;
  int shadow_map_size = 1024;    // texels per side (the map only covers what the camera sees)
  float shadow_softness = 1.5f;  // filter radius in texels: larger is softer
  float shadow_bias = 0.0015f;   // in light-space depth units (0..1)
  float shadow_strength = 0.7f;  // how much light a full shadow takes away
};

}  // namespace brotelia
