#pragma once
// Production on the placed buildings that have recipes: a badge over each, chimney smoke and turning
// sails while the head of a queue works and the game clock runs, a compost heap as high as its queue
// is full, and the done effect and cue when a batch completes. Holds no rule: every update re-reads
// the processing rules.
#include <map>
#include <memory>
#include <string>

#include "engine/render/node.h"
#include "features/grid/cell.h"

namespace brotelia {

class ActionFeedback;
class FarmAudio;
class FarmScenery;
class FarmSession;
class GameClock;
class Mesh;
class ProductionBadge;
class SmokeEmitter;

class ProcessorView : public Node {
 public:
  static constexpr float SAIL_SPEED = 1.1f;
  static constexpr float HEAP_EMPTY = 0.35f;
  static constexpr float BADGE_LIFT = 0.75f;

  explicit ProcessorView(std::string name = "ProcessorView");
  ~ProcessorView() override;

  FarmSession* session = nullptr;
  FarmScenery* scenery = nullptr;
  ActionFeedback* feedback = nullptr;
  FarmAudio* sound = nullptr;
  const GameClock* clock = nullptr;
  bool reduced_motion = false;

  void refresh();
  void refresh_status();
  void show_inspection(Cell cell, const std::string& id);
  void show_open_instance(const std::string& id);
  void set_photo_active(bool active);
  void on_completed(const std::string& instance_id, const std::string& recipe_id);
  // Every frame: smoke, sails and the badges' hop.
  void advance(float delta);

  float heap_fill(const std::string& instance_id) const;
  bool is_turning(const std::string& instance_id) const;
  bool is_smoking(const std::string& instance_id) const;
  ProductionBadge* badge(const std::string& instance_id) const;
  const std::map<std::string, ProductionBadge*>& badges() const { return _icons; }

  // Not emitting; the shader warm-up makes one too.
  static std::shared_ptr<SmokeEmitter> create_smoke();
  static const std::shared_ptr<Mesh>& puff_mesh();

 private:
  void apply_emphasis();
  void refresh_heaps();
  SmokeEmitter* smoke_of(const std::string& id, Node& model);
  Node* sails_of(const std::string& id, Node& model);

  std::map<std::string, ProductionBadge*> _icons;
  std::string _inspected_id;
  std::string _opened_id;
  std::map<std::string, Node*> _sails;
  std::map<std::string, Node*> _heaps;
  std::map<std::string, SmokeEmitter*> _smoke;
  bool _photo_active = false;
};

}  // namespace brotelia
