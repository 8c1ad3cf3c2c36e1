#pragma once
#include <QColor>
#include <cstdint>

namespace brotelia {

// A screen-space outline around every visible mesh carrying `layer_mask` in its render layers: the marked
// shapes are drawn into a mask off screen and the edge where they meet the empty background is drawn in
// `color` (with its alpha) over the frame. Costs nothing while disabled.
class OutlineOverlay {
 public:
  OutlineOverlay(std::uint32_t layer_mask, QColor color) : layer_mask(layer_mask), color(color) {}
  std::uint32_t layer_mask;
  QColor color;  // sRGB; alpha is the outline's opacity
  bool enabled = false;
  float width = 2.0f;  // pixels; the overlays of one frame share one mask pass and draw at the widest
};

}  // namespace brotelia
