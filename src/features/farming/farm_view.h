#pragma once
// The ground overlays of the farm grid: tilled beds as instances of a dry and a wet batch whose ends
// taper where a bed ends (north and south), the fertiliser overlay on fertilised beds, one anchor per
// cell remembering what it last drew, the hover marker and the pooled markers of an area tool.
#include <QMatrix4x4>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/node.h"
#include "features/grid/cell.h"

namespace brotelia {

class CellIndicator;
class CellMultiMesh;
class FarmGrid;
class ModelLibrary;
class ModelScene;
struct PlantDefinition;

class FarmView : public Node {
 public:
  static constexpr const char* DRY_BED = "assets/farming/soil/soil_bed_dry.glb";
  static constexpr const char* WET_BED = "assets/farming/soil/soil_bed_wet.glb";
  static constexpr const char* FERTILIZER = "assets/farming/soil/fertilizer_overlay.glb";

  explicit FarmView(std::string name = "FarmView");

  // A bed model that does not load leaves its batch empty and logs the reason.
  void configure(const FarmGrid& grid, ModelLibrary& models);
  void refresh_land();
  void show_crop_state(Cell cell, const std::shared_ptr<const PlantDefinition>& definition = nullptr);
  void on_tilled(Cell cell) { show_crop_state(cell); }
  void show_hover(Cell cell);
  void show_area_preview(Cell center, const std::vector<Cell>& cells, const std::vector<int>& states);
  void set_colour_blind(bool on);

  CellIndicator* hover() const { return _hover; }
  QMatrix4x4 soil_pose(Cell cell) const;
  CellMultiMesh* soil_batch(Cell cell) const;
  CellMultiMesh* dry_batch() const { return _dry; }
  CellMultiMesh* wet_batch() const { return _wet; }
  // The fertiliser overlays of every fertilised bed, tapered like the beds; null when the overlay
  // model cannot be batched (it is then one model per cell).
  CellMultiMesh* fertilizer_batch() const { return _fertilizer_batch; }
  bool shows_fertilizer(Cell cell) const;
  int area_indicator_count() const;
  Node* anchor(Cell cell) const;
  // The state an anchor last drew: "wet", "dry", "grass" or "locked" ("" for no anchor).
  std::string drawn_state(Cell cell) const;

 private:
  struct Anchor {
    Node* node = nullptr;
    std::string state;
    bool fertilized = false;
  };
  void update_ends(Cell cell);
  bool open_end(Cell neighbour) const;
  QVector3D centre(Cell cell) const;

  const FarmGrid* _grid = nullptr;
  std::shared_ptr<const ModelScene> _fertilizer;
  CellMultiMesh* _dry = nullptr;
  CellMultiMesh* _wet = nullptr;
  CellMultiMesh* _fertilizer_batch = nullptr;
  CellIndicator* _hover = nullptr;
  std::vector<CellIndicator*> _area;
  std::map<Cell, Anchor> _anchors;
  bool _colour_blind = false;
};

}  // namespace brotelia
