#pragma once
// The picture of an unlocked record: its drawn icon, or for a placeable an outlined thumbnail of its
// model from the thumbnail cache every unlock icon shares (a model drawn once serves every icon of it).
#include <QLabel>
#include <QPointer>

#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/unlock_presentation.h"

namespace brotelia {

class ModelLibrary;

class UnlockIcon : public QLabel {
 public:
  explicit UnlockIcon(QWidget* parent = nullptr);
  // `models` loads a placeable's scene (the game's library); none leaves a placeable without picture.
  void configure(const UnlockPresentation::Record& record, int edge, ModelLibrary* models = nullptr);
  // The cache the icon's thumbnail came from; null for a drawn icon.
  PlaceableThumbnailCache* cache() const { return _cache.data(); }

 private:
  QPointer<PlaceableThumbnailCache> _cache;
};

}  // namespace brotelia
