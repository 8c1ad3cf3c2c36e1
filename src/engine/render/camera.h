#pragma once
// The orthographic camera. It looks down its local -z axis; `size` is the visible height in world
// units (the width follows the viewport's aspect). Screen points are in pixels of the viewport, origin
// at the top left, y down.
#include <QMatrix4x4>
#include <QPointF>
#include <QSize>
#include <cstdint>

#include "engine/render/node.h"
#include "engine/render/ray.h"

namespace brotelia {

class Camera : public Node {
 public:
  using Node::Node;

  float size = 10.0f;
  float near_plane = 0.05f;
  float far_plane = 100.0f;
  std::uint32_t cull_mask = 0xffffffffu;  // draws nodes whose layers share a bit with it

  QSize viewport() const { return _viewport; }
  void set_viewport(QSize size) { _viewport = size; }

  // Points the camera from `eye` at `target` (keeps the scale at one).
  void look_at(const QVector3D& eye, const QVector3D& target, const QVector3D& up = {0, 1, 0});

  QMatrix4x4 view_matrix() const;
  QMatrix4x4 projection_matrix() const;
  QMatrix4x4 view_projection() const { return projection_matrix() * view_matrix(); }
  QVector3D forward() const;  // world direction of sight, unit length

  // Where the ray through a screen point starts (on the near plane) and where it goes (the same
  // direction for every point: the camera is orthographic).
  QVector3D project_ray_origin(const QPointF& screen) const;
  QVector3D project_ray_normal(const QPointF& screen) const;
  Ray ray_through(const QPointF& screen) const;
  // The screen point of a world position.
  QPointF unproject_position(const QVector3D& world) const;
  // True when the position lies behind the camera's eye.
  bool is_position_behind(const QVector3D& world) const;

 private:
  QSize _viewport{1280, 720};
};

}  // namespace brotelia
