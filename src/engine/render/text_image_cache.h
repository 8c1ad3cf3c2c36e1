#pragma once
// Pictures of outlined text, made once per distinct label (a stroked then filled text path in a
// premultiplied image costs several milliseconds) and kept while they are used. Labels with changing
// counts ("Regada ×17") make new pictures all session long, so only the most recently used ones stay;
// a picture still shown lives on in its label. The font is DejaVu Sans Bold, loaded from
// the packaged font file so every platform gets the same metrics.
#include <QImage>
#include <QRgb>
#include <QString>
#include <list>
#include <map>
#include <memory>
#include <tuple>

namespace brotelia {

class TextImageCache {
 public:
  struct Key {
    QString text;
    int font_size = 32;
    QRgb color = 0xffffffff;
    int outline_size = 0;
    QRgb outline_color = 0xff000000;
    auto tie() const { return std::tie(text, font_size, color, outline_size, outline_color); }
    bool operator<(const Key& o) const { return tie() < o.tie(); }
  };

  static constexpr std::size_t DEFAULT_CAPACITY = 512;
  explicit TextImageCache(std::size_t capacity = DEFAULT_CAPACITY) : _capacity(capacity < 1 ? 1 : capacity) {}

  static TextImageCache& shared();
  std::shared_ptr<const QImage> image(const Key& key);
  // Draws without caching (also what `image` uses).
  static QImage render(const Key& key);
  std::size_t size() const { return _images.size(); }
  void clear() {
    _images.clear();
    _recent.clear();
  }
  // The family name of the packaged font, registered on first use (a system fallback when missing).
  static QString font_family();

 private:
  struct Entry {
    std::shared_ptr<const QImage> image;
    std::list<Key>::iterator use;  // its place in _recent
  };
  std::size_t _capacity;
  std::map<Key, Entry> _images;
  std::list<Key> _recent;  // most recently used first
};

}  // namespace brotelia
