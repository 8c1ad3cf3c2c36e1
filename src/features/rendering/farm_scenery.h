#pragma once
// Everything placed on the island: one model per building, stall, shelter, decoration and swaying wild
// object, one instanced batch per kind of small still wild object, rails between neighbouring fence
// posts, and the short answers to rule events (a bounce on placement, a grow-in on new land, a wobble
// on a strike, a fall or shrink when cleared). Owns the terrain as its child "Island" and keeps a world
// box per shown object for picking and focus.
#include <QImage>
#include <QMatrix4x4>
#include <QPointF>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "engine/render/aabb.h"
#include "engine/render/node.h"
#include "features/content/record_loader.h"
#include "features/grid/cell.h"
#include "features/rendering/barn_outline.h"

namespace brotelia {

class Billboard;
class Camera;
class CellMultiMesh;
class ExpansionSystem;
class MarketHub;
class MarketQueue;
class FarmGrid;
class FarmingSystem;
class Scene;
class StandardMaterial;
class TextLabel;
class IslandGround;
class ModelLibrary;
class Tween;
class TweenSystem;
class VegetationWind;
struct PlaceableDefinition;

class FarmScenery : public Node {
 public:
  static constexpr const char* RAILS_MODEL = "assets/buildings/fence/fence_rails.glb";
  static constexpr float RAILS_LENGTH = 1.78f;
  static constexpr float GROUND_HEIGHT = -0.06f;

  explicit FarmScenery(std::string name = "Scenery");
  ~FarmScenery() override;

  Node* barn = nullptr;
  Node* market = nullptr;
  IslandGround* ground = nullptr;
  std::vector<std::string> highlighted_ids;
  std::vector<std::string> tutorial_ids;
  bool reduced_motion = false;
  // Set before `configure`: each stall then has as many counters as its queue.
  MarketHub* market_hub = nullptr;
  // Set before `configure`: the scene whose overlays draw the outlines (none: outlines keep their
  // state but draw nothing).
  Scene* scene = nullptr;
  // Set by the app shell: while its simulation is stopped a move would be refused, so the move ghost
  // shows refused too.
  const FarmingSystem* farming = nullptr;

  // The expansion may be null (no land events); so may the wind.
  void configure(FarmGrid& grid, ExpansionSystem* expansion, ModelLibrary& models, TweenSystem& tweens,
                 int market_slots = 5, VegetationWind* wind = nullptr);

  void refresh_instance(const std::string& id);
  void bounce_object(const std::string& id);
  void drop(const std::string& id, Cell anchor, const Ref<PlaceableDefinition>& definition);
  void shake(const std::string& id);
  void sprout_objects(const std::vector<std::string>& ids);
  // The goods on every stall's counters: up to three copies of the item's market model by the lot's
  // quantity, or its icon when it has none. From the hub each stall shows its own queue; a single queue
  // is shown on every stall.
  void show_market_stock(MarketHub& hub);
  void show_market_stock(MarketQueue& queue);

  const std::map<std::string, Node*>& models() const { return _models; }
  const std::map<std::string, Aabb>& bounds() const { return _bounds; }
  bool shows(const std::string& id) const;
  std::string processor(const std::string& id) const;
  bool opens_panel(const std::string& id) const;
  static bool is_batched(const PlaceableDefinition& definition);
  QMatrix4x4 pose_of(const std::string& id) const;
  CellMultiMesh* wild_batch(const std::string& definition_id) const;
  std::size_t rail_count() const { return _rails.size(); }
  bool has_rail(Cell a, Cell b) const;
  // The per-cell turn (radians) and size factor of wild objects, from our stable hash of the anchor.
  static float variation_turn(Cell anchor);
  static float variation_size(Cell anchor);

  // Picking: the placed object under a screen point (empty for none). Boxes first; the barn and the
  // market stalls must also be hit on their triangles, so their empty yards pick what lies behind.
  std::string object_at(const Camera& camera, const QPointF& screen) const;
  std::string inspect_at(const Camera& camera, const QPointF& screen) const {
    return object_at(camera, screen);
  }
  bool hits_barn(const Camera& camera, const QPointF& screen) const;

  // Outlines. The hover outline follows the controller's inspection (the cell is not used).
  void show_inspection(Cell cell, const std::string& landmark);
  void highlight_objects(const std::vector<std::string>& ids);
  void highlight_definition(const Ref<PlaceableDefinition>& definition);
  void mark_tutorial(const std::vector<std::string>& ids);
  void show_tutorial(bool enabled, float opacity);
  const std::string& highlighted_object() const { return _hovered; }
  const BarnOutline& hover_outline() const { return _hover_outline; }
  const BarnOutline& market_outline() const { return _market_outline; }
  const BarnOutline& group_outline() const { return _group_outline; }
  const BarnOutline& tutorial_outline() const { return _tutorial_outline; }

  // The placement ghost: of a placed object being moved (an empty id hides it; turns -1 keeps the
  // object's own rotation), or of a new or stored building (validity from the caller).
  void preview(const std::string& id, Cell cell, int turns = -1);
  void preview_build(const Ref<PlaceableDefinition>& definition, Cell cell, bool valid, int level = 1,
                     int turns = 0);
  // Unshaded and alpha-blended; the shader warm-up draws one too.
  static std::shared_ptr<StandardMaterial> create_ghost_material();
  // The colour-blind palette preference (also followed from the preferences' change event).
  void set_colour_blind(bool on);
  Node* ghost() const { return _ghost; }
  const std::string& ghost_key() const { return _ghost_key; }
  bool ghost_valid() const { return _ghost_valid; }
  bool ghost_shown() const;
  TextLabel* denied_mark() const { return _denied_mark; }
  const std::shared_ptr<StandardMaterial>& ghost_material() const { return _ghost_material; }

 private:
  using RailKey = std::array<int, 4>;
  // One counter of a stall: its point, its icon and the item it shows (by id, "" for none).
  struct Counter {
    Node* point = nullptr;
    Billboard* icon = nullptr;
    std::string item;
  };
  struct Motion {
    QQuaternion rest;
    std::shared_ptr<Tween> placement;
    std::shared_ptr<Tween> shake;
  };
  void build_all();
  void add_object(const std::string& id);
  void remove_object(const std::string& id);
  void place(const std::string& id);
  void put_batched(const std::string& id, const PlaceableDefinition& definition, Cell anchor);
  void scale_batched(const std::string& id, float factor);
  void choose_landmarks();
  void rebuild_rails();
  void stop_shake(const std::string& id);
  QVector3D footprint_centre(const std::string& id, Cell anchor) const;
  void show_stall_stock(std::vector<Counter>& counters, MarketQueue& queue);
  std::shared_ptr<const QImage> icon_image(const std::string& path);
  int outline_kind(const std::string& id) const;
  void build_picking_surface(const std::string& id);
  void apply_group_marks();
  void apply_tutorial_marks();
  void clear_hover();
  void show_ghost(const std::string& key, const Ref<PlaceableDefinition>& definition, int level, Cell cell,
                  bool valid, bool off_unlocked, int turns);
  void hide_ghost();
  void refresh_ghost_palette();

  FarmGrid* _grid = nullptr;
  ModelLibrary* _library = nullptr;
  TweenSystem* _tweens = nullptr;
  VegetationWind* _wind = nullptr;
  int _market_slots = 5;
  std::map<std::string, Node*> _models;
  std::map<std::string, Aabb> _bounds;
  std::map<std::string, CellMultiMesh*> _batches;
  std::map<std::string, QMatrix4x4> _batched_poses;
  std::map<std::string, std::pair<std::string, Cell>> _entries;
  std::map<std::string, Motion> _motions;
  std::map<RailKey, Node*> _rails;
  std::map<std::string, std::vector<Counter>> _stall_produce;
  std::map<std::string, std::shared_ptr<const QImage>> _icons;
  Node* _fence_links = nullptr;
  std::vector<ScopedConnection> _links;

  // Triangle corners in the model's own space, for the objects picked by their shape.
  std::map<std::string, std::vector<QVector3D>> _picking_surfaces;
  BarnOutline _hover_outline;
  BarnOutline _market_outline;
  BarnOutline _group_outline;
  BarnOutline _tutorial_outline;
  std::string _hovered;
  Node* _ghost = nullptr;
  std::string _ghost_key;
  bool _ghost_valid = true;
  bool _colour_blind = false;
  std::shared_ptr<StandardMaterial> _ghost_material;
  TextLabel* _denied_mark = nullptr;
};

}  // namespace brotelia
