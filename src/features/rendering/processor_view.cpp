/*
 * Shows what the placed processing objects are doing: a badge over those with recipes, a heap
 * scaled by the length of the queue, and sails and smoke that run while work goes on. A refresh
 * drops the cached model parts and updates heaps and badges; the next advance then lists the
 * models to animate anew. Progress is read from the session's processor when needed and not stored
 * here. The cached parts are weak links into the scenery's models, and parts_of renews them when a
 * model was replaced.
 */
#include "features/rendering/processor_view.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/island_objects.h"
#include "features/processing/processor_system.h"
#include "features/processing/production_status.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/production_badge.h"
#include "features/rendering/round_mesh.h"
#include "features/rendering/smoke_emitter.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"

namespace brotelia {

namespace {

const IslandObjects* objects_of(const FarmSession* session) {
  return session ? session->grid.objects() : nullptr;
}

}  // namespace

ProcessorView::ProcessorView(std::string name) : Node(std::move(name)) {}

ProcessorView::~ProcessorView() = default;

const std::shared_ptr<Mesh>& ProcessorView::puff_mesh() {
  static const std::shared_ptr<Mesh> mesh = RoundMesh::sphere(0.16f, 0.32f, 8, 4);
  return mesh;
}

std::shared_ptr<SmokeEmitter> ProcessorView::create_smoke() {
  SmokeEmitter::Settings settings;
  settings.amount = 10;
  settings.lifetime = 2.4f;
  settings.direction = {0, 1, 0};
  settings.spread_degrees = 12.0f;
  settings.speed_min = 0.25f;
  settings.speed_max = 0.4f;
  settings.acceleration = {0.12f, 0.35f, 0.0f};
  settings.scale_min = 0.6f;
  settings.scale_max = 1.0f;
  settings.grow_from = 0.5f;
  settings.grow_to = 1.6f;
  settings.color_from = QColor::fromRgbF(1, 1, 1, 0.9f);
  settings.color_to = QColor::fromRgbF(1, 1, 1, 0);
  return std::make_shared<SmokeEmitter>("ChimneySmoke", settings, puff_mesh(),
                                        QColor::fromRgbF(0.95f, 0.94f, 0.9f, 0.85f));
}

// ---- badges ----

void ProcessorView::refresh() {
  _parts.clear();
  _animated.clear();
  // Makes the next advance list the animated models again, since some with sails or smoke may have
  // come or gone.
  _animated_valid = false;
  refresh_heaps();
  refresh_status();
}

void ProcessorView::refresh_status() {
  const IslandObjects* objects = objects_of(session);
  if (!objects) return;
  const ProcessorSystem& processor = session->processor;
  std::vector<std::string> badged;
  // Only objects with a processor can have recipes; the object layer keeps that list.
  for (const auto& id : objects->processor_ids()) {
    if (!processor.recipes(id).empty()) badged.push_back(id);
  }
  // The map holds plain pointers, so a badge taken out of the node tree must leave the map as
  // well, or its pointer could dangle.
  for (auto it = _icons.begin(); it != _icons.end();) {
    if (std::find(badged.begin(), badged.end(), it->first) == badged.end()) {
      it->second->remove_from_parent();
      it = _icons.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& id : badged) {
    ProductionBadge*& badge = _icons[id];
    if (!badge) {
      badge = &add<ProductionBadge>("Production_" + id);
    }
    badge->reduced_motion = reduced_motion;
    badge->apply(ProductionStatus::processor(processor, id), *session->registry);
    // A badge made or updated in photo mode stays hidden until set_photo_active(false).
    badge->set_visible(!_photo_active);
  }
  apply_emphasis();
  if (!scenery) return;
  for (const auto& [id, badge] : _icons) {
    auto it = scenery->bounds().find(id);
    // A badge whose object has no bounds keeps the position it had.
    if (it == scenery->bounds().end()) continue;
    const QVector3D c = it->second.center();
    badge->set_position({c.x(), it->second.end().y() + BADGE_LIFT, c.z()});
  }
}

// The inspected and the opened id mark a badge independently: clearing one leaves the badge
// emphasized while the other still names it. An empty id marks nothing.
void ProcessorView::apply_emphasis() {
  for (const auto& [id, badge] : _icons) {
    badge->set_emphasized(!id.empty() && (id == _inspected_id || id == _opened_id));
  }
}

void ProcessorView::show_inspection(Cell, const std::string& id) {
  _inspected_id = id;
  apply_emphasis();
}

void ProcessorView::show_open_instance(const std::string& id) {
  _opened_id = id;
  apply_emphasis();
}

void ProcessorView::set_photo_active(bool active) {
  _photo_active = active;
  for (const auto& [id, badge] : _icons) badge->set_visible(!active);
}

ProductionBadge* ProcessorView::badge(const std::string& instance_id) const {
  auto it = _icons.find(instance_id);
  return it == _icons.end() ? nullptr : it->second;
}

// Refreshes first, so badge and heap already show the new state when the feedback starts. Without
// an anchor there is neither effect nor sound.
void ProcessorView::on_completed(const std::string& instance_id, const std::string&) {
  refresh();
  const IslandObjects* objects = objects_of(session);
  if (!objects) return;
  const auto anchor = objects->anchor_of(instance_id);
  if (!anchor) return;
  if (feedback) feedback->processing_completed(*anchor);
  if (sound) sound->cue("mature");
}

// ---- queries ----

float ProcessorView::heap_fill(const std::string& instance_id) const {
  if (!session) return 0.0f;
  const int capacity = session->processor.capacity(instance_id);
  // Keeps a capacity of 0 out of the division below. Three entries of four give 0.75, and an
  // overfull queue counts as 1.
  if (capacity <= 0) return 0.0f;
  const auto length = double(session->processor.queue(instance_id).size());
  return float(std::clamp(length / capacity, 0.0, 1.0));
}

bool ProcessorView::is_turning(const std::string& instance_id) const {
  const IslandObjects* objects = objects_of(session);
  if (!objects || !objects->is_placed(instance_id)) return false;
  if (clock && !clock->is_running()) return false;
  const auto queue = session->processor.queue(instance_id);
  if (queue.empty()) return false;
  // The head of the queue alone decides. It is finished when `ready` is the boolean true; a
  // missing or non-boolean value counts as still in work.
  const Json& head = queue.front();
  return !(head.contains("ready") && head["ready"].is_boolean() && head["ready"].get<bool>());
}

// Reports the emitter as advance last set it, so it can trail is_turning until the next frame. It
// looks parts up without creating them.
bool ProcessorView::is_smoking(const std::string& instance_id) const {
  auto it = _parts.find(instance_id);
  if (it == _parts.end()) return false;
  const SmokeEmitter* emitter = smoke(it->second);
  return emitter && emitter->emitting();
}

// ---- model parts ----

ProcessorView::Parts& ProcessorView::parts_of(const std::string& id, Node& model) {
  Parts& parts = _parts[id];
  // The address alone is not enough: a new model may be allocated where a destroyed one was, so
  // the remembered model must also still be alive.
  if (parts.model == &model && !parts.model_alive.expired()) return parts;
  parts = Parts{};
  parts.model = &model;
  parts.model_alive = model.weak_from_this();
  if (Node* sails = model.find_child("Sails")) parts.sails = sails->weak_from_this();
  if (Node* heap = model.find_child("CompostHeap")) parts.heap = heap->weak_from_this();
  if (Node* point = model.find_child("SmokePoint")) {
    // A rebuilt model may already carry its smoke under the point.
    SmokeEmitter* emitter = point->find<SmokeEmitter>("ChimneySmoke", false);
    if (!emitter) {
      auto made = create_smoke();
      emitter = made.get();
      point->add_child(std::move(made));
    }
    parts.smoke = emitter->weak_from_this();
  }
  return parts;
}

SmokeEmitter* ProcessorView::smoke(const Parts& parts) const {
  // The cast holds because parts_of puts nothing but a SmokeEmitter in `smoke`. An expired link
  // gives null; otherwise the pointer is good only while the emitter's node lives.
  return static_cast<SmokeEmitter*>(parts.smoke.lock().get());
}

void ProcessorView::refresh_heaps() {
  const IslandObjects* objects = objects_of(session);
  if (!objects || !scenery) return;
  for (const auto& [id, model] : scenery->models()) {
    if (!model || !objects->is_placed(id)) continue;
    auto heap = parts_of(id, *model).heap.lock();
    if (!heap) continue;
    QVector3D scale = heap->scale();
    // The height is set, not multiplied, so repeated refreshes do not add up: an empty queue gives
    // HEAP_EMPTY, a full one 1 and a half-full one the middle between them.
    scale.setY(HEAP_EMPTY + (1.0f - HEAP_EMPTY) * heap_fill(id));
    heap->set_scale(scale);
  }
}

// ---- every frame ----

void ProcessorView::advance(float delta) {
  // A negative or non-finite frame time becomes 0, so nothing runs backwards or takes up a NaN.
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  for (const auto& [id, badge] : _icons) {
    badge->reduced_motion = reduced_motion;
    badge->advance(delta);
  }
  const IslandObjects* objects = objects_of(session);
  if (!objects || !scenery) return;
  if (!_animated_valid) {
    // Only the few models with sails or a chimney are visited on later frames.
    _animated.clear();
    for (const auto& [id, model] : scenery->models()) {
      if (!model || !objects->is_placed(id)) continue;
      const Parts& parts = parts_of(id, *model);
      if (!parts.sails.expired() || !parts.smoke.expired()) _animated.push_back(id);
    }
    _animated_valid = true;
  }
  const float speed = clock ? float(clock->speed()) : 1.0f;
  for (const auto& id : _animated) {
    // The list holds ids, and the model is looked up afresh on each frame, so one replaced since
    // the last refresh is still found and its parts renewed.
    auto model = scenery->models().find(id);
    if (model == scenery->models().end() || !model->second) continue;
    const Parts& parts = parts_of(id, *model->second);
    const bool turning = is_turning(id);
    if (SmokeEmitter* emitter = smoke(parts)) {
      if (emitter->emitting() != turning) emitter->set_emitting(turning);
      // The emitter is advanced by plain frame time, even when it is not emitting; the clock's
      // speed scales the sails alone.
      emitter->advance(delta);
    }
    if (!turning) continue;
    if (auto sails = parts.sails.lock()) {
      // About the sails' own z axis, whatever the model's tilt of the hub.
      const float degrees = qRadiansToDegrees(delta * SAIL_SPEED * speed);
      sails->set_rotation(sails->rotation() * QQuaternion::fromAxisAndAngle(0, 0, 1, -degrees));
    }
  }
}

}  // namespace brotelia
