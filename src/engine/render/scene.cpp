/*
 * Gives each scene its root node and holds overlays by shared_ptr, so returned references survive
 * list growth.
 */
#include "engine/render/scene.h"

namespace brotelia {

Scene::Scene() : _root(std::make_shared<Node>("Root")) {}

OutlineOverlay& Scene::add_outline(std::uint32_t layer_mask, QColor color) {
  _outlines.push_back(std::make_shared<OutlineOverlay>(layer_mask, color));
  return *_outlines.back();
}

}  // namespace brotelia
