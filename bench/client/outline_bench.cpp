// One full-screen frame (1920 x 1080) of the packaged farm under the software renderer with all five
// screen-space outlines shown (a hovered shelter, the hovered market, a group of fences, the barn for
// the tutorial and a field of immature crops), beside the same frame with none. Needs a display: run
// under `xvfb-run -a -s '-screen 0 1920x1080x24'`.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "engine/render/frame_planner.h"
#include "engine/render/model_library.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene.h"
#include "engine/tween_system.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/grid/farm_grid.h"
#include "features/rendering/barn_outline.h"
#include "features/rendering/farm_scenery.h"
#include "packaged_config.h"

namespace brotelia {
namespace {

QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "outline_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication instance(argc, argv);
  return instance;
}

constexpr QSize FULL_SCREEN(1920, 1080);

struct OutlinedFarm {
  std::unique_ptr<FarmSession> session = packaged::PackagedConfig::get().new_session(
      Json::object({{"coins", 200000}, {"progression", Json::object({{"xp", 500000}})}}));
  ModelLibrary models;
  TweenSystem tweens;
  Scene scene;
  FarmScenery* scenery = nullptr;
  CropView* crops = nullptr;
  BarnOutline immature;
  BarnOutline market_hover;  // the scenery shows one hover at a time; this one stands for the other

  OutlinedFarm() {
    session->farming.set_simulation_active(true);
    auto& rig = scene.root().add<IsometricCamera>();
    rig.camera()->set_viewport(FULL_SCREEN);
    rig.configure(session->grid.get_world_bounds(), tweens);
    scene.camera = rig.camera();
    scenery = &scene.root().add<FarmScenery>();
    scenery->scene = &scene;
    scenery->configure(session->grid, &session->expansion, models, tweens);
    crops = &scene.root().add<CropView>();
    crops->configure(session->grid, models, tweens);
    immature.configure(&scene, BarnOutline::IMMATURE_CROP_LAYER, BarnOutline::IMMATURE);
    market_hover.configure(&scene, BarnOutline::MARKET_LAYER);
    session->inventory.add(session->registry->get_item("carrot_seed"), 200);
    const auto carrot = session->registry->get_crop("carrot");
    for (int z = 13; z < 18; ++z) {
      for (int x = 6; x < 18; ++x) {
        if (session->farming.till({x, z}) != FarmingSystem::TillResult::SUCCESS) continue;
        if (session->farming.plant({x, z}, carrot) == FarmingSystem::PlantResult::SUCCESS)
          crops->show_plant({x, z}, carrot, false);
      }
    }
    session->grid.objects()->place("chicken_coop_901", "chicken_coop", {14, 7}, 1, 0);
    scenery->refresh_instance("chicken_coop_901");
  }

  void show_all(bool on) {
    scenery->show_inspection({}, on ? "chicken_coop_901" : "");
    BarnOutline::mark(*scenery->models().at("market"), BarnOutline::MARKET_LAYER, on);
    market_hover.set_highlight(on);
    std::vector<std::string> fences;
    for (const auto& id : session->grid.objects()->placed_ids())
      if (id.rfind("fence_", 0) == 0) fences.push_back(id);
    scenery->highlight_objects(on ? fences : std::vector<std::string>{});
    scenery->mark_tutorial(on ? std::vector<std::string>{"barn"} : std::vector<std::string>{});
    immature.set_highlight(on);
  }
};

void BM_FullScreenFrame(benchmark::State& state) {
  app();
  OffscreenRenderer renderer;
  if (!renderer.is_valid()) {
    state.SkipWithError("no GL context (run under xvfb-run)");
    return;
  }
  OutlinedFarm farm;
  farm.show_all(state.range(0) != 0);
  renderer.render(farm.scene, FULL_SCREEN, 0);  // compile and upload outside the timing
  for (auto _ : state) {
    QImage img = renderer.render(farm.scene, FULL_SCREEN, 0);
    benchmark::DoNotOptimize(img.constBits());
  }
  const FrameStats stats = renderer.last_stats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["outlines"] = double(FramePlanner::plan(farm.scene, FULL_SCREEN).outlines.size());
}
// Argument: outlines shown (0 none, 1 all five).
BENCHMARK(BM_FullScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace brotelia
