#include "engine/render/text_image_cache.h"

#include <gtest/gtest.h>

#include "engine/render/text_label.h"

namespace brotelia {
namespace {

TEST(TextPictures, EqualLabelsShareOnePictureAndOutlinesFrameTheGlyphs) {
  TextImageCache cache;
  const TextImageCache::Key plain{QStringLiteral("Colheita"), 32, 0xffffffff, 0, 0xff000000};
  TextImageCache::Key outlined = plain;
  outlined.outline_size = 6;
  outlined.outline_color = 0xff302a25;
  const auto a = cache.image(plain);
  EXPECT_EQ(cache.image(plain), a);
  const auto b = cache.image(outlined);
  EXPECT_NE(b, a);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_GT(b->width(), a->width());
  // The outline colour surrounds the white fill; outside both, the picture is transparent.
  bool white = false;
  bool dark = false;
  for (int y = 0; y < b->height(); ++y) {
    for (int x = 0; x < b->width(); ++x) {
      const QRgb p = b->pixel(x, y);
      if (qAlpha(p) == 255 && qRed(p) > 250 && qGreen(p) > 250) white = true;
      if (qAlpha(p) == 255 && qRed(p) == 0x30 && qBlue(p) == 0x25) dark = true;
    }
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(dark);
  EXPECT_EQ(qAlpha(b->pixel(0, 0)), 0);
  // Accents and the marks the game uses draw (the packaged font has them).
  EXPECT_GT(TextImageCache::render({QString::fromUtf8("Ração ✦ ✕"), 24, 0xffffffff, 0, 0}).width(), 40);

  TextLabel label("Label");
  label.text = QStringLiteral("Colheita");
  label.font_size = 32;
  EXPECT_NEAR(label.world_width(), float(label.image()->width()) * 0.008f, 1e-6);
  EXPECT_FALSE(label.depth_test);
}

// Counting labels make a new picture for every count; the cache keeps the ones used most recently and
// forgets the rest, while a picture still held by its label stays valid.
TEST(TextPictures, OnlyTheMostRecentlyUsedPicturesStay) {
  TextImageCache cache(3);
  const auto key = [](int n) { return TextImageCache::Key{QStringLiteral("Regada ×%1").arg(n), 20}; };
  const auto first = cache.image(key(1));
  cache.image(key(2));
  cache.image(key(3));
  EXPECT_EQ(cache.image(key(1)), first);  // used again: now the most recent
  cache.image(key(4));                    // pushes out 2, the least recently used
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.image(key(1)), first);
  const auto again = cache.image(key(2));  // drawn anew, pushing out 3
  EXPECT_EQ(cache.size(), 3u);
  for (int n = 5; n < 40; ++n) cache.image(key(n));
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_GT(first->width(), 0);  // still held here, still whole
  EXPECT_NE(cache.image(key(1)), first);
  EXPECT_EQ(again->size(), TextImageCache::render(key(2)).size());
}

}  // namespace
}  // namespace brotelia
