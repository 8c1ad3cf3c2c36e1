/*
 * Keeps one outline's visibility, colour and opacity, and copies them to an overlay shared with
 * the scene; each setter stores its value and then calls apply().
 */
#include "features/rendering/barn_outline.h"

#include <algorithm>

#include "engine/render/node.h"
#include "engine/render/outline_overlay.h"
#include "engine/render/scene.h"
#include "engine/render/visual_node.h"

namespace brotelia {

namespace {
void mark_below(Node& node, std::uint32_t layer, bool enabled) {
  if (auto* visual = dynamic_cast<VisualNode*>(&node)) visual->set_layer_bit(layer, enabled);
  for (const auto& child : node.children()) mark_below(*child, layer, enabled);
}
}  // namespace

BarnOutline::~BarnOutline() {
  if (_overlay) _overlay->enabled = false;
}

void BarnOutline::mark(Node& target, std::uint32_t mask_layer, bool enabled) {
  mark_below(target, mask_layer, enabled);
}

void BarnOutline::configure(Scene* scene, std::uint32_t mask_layer, QColor color) {
  _mask_layer = mask_layer;
  _color = color;
  _shown = false;
  if (scene) {
    scene->add_outline(mask_layer, color);
    // The overlay just added is taken from the end of the list, so nothing may be added in
    // between.
    _overlay = scene->outlines().back();
  } else {
    _overlay.reset();
  }
  apply();
}

void BarnOutline::set_highlight(bool enabled) {
  _shown = enabled;
  apply();
}

void BarnOutline::set_opacity(float value) {
  // configure() leaves the opacity alone, so a value set earlier also holds for a new overlay.
  _opacity = std::clamp(value, 0.0f, 1.0f);
  apply();
}

QColor BarnOutline::color() const {
  QColor c = _color;
  // Replaces any alpha the configured colour had.
  c.setAlphaF(_opacity);
  return c;
}

void BarnOutline::apply() {
  if (!_overlay) return;
  _overlay->enabled = _shown;
  _overlay->color = color();
}

}  // namespace brotelia
