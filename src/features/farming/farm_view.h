#pragma once
// The ground overlays of the farm grid: tilled beds as instances of a dry and a wet batch whose ends
// taper where a bed ends (north and south), the fertiliser overlay on fertilised beds, one anchor per
// cell remembering what it last drew, the hover marker and the pooled markers of an area tool. Given
// the island's ground, it also draws every bed into the ground's top, and the beds and overlays hide
// while the whole island is in view: from there a bed is a few pixels, and one layer of them costs the
// software renderer as much as the grass below.
#include <QColor>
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
class IslandGround;
class ModelLibrary;
class ModelScene;
struct PlantDefinition;

class FarmView : public Node {
 public:
  static constexpr const char* DRY_BED = "assets/farming/soil/soil_bed_dry.glb";
  static constexpr const char* WET_BED = "assets/farming/soil/soil_bed_wet.glb";
  static constexpr const char* FERTILIZER = "assets/farming/soil/fertilizer_overlay.glb";

  explicit FarmView(std::string name = "FarmView");

  // The shade of a bed's furrows against its top: the bed model's lowest vertex shade.
  static constexpr float FURROW_SHADE = 0.62f;
  // How much of the compost's colour a fertilised bed takes on from afar.
  static constexpr float COMPOST_MIX = 0.4f;

  // A bed model that does not load leaves its batch empty and logs the reason.
  void configure(const FarmGrid& grid, ModelLibrary& models, IslandGround* ground = nullptr);
  void refresh_land();
  // Once a frame: hands the beds changed since the last frame to the ground in one rebuild.
  void process_frame();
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
  void show_in_ground(Cell cell, bool north, bool south);
  bool open_end(Cell neighbour) const;
  QVector3D centre(Cell cell) const;

  const FarmGrid* _grid = nullptr;
  IslandGround* _ground = nullptr;
  QColor _dry_colour, _wet_colour, _compost_colour;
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
