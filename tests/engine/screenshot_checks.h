#pragma once
// What the screenshot tests share: where their pictures go for a person to look at, and how far apart
// two colours on screen are.
#include <QDir>
#include <QRgb>
#include <QString>
#include <cstdlib>

namespace brotelia::screenshot {

// The path of a picture in the artifacts folder, the folder made when it is missing.
inline QString artifact(const QString& name) {
  QDir dir(QString::fromUtf8(BROTELIA_ARTIFACTS_DIR));
  dir.mkpath(QStringLiteral("."));
  return dir.filePath(name);
}

// The sum of the red, green and blue differences: 0 for the same colour, 765 for black against white.
inline int colour_distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

}  // namespace brotelia::screenshot
