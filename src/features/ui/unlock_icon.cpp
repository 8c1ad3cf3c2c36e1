/*
 * Fills a label with a record's picture, scaled into a square edge length. A record with an icon
 * path loads that file; a placeable without one is rendered through the shared thumbnail cache,
 * provided a model library is given and its scene loads.
 */
#include "features/ui/unlock_icon.h"

#include <QDir>
#include <QPixmap>

#include "engine/render/model_library.h"
#include "features/ui/farm_skin.h"
#include "features/ui/placeable_thumbnail_cache.h"

namespace brotelia {

UnlockIcon::UnlockIcon(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAlignment(Qt::AlignCenter);
  // UiScale reads this mark and scales the label's minimum size, without enforcing the touch edge
  // on it.
  setProperty("ui_picture", true);
}

void UnlockIcon::configure(const UnlockPresentation::Record& record, int edge, ModelLibrary* models) {
  setMinimumSize(edge, edge);
  // Reset first, so a reused label does not keep reporting the cache of its previous record.
  _cache = nullptr;
  QImage image;
  std::string icon = UnlockPresentation::icon(record);
  if (!icon.empty()) {
    // Record paths are relative to the project, like "assets/icons/carrot.png".
    image.load(QDir(FarmSkin::asset(QStringLiteral(".."))).filePath(QString::fromStdString(icon)));
  } else if (auto* placeable = std::get_if<Ref<PlaceableDefinition>>(&record);
             placeable && *placeable && models) {
    const GltfImporter::Result& loaded = models->load((*placeable)->scene);
    if (loaded.ok()) _cache = PlaceableThumbnailCache::shared();
    if (_cache) image = *_cache->get_texture(loaded.scene, {}, true);
  }
  // A missing file or a failed model ends here, and clearing removes the picture of an earlier
  // record. An icon path that does not load is not replaced by a thumbnail.
  if (image.isNull()) {
    clear();
    return;
  }
  // Proportions are kept, so an image of 200 x 100 at edge 64 becomes 64 x 32.
  setPixmap(QPixmap::fromImage(image).scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace brotelia
