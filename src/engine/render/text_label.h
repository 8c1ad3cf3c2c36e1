#pragma once
// Floating 3D text: an outlined label drawn as a billboard from a cached picture. Its world size is the
// picture's pixels times `pixel_size` (0.008 by default), so a font size gives the same world size for
// every text.
#include <QColor>
#include <QString>

#include "engine/render/billboard.h"

namespace brotelia {

class TextLabel : public Billboard {
 public:
  explicit TextLabel(std::string name = {});

  QString text;
  int font_size = 32;  // pixels
  float pixel_size = 0.008f;
  QColor color{255, 255, 255};
  int outline_size = 0;  // pixels of outline around each glyph
  QColor outline_color{0, 0, 0};

  // Drawn from the shared text picture cache: equal labels share one picture.
  std::shared_ptr<const QImage> image() const override;
  float world_width() const override;
};

}  // namespace brotelia
