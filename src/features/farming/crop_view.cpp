/*
 * Draws the planted crops and the giant ones, and tells which one lies under the pointer. A
 * resting crop is an instance in a batch shared by its plant and stage; a crop playing its growth
 * animation is a model of its own, which settle swaps for an instance at the end. _cells records
 * what each cell shows, and show_plant brings that record in line with the grid. Stage changes can
 * wait in a queue that process_frame works off a few at a time. configure has to run before
 * anything is shown.
 */
#include "features/farming/crop_view.h"

#include <QPointF>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/ray_test.h"
#include "engine/tween_system.h"
#include "features/farming/plant_definition.h"
#include "features/farming/plant_growth_stage.h"
#include "features/grid/farm_grid.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/farm_art.h"
#include "features/rendering/render_batch_mesh.h"
#include "features/vegetation/crop_quality_effect.h"
#include "features/vegetation/vegetation_wind.h"

namespace brotelia {

namespace {

// A giant covers 3 x 3 cells, and its origin is the one with the lowest x and z.
constexpr int GIANT_SIZE = 3;

void each_mesh(Node& node, const std::function<void(MeshNode&)>& visit) {
  if (auto* m = dynamic_cast<MeshNode*>(&node)) visit(*m);
  for (const auto& c : node.children()) each_mesh(*c, visit);
}

std::int64_t steady_usec() {
  using namespace std::chrono;
  // The steady clock never jumps back, so a change of the system time cannot stretch the work
  // budget in drain.
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

QMatrix4x4 scaled_pose(const QMatrix4x4& pose, const QVector3D& factor) {
  QMatrix4x4 m = pose;
  // QMatrix4x4 applies this scale before the pose, so the crop stretches along its own axes,
  // around its own origin.
  m.scale(factor);
  return m;
}

}  // namespace

// Both hooks get working defaults here: the steady clock and the view's own frame counter, which
// process_frame advances.
CropView::CropView(std::string name) : Node(std::move(name)) {
  usec_clock = steady_usec;
  frame_number = [this] { return _own_frame; };
}

CropView::~CropView() = default;

// The grid, models and tweens are kept by address and must outlive the view. Without a wind from
// the caller, the view creates and owns one.
void CropView::configure(const FarmGrid& grid, ModelLibrary& models, TweenSystem& tweens,
                         VegetationWind* wind) {
  _grid = &grid;
  _models = &models;
  _tweens = &tweens;
  if (wind) {
    _wind = wind;
  } else {
    _own_wind = std::make_unique<VegetationWind>();
    _wind = _own_wind.get();
  }
}

QVector3D CropView::centre(Cell cell) const {
  const WorldPoint p = _grid->cell_to_world(cell);
  return {float(p.x), float(p.y), float(p.z)};
}

// The check runs once per definition and its result is kept, so a definition changed afterwards is
// not checked again. The definition must not be null.
bool CropView::valid(const Ref<PlantDefinition>& definition) {
  auto it = _validity.find(definition.get());
  if (it != _validity.end() && it->second.first == definition) return it->second.second;
  ++_validity_checks;
  const bool ok = definition->is_valid();
  _validity[definition.get()] = {definition, ok};
  return ok;
}

// The stage's address is part of the key, so two stages of a plant never share a batch, even with
// the same scene. The key means nothing outside this run.
std::string CropView::batch_key(const PlantDefinition& definition, const PlantGrowthStage& stage) const {
  return definition.id + ":" + std::to_string(reinterpret_cast<std::uintptr_t>(&stage));
}

// "wheat.glb" becomes "wheat_far.glb". A name with another ending, or one that is nothing but the
// ending, gives an empty string.
std::string CropView::far_scene(const std::string& scene) {
  constexpr std::string_view ext = ".glb";
  if (scene.size() <= ext.size() || scene.compare(scene.size() - ext.size(), ext.size(), ext) != 0) return {};
  return scene.substr(0, scene.size() - ext.size()) + "_far.glb";
}

Aabb CropView::picking_box(const Node& model, const std::string& kind) const {
  return VegetationWind::interaction_bounds(FarmArt::world_bounds(model), model.scale(), kind);
}

void CropView::apply_shadows(Node& node) const {
  each_mesh(node, [this](MeshNode& m) { m.cast_shadows = shadows_enabled; });
}

// Returns null when the scene does not load. Otherwise the model is already a child of the view,
// at its full resting size, and the caller decides whether it stays or is removed.
std::shared_ptr<Node> CropView::build_model(Cell cell, const PlantDefinition& definition,
                                            const PlantGrowthStage& stage, int quality) {
  const auto& loaded = _models->load(stage.scene);
  if (!loaded.ok()) return nullptr;
  auto model = loaded.scene->instantiate();
  model->set_name("Crop_" + std::to_string(cell.x) + "_" + std::to_string(cell.z));
  const float size = float(_grid->cell_size());
  model->set_position(centre(cell) + QVector3D(0, 0.065f * size, 0));
  model->set_scale(model->scale() * (0.72f * size));
  // The burial depth is in the model's own units, so this must follow the scaling. With a cell
  // size of 1 and a model scale of 1, a depth of 0.1 lowers the crop by 0.072.
  model->set_position(model->position() - QVector3D(0, float(stage.burial_depth) * model->scale().y(), 0));
  if (_grid->growth_age(cell) < definition.growth_duration_seconds) {
    each_mesh(*model, [](MeshNode& m) { m.set_layer_bit(IMMATURE_CROP_LAYER, true); });
  }
  add_child(model);
  _wind->attach(*model, definition.id, quality);
  apply_shadows(*model);
  return model;
}

// The first model of a stage becomes the pattern for all later cells, so it must be passed at its
// resting scale, before an animation shrinks it.
void CropView::cache_stage(const std::string& key, Cell cell, const PlantDefinition& definition,
                           const PlantGrowthStage& stage, const Node& model) {
  if (_templates.count(key)) return;
  auto& batch = add<CellMultiMesh>("Batch_" + definition.id + "_" + std::to_string(_batches.size()));
  batch.configure(RenderBatchMesh::crop(model, *_wind, definition.id));
  // The stage's light stand-in for a far camera, when its model comes with one.
  const auto& far = _models->load(far_scene(stage.scene));
  if (far.ok()) {
    auto far_model = far.scene->instantiate();
    auto far_mesh = RenderBatchMesh::crop(*far_model, *_wind, definition.id);
    if (far_mesh->surface_count() > 0) batch.set_far_mesh(std::move(far_mesh), FAR_CAMERA_SIZE);
  }
  batch.cast_shadows = shadows_enabled;
  // The layer is set for the whole batch, which works because all its instances share one stage.
  if (stage.starts_at < 1.0) batch.set_layer_bit(IMMATURE_CROP_LAYER, true);
  _batches[key] = &batch;
  QMatrix4x4 pose = model.transform();
  QMatrix4x4 shift;
  // Pose and box are stored relative to the cell's centre. A crop at height 0.065 over centre (5,
  // 0, 3) is kept as (0, 0.065, 0), and show_plant adds the centre of the next cell that needs it.
  shift.translate(-centre(cell));
  const Aabb box = picking_box(model, definition.id);
  _templates[key] = {shift * pose, Aabb(box.position - centre(cell), box.size)};
}

void CropView::put_instance(Cell cell) {
  auto it = _cells.find(cell);
  // A hidden crop keeps its record but gets no instance; set_cell_visible calls this again when it
  // is shown.
  if (it == _cells.end() || it->second.hidden) return;
  const Shown& s = it->second;
  auto batch = _batches.find(batch_key(*s.definition, *s.stage));
  if (batch == _batches.end()) return;
  // The quality travels as the first of four per-instance numbers: quality 1 is sent as 0.5 and 2
  // as 1.0.
  batch->second->put(cell, s.pose, QVector4D(float(s.quality) * 0.5f, 0, 0, 0));
}

void CropView::drop_visual(Shown& shown) {
  // The tween is stopped first, because its steps write to the model through a raw pointer.
  if (shown.tween) shown.tween->kill();
  shown.tween.reset();
  if (shown.visual) shown.visual->remove_from_parent();
  shown.visual = nullptr;
}

void CropView::show_plant(Cell cell, const Ref<PlantDefinition>& definition, bool animate) {
  // The cell leaves the queue before any early return. The loop in drain relies on this: a cell
  // that stayed would be taken from the front again and again.
  if (_pending.erase(cell)) std::erase(_pending_order, cell);
  if (!_grid || !_grid->contains(cell) || !definition) return;
  auto existing = _cells.find(cell);
  const bool same_definition = existing != _cells.end() && existing->second.definition == definition;
  if (!same_definition && !valid(definition)) return;
  // The grid has the last word: a queued change for a plant that has since been replaced is
  // dropped here.
  if (_grid->plant_id_at(cell) != definition->id) return;

  const double age = _grid->growth_age(cell);
  const Ref<PlantGrowthStage> stage = definition->stage_at(age, _grid->is_regrowing(cell));
  if (!stage) return;
  const int locked = int(_grid->crop_quality(cell));
  // A quality the grid already holds stays out of sight until the crop is ripe; before that the
  // cell shows 0.
  const int quality =
      age >= definition->growth_duration_seconds && CropQualityEffect::supports(locked) ? locked : 0;

  // With the stage unchanged only the quality can differ, so nothing is rebuilt. A model still
  // animating takes the new effect directly, and its instance receives the stored quality in
  // settle.
  if (existing != _cells.end() && existing->second.stage == stage) {
    Shown& s = existing->second;
    if (s.quality != quality) {
      s.quality = quality;
      if (s.visual) {
        _wind->attach(*s.visual, definition->id, quality);
      } else {
        put_instance(cell);
      }
    }
    return;
  }
  const bool stage_change = existing != _cells.end();
  if (stage_change) {
    // The old instance has to go before the record is overwritten, because its batch is found
    // through the old definition and stage.
    Shown& old = existing->second;
    if (auto b = _batches.find(batch_key(*old.definition, *old.stage)); b != _batches.end())
      b->second->remove(cell);
    drop_visual(old);
  }
  // On a stage change this reuses the existing record, so a hidden cell stays hidden through its
  // growth.
  Shown& s = _cells[cell];
  s.stage = stage;
  s.definition = definition;
  s.quality = quality;

  // The ripe stage's batch is ready before any crop ripens, so a wave of ripening needs no model.
  const Ref<PlantGrowthStage>& last =
      definition->growth_stages.empty() ? stage : definition->growth_stages.back();
  if (last && last != stage && !_templates.count(batch_key(*definition, *last))) {
    // This model serves only to fill the batch and template and is removed at once. If it fails to
    // load, the current stage is still shown.
    if (auto model = build_model(cell, *definition, *last, 0)) {
      cache_stage(batch_key(*definition, *last), cell, *definition, *last, *model);
      model->remove_from_parent();
    }
  }

  const std::string key = batch_key(*definition, *stage);
  const bool animated = animate && !reduced_motion;
  if (!animated) {
    // A known stage needs no model: the template is moved to this cell's centre and drawn from the
    // batch.
    if (auto t = _templates.find(key); t != _templates.end()) {
      QMatrix4x4 shift;
      shift.translate(centre(cell));
      s.pose = shift * t->second.pose;
      s.bounds = Aabb(t->second.bounds.position + centre(cell), t->second.bounds.size);
      put_instance(cell);
      return;
    }
  }
  auto model = build_model(cell, *definition, *stage, quality);
  if (!model) {
    // Without a model the record is removed as well, so the cell counts as showing nothing. The
    // reference s is dead from here on.
    _cells.erase(cell);
    return;
  }
  s.pose = model->transform();
  s.bounds = picking_box(*model, definition->id);
  s.rest_scale = model->scale();
  // The template is taken before the model shrinks to 75 % for its animation.
  cache_stage(key, cell, *definition, *stage, *model);
  if (!animated) {
    put_instance(cell);
    model->remove_from_parent();
    return;
  }
  s.visual = model.get();
  model->set_visible(!s.hidden);
  model->set_scale(s.rest_scale * 0.75f);
  auto tween = _tweens->create(Tween::Clock::Game);
  tween->bind(model->weak_from_this());
  if (stage_change) {
    // Crops that change together start in a diagonal wave: cell (4, 2) waits 0.18 s, and (7, 5)
    // waits 0.06 s, since 0.36 wraps at 0.3. Negative sums are raised to 0.
    const float delay = std::fmod(float(cell.x + cell.z) * 0.03f, 0.3f);
    tween->wait(std::max(delay, 0.0f));
  }
  Node* raw = model.get();
  tween->step<QVector3D>([raw](const QVector3D& v) { raw->set_scale(v); }, s.rest_scale * 0.75f, s.rest_scale,
                         0.22f, Transition::Back, Ease::Out);
  tween->call([this, cell, raw] { settle(cell, raw); });
  s.tween = tween;
}

// Ends an animation by trading the model for an instance. The comparison ignores a call for a
// model the cell no longer shows.
void CropView::settle(Cell cell, Node* model) {
  auto it = _cells.find(cell);
  if (it == _cells.end() || it->second.visual != model) return;
  Shown& s = it->second;
  // The visual is cleared first, so from here on the record describes a batched crop.
  s.visual = nullptr;
  s.tween.reset();
  put_instance(cell);
  model->remove_from_parent();
}

void CropView::remove_plant(Cell cell, const Ref<PlantDefinition>&) {
  if (_pending.erase(cell)) std::erase(_pending_order, cell);
  auto it = _cells.find(cell);
  if (it == _cells.end()) return;
  Shown& s = it->second;
  // The batch is found through the record, so the instance must be removed before the record is
  // erased.
  if (auto b = _batches.find(batch_key(*s.definition, *s.stage)); b != _batches.end())
    b->second->remove(cell);
  drop_visual(s);
  _cells.erase(it);
}

void CropView::queue_stage_changes(const std::vector<std::pair<Cell, Ref<PlantDefinition>>>& changes) {
  for (const auto& [cell, definition] : changes) {
    // A cell queued twice keeps its place in line but takes the newest definition.
    if (!_pending.count(cell)) _pending_order.push_back(cell);
    _pending[cell] = definition;
  }
  // Marking this frame as used puts the first work off to a later frame, away from the step that
  // caused the changes.
  _stage_work_frame = std::int64_t(frame_number());
}

void CropView::drain(std::size_t limit, bool budget) {
  const std::int64_t deadline = budget ? usec_clock() + STAGE_WORK_USEC : 0;
  std::size_t done = 0;
  while (!_pending_order.empty() && done < limit) {
    const Cell cell = _pending_order.front();
    // The definition is copied because show_plant erases this entry from the queue while it works.
    const Ref<PlantDefinition> definition = _pending[cell];
    show_plant(cell, definition, false);  // drops the cell from the queue
    ++done;
    // The time is checked after a cell is done, so even a spent budget lets one cell through and
    // the queue always moves.
    if (budget && usec_clock() >= deadline) break;
  }
}

// Empties the queue at once, without a limit on cells or time.
void CropView::finish_stage_changes() {
  drain(std::numeric_limits<std::size_t>::max(), false);
  _stage_work_frame = std::int64_t(frame_number());
}

void CropView::process_frame() {
  // The counter advances even with an empty queue, since frame_number reads it by default.
  ++_own_frame;
  if (_pending_order.empty()) return;
  const auto frame = std::int64_t(frame_number());
  // Two calls within one frame do the work once.
  if (frame == _stage_work_frame) return;
  _stage_work_frame = frame;
  drain(STAGES_PER_FRAME, true);
}

void CropView::watered(Cell cell) {
  if (_pending.count(cell)) show_plant(cell, _pending[cell], false);
  if (reduced_motion) return;
  auto it = _cells.find(cell);
  if (it == _cells.end()) return;
  Shown& s = it->second;
  if (s.tween) s.tween->kill();
  auto tween = _tweens->create(Tween::Clock::Game);
  const QVector3D squash(1.12f, 0.86f, 1.12f);
  // The stopped tween may have been the growth animation, which would have ended in settle. This
  // branch therefore calls settle itself, or the model would never return to its batch.
  if (Node* raw = s.visual) {
    raw->set_visible(!s.hidden);
    tween->bind(raw->weak_from_this());
    const QVector3D rest = s.rest_scale;
    // Starting from the current scale avoids a jump when the growth animation was cut short.
    tween->step<QVector3D>([raw](const QVector3D& v) { raw->set_scale(v); }, raw->scale(), rest * squash,
                           0.07f);
    tween->step<QVector3D>([raw](const QVector3D& v) { raw->set_scale(v); }, rest * squash, rest, 0.16f,
                           Transition::Back, Ease::Out);
    tween->call([this, cell, raw] { settle(cell, raw); });
  } else {
    tween->bind(weak_from_this());
    // A batched crop has no node to scale, so each step writes a scaled pose into its instance.
    // The cell and batch are looked up again every time, because the crop may have been removed or
    // hidden meanwhile.
    auto bounce = [this, cell](const QVector3D& factor) {
      auto found = _cells.find(cell);
      if (found == _cells.end() || found->second.hidden) return;
      const Shown& shown = found->second;
      if (auto b = _batches.find(batch_key(*shown.definition, *shown.stage)); b != _batches.end()) {
        b->second->put(cell, scaled_pose(shown.pose, factor),
                       QVector4D(float(shown.quality) * 0.5f, 0, 0, 0));
      }
    };
    tween->step<QVector3D>(bounce, QVector3D(1, 1, 1), squash, 0.07f);
    tween->step<QVector3D>(bounce, squash, QVector3D(1, 1, 1), 0.16f, Transition::Back, Ease::Out);
    tween->call([this, cell] {
      // The last step writes the unscaled pose back, with the quality the cell has by then.
      put_instance(cell);
      if (auto found = _cells.find(cell); found != _cells.end()) found->second.tween.reset();
    });
  }
  s.tween = tween;
}

void CropView::advance_effects(double delta, bool running) {
  // NaN would pass the comparison with 0, and once added it would spoil the effect time for good.
  if (!running || !std::isfinite(delta) || delta <= 0.0) return;
  _effect_time += float(delta);
  _wind->set_quality_time(_effect_time);
}

// The nearest hit box wins, among giants and single crops alike, and no hit gives INVALID_CELL.
// Giants are tested first, so they win an exact tie.
Cell CropView::inspect_at(const Camera& camera, const QPointF& pointer) const {
  const Ray ray = camera.ray_through(pointer);
  Cell best = FarmGrid::INVALID_CELL;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const auto& [origin, giant] : _giants) {
    if (auto hit = RayTest::box(ray, giant.bounds); hit && hit->distance < best_distance) {
      best_distance = hit->distance;
      // A giant answers with its middle cell, not its origin.
      best = {origin.x + 1, origin.z + 1};
    }
  }
  for (const auto& [cell, shown] : _cells) {
    if (shown.hidden) continue;
    if (auto hit = RayTest::box(ray, shown.bounds); hit && hit->distance < best_distance) {
      best_distance = hit->distance;
      best = cell;
    }
  }
  return best;
}

void CropView::set_shadows(bool enabled) {
  // The field is set first because apply_shadows reads it, as do models and batches built later.
  shadows_enabled = enabled;
  for (auto& [key, batch] : _batches) batch->cast_shadows = enabled;
  for (auto& [cell, shown] : _cells) {
    if (shown.visual) apply_shadows(*shown.visual);
  }
  for (auto& [origin, giant] : _giants) apply_shadows(*giant.model);
}

// Hiding keeps the record, pose and quality, so showing the crop again builds nothing. A cell
// without a crop has no record, and the call does nothing.
void CropView::set_cell_visible(Cell cell, bool shown) {
  auto it = _cells.find(cell);
  if (it == _cells.end()) return;
  Shown& s = it->second;
  s.hidden = !shown;
  if (s.visual) {
    s.visual->set_visible(shown);
    return;
  }
  if (shown) {
    put_instance(cell);
  } else if (auto b = _batches.find(batch_key(*s.definition, *s.stage)); b != _batches.end()) {
    b->second->remove(cell);
  }
}

bool CropView::is_cell_hidden(Cell cell) const {
  auto it = _cells.find(cell);
  return it != _cells.end() && it->second.hidden;
}

void CropView::show_giant(Cell origin, const Ref<PlantDefinition>& definition, int quality, bool animate) {
  if (!_grid || !definition || !valid(definition) || _giants.count(origin)) return;
  // The crops underneath give way to the giant: origin (4, 6) hides x 4 to 6 and z 6 to 8.
  for (int dz = 0; dz < GIANT_SIZE; ++dz) {
    for (int dx = 0; dx < GIANT_SIZE; ++dx) set_cell_visible({origin.x + dx, origin.z + dz}, false);
  }
  // Asking for the stage at exactly the full growth time gives the look of a crop that has just
  // ripened.
  const Ref<PlantGrowthStage> stage = definition->stage_at(definition->growth_duration_seconds, false);
  if (!stage) return;
  const auto& loaded = _models->load(stage->scene);
  if (!loaded.ok()) return;
  auto model = loaded.scene->instantiate();
  model->set_name("Giant_" + std::to_string(origin.x) + "_" + std::to_string(origin.z));
  const float size = float(_grid->cell_size());
  const Cell middle{origin.x + 1, origin.z + 1};
  // The giant stands on the middle of its 3 x 3 cells, or on the origin when the middle lies
  // outside the grid.
  const QVector3D at = _grid->contains(middle) ? centre(middle) : centre(origin);
  model->set_position(at + QVector3D(0, 0.065f * size, 0));
  model->set_scale(model->scale() * (0.72f * size * GIANT_SCALE));
  model->set_position(model->position() - QVector3D(0, float(stage->burial_depth) * model->scale().y(), 0));
  Node* raw = model.get();
  add_child(model);
  _wind->attach(*raw, definition->id, CropQualityEffect::supports(quality) ? quality : 0);
  apply_shadows(*raw);
  Giant& giant = _giants[origin];
  giant.model = raw;
  // The box and resting scale are taken at full size, before the animation below shrinks the
  // model, so picking works at once on the final shape.
  giant.bounds = picking_box(*raw, definition->id);
  giant.rest_scale = raw->scale();
  if (!animate || reduced_motion) return;
  const QVector3D rest = giant.rest_scale;
  raw->set_scale(rest * QVector3D(0.35f, 0.2f, 0.35f));
  auto tween = _tweens->create(Tween::Clock::Game);
  tween->bind(raw->weak_from_this());
  auto set = [raw](const QVector3D& v) { raw->set_scale(v); };
  tween->step<QVector3D>(set, rest * QVector3D(0.35f, 0.2f, 0.35f), rest * QVector3D(1.08f, 1.12f, 1.08f),
                         0.38f, Transition::Back, Ease::Out);
  tween->step<QVector3D>(set, rest * QVector3D(1.08f, 1.12f, 1.08f), rest, 0.18f, Transition::Sine,
                         Ease::InOut);
  giant.tween = tween;
}

void CropView::remove_giant(Cell origin, const Ref<PlantDefinition>&) {
  auto it = _giants.find(origin);
  if (it == _giants.end()) return;
  // The entry is copied and erased first: get_giant and inspect_at stop finding the giant while
  // its model still plays the closing animation.
  Giant giant = it->second;
  _giants.erase(it);
  if (giant.tween) giant.tween->kill();
  Node* raw = giant.model;
  if (reduced_motion) {
    raw->remove_from_parent();
  } else {
    auto tween = _tweens->create(Tween::Clock::Game);
    tween->bind(raw->weak_from_this());
    auto set = [raw](const QVector3D& v) { raw->set_scale(v); };
    const QVector3D rest = giant.rest_scale;
    tween->step<QVector3D>(set, raw->scale(), rest * QVector3D(1.15f, 0.8f, 1.15f), 0.08f);
    tween->step<QVector3D>(set, rest * QVector3D(1.15f, 0.8f, 1.15f), QVector3D(), 0.18f, Transition::Quad,
                           Ease::In);
    // The model leaves the tree as the last step; with reduced motion it is removed immediately
    // instead.
    tween->call([raw] { raw->remove_from_parent(); });
  }
  // The crops underneath reappear right away, while the giant is still shrinking.
  for (int dz = 0; dz < GIANT_SIZE; ++dz) {
    for (int dx = 0; dx < GIANT_SIZE; ++dx) set_cell_visible({origin.x + dx, origin.z + dz}, true);
  }
}

Node* CropView::get_giant(Cell origin) const {
  auto it = _giants.find(origin);
  return it == _giants.end() ? nullptr : it->second.model;
}

// The pointer leads into the cell's record: it follows later stage changes and must not be kept
// once the cell is removed.
const Ref<PlantGrowthStage>* CropView::shown_stage(Cell cell) const {
  auto it = _cells.find(cell);
  return it == _cells.end() ? nullptr : &it->second.stage;
}

int CropView::shown_quality(Cell cell) const {
  auto it = _cells.find(cell);
  return it == _cells.end() ? 0 : it->second.quality;
}

// Null also for a crop that is shown but drawn from its batch.
Node* CropView::transient_model(Cell cell) const {
  auto it = _cells.find(cell);
  return it == _cells.end() ? nullptr : it->second.visual;
}

CellMultiMesh* CropView::batch_for(Cell cell) const {
  auto it = _cells.find(cell);
  if (it == _cells.end()) return nullptr;
  auto b = _batches.find(batch_key(*it->second.definition, *it->second.stage));
  // The batch counts only if it holds this cell, so a hidden crop, or one still animating as a
  // model, gives null.
  return b == _batches.end() || !b->second->has(cell) ? nullptr : b->second;
}

}  // namespace brotelia
