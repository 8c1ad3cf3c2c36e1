#pragma once
// Many copies of one mesh in one draw: per instance an affine pose and four floats of custom data
// (read by the shaders: quality for crops, bed ends for soil). Only the first `visible_count`
// instances are drawn. Edits mark a dirty range of instances, which the back end uploads alone.
#include <QMatrix4x4>
#include <QVector4D>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/aabb.h"
#include "engine/render/mesh.h"
#include "engine/render/visual_node.h"

namespace brotelia {

class InstancedBatch : public VisualNode {
 public:
  // Per instance: the pose's first three rows (12 floats, row-major), then the custom data (4).
  static constexpr int FLOATS_PER_INSTANCE = 16;

  using VisualNode::VisualNode;

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void set_mesh(std::shared_ptr<Mesh> mesh);

  // A lighter stand-in drawn (and cast into the shadow map) while the camera shows at least
  // `far_from_size` world units from the bottom of the view to its top: with the whole island in view a
  // model's fine parts are smaller than a pixel, and hundreds of copies of them cost the frame. It should
  // fit inside the mesh's bounds, which stay the batch's bounds. None: the mesh at every distance.
  // Something low (beds) may leave the shadow map while it is seen from afar.
  const std::shared_ptr<Mesh>& far_mesh() const { return _far_mesh; }
  float far_from_size() const { return _far_from_size; }
  bool far_casts_shadows() const { return _far_casts_shadows; }
  void set_far_mesh(std::shared_ptr<Mesh> mesh, float from_size, bool casts_shadows = true);
  // Nothing at all from that size on: for what something else draws from afar (the ground draws the
  // beds into its own top).
  void hide_when_far(float from_size);
  // The mesh drawn under a camera of that size (the vertical extent of its view).
  const Mesh* mesh_for(float camera_size) const;

  int capacity() const { return _capacity; }
  // Keeps the instances that still fit; new slots hold the identity pose and zero data.
  void set_capacity(int capacity);
  int visible_count() const { return _visible_count; }
  void set_visible_count(int count);  // clamped to 0..capacity

  void set_instance(int index, const QMatrix4x4& pose, const QVector4D& custom = {});
  void set_instance_pose(int index, const QMatrix4x4& pose);
  void set_instance_custom(int index, const QVector4D& custom);
  QMatrix4x4 instance_pose(int index) const;
  QVector4D instance_custom(int index) const;
  const std::vector<float>& instance_data() const { return _data; }

  // Instances [begin, end) changed since the back end last took the range; none when clean. A changed
  // capacity reallocates, so it reports `reallocated` and the whole buffer.
  struct DirtyRange {
    int begin = 0;
    int end = 0;
    bool reallocated = false;
  };
  std::optional<DirtyRange> take_dirty();
  bool is_dirty() const { return _dirty_end > _dirty_begin || _reallocated; }

  // The world-independent box of the visible instances (mesh bounds moved by each pose), cached.
  Aabb instances_bounds() const;

 private:
  void mark(int index);

  std::shared_ptr<Mesh> _mesh;
  std::shared_ptr<Mesh> _far_mesh;
  float _far_from_size = 0.0f;
  bool _far_casts_shadows = true;
  bool _far_hidden = false;
  int _capacity = 0;
  int _visible_count = 0;
  std::vector<float> _data;
  int _dirty_begin = 0;
  int _dirty_end = 0;
  bool _reallocated = false;
  mutable bool _bounds_valid = false;
  mutable Aabb _bounds;
};

}  // namespace brotelia
