#pragma once
#include <QColor>
#include <QVector3D>

namespace brotelia {

// The one directional light of a scene and its shadow map, which is fitted every frame to what the
// camera sees.
struct SunLight {
  // The way the light travels (normalised when used). From the upper left of the default view (the
  // camera stands to the south-east), high enough that shadows stay short: they fall to the right of
  // what casts them, in sight, instead of behind it.
  QVector3D direction{0.3f, -1.0f, -0.8f};
  QColor color{255, 244, 226};  // sRGB
  float energy = 1.2f;          // tops lit as brightly as under a higher sun
  bool shadows = true;
  int shadow_map_size = 1024;     // texels per side (the map only covers what the camera sees)
  float shadow_softness = 1.25f;  // filter radius in texels: larger is softer
  // Against acne without lifting shadows off their casters: the lit point is compared this many map
  // texels nearer the sun, and first moved this many texels out along its normal. Both scale with the
  // texel, which the fitted map shrinks as the camera zooms in.
  float shadow_bias = 0.6f;
  float shadow_normal_offset = 1.2f;
  float shadow_strength = 0.95f;  // how much light a full shadow takes away
};

}  // namespace brotelia
