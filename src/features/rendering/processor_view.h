#pragma once
// Production on the placed buildings that have recipes: a badge over each, chimney smoke and turning
// sails while the head of a queue works and the game clock runs, a compost heap as high as its queue
// is full, and the done effect and cue when a batch completes. Holds no rule: every update re-reads
// the processing rules.
#include <map>
#include <memory>
#include <string>
#include <vector>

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
  // The named parts of one object's model, looked up once per model (absent parts are remembered as
  // absent). Held weakly: the scenery rebuilds a model when its object moves or is upgraded.
  struct Parts {
    const Node* model = nullptr;
    std::weak_ptr<Node> model_alive;  // a freed model's address may come back for its successor
    std::weak_ptr<Node> sails;
    std::weak_ptr<Node> smoke;
    std::weak_ptr<Node> heap;
  };
  void apply_emphasis();
  void refresh_heaps();
  Parts& parts_of(const std::string& id, Node& model);
  SmokeEmitter* smoke(const Parts& parts) const;

  std::map<std::string, ProductionBadge*> _icons;
  std::string _inspected_id;
  std::string _opened_id;
  std::map<std::string, Parts> _parts;
  // The placed objects whose model has sails or a chimney, gathered on the first frame after a refresh.
  std::vector<std::string> _animated;
  bool _animated_valid = false;
  bool _photo_active = false;
};

}  // namespace brotelia
