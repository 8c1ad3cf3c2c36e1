#pragma once
#include <QVector3D>

namespace brotelia {

// Where a ray met a shape: the distance along the ray from its origin and the point.
struct RayHit {
  float distance = 0.0f;
  QVector3D point;
};

}  // namespace brotelia
