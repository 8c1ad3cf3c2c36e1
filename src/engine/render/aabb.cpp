/*
 * Box arithmetic on a smallest corner plus a size. Boxes built from two points go through
 * from_corners, which sorts each axis so the size cannot turn negative. Both containment and
 * overlap count the faces as inside, so boxes that merely touch intersect.
 */
#include "engine/render/aabb.h"

#include <algorithm>

namespace brotelia {

namespace {
QVector3D min3(const QVector3D& a, const QVector3D& b) {
  return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::min(a.z(), b.z())};
}
QVector3D max3(const QVector3D& a, const QVector3D& b) {
  return {std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z())};
}
}  // namespace

Aabb Aabb::from_corners(const QVector3D& a, const QVector3D& b) {
  // The corners may come in any order: (3, 0, 1) and (1, 2, 1) give position (1, 0, 1) and size
  // (2, 2, 0).
  const QVector3D lo = min3(a, b);
  return {lo, max3(a, b) - lo};
}

bool Aabb::contains(const QVector3D& p) const {
  const QVector3D e = end();
  return p.x() >= position.x() && p.y() >= position.y() && p.z() >= position.z() && p.x() <= e.x() &&
         p.y() <= e.y() && p.z() <= e.z();
}

bool Aabb::intersects(const Aabb& o) const {
  const QVector3D a = end();
  const QVector3D b = o.end();
  return position.x() <= b.x() && o.position.x() <= a.x() && position.y() <= b.y() &&
         o.position.y() <= a.y() && position.z() <= b.z() && o.position.z() <= a.z();
}

Aabb Aabb::merged(const Aabb& o) const {
  return from_corners(min3(position, o.position), max3(end(), o.end()));
}

Aabb Aabb::expanded_to(const QVector3D& p) const {
  return from_corners(min3(position, p), max3(end(), p));
}

Aabb Aabb::grown(const QVector3D& amount) const {
  Aabb out(position - amount, size + amount * 2.0f);
  // A negative amount can shrink an axis past nothing: size 2 grown by -3 would be -4, and is held
  // at 0.
  out.size = max3(out.size, QVector3D());
  return out;
}

Aabb Aabb::transformed(const QMatrix4x4& m) const {
  const QVector3D e = end();
  QVector3D lo = m.map(position);
  QVector3D hi = lo;
  // Bits 0, 1 and 2 of i choose the far side in x, y and z, so i = 5 is the corner (end x, start
  // y, end z). Corner 0 has already seeded lo and hi.
  for (int i = 1; i < 8; ++i) {
    const QVector3D corner((i & 1) ? e.x() : position.x(), (i & 2) ? e.y() : position.y(),
                           (i & 4) ? e.z() : position.z());
    const QVector3D p = m.map(corner);
    lo = min3(lo, p);
    hi = max3(hi, p);
  }
  return {lo, hi - lo};
}

}  // namespace brotelia
