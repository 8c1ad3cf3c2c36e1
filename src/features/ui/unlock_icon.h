#pragma once
// The picture of an unlocked record: its drawn icon, or for a placeable an outlined thumbnail of its
// model rendered by a cache of its own.
#include <QLabel>

#include "features/ui/unlock_presentation.h"

namespace brotelia {

class ModelLibrary;
class PlaceableThumbnailCache;

class UnlockIcon : public QLabel {
 public:
  explicit UnlockIcon(QWidget* parent = nullptr);
  // `models` loads a placeable's scene (the game's library); none leaves a placeable without picture.
  void configure(const UnlockPresentation::Record& record, int edge, ModelLibrary* models = nullptr);
  PlaceableThumbnailCache* cache() const { return _cache; }

 private:
  PlaceableThumbnailCache* _cache = nullptr;
};

}  // namespace brotelia
