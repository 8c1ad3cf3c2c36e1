/*
 * Solves ray against plane, box and triangle directly, each giving the distance and point of the
 * hit or nothing. `horizontal_plane` is a special case of `plane`, and `triangles` keeps the
 * nearest result of `triangle`. Distances are multiples of the direction's length, so they are
 * true distances only for a unit direction.
 */
#include "engine/render/ray_test.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brotelia {

std::optional<RayHit> RayTest::horizontal_plane(const Ray& ray, float height) {
  return plane(ray, QVector3D(0.0f, height, 0.0f), QVector3D(0.0f, 1.0f, 0.0f));
}

std::optional<RayHit> RayTest::plane(const Ray& ray, const QVector3D& point, const QVector3D& normal) {
  const float denom = QVector3D::dotProduct(normal, ray.direction);
  // A ray lying within the plane counts as parallel too and gives no hit.
  if (std::fabs(denom) < 1e-8f) return std::nullopt;
  const float t = QVector3D::dotProduct(normal, point - ray.origin) / denom;
  // Written as a negation so that NaN is rejected as well. From y = 10 straight down to height 0,
  // t = -10 / -1 = 10.
  if (!(t >= 0.0f)) return std::nullopt;
  return RayHit{t, ray.at(t)};
}

std::optional<RayHit> RayTest::box(const Ray& ray, const Aabb& b) {
  // Starting at 0 makes a start inside the box hit at 0, and a box behind the origin fail the
  // t_min > t_max test.
  float t_min = 0.0f;
  float t_max = std::numeric_limits<float>::infinity();
  const QVector3D lo = b.position;
  const QVector3D hi = b.end();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    if (std::fabs(d) < 1e-12f) {
      // Parallel to this pair of faces: dividing could give 0/0, so only the origin's place
      // between them matters.
      if (o < lo[axis] || o > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - o) / d;
    float t2 = (hi[axis] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    t_min = std::max(t_min, t1);
    t_max = std::min(t_max, t2);
    if (t_min > t_max) return std::nullopt;
  }
  return RayHit{t_min, ray.at(t_min)};
}

std::optional<RayHit> RayTest::triangle(const Ray& ray, const QVector3D& a, const QVector3D& b,
                                        const QVector3D& c) {
  // Moller-Trumbore, both windings.
  const QVector3D e1 = b - a;
  const QVector3D e2 = c - a;
  const QVector3D p = QVector3D::crossProduct(ray.direction, e2);
  const float det = QVector3D::dotProduct(e1, p);
  // Near zero means the ray runs parallel to the triangle or the triangle has no area.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const float inv = 1.0f / det;
  const QVector3D s = ray.origin - a;
  const float u = QVector3D::dotProduct(s, p) * inv;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const QVector3D q = QVector3D::crossProduct(s, e1);
  const float v = QVector3D::dotProduct(ray.direction, q) * inv;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float t = QVector3D::dotProduct(e2, q) * inv;
  if (t < 0.0f) return std::nullopt;
  return RayHit{t, ray.at(t)};
}

std::optional<RayHit> RayTest::triangles(const Ray& ray, const std::vector<QVector3D>& corners) {
  std::optional<RayHit> best;
  // One or two leftover points at the end are ignored.
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    const auto hit = triangle(ray, corners[i], corners[i + 1], corners[i + 2]);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

}  // namespace brotelia
