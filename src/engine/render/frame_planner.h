#pragma once
// Turns a scene into a frame plan: walks the visible tree once, culls against the orthographic camera
// (with each node's extra margin), keeps only nodes whose layers meet the camera's mask, sorts the draws
// for few state changes, and fits the sun's shadow map to what the camera sees.
#include <QSize>

#include "engine/render/frame_plan.h"
#include "engine/render/scene.h"

namespace brotelia {

class StandardMaterial;

class FramePlanner {
 public:
  // The viewport is in device pixels; the camera's own viewport is used for its aspect when empty.
  static FramePlan plan(const Scene& scene, QSize viewport = {});
  // What a surface without any material is drawn with.
  static StandardMaterial& fallback_material();
  static QVector3D srgb_to_linear(const QColor& c);
};

}  // namespace brotelia
