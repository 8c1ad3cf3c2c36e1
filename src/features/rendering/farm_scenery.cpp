/*
 * Shows a grid's placed objects, either as one model each or as instances in a batch shared by a
 * definition, and handles picking, outlines, market goods, fence rails and the placement ghost on
 * top of them. configure prepares the ground and outlines, after which build_all sends each placed
 * id through add_object. An id then lives in _models or in _entries, while _bounds covers both and
 * feeds object_at. Later changes arrive through the moved signal, refresh_instance or drop.
 * Animations write to the same nodes and instances, so code that places or removes an object must
 * deal with its running tweens.
 */
#include "features/rendering/farm_scenery.h"

#include <QDir>
#include <QtMath>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>

#include "core/log.h"
#include "core/stable_hash.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/ray_test.h"
#include "engine/render/standard_material.h"
#include "engine/render/text_label.h"
#include "engine/tween_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/farming/farming_system.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/item_definition.h"
#include "features/rendering/cell_indicator.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/farm_art.h"
#include "features/rendering/island_ground.h"
#include "features/rendering/render_batch_mesh.h"
#include "features/shop/market_hub.h"
#include "features/shop/market_queue.h"
#include "features/ui/farm_preferences.h"
#include "features/vegetation/vegetation_wind.h"

namespace brotelia {

namespace {

std::string capitalised(std::string_view id) {
  std::string out;
  bool up = true;
  for (char c : id) {
    // The underscore is dropped and the next letter raised, so "garden_shed" becomes "GardenShed".
    if (c == '_') {
      up = true;
      continue;
    }
    // The cast is needed because toupper is undefined for negative char values.
    out += up ? char(std::toupper(static_cast<unsigned char>(c))) : c;
    up = false;
  }
  return out;
}

std::uint64_t anchor_hash(Cell anchor) {
  // Hashing only the anchor makes an object's turn and size depend on its place alone, so a
  // rebuild gives it the same look again.
  return stable_hash({anchor.x, anchor.z});
}

bool starts_with(const std::string& s, std::string_view p) {
  return s.rfind(p, 0) == 0;
}

}  // namespace

FarmScenery::FarmScenery(std::string name) : Node(std::move(name)) {}
FarmScenery::~FarmScenery() = default;

float FarmScenery::variation_turn(Cell anchor) {
  // The remainder picks a whole degree, returned in radians: a hash of 450 gives 90 degrees, or
  // about 1.571.
  return 2.0f * 3.14159265358979f * float(anchor_hash(anchor) % 360) / 360.0f;
}

float FarmScenery::variation_size(Cell anchor) {
  // Dividing by 360 first uses the part of the hash that the turn left over, so size and turn
  // don't go hand in hand. The result runs from 0.85 to 1.15; a hash of 450 gives step 1 of 100
  // and thus 0.853.
  return 0.85f + 0.3f * (float((anchor_hash(anchor) / 360) % 101) / 100.0f);
}

bool FarmScenery::is_batched(const PlaceableDefinition& d) {
  // Instances share one mesh and have no node of their own, so larger objects, those that sway in
  // the wind and those outside the wild category get a model instead.
  return d.category == "wild" && d.footprint.x == 1 && d.footprint.y == 1 && d.wind_profile.empty();
}

void FarmScenery::configure(FarmGrid& grid, ExpansionSystem* expansion, ModelLibrary& models,
                            TweenSystem& tweens, int market_slots, VegetationWind* wind) {
  _grid = &grid;
  _library = &models;
  _tweens = &tweens;
  _wind = wind;
  ground = &add<IslandGround>("Island");
  ground->configure(grid, &tweens);
  if (expansion) {
    IslandGround* terrain = ground;
    _links.emplace_back(expansion->purchased.connect([terrain](const Ref<LandArea>& area, Cell edge) {
      if (area) terrain->reveal(*area, edge);
    }));
    _links.emplace_back(expansion->changed.connect([terrain] { terrain->refresh(); }));
  }
  // A grid without an object layer gets the terrain only, so the outlines, the ghost's mark and
  // the fence parent are not set up.
  if (!grid.objects()) return;
  _market_slots = market_slots;
  _hover_outline.configure(scene, BarnOutline::BARN_LAYER, Qt::white);
  _market_outline.configure(scene, BarnOutline::MARKET_LAYER, Qt::white);
  _group_outline.configure(scene, BarnOutline::OBJECT_GROUP_LAYER, BarnOutline::HIGHLIGHT);
  _tutorial_outline.configure(scene, BarnOutline::TUTORIAL_LAYER, BarnOutline::HIGHLIGHT);
  _denied_mark = &add<TextLabel>("GhostDeniedMark");
  _denied_mark->text = QStringLiteral("\u2715");
  _denied_mark->font_size = 96;
  _denied_mark->pixel_size = 0.008f;
  _denied_mark->outline_size = 10;
  _denied_mark->outline_color = CellIndicator::CROSS_BORDER;
  _denied_mark->face_camera = true;
  _denied_mark->depth_test = false;
  _denied_mark->render_priority = 10;
  _denied_mark->cast_shadows = false;
  _denied_mark->set_visible(false);
  _colour_blind = FarmPreferences::color_blind_colors();
  refresh_ghost_palette();
  _links.emplace_back(FarmPreferences::events.changed.connect(
      [this] { set_colour_blind(FarmPreferences::color_blind_colors()); }));
  // Objects come before rails, because rebuild_rails looks for the posts among the models and
  // returns at once while _fence_links is null.
  build_all();
  _fence_links = &add<Node>("FenceLinks");
  rebuild_rails();
  _links.emplace_back(grid.objects()->moved.connect([this](const std::string& id) {
    if (!_models.count(id)) return;
    place(id);
    if (starts_with(id, "fence_")) rebuild_rails();
  }));
}

void FarmScenery::build_all() {
  // The hover goes first, while the old models are still in the map: clearing it has to find the
  // hovered model to take its outline off.
  clear_hover();
  _picking_surfaces.clear();
  for (auto& [id, model] : _models) model->remove_from_parent();
  _models.clear();
  _bounds.clear();
  _batched_poses.clear();
  _entries.clear();
  _motions.clear();
  _stall_produce.clear();
  // Batches are emptied but kept, so the merged meshes needn't be built again.
  for (auto& [def, batch] : _batches) batch->clear();
  barn = market = nullptr;
  for (const std::string& id : _grid->objects()->placed_ids()) add_object(id);
  choose_landmarks();
}

QVector3D FarmScenery::footprint_centre(const std::string& id, Cell anchor) const {
  const IslandObjects& objects = *_grid->objects();
  const float cs = float(_grid->cell_size());
  if (!_grid->contains(anchor)) {
    // A market that found no place on the grid waits beside the home land.
    return {float(_grid->origin().x) + float(_grid->home().position.x) * cs - 0.78f, GROUND_HEIGHT, -1.8f};
  }
  const CellRect area = objects.instance_area(id, anchor);
  const WorldPoint c = _grid->cell_to_world(anchor);
  // Half of the cells beyond the first are added to the anchor's point: an area 3 cells wide with
  // cells of 1 moves the centre by 1. The lower bound of 1 keeps an empty area at the anchor.
  return {float(c.x) + float(std::max(area.width, 1) - 1) * cs / 2.0f, GROUND_HEIGHT,
          float(c.z) + float(std::max(area.depth, 1) - 1) * cs / 2.0f};
}

void FarmScenery::add_object(const std::string& id) {
  const IslandObjects& objects = *_grid->objects();
  const Ref<PlaceableDefinition> definition = objects.definition(id);
  const std::optional<Cell> anchor = objects.anchor_of(id);
  // An id without a definition or an anchor is skipped without a message, whereas a model that
  // fails to load is logged.
  if (!definition || !anchor) return;
  if (is_batched(*definition)) {
    put_batched(id, *definition, *anchor);
    return;
  }
  const auto& loaded = _library->load(definition->scene_at(objects.level_of(id)));
  if (!loaded.ok()) {
    log_error(loaded.error);
    return;
  }
  auto model = loaded.scene->instantiate();
  model->set_name(id == "tree_1" ? std::string("BasicTree") : capitalised(id));
  float scale = float(definition->scale);
  if (definition->category == "wild" && definition->footprint.x == 1 && definition->footprint.y == 1) {
    // One-cell wild objects that sway are not batched, yet they get the same variation in size as
    // those that are.
    scale *= variation_size(*anchor);
  }
  model->set_scale(QVector3D(scale, scale, scale));
  Node* raw = model.get();
  add_child(model);
  if (_wind && !definition->wind_profile.empty()) _wind->attach(*raw, definition->wind_profile);
  // The order matters from here on: place and build_picking_surface look the model up in _models,
  // and place measures world bounds, which needs the model to be scaled and in the tree.
  _models[id] = raw;
  place(id);
  if (definition->processor_id == "barn" || definition->processor_id == "market") build_picking_surface(id);
  if (definition->processor_id == "market") {
    const int count =
        market_hub
            ? int(std::clamp<std::int64_t>(market_hub->queue(id).slot_count, 0, MarketQueue::MAX_SLOTS))
            : _market_slots;
    std::vector<Counter>& counters = _stall_produce[id];
    for (int k = 0; k < count; ++k) {
      auto& slot = raw->add<Node>("Slot" + std::to_string(k + 1));
      // The slots spread evenly over 1.68: five of them stand at -0.84, -0.42, 0, 0.42 and 0.84.
      // The lower bound of 1 avoids dividing by zero, and a single slot stands at -0.84.
      slot.set_position({(float(k) / float(std::max(1, count - 1)) - 0.5f) * 1.68f, 1.015f, 0.57f});
      auto& icon = slot.add<Billboard>("ProduceIcon");
      icon.set_position({0, 0.11f, 0});
      icon.set_visible(false);
      counters.push_back({&slot, &icon, {}});
    }
  }
}

void FarmScenery::place(const std::string& id) {
  auto it = _models.find(id);
  if (it == _models.end()) return;
  Node* model = it->second;
  const IslandObjects& objects = *_grid->objects();
  const Ref<PlaceableDefinition> definition = objects.definition(id);
  const Cell anchor = objects.anchor_of(id).value_or(FarmGrid::INVALID_CELL);
  // A shake still running would write its own rotation over the one set below, so it ends first.
  stop_shake(id);
  if (definition && definition->category != "wild") {
    // One step of rotation is a quarter turn about the vertical axis, negative in sign, and
    // show_ghost uses the same rule so that the preview matches the placed object. Wild objects
    // take the turn from their anchor instead.
    model->set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, -90.0f * float(objects.rotation_of(id))));
  } else if (definition && _grid->contains(anchor)) {
    model->set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, qRadiansToDegrees(variation_turn(anchor))));
  }
  model->set_position(footprint_centre(id, anchor));
  // Shakes swing around this rotation and stop_shake returns to it, so it must be stored after
  // each new placement.
  _motions[id].rest = model->rotation();
  // The box is in world space, so it is measured only after rotation and position are final.
  Aabb box = FarmArt::world_bounds(*model);
  if (definition && !definition->wind_profile.empty()) {
    box = VegetationWind::interaction_bounds(box, model->scale(), definition->wind_profile);
  }
  _bounds[id] = box;
}

void FarmScenery::put_batched(const std::string& id, const PlaceableDefinition& definition, Cell anchor) {
  // The reference lets a new batch be stored straight into the map. Looking it up has already
  // inserted a null entry, which must be erased when loading fails, or build_all would call clear
  // on a null batch.
  CellMultiMesh*& batch = _batches[definition.id];
  if (!batch) {
    const auto& loaded = _library->load(definition.scene_at(1));
    if (!loaded.ok()) {
      log_error(loaded.error);
      _batches.erase(definition.id);
      return;
    }
    batch = &add<CellMultiMesh>("Wild" + capitalised(definition.id));
    batch->configure(RenderBatchMesh::still(*loaded.scene));
  }
  QMatrix4x4 pose;
  // The matrix applies these steps to the mesh in reverse: it is scaled and turned about its own
  // origin first and moved to the cell last.
  pose.translate(footprint_centre(id, anchor));
  pose.rotate(qRadiansToDegrees(variation_turn(anchor)), 0, 1, 0);
  pose.scale(float(definition.scale) * variation_size(anchor));
  batch->put(anchor, pose);
  // The pose at full size is kept apart from the batch, because scale_batched overwrites the
  // instance and needs an unscaled start.
  _batched_poses[id] = pose;
  _entries[id] = {definition.id, anchor};
  _bounds[id] = batch->mesh()->bounds().transformed(pose);
}

void FarmScenery::scale_batched(const std::string& id, float factor) {
  auto entry = _entries.find(id);
  auto pose = _batched_poses.find(id);
  if (entry == _entries.end() || pose == _batched_poses.end()) return;
  auto batch = _batches.find(entry->second.first);
  // A tween may still run after its object is gone. Without this check, put would bring the
  // removed instance back.
  if (batch == _batches.end() || !batch->second->has(entry->second.second)) return;
  // Each call starts from the stored pose, so factors don't pile up: 0.86 means 86 percent of the
  // full size however often it is called.
  QMatrix4x4 m = pose->second;
  m.scale(factor);
  batch->second->put(entry->second.second, m);
}

void FarmScenery::remove_object(const std::string& id) {
  if (auto entry = _entries.find(id); entry != _entries.end()) {
    if (auto batch = _batches.find(entry->second.first); batch != _batches.end()) {
      batch->second->remove(entry->second.second);
    }
    _entries.erase(entry);
  }
  _batched_poses.erase(id);
  if (auto model = _models.find(id); model != _models.end()) {
    if (auto m = _motions.find(id); m != _motions.end()) {
      // Both tweens write to the model through a raw pointer, so they are killed before the node
      // leaves the tree.
      if (m->second.placement) m->second.placement->kill();
      if (m->second.shake) m->second.shake->kill();
      _motions.erase(m);
    }
    model->second->remove_from_parent();
    _models.erase(model);
  }
  _stall_produce.erase(id);
  _bounds.erase(id);
  _picking_surfaces.erase(id);
}

void FarmScenery::choose_landmarks() {
  barn = market = nullptr;
  for (const std::string& id : _grid->objects()->placed_ids()) {
    auto model = _models.find(id);
    if (model == _models.end()) continue;
    const std::string p = processor(id);
    // The first barn in placement order is taken until one whose id is exactly "barn" replaces it;
    // the market follows the same rule. Only objects with a loaded model qualify.
    if (p == "barn" && (!barn || id == "barn")) barn = model->second;
    if (p == "market" && (!market || id == "market")) market = model->second;
  }
}

void FarmScenery::refresh_instance(const std::string& id) {
  if (!_grid || !_grid->objects()) return;
  // Hiding the ghost also clears its key, so the next preview loads the model afresh, for instance
  // after the object's level has changed.
  hide_ghost();
  if (id.empty()) {
    build_all();
    for (auto& [key, rail] : _rails) rail->remove_from_parent();
    _rails.clear();
    rebuild_rails();
    // The copies keep the argument independent of the member that the call is about to replace.
    highlight_objects(std::vector<std::string>(highlighted_ids));
    mark_tutorial(std::vector<std::string>(tutorial_ids));
    return;
  }
  const bool was_hovered = !_hovered.empty() && _hovered == id;
  remove_object(id);
  // An object that has lost its anchor is only removed, so one call covers adding, changing and
  // taking away.
  if (_grid->objects()->anchor_of(id)) add_object(id);
  choose_landmarks();
  if (starts_with(id, "fence_")) rebuild_rails();
  if (auto model = _models.find(id); model != _models.end()) {
    const auto listed = [&id](const std::vector<std::string>& ids) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    BarnOutline::mark(*model->second, BarnOutline::OBJECT_GROUP_LAYER, listed(highlighted_ids));
    BarnOutline::mark(*model->second, BarnOutline::TUTORIAL_LAYER, listed(tutorial_ids));
  } else {
    // An id that no longer has a model can't carry the group outline, so it leaves the list, and
    // the outline goes out when the list is empty.
    std::erase(highlighted_ids, id);
  }
  _group_outline.set_highlight(!highlighted_ids.empty());
  if (was_hovered) {
    // The new model must carry the hover outline again.
    _hovered.clear();
    _hover_outline.set_highlight(false);
    _market_outline.set_highlight(false);
    if (_models.count(id)) show_inspection(FarmGrid::INVALID_CELL, id);
  }
}

void FarmScenery::rebuild_rails() {
  if (!_fence_links) return;
  std::map<Cell, Node*> posts;
  for (const auto& [id, model] : _models) {
    if (!starts_with(id, "fence_")) continue;
    if (auto anchor = _grid->objects()->anchor_of(id)) posts[*anchor] = model;
  }
  std::set<RailKey> wanted;
  for (const auto& [cell, post] : posts) {
    // Half of the eight directions are enough, since the other half is covered when the loop
    // reaches the neighbour. Each pair of posts therefore gives one key.
    for (Cell off : {Cell{1, 0}, Cell{0, 1}, Cell{1, 1}, Cell{-1, 1}}) {
      const Cell other{cell.x + off.x, cell.z + off.z};
      if (!posts.count(other)) continue;
      if (off.x != 0 && off.z != 0) {
        // A diagonal only where no post shares an edge with both, so a square never gets an X.
        if (posts.count({cell.x + off.x, cell.z}) || posts.count({cell.x, cell.z + off.z})) continue;
      }
      wanted.insert({cell.x, cell.z, other.x, other.z});
    }
  }
  // Rails whose posts still stand are left alone; those no longer wanted go, and only missing ones
  // are built further down.
  for (auto it = _rails.begin(); it != _rails.end();) {
    if (wanted.count(it->first)) {
      ++it;
      continue;
    }
    it->second->remove_from_parent();
    it = _rails.erase(it);
  }
  const auto& loaded = _library->load(RAILS_MODEL);
  if (!loaded.ok()) return;
  const Ref<PlaceableDefinition> fence =
      _grid->objects()->catalog() ? _grid->objects()->catalog()->find("fence") : nullptr;
  const float s = fence ? float(fence->scale) : 1.0f;
  for (const RailKey& key : wanted) {
    if (_rails.count(key)) continue;
    const QVector3D a = posts.at({key[0], key[1]})->position();
    const QVector3D b = posts.at({key[2], key[3]})->position();
    const QVector3D d = b - a;
    auto rails = loaded.scene->instantiate();
    rails->set_position((a + b) / 2.0f);
    // A positive turn about the vertical axis swings +x towards -z, hence the minus sign. For a
    // neighbour straight along z the angle is 90 degrees and the rail turns by -90.
    rails->set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, -qRadiansToDegrees(std::atan2(d.z(), d.x()))));
    // The length is cut by 0.08 to leave 0.04 free at either post, so posts 1 apart get a rail of
    // 0.92. Only x is stretched; thickness and height follow the fence's scale.
    rails->set_scale({(d.length() - 0.08f) / RAILS_LENGTH, s, s});
    _rails[key] = rails.get();
    _fence_links->add_child(rails);
  }
}

bool FarmScenery::has_rail(Cell a, Cell b) const {
  // A rail is stored under one order of its two cells, so both are tried.
  return _rails.count({a.x, a.z, b.x, b.z}) || _rails.count({b.x, b.z, a.x, a.z});
}

void FarmScenery::stop_shake(const std::string& id) {
  auto m = _motions.find(id);
  auto model = _models.find(id);
  if (m == _motions.end() || model == _models.end()) return;
  if (m->second.shake) {
    m->second.shake->kill();
    m->second.shake.reset();
    // A killed tween leaves the model tilted wherever it stopped, so the rest rotation is put
    // back. Without a shake the rotation is left as it is.
    model->second->set_rotation(m->second.rest);
  }
}

void FarmScenery::bounce_object(const std::string& id) {
  auto it = _models.find(id);
  if (it == _models.end()) return;
  Node* model = it->second;
  const Ref<PlaceableDefinition> definition = _grid->objects()->definition(id);
  const float s = definition ? float(definition->scale) : 1.0f;
  const QVector3D target(s, s, s);
  Motion& motion = _motions[id];
  if (motion.placement) motion.placement->kill();
  // The full size is set before the check for reduced motion, so a bounce cut short doesn't leave
  // the model squashed.
  model->set_scale(target);
  if (reduced_motion) return;
  const QVector3D squash = target * QVector3D(1.15f, 0.75f, 1.15f);
  const QVector3D stretch = target * QVector3D(0.94f, 1.12f, 0.94f);
  model->set_scale(squash);
  auto tween = _tweens->create(Tween::Clock::Real);
  // The steps hold a raw pointer to the model, so the tween is bound to that node.
  tween->bind(model->weak_from_this());
  auto set = [model](const QVector3D& v) { model->set_scale(v); };
  tween->step<QVector3D>(set, squash, stretch, 0.1f, Transition::Quad, Ease::Out);
  tween->step<QVector3D>(set, stretch, target, 0.15f, Transition::Quad, Ease::InOut);
  motion.placement = tween;
}

void FarmScenery::sprout_objects(const std::vector<std::string>& ids) {
  if (reduced_motion) return;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string& id = ids[i];
    // Objects start 0.04 seconds apart: the tenth waits 0.36 seconds and is full size at 0.64. Ids
    // that aren't shown still use up their place in the sequence.
    const float delay = 0.04f * float(i);
    if (_entries.count(id)) {
      scale_batched(id, 0.01f);
      auto tween = _tweens->create(Tween::Clock::Real);
      tween->bind(weak_from_this());
      tween->wait(delay);
      tween->step<float>([this, id](const float& f) { scale_batched(id, f); }, 0.01f, 1.0f, 0.28f,
                         Transition::Back, Ease::Out);
    } else if (auto it = _models.find(id); it != _models.end()) {
      Node* model = it->second;
      const QVector3D target = model->scale();
      model->set_scale(target * 0.01f);
      Motion& motion = _motions[id];
      if (motion.placement) motion.placement->kill();
      auto tween = _tweens->create(Tween::Clock::Real);
      tween->bind(model->weak_from_this());
      tween->wait(delay);
      tween->step<QVector3D>([model](const QVector3D& v) { model->set_scale(v); }, target * 0.01f, target,
                             0.28f, Transition::Back, Ease::Out);
      motion.placement = tween;
    }
  }
}

void FarmScenery::shake(const std::string& id) {
  // A batched object has no node to tilt, so it shrinks to 86 percent and springs back within 0.22
  // seconds.
  if (_entries.count(id)) {
    if (reduced_motion) return;
    auto tween = _tweens->create(Tween::Clock::Real);
    tween->bind(weak_from_this());
    auto set = [this, id](const float& f) { scale_batched(id, f); };
    tween->step<float>(set, 1.0f, 0.86f, 0.06f);
    tween->step<float>(set, 0.86f, 1.0f, 0.16f, Transition::Back, Ease::Out);
    return;
  }
  auto it = _models.find(id);
  if (it == _models.end()) return;
  // Ending the earlier shake first lets the new one start upright, and with reduced motion it
  // still brings the model to rest.
  stop_shake(id);
  if (reduced_motion) return;
  Node* model = it->second;
  Motion& motion = _motions[id];
  const QQuaternion rest = motion.rest;
  auto roll = [model, rest](const float& r) {
    model->set_rotation(rest * QQuaternion::fromAxisAndAngle(0, 0, 1, qRadiansToDegrees(r)));
  };
  auto tween = _tweens->create(Tween::Clock::Real);
  tween->bind(model->weak_from_this());
  // The roll is in radians and goes about 5 degrees one way, 3.4 the other and back to rest, 0.2
  // seconds in all.
  tween->step<float>(roll, 0.0f, 0.09f, 0.05f);
  tween->step<float>(roll, 0.09f, -0.06f, 0.07f);
  tween->step<float>(roll, -0.06f, 0.0f, 0.08f);
  motion.shake = tween;
}

void FarmScenery::drop(const std::string& id, Cell anchor, const Ref<PlaceableDefinition>& definition) {
  if (auto entry = _entries.find(id);
      entry != _entries.end() || (definition && _batches.count(definition->id))) {
    // The batch is found through the recorded entry, or through the given definition when the
    // entry is already gone.
    const std::string kind = entry != _entries.end() ? entry->second.first : definition->id;
    auto batch = _batches.find(kind);
    auto pose = _batched_poses.find(id);
    if (batch != _batches.end()) {
      if (!reduced_motion && pose != _batched_poses.end()) {
        // A separate node with the batch's mesh takes over the pose and shrinks, so the instance
        // can leave the batch at once.
        auto& remnant = add<MeshNode>("Remnant");
        remnant.set_mesh(batch->second->mesh());
        remnant.set_transform(pose->second);
        auto tween = _tweens->create(Tween::Clock::Real);
        MeshNode* raw = &remnant;
        tween->bind(raw->weak_from_this());
        tween->step<QVector3D>([raw](const QVector3D& v) { raw->set_scale(v); }, raw->scale(),
                               QVector3D(0.001f, 0.001f, 0.001f), 0.18f, Transition::Back, Ease::In);
        tween->call([raw] { raw->remove_from_parent(); });
      }
      batch->second->remove(anchor);
    }
    if (entry != _entries.end()) _entries.erase(entry);
    _batched_poses.erase(id);
  } else if (auto it = _models.find(id); it != _models.end()) {
    Node* model = it->second;
    // The falling model takes no outline with it.
    BarnOutline::mark(*model,
                      BarnOutline::TUTORIAL_LAYER | BarnOutline::OBJECT_GROUP_LAYER |
                          BarnOutline::MARKET_LAYER | BarnOutline::BARN_LAYER,
                      false);
    _models.erase(it);
    stop_shake(id);
    _motions.erase(id);
    if (reduced_motion) {
      model->remove_from_parent();
    } else {
      const QQuaternion start = model->rotation();
      auto tween = _tweens->create(Tween::Clock::Real);
      tween->bind(model->weak_from_this());
      tween->step<float>(
          [model, start](const float& r) {
            // Here r is in degrees, unlike the radians in shake: the model tips over by 90 degrees
            // from its present rotation and is then removed. Until then it stays in the tree but
            // can't be found by id.
            model->set_rotation(start * QQuaternion::fromAxisAndAngle(0, 0, 1, r));
          },
          0.0f, 90.0f, 0.18f, Transition::Back, Ease::In);
      tween->call([model] { model->remove_from_parent(); });
    }
  }
  _bounds.erase(id);
  _picking_surfaces.erase(id);
  std::erase(highlighted_ids, id);
  std::erase(tutorial_ids, id);
  _group_outline.set_highlight(!highlighted_ids.empty());
  // The tutorial outline stays on while other tutorial objects remain and goes off with the last
  // one.
  show_tutorial(!tutorial_ids.empty(), 1.0f);
  if (!_hovered.empty() && _hovered == id) {
    _hovered.clear();
    _hover_outline.set_highlight(false);
    _market_outline.set_highlight(false);
  }
}

void FarmScenery::show_market_stock(MarketHub& hub) {
  // Each stall shows the queue stored under its own id; the overload below shows one queue at all
  // stalls.
  for (auto& [id, counters] : _stall_produce) show_stall_stock(counters, hub.queue(id));
}

void FarmScenery::show_market_stock(MarketQueue& queue) {
  for (auto& [id, counters] : _stall_produce) show_stall_stock(counters, queue);
}

void FarmScenery::show_stall_stock(std::vector<Counter>& counters, MarketQueue& queue) {
  for (std::size_t k = 0; k < counters.size(); ++k) {
    Counter& counter = counters[k];
    const auto lot = queue.find_slot(std::int64_t(k));
    const std::int64_t count = lot ? lot->quantity : 0;
    const Ref<ItemDefinition> item = queue.item_in_slot(std::int64_t(k));
    const std::string item_id = item ? item->id : std::string();
    const GltfImporter::Result* goods = nullptr;
    // An item without a market scene, or with one that fails to load, leaves goods null and is
    // shown by its icon instead.
    if (item && !item->market_scene.empty()) {
      goods = &_library->load(item->market_scene);
      if (!goods->ok()) {
        log_error(goods->error);
        goods = nullptr;
      }
    }
    // Models are rebuilt only when the item changes; a new quantity only shows or hides copies.
    if (item_id != counter.item) {
      // The children are collected first, because removing one would change the list being walked.
      // The icon belongs to the slot for good and is left out.
      std::vector<Node*> old;
      for (const auto& child : counter.point->children()) {
        if (child.get() != counter.icon) old.push_back(child.get());
      }
      for (Node* child : old) child->remove_from_parent();
      if (goods) {
        for (int i = 0; i < 3; ++i) {
          auto copy = goods->scene->instantiate();
          copy->set_name("Produce" + std::to_string(i));
          // The copies stand at x -0.125, 0 and 0.125, with the middle one raised by 0.07 to form
          // a small heap.
          copy->set_position({float(i - 1) * 0.125f, i == 1 ? 0.07f : 0.0f, float(i) * 0.025f});
          copy->set_rotation(
              QQuaternion::fromEulerAngles(-68.0f - 3.0f * float(i), 7.0f * float(i - 1), -5.0f));
          copy->set_scale({0.52f, 0.52f, 0.52f});
          counter.point->add_child(copy);
        }
      }
      counter.item = item_id;
    }
    // A quantity of 2 shows the first two copies; 3 or more shows all three, and an empty slot
    // none.
    for (int i = 0; i < 3; ++i) {
      if (Node* copy = counter.point->find_child("Produce" + std::to_string(i), false))
        copy->set_visible(i < count);
    }
    const bool icon = item && !goods;
    counter.icon->set_visible(icon);
    if (icon) {
      counter.icon->set_image(icon_image(item->icon));
      counter.icon->width = 0.35f;
    }
  }
}

std::shared_ptr<const QImage> FarmScenery::icon_image(const std::string& path) {
  auto it = _icons.find(path);
  if (it != _icons.end()) return it->second;
  std::shared_ptr<const QImage> image;
  // Only relative paths without ".." are read from the model folder; others give null without a
  // message.
  if (!path.empty() && !QDir::isAbsolutePath(QString::fromStdString(path)) &&
      path.find("..") == std::string::npos) {
    auto loaded = std::make_shared<QImage>(
        QDir(QString::fromStdString(ModelLibrary::default_base())).filePath(QString::fromStdString(path)));
    if (loaded->isNull()) {
      log_error(path + ": the icon could not be read");
    } else {
      image = std::move(loaded);
    }
  }
  // Failures are cached as null too, so a missing picture is read and logged once and not at every
  // stock update.
  return _icons.emplace(path, std::move(image)).first->second;
}

bool FarmScenery::shows(const std::string& id) const {
  return _models.count(id) || _entries.count(id);
}

std::string FarmScenery::processor(const std::string& id) const {
  if (id.empty() || !_grid || !_grid->objects()) return {};
  const Ref<PlaceableDefinition> d = _grid->objects()->definition(id);
  return d ? d->processor_id : std::string();
}

bool FarmScenery::opens_panel(const std::string& id) const {
  if (id.empty() || !_grid || !_grid->objects()) return false;
  const Ref<PlaceableDefinition> d = _grid->objects()->definition(id);
  return d && d->opens_panel();
}

QMatrix4x4 FarmScenery::pose_of(const std::string& id) const {
  // A model reports its current transform, animation included, while a batched object reports its
  // stored pose at full size. An unknown id gives the identity matrix.
  if (auto m = _models.find(id); m != _models.end()) return m->second->transform();
  if (auto p = _batched_poses.find(id); p != _batched_poses.end()) return p->second;
  return {};
}

CellMultiMesh* FarmScenery::wild_batch(const std::string& definition_id) const {
  auto it = _batches.find(definition_id);
  return it == _batches.end() ? nullptr : it->second;
}

}  // namespace brotelia

// ---- Picking, outlines and the placement ghost ----

namespace brotelia {

namespace {

constexpr int NO_OUTLINE = 0;

void collect_corners(const Node& node, const QMatrix4x4& to_model, std::vector<QVector3D>& out) {
  for (const auto& child : node.children()) {
    if (auto* m = dynamic_cast<const MeshNode*>(child.get()); m && m->mesh()) {
      // Corners are stored in the model's own space, so the surface stays valid when the model is
      // moved or turned and place needn't rebuild it.
      const QMatrix4x4 pose = to_model * m->global_transform();
      for (const auto& surface : m->mesh()->surfaces()) {
        for (const QVector3D& c : surface.triangle_corners()) out.push_back(pose.map(c));
      }
    }
    collect_corners(*child, to_model, out);
  }
}

void for_each_mesh(Node& node, const std::function<void(MeshNode&)>& fn) {
  for (const auto& child : node.children()) {
    if (auto* m = dynamic_cast<MeshNode*>(child.get())) fn(*m);
    for_each_mesh(*child, fn);
  }
}

}  // namespace

void FarmScenery::build_picking_surface(const std::string& id) {
  auto it = _models.find(id);
  if (it == _models.end()) return;
  std::vector<QVector3D> corners;
  collect_corners(*it->second, it->second->global_transform().inverted(), corners);
  _picking_surfaces[id] = std::move(corners);
}

std::string FarmScenery::object_at(const Camera& camera, const QPointF& screen) const {
  if (!_grid || !_grid->objects()) return {};
  const Ray ray = camera.ray_through(screen);
  std::vector<std::string> tied;  // ids at the best distance so far
  float best_distance = std::numeric_limits<float>::infinity();
  // Every shown object has bounds; walking them avoids copying the object layer's ids on every hover.
  for (const auto& [id, bounds] : _bounds) {
    // The box is a cheap first test and the only one for most objects. Barns and markets have
    // triangles as well, so a ray through an empty corner of their box doesn't pick them.
    const std::optional<RayHit> box_hit = RayTest::box(ray, bounds);
    if (!box_hit) continue;
    QVector3D point = box_hit->point;
    if (auto surface = _picking_surfaces.find(id); surface != _picking_surfaces.end()) {
      auto model = _models.find(id);
      if (model == _models.end()) continue;
      const QMatrix4x4 world = model->second->global_transform();
      const QMatrix4x4 inverse = world.inverted();
      // The ray is moved into model space instead of moving each triangle out. Normalising drops
      // the scale, so local distances can't be compared between objects, and the hit point is
      // mapped back to the world before it is measured.
      const Ray local{inverse.map(ray.origin), inverse.mapVector(ray.direction).normalized()};
      const std::optional<RayHit> hit = RayTest::triangles(local, surface->second);
      if (!hit) continue;
      point = world.map(hit->point);
    }
    // Squared lengths order the hits just as well and save the square root.
    const float distance = (point - ray.origin).lengthSquared();
    if (distance < best_distance) {
      best_distance = distance;
      tied.assign(1, id);
    } else if (distance == best_distance) {
      tied.push_back(id);
    }
  }
  if (tied.size() <= 1) return tied.empty() ? std::string() : tied.front();
  // On equal distances the object met first in the object layer's order stays.
  for (const std::string& id : _grid->objects()->placed_ids()) {
    if (std::find(tied.begin(), tied.end(), id) != tied.end()) return id;
  }
  return tied.front();
}

bool FarmScenery::hits_barn(const Camera& camera, const QPointF& screen) const {
  return processor(object_at(camera, screen)) == "barn";
}

int FarmScenery::outline_kind(const std::string& id) const {
  if (!opens_panel(id)) return NO_OUTLINE;
  // Every object that opens a panel and isn't a market shares the barn's outline layer.
  return processor(id) == "market" ? int(BarnOutline::MARKET_LAYER) : int(BarnOutline::BARN_LAYER);
}

void FarmScenery::show_inspection(Cell, const std::string& landmark) {
  // Marks move only when the hovered id changes, and both layers are cleared from the old model
  // because its kind isn't remembered.
  if (landmark != _hovered) {
    if (auto old = _models.find(_hovered); old != _models.end()) {
      BarnOutline::mark(*old->second, BarnOutline::BARN_LAYER, false);
      BarnOutline::mark(*old->second, BarnOutline::MARKET_LAYER, false);
    }
    _hovered = landmark;
    const int kind = outline_kind(landmark);
    if (auto model = _models.find(landmark); model != _models.end() && kind != NO_OUTLINE) {
      BarnOutline::mark(*model->second, std::uint32_t(kind), true);
    }
  }
  // This part runs on every call, so the highlight also goes out when the hovered object has lost
  // its model. An empty id, as from clear_hover, turns both outlines off.
  const bool modelled = _models.count(landmark) != 0;
  const int kind = modelled ? outline_kind(landmark) : NO_OUTLINE;
  _hover_outline.set_highlight(kind == int(BarnOutline::BARN_LAYER));
  _market_outline.set_highlight(kind == int(BarnOutline::MARKET_LAYER));
}

void FarmScenery::clear_hover() {
  show_inspection(FarmGrid::INVALID_CELL, std::string());
}

void FarmScenery::apply_group_marks() {
  // All models are visited, not just the listed ones, so that marks from the previous list are
  // taken off.
  for (auto& [id, model] : _models) {
    const bool on = std::find(highlighted_ids.begin(), highlighted_ids.end(), id) != highlighted_ids.end();
    BarnOutline::mark(*model, BarnOutline::OBJECT_GROUP_LAYER, on);
  }
  _group_outline.set_highlight(!highlighted_ids.empty());
}

void FarmScenery::apply_tutorial_marks() {
  for (auto& [id, model] : _models) {
    const bool on = std::find(tutorial_ids.begin(), tutorial_ids.end(), id) != tutorial_ids.end();
    BarnOutline::mark(*model, BarnOutline::TUTORIAL_LAYER, on);
  }
}

void FarmScenery::highlight_objects(const std::vector<std::string>& ids) {
  std::vector<std::string> kept;
  for (const std::string& id : ids) {
    // Ids without a model and repeats are dropped in order: a, b, a and an unknown x leave a and
    // b. Batched objects fall out here too.
    if (_models.count(id) && std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
  }
  highlighted_ids = std::move(kept);
  apply_group_marks();
}

void FarmScenery::highlight_definition(const Ref<PlaceableDefinition>& definition) {
  std::vector<std::string> ids;
  if (definition && _grid && _grid->objects()) {
    for (const auto& [id, model] : _models) {
      if (_grid->objects()->definition(id) == definition) ids.push_back(id);
    }
  }
  highlight_objects(ids);
}

void FarmScenery::mark_tutorial(const std::vector<std::string>& ids) {
  // Unlike the highlighted ids, these are kept unfiltered, so an object whose model appears later
  // is marked by refresh_instance.
  tutorial_ids = ids;
  apply_tutorial_marks();
  show_tutorial(!tutorial_ids.empty(), 1.0f);
}

void FarmScenery::show_tutorial(bool enabled, float opacity) {
  // With no tutorial objects the outline stays off whatever the caller asks for.
  _tutorial_outline.set_highlight(enabled && !tutorial_ids.empty());
  _tutorial_outline.set_opacity(opacity);
}

std::shared_ptr<StandardMaterial> FarmScenery::create_ghost_material() {
  auto m = std::make_shared<StandardMaterial>();
  m->name = "Ghost";
  m->unshaded = true;
  m->receive_shadows = false;
  m->blend = BlendMode::Alpha;
  m->albedo = CellIndicator::preview_color(1);
  return m;
}

void FarmScenery::preview(const std::string& id, Cell cell, int turns) {
  Ref<PlaceableDefinition> definition;
  int level = 1;
  bool valid = false;
  if (!id.empty() && _grid && _grid->objects()) {
    const IslandObjects& objects = *_grid->objects();
    definition = objects.definition(id);
    level = objects.level_of(id);
    // A negative value stands for the object's present rotation.
    if (turns < 0) turns = objects.rotation_of(id);
    valid = objects.can_place(id, cell, *_grid, turns);
    // A tap would be refused while the farm stands still: never show green then.
    if (farming && !farming->is_active()) valid = false;
  }
  show_ghost(definition ? id : std::string(), definition, level, cell, valid, false, std::max(turns, 0));
}

void FarmScenery::preview_build(const Ref<PlaceableDefinition>& definition, Cell cell, bool valid, int level,
                                int turns) {
  // The prefix keeps the key apart from the ids of placed objects, so changing from moving to
  // building loads the model anew. Passing true lets this ghost appear on land that is still
  // locked.
  show_ghost(definition ? "build:" + definition->id : std::string(), definition, level, cell, valid, true,
             turns);
}

void FarmScenery::hide_ghost() {
  if (_ghost) _ghost->remove_from_parent();
  _ghost = nullptr;
  _ghost_key.clear();
  if (_denied_mark) _denied_mark->set_visible(false);
}

bool FarmScenery::ghost_shown() const {
  return _ghost && _ghost->visible();
}

void FarmScenery::show_ghost(const std::string& key, const Ref<PlaceableDefinition>& definition, int level,
                             Cell cell, bool valid, bool off_unlocked, int turns) {
  if (key != _ghost_key) {
    hide_ghost();
    // The key is stored even if loading fails, so repeated calls for the same object don't load
    // and log again.
    _ghost_key = key;
    if (definition && _library && !key.empty()) {
      const auto& loaded = _library->load(definition->scene_at(std::max(level, 1)));
      if (loaded.ok()) {
        auto model = loaded.scene->instantiate();
        model->set_name("Ghost");
        const float s = float(definition->scale);
        model->set_scale({s, s, s});
        if (!_ghost_material) _ghost_material = create_ghost_material();
        for_each_mesh(*model, [this](MeshNode& m) {
          m.material_override = _ghost_material;
          m.cast_shadows = false;
        });
        _ghost = model.get();
        add_child(std::move(model));
      } else {
        log_error(loaded.error);
      }
    }
  }
  const bool shown =
      _ghost && !key.empty() && _grid && _grid->contains(cell) && (off_unlocked || _grid->is_unlocked(cell));
  if (_ghost) _ghost->set_visible(shown);
  if (_denied_mark) _denied_mark->set_visible(shown && !valid);
  // Past this line _ghost exists, and it is only created from a definition, so the definition can
  // be used without a check.
  if (!shown) return;
  _ghost_valid = valid;
  refresh_ghost_palette();
  // The turned footprint centres the ghost properly: with cells of 1 and the origin at 0, a
  // footprint of 2 by 1 at cell (2, 3) puts it at x 3 and z 3.5.
  const PlaceableDefinition::Footprint turned = definition->rotated_footprint(turns);
  const float cs = float(_grid->cell_size());
  const GroundPoint origin = _grid->origin();
  _ghost->set_position({float(origin.x) + (float(cell.x) + float(turned.x) / 2.0f) * cs, GROUND_HEIGHT,
                        float(origin.z) + (float(cell.z) + float(turned.y) / 2.0f) * cs});
  _ghost->set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, -90.0f * float(turns)));
  if (_denied_mark) {
    // Measured after the move and the turn, so the mark hangs a quarter of a cell above the
    // ghost's real top.
    const Aabb box = FarmArt::world_bounds(*_ghost);
    _denied_mark->set_position({box.center().x(), box.end().y() + cs / 4.0f, box.center().z()});
  }
}

void FarmScenery::refresh_ghost_palette() {
  if (!_ghost_material) _ghost_material = create_ghost_material();
  QColor c = CellIndicator::preview_color(_ghost_valid ? 1 : -1, _colour_blind);
  // A refused ghost is fainter as well as recoloured: 0.56 falls to 0.392. All ghost meshes share
  // this material, so a new palette shows at once.
  c.setAlphaF(_ghost_valid ? 0.56f : 0.56f * 0.7f);
  _ghost_material->albedo = c;
  if (_denied_mark) _denied_mark->color = CellIndicator::preview_color(-1, _colour_blind);
}

void FarmScenery::set_colour_blind(bool on) {
  _colour_blind = on;
  refresh_ghost_palette();
}

}  // namespace brotelia
