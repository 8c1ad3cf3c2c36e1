/*
 * Looks the picture up in the shared cache at each call, so changed text or style needs no notice;
 * empty text has no picture and zero width.
 */
#include "engine/render/text_label.h"

#include "engine/render/text_image_cache.h"

namespace brotelia {

TextLabel::TextLabel(std::string name) : Billboard(std::move(name)) {
  depth_test = false;
}

std::shared_ptr<const QImage> TextLabel::image() const {
  if (text.isEmpty()) return nullptr;
  return TextImageCache::shared().image({text, font_size, color.rgba(), outline_size, outline_color.rgba()});
}

float TextLabel::world_width() const {
  const auto img = image();
  return img ? static_cast<float>(img->width()) * pixel_size : 0.0f;
}

}  // namespace brotelia
