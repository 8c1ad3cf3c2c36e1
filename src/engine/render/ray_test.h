#pragma once
// CPU ray tests for picking: planes, boxes and triangle soups. A ray starting inside a box hits it at
// distance 0. Hits behind the origin never count.
#include <optional>
#include <vector>

#include "engine/render/aabb.h"
#include "engine/render/ray.h"
#include "engine/render/ray_hit.h"

namespace brotelia {

class RayTest {
 public:
  // The horizontal plane y = height; none when the ray runs parallel to it or points away.
  static std::optional<RayHit> horizontal_plane(const Ray& ray, float height);
  // Any plane through `point` with the given normal (either side).
  static std::optional<RayHit> plane(const Ray& ray, const QVector3D& point, const QVector3D& normal);
  // Where the ray enters the box.
  static std::optional<RayHit> box(const Ray& ray, const Aabb& box);
  // The nearest of a list of triangles, three points each, either winding.
  static std::optional<RayHit> triangles(const Ray& ray, const std::vector<QVector3D>& corners);
  static std::optional<RayHit> triangle(const Ray& ray, const QVector3D& a, const QVector3D& b,
                                        const QVector3D& c);
};

}  // namespace brotelia
