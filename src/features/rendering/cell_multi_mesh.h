#pragma once
// An instanced batch keyed by grid cell: one instance per cell with a pose and four floats of custom
// data. Removal swaps the last instance into the hole, so no edit ever shifts the others; the capacity
// starts at 8 and only doubles.
#include <QMatrix4x4>
#include <QVector4D>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/instanced_batch.h"
#include "features/grid/cell.h"

namespace brotelia {

class CellMultiMesh : public InstancedBatch {
 public:
  static constexpr int INITIAL_CAPACITY = 8;

  using InstancedBatch::InstancedBatch;

  void configure(std::shared_ptr<Mesh> mesh);
  void put(Cell cell, const QMatrix4x4& pose, const QVector4D& data = {});
  void remove(Cell cell);
  void clear();

  bool has(Cell cell) const { return _slots.count(cell) != 0; }
  int count() const { return static_cast<int>(_cells.size()); }
  const std::map<Cell, int>& slots() const { return _slots; }
  const std::vector<Cell>& cells() const { return _cells; }
  const std::vector<QMatrix4x4>& transforms() const { return _transforms; }
  const std::vector<QVector4D>& custom() const { return _custom; }

 private:
  std::map<Cell, int> _slots;
  std::vector<Cell> _cells;
  std::vector<QMatrix4x4> _transforms;
  std::vector<QVector4D> _custom;
};

}  // namespace brotelia
