#pragma once
// The look of each harvest quality level: its colour, its card style and its title.
#include <QColor>
#include <QString>
#include <array>

namespace brotelia {

struct ItemDefinition;

class QualityStyle {
 public:
  QualityStyle() = delete;
  static inline const std::array<QColor, 4> COLORS = {QColor(0xde, 0xba, 0x86), QColor(0xa2, 0xb6, 0xc4),
                                                      QColor(0xe2, 0xad, 0x32), QColor(0x6d, 0xd4, 0xe9)};
  // The colour of a level; an unknown level looks normal.
  static QColor color(int quality);
  // The item's name, and for any level but normal "name · quality name".
  static QString title(const ItemDefinition& item, int quality);
  // A flat card style bordered in the level's colour (3 wide from silver up, 1 for normal).
  static QString panel(int quality);
};

}  // namespace brotelia
