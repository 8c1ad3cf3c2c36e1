// The hover inspection pass: the ray tests against every placed object and every shown crop that run
// whenever the pointer, the camera or the farm changed. Over the fullest farm (every cell planted,
// giants standing), over a busy farm (every building kind placed as well as planted), and over an
// island with nothing placed or planted. Needs no GL context.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <vector>

#include "busy_farm.h"
#include "engine/render/camera.h"
#include "engine/render/model_library.h"
#include "engine/render/scene.h"
#include "engine/tween_system.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/rendering/farm_scenery.h"
#include "features/vegetation/vegetation_wind.h"
#include "fullest_farm.h"

namespace brotelia {
namespace {

constexpr QSize SIZE(1920, 1080);

QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "interaction_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication instance(argc, argv);
  return instance;
}

ModelLibrary& library() {
  static ModelLibrary models;
  return models;
}

// The scenery, the crop view and the controller over one farm, the whole island in view.
struct World {
  std::unique_ptr<FarmSession> session;
  TweenSystem tweens;
  VegetationWind wind;
  Scene scene;
  IsometricCamera* rig = nullptr;
  FarmScenery* scenery = nullptr;
  CropView* crops = nullptr;
  InteractionController controller;
  std::size_t shown_crops = 0;

  explicit World(std::unique_ptr<FarmSession> farm) : session(std::move(farm)) {
    app();
    FarmGrid& grid = session->grid;
    rig = &scene.root().add<IsometricCamera>();
    rig->camera()->set_viewport(SIZE);
    rig->configure(grid.get_world_bounds(), tweens);
    rig->zoom(4);
    scenery = &scene.root().add<FarmScenery>();
    scenery->configure(grid, &session->expansion, library(), tweens, 5, &wind);
    crops = &scene.root().add<CropView>();
    crops->configure(grid, library(), tweens, &wind);
    for (int z = 0; z < grid.depth(); ++z)
      for (int x = 0; x < grid.width(); ++x) {
        const std::string id = grid.plant_id_at({x, z});
        if (!id.empty()) crops->show_plant({x, z}, session->registry->get_crop(id), false);
      }
    for (const auto& [origin, id] : session->farming.get_giants())
      crops->show_giant(origin, session->registry->get_crop(id), 0, false);
    for (int z = 0; z < grid.depth(); ++z)
      for (int x = 0; x < grid.width(); ++x) shown_crops += crops->is_shown({x, z});
    controller.registry = session->registry;
    controller.tool_upgrades = &session->tool_upgrades;
    controller.gathering = &session->gathering;
    controller.buildings = &session->buildings;
    controller.scenery = scenery;
    controller.crops = crops;
    controller.dialog_open = [] { return false; };
    controller.configure(&grid, rig, &session->farming, session->registry->get_crops().front());
  }
};

World& fullest_world() {
  static World world(fullest::build_fullest_farm(packaged::PackagedConfig::get()));
  return world;
}

World& busy_world() {
  static World world([] {
    busy::BusyFarm farm;
    return std::move(farm.session);
  }());
  return world;
}

// Every lot owned, every object put away: nothing for a ray to hit but the ground.
World& bare_world() {
  static World world([] {
    auto farm = packaged::PackagedConfig::get().new_session();
    for (const auto& area : farm->expansion.get_areas()) farm->grid.unlock_area(area->cells);
    for (const std::string& id : farm->grid.objects()->placed_ids()) farm->buildings.remove(id);
    return farm;
  }());
  return world;
}

// One recomputed pass per iteration, the pointer sweeping the screen so every pass looks somewhere new.
void inspection_pass(benchmark::State& state, World& world) {
  std::vector<QPointF> points;
  for (int y = 40; y < SIZE.height(); y += 97)
    for (int x = 40; x < SIZE.width(); x += 131) points.emplace_back(x, y);
  std::size_t i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    world.controller.invalidate_inspection();
    world.controller.update_inspection(points[i++ % points.size()], true);
    hits += world.controller.hovered_cell() != FarmGrid::INVALID_CELL ||
            !world.controller.hovered_landmark().empty();
  }
  state.counters["placed_objects"] = double(world.session->grid.objects()->placed_count());
  state.counters["shown_crops"] = double(world.shown_crops);
  state.counters["hit_share"] = state.iterations() ? double(hits) / double(state.iterations()) : 0.0;
}

void BM_HoverInspectionNothingPlaced(benchmark::State& state) {
  inspection_pass(state, bare_world());
}
BENCHMARK(BM_HoverInspectionNothingPlaced)->Unit(benchmark::kMicrosecond);

void BM_HoverInspectionFullestFarm(benchmark::State& state) {
  inspection_pass(state, fullest_world());
}
BENCHMARK(BM_HoverInspectionFullestFarm)->Unit(benchmark::kMicrosecond);

void BM_HoverInspectionBusyFarm(benchmark::State& state) {
  inspection_pass(state, busy_world());
}
BENCHMARK(BM_HoverInspectionBusyFarm)->Unit(benchmark::kMicrosecond);

// A still pointer over a still camera: the pass ends at its signature.
void BM_HoverInspectionUnchanged(benchmark::State& state) {
  World& world = busy_world();
  const QPointF p(960, 540);
  world.controller.update_inspection(p, true);
  for (auto _ : state) world.controller.update_inspection(p, true);
}
BENCHMARK(BM_HoverInspectionUnchanged)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace brotelia
