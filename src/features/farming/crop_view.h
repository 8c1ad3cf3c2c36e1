#pragma once
// Every crop on the farm grid, drawn in the stage its age gives: one instanced batch per crop and stage
// record, a real model only for a short pop-in or bounce (then folded into its batch), a shimmer on
// ripe silver and gold crops, giant crops over their 3 by 3 blocks, and a queue that spreads large
// waves of redraws over frames within a budget. It holds no rule: every redraw re-reads the grid.
#include <QMatrix4x4>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/aabb.h"
#include "engine/render/node.h"
#include "features/content/record_loader.h"
#include "features/grid/cell.h"

class QPointF;

namespace brotelia {

class Camera;
class CellMultiMesh;
class FarmGrid;
class ModelLibrary;
class Tween;
class TweenSystem;
class VegetationWind;
struct PlantDefinition;
struct PlantGrowthStage;

class CropView : public Node {
 public:
  static constexpr std::int64_t STAGE_WORK_USEC = 4000;
  static constexpr int STAGES_PER_FRAME = 64;
  static constexpr float GIANT_SCALE = 2.4f;
  static constexpr std::uint32_t IMMATURE_CROP_LAYER = 1u << 18;
  // From this camera size up (the view's height in world units: the island wholly in view) the crop
  // batches draw each stage's far model, "<stage model>_far.glb", where the stage has one.
  static constexpr float FAR_CAMERA_SIZE = 26.0f;

  explicit CropView(std::string name = "CropView");
  ~CropView() override;

  // Injected for tests: the microsecond clock of the per-frame budget and the current frame number.
  std::function<std::int64_t()> usec_clock;
  std::function<std::uint64_t()> frame_number;
  bool reduced_motion = false;
  bool shadows_enabled = true;

  // The wind may be null: the view then sways on a clock of its own.
  void configure(const FarmGrid& grid, ModelLibrary& models, TweenSystem& tweens,
                 VegetationWind* wind = nullptr);

  void show_plant(Cell cell, const Ref<PlantDefinition>& definition, bool animate = true);
  void remove_plant(Cell cell, const Ref<PlantDefinition>& definition = nullptr);
  void queue_stage_changes(const std::vector<std::pair<Cell, Ref<PlantDefinition>>>& changes);
  void finish_stage_changes();
  // Once per frame: drains the queue within the budget, never in the frame of queueing.
  void process_frame();
  void watered(Cell cell);
  void advance_effects(double delta, bool running);
  Cell inspect_at(const Camera& camera, const QPointF& pointer) const;
  void set_shadows(bool enabled);
  void set_cell_visible(Cell cell, bool shown);
  bool is_cell_hidden(Cell cell) const;
  void show_giant(Cell origin, const Ref<PlantDefinition>& definition, int quality = 0, bool animate = true);
  void remove_giant(Cell origin, const Ref<PlantDefinition>& definition = nullptr);
  Node* get_giant(Cell origin) const;

  // What tests and the benchmark read.
  bool is_shown(Cell cell) const { return _cells.count(cell) != 0; }
  std::size_t pending_count() const { return _pending.size(); }
  const Ref<PlantGrowthStage>* shown_stage(Cell cell) const;
  int shown_quality(Cell cell) const;
  Node* transient_model(Cell cell) const;
  CellMultiMesh* batch_for(Cell cell) const;
  std::size_t batch_count() const { return _batches.size(); }
  // How many times a crop record's validity was worked out (once per record).
  int validity_checks() const { return _validity_checks; }
  VegetationWind& wind() { return *_wind; }
  // The path of a stage model's far stand-in: "a/b.glb" gives "a/b_far.glb"; "" for a path that is not
  // a binary glTF file.
  static std::string far_scene(const std::string& scene);

 private:
  struct Shown {
    Ref<PlantGrowthStage> stage;
    Ref<PlantDefinition> definition;
    int quality = 0;
    QMatrix4x4 pose;
    Aabb bounds;
    Node* visual = nullptr;
    QVector3D rest_scale{1, 1, 1};
    std::shared_ptr<Tween> tween;
    bool hidden = false;
  };
  struct Template {
    QMatrix4x4 pose;
    Aabb bounds;
  };
  struct Giant {
    Node* model = nullptr;
    Aabb bounds;
    QVector3D rest_scale{1, 1, 1};
    std::shared_ptr<Tween> tween;
  };

  bool valid(const Ref<PlantDefinition>& definition);
  std::string batch_key(const PlantDefinition& definition, const PlantGrowthStage& stage) const;
  QVector3D centre(Cell cell) const;
  std::shared_ptr<Node> build_model(Cell cell, const PlantDefinition& definition,
                                    const PlantGrowthStage& stage, int quality);
  Aabb picking_box(const Node& model, const std::string& kind) const;
  void cache_stage(const std::string& key, Cell cell, const PlantDefinition& definition,
                   const PlantGrowthStage& stage, const Node& model);
  void put_instance(Cell cell);
  void drop_visual(Shown& shown);
  void settle(Cell cell, Node* model);
  void apply_shadows(Node& node) const;
  void drain(std::size_t limit, bool budget);

  const FarmGrid* _grid = nullptr;
  ModelLibrary* _models = nullptr;
  TweenSystem* _tweens = nullptr;
  std::unique_ptr<VegetationWind> _own_wind;
  VegetationWind* _wind = nullptr;
  // Queued redraws in the order cells were first queued.
  std::vector<Cell> _pending_order;
  std::map<Cell, Ref<PlantDefinition>> _pending;
  std::int64_t _stage_work_frame = -1;
  std::map<Cell, Shown> _cells;
  std::map<std::string, CellMultiMesh*> _batches;
  std::map<std::string, Template> _templates;
  std::map<Cell, Giant> _giants;
  std::map<const PlantDefinition*, std::pair<Ref<PlantDefinition>, bool>> _validity;
  int _validity_checks = 0;
  float _effect_time = 0.0f;
  std::uint64_t _own_frame = 0;
};

}  // namespace brotelia
