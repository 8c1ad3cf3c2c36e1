/*
 * Gives each placed animal shelter a flock of walking models, a production badge and, where
 * chickens live, a heap of grains. refresh() compares the shelters on the grid with the maps kept
 * here, drops what is gone, stores a Region per shelter, then matches models, badge and grains to
 * it. The Region has to be stored first, because spawning, badge placement and feed placement read
 * it back by id. advance() then moves animals inside their regions each frame, and on_produced()
 * adds a short-lived icon above a shelter. The maps hold bare pointers to child nodes, so a node
 * and its entry must go together.
 */
#include "features/rendering/animal_view.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/billboard.h"
#include "engine/render/instanced_batch.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/standard_material.h"
#include "engine/tween_system.h"
#include "features/animals/animal_definition.h"
#include "features/animals/animal_system.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_definition.h"
#include "features/processing/production_status.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/farm_art.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/production_badge.h"
#include "features/rendering/round_mesh.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"

namespace brotelia {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float NOD_TIME = 0.6f;
// Radians, about 26 degrees; NOD_TIME is in the unit of advance's delta, and ARRIVED is a ground
// distance.
constexpr float NOD_PITCH = 0.45f;
constexpr float ARRIVED = 0.04f;
constexpr float BADGE_LIFT = 0.75f;
constexpr int POP_PRIORITY = 30;
constexpr const char* CHICKEN = "chicken";

// The ground rectangle of a world box, empty when the box has no extent on the ground.
AnimalView::GroundBox ground_of(const Aabb& box) {
  // Written as a negated test so that a NaN extent also gives the empty rectangle.
  if (!(box.size.x() > 0.0f && box.size.z() > 0.0f)) return {};
  return {QVector2D(box.position.x(), box.position.z()), QVector2D(box.end().x(), box.end().z())};
}

Aabb own_world_box(const MeshNode& mesh) {
  return mesh.mesh() ? mesh.mesh()->bounds().transformed(mesh.global_transform()) : Aabb();
}

// The box of a named part: the meshes below it, or its own when it is a mesh and `own_first` is set
// (or nothing lies below it).
Aabb part_box(const Node& part, bool own_first) {
  // With `own_first` the meshes below a mesh part are left out, so parts attached to a body do not
  // widen its box.
  const auto* mesh = dynamic_cast<const MeshNode*>(&part);
  if (mesh && own_first) return own_world_box(*mesh);
  Aabb box = FarmArt::world_bounds(part);
  if (box.is_empty() && mesh) box = own_world_box(*mesh);
  return box;
}

float wrap_angle(float a) {
  return float(std::remainder(a, 2.0 * std::numbers::pi));
}

// Built on first use and shared by the grain batches of all shelters, as is the material below.
const std::shared_ptr<Mesh>& grain_mesh() {
  static const std::shared_ptr<Mesh> mesh = RoundMesh::sphere(0.022f, 0.025f, 6, 3);
  return mesh;
}

const std::shared_ptr<StandardMaterial>& grain_material() {
  static const std::shared_ptr<StandardMaterial> material = [] {
    auto m = std::make_shared<StandardMaterial>();
    m->name = "FeedGrain";
    m->albedo = QColor(0xf4, 0xc9, 0x4e);
    m->unshaded = true;
    m->receive_shadows = false;
    return m;
  }();
  return material;
}

}  // namespace

AnimalView::AnimalView(std::string name) : Node(std::move(name)) {}

AnimalView::~AnimalView() = default;

// ---- queries ----

bool AnimalView::has_grains(const std::string& id) const {
  auto it = _grains.find(id);
  return it != _grains.end() && it->second->visible();
}

// Counts the models spawned, which can be fewer than the recorded animals when a model fails to
// load.
int AnimalView::animal_count(const std::string& instance_id) const {
  auto it = _flocks.find(instance_id);
  return it == _flocks.end() ? 0 : int(it->second.size());
}

// Answers from the status last applied to the badge, so a change in the feeder shows only after
// the next refresh. A shelter without a badge is not hungry.
bool AnimalView::is_hungry(const std::string& instance_id) const {
  const ProductionBadge* sign = badge(instance_id);
  return sign && sign->status.state == "missing_input";
}

// The pointer stays valid until the shelter is dropped, but pointers to single animals inside it
// do not survive a refresh that adds to or removes from the herd.
const std::vector<AnimalView::Animal>* AnimalView::flock(const std::string& id) const {
  auto it = _flocks.find(id);
  return it == _flocks.end() ? nullptr : &it->second;
}

const AnimalView::Region* AnimalView::region(const std::string& id) const {
  auto it = _regions.find(id);
  return it == _regions.end() ? nullptr : &it->second;
}

ProductionBadge* AnimalView::badge(const std::string& id) const {
  auto it = _signs.find(id);
  return it == _signs.end() ? nullptr : it->second;
}

// Reads the session without a null test; refresh() has already returned when there is none.
bool AnimalView::houses_chickens(const std::string& id) const {
  for (const auto& species : session->animals.species(id)) {
    if (species && species->id == CHICKEN) return true;
  }
  return false;
}

// ---- refresh ----

std::vector<std::string> AnimalView::shelter_ids() const {
  std::vector<std::string> ids;
  const IslandObjects* objects = session->grid.objects();
  // Without grid objects the list is empty, which makes refresh() drop every shelter it still
  // holds.
  if (!objects) return ids;
  for (const auto& id : objects->placed_ids()) {
    // The kind's category first: one look-up for the many fences and decorations of a big farm.
    const Ref<PlaceableDefinition> definition = objects->definition(id);
    if (definition && definition->category == "animal" && session->animals.is_shelter(id)) ids.push_back(id);
  }
  return ids;
}

// Detaches each node before its map entry is erased, so no entry is left pointing at a removed
// node. Each map is looked up separately, so a second call for the same id does nothing; refresh()
// can list an id twice.
void AnimalView::drop_shelter(const std::string& id) {
  if (auto it = _flocks.find(id); it != _flocks.end()) {
    for (Animal& animal : it->second) animal.model->remove_from_parent();
    _flocks.erase(it);
  }
  if (auto it = _grains.find(id); it != _grains.end()) {
    it->second->remove_from_parent();
    _grains.erase(it);
  }
  if (auto it = _signs.find(id); it != _signs.end()) {
    it->second->remove_from_parent();
    _signs.erase(it);
  }
  _regions.erase(id);
}

void AnimalView::refresh() {
  if (!session) return;
  const std::vector<std::string> shelters = shelter_ids();
  // The ids are collected first because erasing from a map while looping over it would invalidate
  // the loop's iterator.
  std::vector<std::string> gone;
  for (const auto& [id, region] : _regions) {
    if (std::find(shelters.begin(), shelters.end(), id) == shelters.end()) gone.push_back(id);
  }
  for (const auto& [id, flock] : _flocks) {
    if (std::find(shelters.begin(), shelters.end(), id) == shelters.end()) gone.push_back(id);
  }
  for (const auto& id : gone) drop_shelter(id);

  for (const auto& id : shelters) {
    // A copy, since the stored region is overwritten below while the old one is still needed to
    // tell whether the shelter moved.
    std::optional<Region> previous;
    if (auto it = _regions.find(id); it != _regions.end()) previous = it->second;
    Region region = build_region(id, previous ? &*previous : nullptr);
    _regions[id] = region;
    std::vector<Animal>& herd = _flocks[id];
    // Animals are scattered anew only when the shelter moved or turned; on other refreshes they
    // walk on from where they are.
    if (previous &&
        (previous->anchor != region.anchor || previous->model_transform != region.model_transform)) {
      for (Animal& animal : herd) place_animal(animal, _regions[id]);
    }
    const auto records = session->animals.animals(id);
    // Surplus models leave from the back, so the remaining animals keep their places and their
    // walks.
    while (herd.size() > records.size()) {
      herd.back().model->remove_from_parent();
      herd.pop_back();
    }
    while (herd.size() < records.size()) {
      // spawn() appends to this same herd, which is what ends the loop. The break matters when it
      // fails: the size would not grow and the loop would never finish.
      if (!spawn(id, herd.size(), records[herd.size()].animal)) break;
    }
    update_badge(id);
    update_grains(id);
  }
}

AnimalView::Region AnimalView::build_region(const std::string& id, const Region* previous) const {
  Region region;
  region.id = id;
  const FarmGrid& grid = session->grid;
  // Dereferenced untested: ids come from shelter_ids(), which gives none when the grid has no
  // objects.
  const IslandObjects& objects = *grid.objects();
  region.anchor = objects.anchor_of(id).value_or(Cell{});
  const CellRect rect = objects.instance_area(id, region.anchor);
  const GroundRect world = grid.get_world_bounds();
  const float cell = float(grid.cell_size());
  const QVector2D low(float(world.x) + rect.position.x * cell, float(world.z) + rect.position.z * cell);
  // At least one cell each way, so the area has an extent even for an empty footprint. With cells
  // of 1, a world edge at x -10 and a footprint 2 wide at column 3, x runs from -7 to -5, and a
  // margin of 0.45 widens that to -7.45 to -4.55.
  const QVector2D high =
      low + QVector2D(float(std::max(1, rect.width)) * cell, float(std::max(1, rect.depth)) * cell);
  // One margin serves the whole shelter: the widest roam among its species, but never less than
  // RING.
  float margin = RING;
  for (const auto& species : session->animals.species(id)) {
    if (species) margin = std::max(margin, float(species->roam));
  }
  region.area = GroundBox{low, high}.grown(margin);

  Node* model = nullptr;
  if (scenery) {
    if (auto it = scenery->models().find(id); it != scenery->models().end()) model = it->second;
  }
  // Without a model the transform stays the identity and `keep` stays empty, so animals may cross
  // the whole footprint.
  if (model) {
    region.model_transform = model->global_transform();
    if (Node* body = model->find_child("Body")) {
      const GroundBox keep = ground_of(part_box(*body, houses_chickens(id)));
      if (!keep.empty()) region.keep = keep.grown(KEEP_OUT);
    }
  }
  // The feed spot is carried over only while anchor, body and transform are unchanged. Otherwise
  // it stays unset, which tells update_grains() to search again and lay the heap anew.
  if (previous && previous->anchor == region.anchor && previous->keep == region.keep &&
      previous->model_transform == region.model_transform) {
    region.feed_spot = previous->feed_spot;
  }
  return region;
}

// ---- ground points ----

bool AnimalView::walkable(const Region& region, QVector2D point) const {
  // A point counts when its cell is on the grid, unlocked, and either free or owned by this very
  // shelter. The vector's y is world z here, as in all ground points of this class.
  const FarmGrid& grid = session->grid;
  const Cell cell = grid.world_to_cell({point.x(), 0.0, point.y()});
  if (!grid.contains(cell) || !grid.is_unlocked(cell)) return false;
  const std::string owner = grid.objects() ? grid.objects()->owner_at(cell) : std::string();
  return owner.empty() || owner == region.id;
}

QVector2D AnimalView::roaming_point(const Region& region) {
  // The model's local z axis laid flat on the ground is its front; when it has almost no ground
  // length, world +z stands in, which avoids normalizing a zero vector.
  QVector2D front(region.model_transform.column(2).x(), region.model_transform.column(2).z());
  front = front.lengthSquared() > 1e-8f ? front.normalized() : QVector2D(0, 1);
  const QVector2D centre = region.area.centre();
  const QVector2D size = region.area.size();
  // Draws random points until one passes. Of those behind the centre three in four are thrown
  // away, so the back is visited but seldom.
  for (int i = 0; i < 32; ++i) {
    const QVector2D p(float(_rng.randf_range(region.area.min.x(), region.area.max.x())),
                      float(_rng.randf_range(region.area.min.y(), region.area.max.y())));
    // Animals keep mostly to the shelter's front.
    if (QVector2D::dotProduct(p - centre, front) < 0.0f && _rng.randf() < 0.75) continue;
    if (!region.keep.empty() && region.keep.contains(p)) continue;
    if (walkable(region, p)) return p;
  }
  // After 32 misses the search ends with a fixed point toward the front edge. The product is per
  // component: front (0, 1) and size (2.9, 1.9) give an offset of (0, 0.95).
  return centre + front * size * 0.5f;
}

void AnimalView::place_animal(Animal& animal, const Region& region) {
  const QVector2D p = roaming_point(region);
  animal.model->set_position({p.x(), region.y, p.y()});
  animal.heading = float(_rng.randf_range(-PI, PI));
  animal.model->set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, qRadiansToDegrees(animal.heading)));
  // The target equals the position, so the animal counts as arrived on its first walking step and
  // picks a real destination after that pause.
  animal.target = p;
}

// Fails before adding any node when the library, the definition, its scene path or the loaded
// scene is missing.
bool AnimalView::spawn(const std::string& id, std::size_t index, const std::string& species) {
  if (!models) return false;
  const Ref<AnimalDefinition> definition = session->registry->get_animal(species);
  if (!definition || definition->scene.empty()) return false;
  const auto& loaded = models->load(definition->scene);
  if (!loaded.ok()) return false;
  std::shared_ptr<Node> model = loaded.scene->instantiate();
  model->set_name("Animal_" + id + "_" + std::to_string(index));
  Animal animal;
  // The bare pointer is taken before ownership moves into the node tree; afterwards `model` is
  // empty.
  animal.model = model.get();
  add_child(std::move(model));
  animal.shelter = id;
  animal.chicken = definition->id == CHICKEN;
  place_animal(animal, _regions[id]);
  // Random waits and phases keep a flock spawned together from setting off, hopping and wagging in
  // step.
  animal.wait = float(_rng.randf_range(0.0, 1.5));
  animal.peck = 0.0f;
  animal.head = animal.model->find_child("Head");
  animal.tail = animal.model->find_child("Tail");
  // The rest rotations are kept because nods and swings are composed onto them, and resetting a
  // part means returning to them, not to zero.
  if (animal.head) animal.head_rest = animal.head->rotation();
  if (animal.tail) animal.tail_rest = animal.tail->rotation();
  animal.speed = float(definition->walk_speed);
  animal.hop = float(definition->hop_height);
  animal.phase = float(_rng.randf_range(0.0, 2.0 * std::numbers::pi));
  _flocks[id].push_back(animal);
  return true;
}

// ---- badges ----

QVector3D AnimalView::badge_point(const std::string& id, float lift, float fallback_height) const {
  if (scenery) {
    if (auto it = scenery->bounds().find(id); it != scenery->bounds().end()) {
      const QVector3D c = it->second.center();
      return {c.x(), it->second.end().y() + lift, c.z()};
    }
  }
  // `at` throws for an unknown shelter, so callers make sure the region exists: refresh() stores
  // it first and on_produced() checks for it.
  const QVector2D c = _regions.at(id).area.centre();
  return {c.x(), fallback_height, c.y()};
}

void AnimalView::update_badge(const std::string& id) {
  // A reference into the map, so the badge created below is stored by the assignment itself.
  ProductionBadge*& sign = _signs[id];
  if (!sign) {
    sign = &add<ProductionBadge>("Production_" + id);
  }
  sign->reduced_motion = reduced_motion;
  sign->apply(ProductionStatus::animal(session->animals, id), *session->registry);
  sign->set_emphasized(!id.empty() && (id == _inspected_id || id == _opened_id));
  // Photo mode is applied here too, or a badge created while it is active would appear in the
  // picture.
  sign->set_visible(!_photo_active);
  sign->set_position(badge_point(id, BADGE_LIFT, BADGE_LIFT));
}

// The inspected and the opened shelter are remembered apart, so clearing one leaves the other
// emphasized.
void AnimalView::apply_emphasis() {
  for (const auto& [id, sign] : _signs) sign->set_emphasized(id == _inspected_id || id == _opened_id);
}

void AnimalView::show_inspection(Cell, const std::string& id) {
  _inspected_id = id;
  apply_emphasis();
}

void AnimalView::show_open_instance(const std::string& id) {
  _opened_id = id;
  apply_emphasis();
}

void AnimalView::set_photo_active(bool active) {
  _photo_active = active;
  for (const auto& [id, sign] : _signs) sign->set_visible(!active);
}

// ---- feed ----

QVector2D AnimalView::find_feed_spot(const Region& region) {
  Node* model = nullptr;
  if (scenery) {
    if (auto it = scenery->models().find(region.id); it != scenery->models().end()) model = it->second;
  }
  Aabb trough;
  if (model) {
    if (Node* part = model->find_child("Trough")) trough = part_box(*part, true);
  }
  const bool has_trough = trough.size.x() > 0.0f || trough.size.z() > 0.0f;
  const QVector2D centre =
      has_trough ? QVector2D(trough.center().x(), trough.center().z()) : roaming_point(region);
  // Half the trough's longer side, so the rings start clear of it in any direction. A trough 0.6
  // by 0.2 gives 0.3 and rings at 0.5, 0.65, 0.8 and 0.95, each tried in 16 directions from world
  // +z.
  const float half = std::max(trough.size.x(), trough.size.z()) / 2;
  // The extra 0.18 leaves room for the heap: its outermost grain lies 0.129 from the spot.
  const GroundBox keep = region.keep.empty() ? GroundBox{} : region.keep.grown(0.18f);
  for (int r = 0; r <= 3; ++r) {
    for (int i = 0; i < 16; ++i) {
      const float a = qDegreesToRadians(float(i) * 22.5f);
      const QVector2D p = centre + QVector2D(std::sin(a), std::cos(a)) * (half + 0.2f + 0.15f * float(r));
      if (region.area.contains(p) && !keep.contains(p) && walkable(region, p)) return p;
    }
  }
  return roaming_point(region);
}

void AnimalView::update_grains(const std::string& id) {
  if (!houses_chickens(id)) return;
  Region& region = _regions[id];
  InstancedBatch*& grains = _grains[id];
  if (!grains) {
    grains = &add<InstancedBatch>("FeedGrains_" + id);
    grains->set_mesh(grain_mesh());
    grains->material_override = grain_material();
    grains->cast_shadows = false;
    grains->set_capacity(GRAINS);
    grains->set_visible_count(GRAINS);
  }
  // Laid only when the region has no carried-over spot, so the heap does not jump about on
  // ordinary refreshes.
  if (!region.feed_spot) {
    region.feed_spot = find_feed_spot(region);
    for (int i = 0; i < GRAINS; ++i) {
      // A golden-angle spiral: an even little heap that never lines up.
      const float a = float(i) * 2.39996f;
      const float r = 0.045f + 0.012f * float(i);
      QMatrix4x4 pose;
      pose.translate(region.feed_spot->x() + std::sin(a) * r, region.y + 0.014f,
                     region.feed_spot->y() + std::cos(a) * r);
      grains->set_instance_pose(i, pose);
    }
  }
  const bool fed = session->animals.feeder_units(id) > 0;
  grains->set_visible(fed);
  if (fed) return;
  // With the feed gone a chicken may be in mid-peck; ending the peck alone would leave its head
  // tilted, so the head is put back as well.
  for (Animal& animal : _flocks[id]) {
    if (!animal.chicken) continue;
    animal.peck = 0.0f;
    if (animal.head) animal.head->set_rotation(animal.head_rest);
  }
}

QVector2D AnimalView::destination(const Animal& animal, const Region& region) {
  // Most walks of a chicken lead to visible grains. The offsets reach at most about 0.23 from the
  // spot, well within the 0.4 at which step_animal() lets it peck.
  if (animal.chicken && region.feed_spot && has_grains(region.id) && _rng.randf() < 0.85) {
    for (int i = 0; i < 12; ++i) {
      const QVector2D p = *region.feed_spot + QVector2D(float(_rng.randf_range(-0.16, 0.16)),
                                                        float(_rng.randf_range(-0.16, 0.16)));
      if ((region.keep.empty() || !region.keep.contains(p)) && walkable(region, p)) return p;
    }
  }
  return roaming_point(region);
}

// ---- every frame ----

void AnimalView::advance(float delta) {
  // A negative or non-finite step counts as zero, since a NaN added to `_time` would never leave
  // it.
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  // Badges advance before the clock test, so they stay animated while a stopped clock freezes the
  // animals. Without a clock the animals keep moving.
  for (const auto& [id, sign] : _signs) {
    sign->reduced_motion = reduced_motion;
    sign->advance(delta);
  }
  if (clock && !clock->is_running()) return;
  _time += delta;
  for (auto& [id, herd] : _flocks) {
    auto region = _regions.find(id);
    if (region == _regions.end()) continue;
    for (Animal& animal : herd) step_animal(animal, region->second, delta);
  }
}

void AnimalView::step_animal(Animal& animal, const Region& region, float delta) {
  Node& model = *animal.model;
  QVector3D position = model.position();
  // Animals stand where they are, with height, head and tail put back in case the setting changed
  // in the middle of a hop or nod.
  if (reduced_motion) {
    position.setY(region.y);
    model.set_position(position);
    if (animal.head) animal.head->set_rotation(animal.head_rest);
    if (animal.tail) animal.tail->set_rotation(animal.tail_rest);
    return;
  }
  // Comes before the waiting branch, so tails swing both standing and walking.
  if (animal.tail) {
    const float turn = std::sin(_time * 2.6f + animal.phase) * TAIL_SWING;
    animal.tail->set_rotation(animal.tail_rest *
                              QQuaternion::fromAxisAndAngle(0, 1, 0, qRadiansToDegrees(turn)));
  }
  const auto pitch_head = [&animal](float pitch) {
    if (animal.head) {
      animal.head->set_rotation(animal.head_rest *
                                QQuaternion::fromAxisAndAngle(1, 0, 0, qRadiansToDegrees(pitch)));
    }
  };
  // A nod runs inside the pause. Pauses after a walk last at least 1.0 and a nod 0.6, so the head
  // is level again before the animal sets off.
  if (animal.wait > 0.0f) {
    animal.wait -= delta;
    if (animal.peck > 0.0f) {
      // As `peck` falls from 0.6 to 0 the sine runs through two full turns: at 0.525 its angle is
      // pi/2 and the pitch the full 0.45, at 0.375 it is -0.45. At zero the pitch is set to
      // exactly 0.
      animal.peck = std::max(0.0f, animal.peck - delta);
      // Two nods in the nod's time.
      pitch_head(animal.peck > 0.0f ? std::sin((1.0f - animal.peck / NOD_TIME) * 4.0f * PI) * NOD_PITCH
                                    : 0.0f);
    }
    position.setY(region.y);
    model.set_position(position);
    if (animal.wait <= 0.0f) {
      animal.wait = 0.0f;
      animal.target = destination(animal, region);
    }
    return;
  }
  const QVector2D here(position.x(), position.z());
  const QVector2D to = animal.target - here;
  const float distance = to.length();
  // Besides ending the walk, this keeps the division by `distance` below away from zero.
  if (distance < ARRIVED) {
    animal.wait = float(_rng.randf_range(1.0, 3.2));
    // Other animals may nod wherever they stop, chickens only close to visible grains.
    bool may_nod = !animal.chicken;
    if (animal.chicken && region.feed_spot && has_grains(region.id)) {
      may_nod = (here - *region.feed_spot).length() <= 0.4f;
    }
    if (may_nod && _rng.randf() < 0.7) animal.peck = NOD_TIME;
    position.setY(region.y);
    model.set_position(position);
    return;
  }
  // Capped at the remaining distance, so a long frame cannot carry the animal past its target.
  const float step = std::min(animal.speed * delta, distance);
  const QVector2D moved = here + to / distance * step;
  // The absolute value turns the wave into a row of hops that never dip below the ground height.
  const float bob = std::abs(std::sin(_time * 13.0f + animal.phase)) * animal.hop;
  model.set_position({moved.x(), region.y + bob, moved.y()});
  // Arguments are x, then z, so heading 0 faces world +z, matching a rotation about the y axis.
  const float wanted = std::atan2(to.x(), to.y());
  // Turning from 3.0 to -3.0 gives -6.0, wrapped to about 0.28: a small turn across pi instead of
  // nearly a full circle.
  const float turn = wrap_angle(wanted - animal.heading);
  // Covers a share of the remaining turn, 16% at a delta of 0.016; the cap at 1 prevents
  // overshooting on long frames.
  animal.heading = wrap_angle(animal.heading + turn * std::min(delta * 10.0f, 1.0f));
  model.set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, qRadiansToDegrees(animal.heading)));
}

// ---- products ----

void AnimalView::on_produced(const std::string& instance_id, const std::string& item_id, std::int64_t) {
  if (!session) return;
  const auto item = session->registry->get_item(item_id);
  if (!item) return;
  const auto icon = ActionFeedback::item_icon(item.get());
  if (!icon || !_regions.count(instance_id)) return;
  // The cue comes before the reduced-motion test, so it is still heard when no icon rises.
  if (sound && item_id != "manure") sound->cue("mature");
  if (reduced_motion || !tweens) return;
  auto& pop = add<Billboard>("ProductPop");
  pop.set_image(icon);
  pop.width = 0.55f;
  pop.depth_test = false;
  pop.cast_shadows = false;
  pop.render_priority = POP_PRIORITY;
  const QVector3D start = badge_point(instance_id, 0.2f, 0.5f);
  pop.set_position(start);
  // The callbacks hold a bare pointer, so both tweens are bound to the billboard through a weak
  // one.
  Billboard* raw = &pop;
  tweens->create(Tween::Clock::Real)
      ->bind(pop.weak_from_this())
      .step<float>([raw, start](const float& dy) { raw->set_position(start + QVector3D(0, dy, 0)); }, 0.0f,
                   0.9f, 1.1f, Transition::Sine, Ease::Out);
  // Runs beside the rise: it waits 0.4, fades for 1.1 and then removes the icon, so the removal at
  // 1.5 comes after the rise has ended at 1.1.
  tweens->create(Tween::Clock::Real)
      ->bind(pop.weak_from_this())
      .wait(0.4f)
      .step<float>([raw](const float& a) { raw->modulate.setAlphaF(std::clamp(a, 0.0f, 1.0f)); }, 1.0f, 0.0f,
                   1.1f)
      .call([raw] { raw->remove_from_parent(); });
}

}  // namespace brotelia
