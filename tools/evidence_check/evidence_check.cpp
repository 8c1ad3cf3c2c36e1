// Checks a screenshot that a run left as evidence: the file is a readable image of the expected size
// and not one flat colour (a window that drew nothing, or drew only its background). Exit code 0 when
// it passes; otherwise 1 with the reason on standard error.
//   brotelia_evidence_check FILE WIDTH HEIGHT
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  const int width = QString::fromLatin1(argv[2]).toInt();
  const int height = QString::fromLatin1(argv[3]).toInt();
  const QImage image(file);
  if (image.isNull()) {
    std::fprintf(stderr, "%s: not a readable image\n", argv[1]);
    return 1;
  }
  if (image.width() != width || image.height() != height) {
    std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", argv[1], image.width(), image.height(), width,
                 height);
    return 1;
  }
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb first = pixels.pixel(0, 0);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (line[x] != first) return 0;
    }
  }
  std::fprintf(stderr, "%s: one flat colour (#%08x) over the whole image\n", argv[1], first);
  return 1;
}
