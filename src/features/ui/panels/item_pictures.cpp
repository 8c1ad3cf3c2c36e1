/*
 * Loads an icon from disk, scales it to fit a square and optionally fades it. Finished pixmaps
 * stay in a hash for the life of the process.
 */
#include "features/ui/panels/item_pictures.h"

#include <QDir>
#include <QHash>
#include <QPainter>

#include "features/inventory/item_definition.h"
#include "features/ui/farm_skin.h"

namespace brotelia {

QPixmap ItemPictures::get(const std::string& path, int edge, double opacity) {
  if (path.empty() || edge <= 0) return {};
  static QHash<QString, QPixmap> cache;
  const QString key = QStringLiteral("%1|%2|%3").arg(QString::fromStdString(path)).arg(edge).arg(opacity);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  QPixmap source(QDir(FarmSkin::asset(QStringLiteral(".."))).filePath(QString::fromStdString(path)));
  QPixmap result;
  if (!source.isNull()) {
    // The aspect ratio is kept, so the result can be narrower or lower than the square: a 64 by 32
    // source at edge 48 becomes 48 by 24.
    QPixmap fitted = source.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (opacity >= 1.0) {
      result = fitted;
    } else {
      result = QPixmap(fitted.size());
      result.fill(Qt::transparent);
      QPainter painter(&result);
      painter.setOpacity(opacity);
      painter.drawPixmap(0, 0, fitted);
    }
  }
  // A failed load is stored too, so a missing file is tried once per size and opacity and then
  // stays empty.
  cache.insert(key, result);
  return result;
}

QPixmap ItemPictures::get(const ItemDefinition& item, int edge, double opacity) {
  return get(item.icon, edge, opacity);
}

}  // namespace brotelia
