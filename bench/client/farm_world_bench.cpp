// The world views under the software renderer: a frame of the fullest farm (every cell planted, giants,
// all land owned) against a frame of a new farm's island, with draw calls and primitives; and the frame
// in which every crop of a fully planted island ripens, whose redraws the crop view's queue spreads
// over frames within its budget. Needs a display: run under `xvfb-run -a -s '-screen 0 1280x800x24'`.
// On a busy machine the renderer's threads wait for cores and the times wander; `LP_NUM_THREADS=0`
// makes the software renderer draw on the calling thread, so the time is the frame's whole work.
#include <benchmark/benchmark.h>

#include <memory>

#include "client/client_bench.h"
#include "engine/render/camera.h"
#include "engine/render/frame_planner.h"
#include "engine/render/model_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene.h"
#include "engine/tween_system.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/farming/farm_view.h"
#include "features/farming/plant_definition.h"
#include "features/grid/farm_grid.h"
#include "features/rendering/farm_scenery.h"
#include "features/vegetation/vegetation_wind.h"
#include "fullest_farm.h"

namespace brotelia {
namespace {

constexpr QSize SIZE(1200, 680);

using client_bench::library;

// The views of one farm in one scene, drawn the way the main scene composes them.
struct World {
  std::unique_ptr<FarmSession> session;
  TweenSystem tweens;
  VegetationWind wind;
  Scene scene;
  IsometricCamera* rig = nullptr;
  CropView* crops = nullptr;

  explicit World(std::unique_ptr<FarmSession> farm) : session(std::move(farm)) {
    FarmGrid& grid = session->grid;
    rig = &scene.root().add<IsometricCamera>();
    rig->camera()->set_viewport(SIZE);
    rig->configure(grid.get_world_bounds(), tweens);
    rig->zoom(4);  // the whole island in view
    scene.camera = rig->camera();
    auto& scenery = scene.root().add<FarmScenery>();
    scenery.configure(grid, &session->expansion, library(), tweens, 5, &wind);
    scene.root().add<FarmView>().configure(grid, library(), scenery.ground);
    crops = &scene.root().add<CropView>();
    crops->configure(grid, library(), tweens, &wind);
    client_bench::show_grown_crops(*crops, *session);
  }
};

// The same island as the fullest farm's (every lot owned) with nothing grown or built on it beyond a
// new farm's own objects, so the two frames differ only by what stands on the land.
World& empty_world() {
  static World world([] {
    auto farm = packaged::PackagedConfig::get().new_session();
    for (const auto& area : farm->expansion.get_areas()) farm->grid.unlock_area(area->cells);
    return farm;
  }());
  return world;
}

World& fullest_world() {
  static World world(fullest::build_fullest_farm(packaged::PackagedConfig::get()));
  return world;
}

void frame(benchmark::State& state, World& world) {
  client_bench::app("farm_world_bench");
  OffscreenRenderer renderer;
  if (!renderer.is_valid()) {
    state.SkipWithError("no GL context (run under xvfb-run)");
    return;
  }
  renderer.render(world.scene, SIZE);  // uploads and shader compilation
  for (auto _ : state) {
    world.wind.advance(1.0 / 60.0, true, 0.65);
    benchmark::DoNotOptimize(renderer.render(world.scene, SIZE));
  }
  const FrameStats stats = renderer.last_stats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["primitives"] = double(stats.primitives);
  state.counters["instances"] = stats.instances;
}

void BM_EmptyIslandFrame(benchmark::State& state) {
  frame(state, empty_world());
}
BENCHMARK(BM_EmptyIslandFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullestFarmFrame(benchmark::State& state) {
  fullest_world().crops->set_shadows(true);
  frame(state, fullest_world());
}
BENCHMARK(BM_FullestFarmFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with crop shadows off, as every shadow level below the highest draws it.
void BM_FullestFarmFrameNoCropShadows(benchmark::State& state) {
  fullest_world().crops->set_shadows(false);
  frame(state, fullest_world());
  fullest_world().crops->set_shadows(true);
}
BENCHMARK(BM_FullestFarmFrameNoCropShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every crop of the island ripens in one step: the first frame of the queue's drain. Each iteration
// forgets the crops first (untimed) so the drain redraws them again from the ripe stage's batch.
void BM_RipeningWaveFrame(benchmark::State& state) {
  client_bench::app("farm_world_bench");
  World& world = fullest_world();
  std::vector<std::pair<Cell, Ref<PlantDefinition>>> wave;
  const FarmGrid& grid = world.session->grid;
  for (int z = 0; z < grid.depth(); ++z)
    for (int x = 0; x < grid.width(); ++x) {
      const std::string id = grid.plant_id_at({x, z});
      if (!id.empty()) wave.push_back({{x, z}, world.session->registry->get_crop(id)});
    }
  std::uint64_t frame = 0;
  world.crops->frame_number = [&frame] { return frame; };
  std::size_t redrawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& [cell, definition] : wave) world.crops->remove_plant(cell, definition);
    world.crops->queue_stage_changes(wave);
    ++frame;
    const std::size_t before = world.crops->pending_count();
    state.ResumeTiming();
    world.crops->process_frame();
    redrawn = before - world.crops->pending_count();
  }
  world.crops->finish_stage_changes();
  state.counters["queued"] = double(wave.size());
  state.counters["redrawn_in_frame"] = double(redrawn);
}
BENCHMARK(BM_RipeningWaveFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brotelia
