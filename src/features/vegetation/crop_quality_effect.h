#pragma once
// Which crop qualities shimmer when ripe, and in which tint: silver and gold only (normal crops have
// nothing to show and diamond has its own sparkle elsewhere).
#include <QColor>

namespace brotelia {

class CropQualityEffect {
 public:
  CropQualityEffect() = delete;

  static inline const QColor SILVER = QColor(0xd9, 0xef, 0xff);
  static inline const QColor GOLD = QColor(0xff, 0xcb, 0x4d);

  static bool supports(int quality) { return quality == 1 || quality == 2; }
  static QColor tint(int quality) { return quality == 2 ? GOLD : SILVER; }
};

}  // namespace brotelia
