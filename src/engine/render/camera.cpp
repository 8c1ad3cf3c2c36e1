/*
 * Derives the view and orthographic projection from the node's transform and the viewport, and
 * uses their product to go between pixels and world points. The camera keeps no matrices of its
 * own, so a changed size or viewport counts from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>

namespace brotelia {

void Camera::look_at(const QVector3D& eye, const QVector3D& target, const QVector3D& up) {
  QMatrix4x4 view;
  view.lookAt(eye, target, up);
  set_transform(view.inverted());
  set_scale({1, 1, 1});
}

QMatrix4x4 Camera::view_matrix() const {
  QMatrix4x4 world = global_transform();
  // Scale plays no part in a camera's view.
  for (int c = 0; c < 3; ++c) {
    // Unit axes remove any scale inherited from parents; column 3, the position, stays as it is.
    QVector3D axis = world.column(c).toVector3D().normalized();
    world.setColumn(c, QVector4D(axis, 0.0f));
  }
  return world.inverted();
}

QMatrix4x4 Camera::projection_matrix() const {
  // A viewport without height takes a square aspect instead of dividing by zero.
  const float aspect = _viewport.height() > 0
                           ? static_cast<float>(_viewport.width()) / static_cast<float>(_viewport.height())
                           : 1.0f;
  const float half_h = size * 0.5f;
  const float half_w = half_h * aspect;
  QMatrix4x4 p;
  p.ortho(-half_w, half_w, -half_h, half_h, near_plane, far_plane);
  return p;
}

QVector3D Camera::forward() const {
  const QMatrix4x4 inv = view_matrix().inverted();
  return (-inv.column(2).toVector3D()).normalized();
}

QVector3D Camera::project_ray_origin(const QPointF& screen) const {
  const float w = std::max(1, _viewport.width());
  const float h = std::max(1, _viewport.height());
  // Pixels become clip coordinates from -1 to 1, with y flipped. In a 1280 by 720 viewport the
  // point (320, 180) gives (-0.5, 0.5); z = -1 is the near plane.
  const float nx = static_cast<float>(screen.x()) / w * 2.0f - 1.0f;
  const float ny = 1.0f - static_cast<float>(screen.y()) / h * 2.0f;
  return view_projection().inverted().map(QVector3D(nx, ny, -1.0f));
}

QVector3D Camera::project_ray_normal(const QPointF&) const {
  return forward();
}

Ray Camera::ray_through(const QPointF& screen) const {
  return {project_ray_origin(screen), forward()};
}

QPointF Camera::unproject_position(const QVector3D& world) const {
  const QVector3D ndc = view_projection().map(world);
  return {(ndc.x() + 1.0f) * 0.5f * _viewport.width(), (1.0f - ndc.y()) * 0.5f * _viewport.height()};
}

bool Camera::is_position_behind(const QVector3D& world) const {
  // Eye space looks along -z, so positive z is behind. The test is against the eye, not the near
  // plane.
  return view_matrix().map(world).z() > 0.0f;
}

}  // namespace brotelia
