/*
 * Keeps one dense slot per cell: the three vectors share an index, the map leads from cell to
 * slot, and the visible count equals their length. configure comes first, as it supplies the mesh
 * and the starting capacity.
 */
#include "features/rendering/cell_multi_mesh.h"

#include "features/vegetation/vegetation_wind.h"

namespace brotelia {

void CellMultiMesh::configure(std::shared_ptr<Mesh> mesh) {
  set_mesh(std::move(mesh));
  _slots.clear();
  _cells.clear();
  _transforms.clear();
  _custom.clear();
  set_capacity(INITIAL_CAPACITY);
  set_visible_count(0);
  extra_cull_margin = VegetationWind::MAX_DISPLACEMENT;
}

void CellMultiMesh::put(Cell cell, const QMatrix4x4& pose, const QVector4D& data) {
  auto it = _slots.find(cell);
  int slot = 0;
  if (it == _slots.end()) {
    slot = count();
    _slots.emplace(cell, slot);
    _cells.push_back(cell);
    _transforms.push_back(pose);
    _custom.push_back(data);
    // The ninth cell gets slot 8 and raises the capacity from 8 to 16; slots 0 to 7 are written
    // again here, the new one below.
    if (count() > capacity()) {
      set_capacity(capacity() * 2);
      // The reallocated buffer must hold every live instance again.
      for (int i = 0; i < slot; ++i) set_instance(i, _transforms[std::size_t(i)], _custom[std::size_t(i)]);
    }
  } else {
    slot = it->second;
  }
  _transforms[std::size_t(slot)] = pose;
  _custom[std::size_t(slot)] = data;
  set_instance(slot, pose, data);
  set_visible_count(count());
}

void CellMultiMesh::remove(Cell cell) {
  auto it = _slots.find(cell);
  if (it == _slots.end()) return;
  const int slot = it->second;
  const int last = count() - 1;
  if (slot != last) {
    const auto s = std::size_t(slot);
    const auto l = std::size_t(last);
    _cells[s] = _cells[l];
    _transforms[s] = _transforms[l];
    _custom[s] = _custom[l];
    // With three cells, removing slot 0 moves slot 2 there, so the moved cell's map entry must
    // follow.
    _slots[_cells[s]] = slot;
    set_instance(slot, _transforms[s], _custom[s]);
  }
  _cells.pop_back();
  _transforms.pop_back();
  _custom.pop_back();
  _slots.erase(cell);
  set_visible_count(count());
}

// Capacity and mesh stay for the next put.
void CellMultiMesh::clear() {
  _slots.clear();
  _cells.clear();
  _transforms.clear();
  _custom.clear();
  set_visible_count(0);
}

}  // namespace brotelia
