#pragma once
// An axis-aligned box in world or local space: picking boxes, mesh bounds and culling.
#include <QMatrix4x4>
#include <QVector3D>

namespace brotelia {

class Aabb {
 public:
  Aabb() = default;
  Aabb(const QVector3D& position, const QVector3D& size) : position(position), size(size) {}
  static Aabb from_corners(const QVector3D& a, const QVector3D& b);

  QVector3D position;  // the corner with the smallest coordinates
  QVector3D size;      // never negative

  QVector3D end() const { return position + size; }
  QVector3D center() const { return position + size * 0.5f; }
  // True for a default box, whose size is zero in every axis (an empty model's bounds).
  bool is_empty() const { return size.x() <= 0.0f && size.y() <= 0.0f && size.z() <= 0.0f; }
  bool contains(const QVector3D& point) const;
  bool intersects(const Aabb& other) const;

  // The smallest box holding both.
  Aabb merged(const Aabb& other) const;
  Aabb expanded_to(const QVector3D& point) const;
  // Grows by `amount` on both sides of each axis.
  Aabb grown(const QVector3D& amount) const;
  // The box around the eight transformed corners.
  Aabb transformed(const QMatrix4x4& transform) const;

  bool operator==(const Aabb&) const = default;
};

}  // namespace brotelia
