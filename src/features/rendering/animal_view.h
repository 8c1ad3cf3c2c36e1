#pragma once
// The animals of every placed shelter: one model per animal wandering around its shelter, stopping to
// graze with a nod; chickens peck at feed grains beside the trough while the feeder holds feed. Each
// shelter carries a production badge, and every product rises over it as an icon. Holds no rule:
// every refresh re-reads the animal rules.
#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector2D>
#include <QVector3D>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pcg32.h"
#include "engine/render/node.h"
#include "features/grid/cell.h"

namespace brotelia {

class FarmAudio;
class FarmScenery;
class FarmSession;
class GameClock;
class InstancedBatch;
class ModelLibrary;
class ProductionBadge;
class TweenSystem;

class AnimalView : public Node {
 public:
  static constexpr float RING = 0.45f;
  static constexpr float KEEP_OUT = 0.08f;
  static constexpr float TAIL_SWING = 0.35f;
  static constexpr int GRAINS = 8;
  static constexpr std::uint64_t SEED = 174;

  // A rectangle on the ground, world x and z; empty when `max` is not beyond `min`.
  struct GroundBox {
    QVector2D min;
    QVector2D max;
    bool empty() const { return !(max.x() > min.x() && max.y() > min.y()); }
    bool contains(QVector2D p) const {
      return !empty() && p.x() >= min.x() && p.x() <= max.x() && p.y() >= min.y() && p.y() <= max.y();
    }
    QVector2D centre() const { return (min + max) * 0.5f; }
    QVector2D size() const { return max - min; }
    GroundBox grown(float by) const { return {min - QVector2D(by, by), max + QVector2D(by, by)}; }
    bool operator==(const GroundBox&) const = default;
  };

  struct Region {
    Cell anchor;
    GroundBox area;
    GroundBox keep;
    float y = 0.0f;
    std::string id;
    QMatrix4x4 model_transform;
    std::optional<QVector2D> feed_spot;
  };

  // One animal model and its walk.
  struct Animal {
    Node* model = nullptr;
    std::string shelter;
    bool chicken = false;
    float wait = 0.0f;
    float peck = 0.0f;
    Node* head = nullptr;
    Node* tail = nullptr;
    QQuaternion head_rest;
    QQuaternion tail_rest;
    float speed = 0.38f;
    float hop = 0.025f;
    float phase = 0.0f;
    QVector2D target;
    float heading = 0.0f;
  };

  explicit AnimalView(std::string name = "AnimalView");
  ~AnimalView() override;

  FarmSession* session = nullptr;
  FarmScenery* scenery = nullptr;
  const GameClock* clock = nullptr;
  FarmAudio* sound = nullptr;
  // Where the animal models come from; without it no animal is spawned.
  ModelLibrary* models = nullptr;
  // Real-time animations of the product pop-ups; without them only the cue plays.
  TweenSystem* tweens = nullptr;
  bool reduced_motion = false;

  void refresh();
  void show_inspection(Cell cell, const std::string& id);
  void show_open_instance(const std::string& id);
  void set_photo_active(bool active);
  void on_produced(const std::string& instance_id, const std::string& item_id, std::int64_t quantity);
  // Every frame: walking, nods and tails while the game clock runs, and the badges' hop.
  void advance(float delta);

  bool has_grains(const std::string& id) const;
  int animal_count(const std::string& instance_id) const;
  bool is_hungry(const std::string& instance_id) const;
  const std::vector<Animal>* flock(const std::string& id) const;
  const Region* region(const std::string& id) const;
  ProductionBadge* badge(const std::string& id) const;
  float time() const { return _time; }

 private:
  std::vector<std::string> shelter_ids() const;
  void drop_shelter(const std::string& id);
  Region build_region(const std::string& id, const Region* previous) const;
  bool walkable(const Region& region, QVector2D point) const;
  QVector2D roaming_point(const Region& region);
  void place_animal(Animal& animal, const Region& region);
  bool spawn(const std::string& id, std::size_t index, const std::string& species);
  void update_badge(const std::string& id);
  void update_grains(const std::string& id);
  QVector2D find_feed_spot(const Region& region);
  QVector2D destination(const Animal& animal, const Region& region);
  void step_animal(Animal& animal, const Region& region, float delta);
  void apply_emphasis();
  QVector3D badge_point(const std::string& id, float lift, float fallback_height) const;
  bool houses_chickens(const std::string& id) const;

  std::map<std::string, std::vector<Animal>> _flocks;
  std::map<std::string, ProductionBadge*> _signs;
  std::string _inspected_id;
  std::string _opened_id;
  std::map<std::string, InstancedBatch*> _grains;
  bool _photo_active = false;
  std::map<std::string, Region> _regions;
  Pcg32 _rng{SEED};
  float _time = 0.0f;
};

}  // namespace brotelia
