#include "app/farm_world.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_scene_renderer.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/expansion/land_area.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/island_ground.h"
#include "features/save/farm_session.h"
#include "features/shop/market_hub.h"

namespace brotelia {

FarmWorld::FarmWorld() : _renderer(std::make_unique<GlSceneRenderer>()) {
  _scene.background = QColor(0x9c, 0xd3, 0xe8);
  _renderer->set_scene(&_scene);
}

FarmWorld::~FarmWorld() {
  _links.clear();
  _renderer->set_scene(nullptr);
}

GlPainter* FarmWorld::painter() {
  return _renderer.get();
}

void FarmWorld::configure_scenery(FarmSession& session) {
  _session = &session;
  Node& root = _scene.root();
  _rig = &root.add<IsometricCamera>("CameraRig");
  _rig->configure(session.grid.get_world_bounds(), _tweens);
  _scene.camera = _rig->camera();
  _scenery = &root.add<FarmScenery>("Scenery");
  _scenery->scene = &_scene;
  _scenery->farming = &session.farming;
  _scenery->market_hub = &session.market;
  _scenery->configure(session.grid, &session.expansion, _models, _tweens, 5, &_wind);
  _scenery->show_market_stock(session.market);
  _links.emplace_back(
      session.market.changed.connect([this] { _scenery->show_market_stock(_session->market); }));
  _feedback = &root.add<ActionFeedback>("ActionFeedback");
  _feedback->grid = &session.grid;
  _feedback->configure(_tweens, &_models);

  BuildSystem& build = session.buildings;
  auto refreshed = [this](const std::string& id) {
    _scenery->refresh_instance(id);
    _scenery->show_market_stock(_session->market);
    _scenery->bounce_object(id);
  };
  _links.emplace_back(build.placed.connect(refreshed));
  _links.emplace_back(build.upgraded.connect(refreshed));
  _links.emplace_back(build.removed.connect([this](const std::string& id) {
    _scenery->refresh_instance(id);
    _scenery->show_market_stock(_session->market);
  }));
  _links.emplace_back(build.cleared.connect(
      [this](const std::string& id, Cell anchor, const Ref<PlaceableDefinition>& definition) {
        _scenery->drop(id, anchor, definition);
      }));
  // Wild objects of newly bought land grow in once the terrain has revealed it, nearest corner first.
  _links.emplace_back(session.expansion.purchased.connect([this](const Ref<LandArea>& area, Cell) {
    if (!area) return;
    const CellRect cells = area->cells;
    auto tween = _tweens.create(Tween::Clock::Real);
    tween->wait(IslandGround::REVEAL_SECONDS);
    tween->call([this, cells] {
      IslandObjects* objects = _session ? _session->grid.objects() : nullptr;
      if (!objects || !_scenery) return;
      std::vector<std::pair<int, std::string>> fresh;
      for (const auto& [id, anchor] : objects->anchors()) {
        const auto definition = objects->definition(id);
        if (!cells.contains(anchor) || !definition || definition->category != "wild" || _scenery->shows(id))
          continue;
        _scenery->refresh_instance(id);
        fresh.push_back({anchor.x + anchor.z, id});
      }
      std::stable_sort(fresh.begin(), fresh.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<std::string> ids;
      for (auto& f : fresh) ids.push_back(f.second);
      _scenery->sprout_objects(ids);
    });
  }));
  _links.emplace_back(
      session.gathering.struck.connect([this](const std::string& id, Cell, int) { _scenery->shake(id); }));
}

void FarmWorld::configure_farm_view(const FarmGrid& grid) {
  _farm_view = &_scene.root().add<FarmView>("FarmView");
  _farm_view->configure(grid, _models);
  if (!_session) return;
  FarmingSystem& farming = _session->farming;
  auto redraw = [this](Cell cell) { _farm_view->on_tilled(cell); };
  _links.emplace_back(farming.tilled.connect(redraw));
  _links.emplace_back(farming.grass_restored.connect(redraw));
  _links.emplace_back(farming.fertilized.connect(redraw));
  _links.emplace_back(farming.watered.connect(redraw));
  _links.emplace_back(farming.crop_changed.connect(
      [this](Cell cell, const Ref<PlantDefinition>& d) { _farm_view->show_crop_state(cell, d); }));
}

void FarmWorld::configure_crop_view(const FarmGrid& grid) {
  _crop_view = &_scene.root().add<CropView>("CropView");
  _crop_view->frame_number = [this] { return _frame; };
  _crop_view->configure(grid, _models, _tweens, &_wind);
  if (!_session) return;
  FarmingSystem& farming = _session->farming;
  _links.emplace_back(farming.planted.connect(
      [this](Cell cell, const Ref<PlantDefinition>& d) { _crop_view->show_plant(cell, d, true); }));
  _links.emplace_back(farming.uprooted.connect([this](Cell cell, const Ref<PlantDefinition>& d) {
    _crop_view->remove_plant(cell, d);
    _farm_view->show_crop_state(cell, d);
  }));
  _links.emplace_back(farming.watered.connect([this](Cell cell) { _crop_view->watered(cell); }));
  _links.emplace_back(farming.giant_formed.connect([this](Cell origin, const Ref<PlantDefinition>& d) {
    _crop_view->show_giant(origin, d, _session->farming.giant_quality(origin), true);
  }));
  _links.emplace_back(
      farming.giant_harvested.connect([this](Cell origin, const Ref<PlantDefinition>& d, std::int64_t, int) {
        _crop_view->remove_giant(origin, d);
      }));
}

void FarmWorld::show_plant(Cell cell, const Ref<PlantDefinition>& definition, bool animate) {
  if (_crop_view) _crop_view->show_plant(cell, definition, animate);
}

void FarmWorld::show_giant(Cell origin, const Ref<PlantDefinition>& definition, int quality, bool animate) {
  if (_crop_view) _crop_view->show_giant(origin, definition, quality, animate);
}

void FarmWorld::queue_stage_changes(const StageChanges& changes) {
  if (_crop_view) _crop_view->queue_stage_changes(changes);
}

void FarmWorld::advance_effects(double delta, bool running) {
  ++_frame;
  const float real = std::isfinite(delta) && delta > 0 ? float(delta) : 0.0f;
  _tweens.advance(real, running ? real : 0.0f);
  if (_rig) {
    if (_keys.take_reset()) _rig->reset_action();
    _rig->process_frame(real, _keys.input());
  }
  if (_feedback) _feedback->process_frame();
  if (!_crop_view) return;
  _crop_view->advance_effects(delta, running);
  _crop_view->process_frame();
}

void FarmWorld::begin_maturation() {
  if (_feedback) _feedback->begin_maturation();
}

void FarmWorld::end_maturation() {
  if (_feedback) _feedback->end_maturation();
}

void FarmWorld::set_window_focused(bool focused) {
  if (!focused) _keys.release_all();
  if (_rig) _rig->window_focused = focused;
}

void FarmWorld::advance_wind(double delta, bool running, double strength) {
  _wind.advance(delta, running, strength);
}

}  // namespace brotelia
