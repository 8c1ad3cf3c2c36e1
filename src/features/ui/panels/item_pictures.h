#pragma once
// The drawn icons of content records ("assets/icons/items/carrot.png"), loaded once per path and
// handed out scaled and, for stock not held, faded. A record without a drawn icon gets an empty
// picture.
#include <QPixmap>
#include <string>

namespace brotelia {

struct ItemDefinition;

class ItemPictures {
 public:
  ItemPictures() = delete;
  // The icon at `path` (relative to the project), fitted into edge × edge, at that opacity.
  static QPixmap get(const std::string& path, int edge, double opacity = 1.0);
  static QPixmap get(const ItemDefinition& item, int edge, double opacity = 1.0);
};

}  // namespace brotelia
