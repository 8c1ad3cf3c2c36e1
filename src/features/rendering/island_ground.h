#pragma once
// The island's terrain: a flat top of grass or water over every shown cell and, on every exposed edge,
// four stepped bands of grass and earth with slightly irregular, rounded corners. Bought land appears
// strip by strip from the side of the land already owned.
#include <QColor>
#include <cstdint>
#include <memory>
#include <set>

#include "engine/render/mesh_node.h"
#include "features/content/record_loader.h"
#include "features/grid/cell.h"

namespace brotelia {

class FarmGrid;
class StandardMaterial;
class Tween;
class TweenSystem;
struct LandArea;

class IslandGround : public MeshNode {
 public:
  static constexpr float REVEAL_SECONDS = 0.62f;
  static constexpr float TOP_HEIGHT = -0.06f;
  static inline const QColor WATER = QColor(0x4f, 0xb3, 0xd9);
  static inline const QColor GRASS = QColor(0x80, 0xa3, 0x3b);

  explicit IslandGround(std::string name = "Island");

  // The tweens run the reveal; without them a reveal shows the land at once.
  void configure(const FarmGrid& grid, TweenSystem* tweens = nullptr);
  // Rebuilds only when the number of unlocked cells changed since the last rebuild made here.
  void refresh();
  // `edge`: the unit step from the area towards the owned land it touches.
  void reveal(const LandArea& area, Cell edge);

  bool is_shown(Cell cell) const;
  bool is_hidden(Cell cell) const { return _hidden.count(cell) != 0; }
  int rebuild_count() const { return _rebuilds; }
  // Noise from 0 to 1 of a cell or corner, stable on every machine.
  float noise(Cell p) const;

 private:
  void rebuild();

  const FarmGrid* _grid = nullptr;
  TweenSystem* _tweens = nullptr;
  std::shared_ptr<StandardMaterial> _material;
  std::shared_ptr<Tween> _reveal;
  std::set<Cell> _hidden;
  int _last_unlocked = -1;
  int _rebuilds = 0;
};

}  // namespace brotelia
