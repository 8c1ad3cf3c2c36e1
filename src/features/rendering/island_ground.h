#pragma once
// The island's terrain: a flat top of grass or water over every shown cell and, on every exposed edge,
// four stepped bands of grass and earth with slightly irregular, rounded corners. Bought land appears
// strip by strip from the side of the land already owned. Tilled land is drawn into the top itself as
// a low ridge in the bed's colours, so the island seen whole needs no second layer of beds over the
// grass (from afar the beds hide and leave it to the ground).
#include <QColor>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
  // The share of a tilled cell's width each margin of its row takes.
  static constexpr float SOIL_MARGIN = 0.12f;

  explicit IslandGround(std::string name = "Island");

  // The tweens run the reveal; without them a reveal shows the land at once.
  void configure(const FarmGrid& grid, TweenSystem* tweens = nullptr);
  // Rebuilds only when the number of unlocked cells changed since the last rebuild made here.
  void refresh();
  // `edge`: the unit step from the area towards the owned land it touches.
  void reveal(const LandArea& area, Cell edge);

  // The top of a tilled cell: a row (north to south) whose top has the ridge colour and whose narrow
  // margins fall to the furrow colour at the west and east edges.
  struct Soil {
    QColor ridge;
    QColor furrow;
    bool open_north = false;
    bool open_south = false;
    bool operator==(const Soil&) const = default;
  };
  // Takes effect at the next `flush`, so a whole farm's beds cost one rebuild.
  void set_soil(Cell cell, std::optional<Soil> soil);
  std::optional<Soil> soil(Cell cell) const;
  // Rebuilds when a soil changed since the last rebuild; true when it did.
  bool flush();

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
  std::map<Cell, Soil> _soil;
  bool _soil_dirty = false;
  int _last_unlocked = -1;
  int _rebuilds = 0;
};

}  // namespace brotelia
