#pragma once
// A half-line from a camera through a screen point; `direction` is unit length.
#include <QVector3D>

namespace brotelia {

struct Ray {
  QVector3D origin;
  QVector3D direction;
  QVector3D at(float distance) const { return origin + direction * distance; }
};

}  // namespace brotelia
