/*
 * Turns shadow casting off at construction and derives height from the picture's aspect: 2 units
 * wide with a 100 by 50 picture gives 1.
 */
#include "engine/render/billboard.h"

namespace brotelia {

Billboard::Billboard(std::string name) : VisualNode(std::move(name)) {
  cast_shadows = false;
}

float Billboard::world_height() const {
  const auto img = image();
  if (!img || img->width() <= 0) return 0.0f;
  return world_width() * static_cast<float>(img->height()) / static_cast<float>(img->width());
}

}  // namespace brotelia
