/*
 * Draws text with an optional outline into images sized to fit and keeps the recently used ones.
 * Each map entry holds an iterator into a recency list: a hit moves its key to the front, a miss
 * renders and then evicts from the back. The font is looked up once, on first use.
 */
#include "engine/render/text_image_cache.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>

namespace brotelia {

TextImageCache& TextImageCache::shared() {
  static TextImageCache cache;
  return cache;
}

QString TextImageCache::font_family() {
  static const QString family = [] {
    const QString packaged = QStringLiteral(BROTELIA_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    const QString system = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // The first file that both exists and yields a family wins; otherwise the plain family name is
    // left for Qt to match.
    for (const QString& path : {packaged, system}) {
      if (!QFile::exists(path)) continue;
      const int id = QFontDatabase::addApplicationFont(path);
      if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) return families.front();
      }
    }
    return QStringLiteral("DejaVu Sans");
  }();
  return family;
}

std::shared_ptr<const QImage> TextImageCache::image(const Key& key) {
  if (auto it = _images.find(key); it != _images.end()) {
    // Splicing relinks the node without copying it, so the stored iterator stays valid.
    _recent.splice(_recent.begin(), _recent, it->second.use);
    return it->second.image;
  }
  auto img = std::make_shared<const QImage>(render(key));
  _recent.push_front(key);
  _images.emplace(key, Entry{img, _recent.begin()});
  while (_images.size() > _capacity) {
    // The map entry goes first, because its key is read from the list's last node. Callers holding
    // the evicted image keep it alive.
    _images.erase(_recent.back());
    _recent.pop_back();
  }
  return img;
}

QImage TextImageCache::render(const Key& key) {
  QFont font(font_family());
  font.setBold(true);
  font.setPixelSize(std::max(1, key.font_size));
  QPainterPath path;
  path.addText(0, 0, font, key.text);
  // An outline of 3 pads 5 pixels on each side, so a 40-pixel text gets a 50-pixel image.
  const float pad = static_cast<float>(key.outline_size) + 2.0f;
  const QRectF box = path.boundingRect().adjusted(-pad, -pad, pad, pad);
  const int w = std::max(1, static_cast<int>(std::ceil(box.width())));
  const int h = std::max(1, static_cast<int>(std::ceil(box.height())));
  QImage img(w, h, QImage::Format_RGBA8888_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The text's baseline starts at the origin, so most of it has negative y; this moves the box's
  // corner to pixel (0, 0).
  p.translate(-box.left(), -box.top());
  if (key.outline_size > 0) {
    QPainterPathStroker stroker;
    // A stroke is centred on the glyph's edge, so only half its width lies outside: width 6 shows
    // an outline of 3. The text fill drawn afterwards covers the inner half.
    stroker.setWidth(key.outline_size * 2.0);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    p.fillPath(stroker.createStroke(path).united(path), QColor::fromRgba(key.outline_color));
  }
  p.fillPath(path, QColor::fromRgba(key.color));
  p.end();
  return img;
}

}  // namespace brotelia
