/*
 * Keeps the poses and custom values of many copies of one mesh in a flat float array, and tracks
 * which part of it has changed since it was last collected. Setters write into the array and widen
 * a dirty range, which `take_dirty` hands over and clears. The bounds are cached and recomputed on
 * demand after a change. A second mesh, or nothing at all, can stand in from a given camera size
 * on.
 */
#include "engine/render/instanced_batch.h"

#include <algorithm>
#include <cassert>

namespace brotelia {

namespace {
// Elements 0, 5 and 10 are the diagonal of a 3x4 matrix stored by rows; the custom values stay
// zero.
void write_identity(float* f) {
  std::fill(f, f + InstancedBatch::FLOATS_PER_INSTANCE, 0.0f);
  f[0] = f[5] = f[10] = 1.0f;
}
}  // namespace

void InstancedBatch::set_mesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  _bounds_valid = false;
}

void InstancedBatch::set_far_mesh(std::shared_ptr<Mesh> mesh, float from_size, bool casts_shadows) {
  _far_mesh = std::move(mesh);
  _far_from_size = from_size;
  _far_casts_shadows = casts_shadows;
  _far_hidden = false;
}

// The flag is needed because `mesh_for` otherwise ignores a far mesh without surfaces. All batches
// share the one empty mesh.
void InstancedBatch::hide_when_far(float from_size) {
  static const auto nothing = std::make_shared<Mesh>();
  _far_mesh = nothing;
  _far_from_size = from_size;
  _far_casts_shadows = false;
  _far_hidden = true;
}

const Mesh* InstancedBatch::mesh_for(float camera_size) const {
  if (_far_hidden && camera_size >= _far_from_size) return _far_mesh.get();
  // A far mesh that has no surfaces yet is passed over, so the near mesh keeps being drawn.
  if (_far_mesh && _far_mesh->surface_count() > 0 && camera_size >= _far_from_size) return _far_mesh.get();
  return _mesh.get();
}

void InstancedBatch::set_capacity(int capacity) {
  capacity = std::max(0, capacity);
  if (capacity == _capacity) return;
  const int old = _capacity;
  _data.resize(static_cast<std::size_t>(capacity) * FLOATS_PER_INSTANCE);
  // Growing keeps the existing instances and gives the new ones an identity pose; when shrinking,
  // this loop does not run.
  for (int i = old; i < capacity; ++i)
    write_identity(&_data[static_cast<std::size_t>(i) * FLOATS_PER_INSTANCE]);
  _capacity = capacity;
  _visible_count = std::min(_visible_count, capacity);
  // Makes the next `take_dirty` report the whole array, which also discards a dirty range reaching
  // past a reduced capacity.
  _reallocated = true;
  _bounds_valid = false;
}

void InstancedBatch::set_visible_count(int count) {
  count = std::clamp(count, 0, _capacity);
  if (count == _visible_count) return;
  _visible_count = count;
  _bounds_valid = false;
}

void InstancedBatch::mark(int index) {
  // The range is half open and covers everything between its ends: marking 5 and then 2 gives 2 to
  // 6, untouched 3 and 4 included.
  if (_dirty_end <= _dirty_begin) {
    _dirty_begin = index;
    _dirty_end = index + 1;
  } else {
    _dirty_begin = std::min(_dirty_begin, index);
    _dirty_end = std::max(_dirty_end, index + 1);
  }
  _bounds_valid = false;
}

void InstancedBatch::set_instance(int index, const QMatrix4x4& pose, const QVector4D& custom) {
  assert(index >= 0 && index < _capacity);
  if (index < 0 || index >= _capacity) return;
  float* f = &_data[static_cast<std::size_t>(index) * FLOATS_PER_INSTANCE];
  // Only the top three rows are stored; `instance_pose` puts back 0, 0, 0, 1 as the last, so a
  // projective pose would not survive.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) f[row * 4 + col] = pose(row, col);
  }
  f[12] = custom.x();
  f[13] = custom.y();
  f[14] = custom.z();
  f[15] = custom.w();
  mark(index);
}

void InstancedBatch::set_instance_pose(int index, const QMatrix4x4& pose) {
  set_instance(index, pose, instance_custom(index));
}

void InstancedBatch::set_instance_custom(int index, const QVector4D& custom) {
  set_instance(index, instance_pose(index), custom);
}

QMatrix4x4 InstancedBatch::instance_pose(int index) const {
  // An index out of range yields the identity matrix.
  if (index < 0 || index >= _capacity) return {};
  const float* f = &_data[static_cast<std::size_t>(index) * FLOATS_PER_INSTANCE];
  return QMatrix4x4(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], 0, 0, 0, 1);
}

QVector4D InstancedBatch::instance_custom(int index) const {
  if (index < 0 || index >= _capacity) return {};
  const float* f = &_data[static_cast<std::size_t>(index) * FLOATS_PER_INSTANCE];
  return {f[12], f[13], f[14], f[15]};
}

std::optional<InstancedBatch::DirtyRange> InstancedBatch::take_dirty() {
  if (!is_dirty()) return std::nullopt;
  DirtyRange out;
  if (_reallocated) {
    out = {0, _capacity, true};
  } else {
    out = {_dirty_begin, _dirty_end, false};
  }
  _reallocated = false;
  _dirty_begin = _dirty_end = 0;
  return out;
}

Aabb InstancedBatch::instances_bounds() const {
  if (_bounds_valid) return _bounds;
  _bounds = {};
  if (_mesh) {
    const Aabb local = _mesh->bounds();
    for (int i = 0; i < _visible_count; ++i) {
      const Aabb b = local.transformed(instance_pose(i));
      // The first box replaces the default one instead of merging, so the empty start value does
      // not stretch the result.
      _bounds = i == 0 ? b : _bounds.merged(b);
    }
  }
  _bounds_valid = true;
  return _bounds;
}

}  // namespace brotelia
