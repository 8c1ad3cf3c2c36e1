// The production views over a busy farm (four of every processing building with a full queue, four of
// every shelter full of animals with a full feeder, the order slots taken): one frame of their animation
// (badges, smoke, sails, bell, walking animals), and the badge update that runs on every processing step and
// barn change. Needs no display.
#include <benchmark/benchmark.h>

#include <memory>

#include "busy_farm.h"
#include "client/client_bench.h"
#include "engine/render/scene.h"
#include "engine/tween_system.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"

namespace brotelia {
namespace {

using client_bench::library;

struct Production {
  busy::BusyFarm busy{busy::BusyFarmOptions{4}};
  FarmSession* session = busy.session.get();
  TweenSystem tweens;
  Scene scene;
  FarmScenery* scenery = nullptr;
  ProcessorView* processors = nullptr;
  OrderBoardView* boards = nullptr;
  AnimalView* animals = nullptr;
  int animal_models = 0;

  Production() {
    scenery = &scene.root().add<FarmScenery>();
    scenery->configure(session->grid, &session->expansion, library(), tweens);
    processors = &scene.root().add<ProcessorView>();
    processors->session = session;
    processors->scenery = scenery;
    boards = &scene.root().add<OrderBoardView>();
    boards->session = session;
    boards->scenery = scenery;
    boards->tweens = &tweens;
    animals = &scene.root().add<AnimalView>();
    animals->session = session;
    animals->scenery = scenery;
    animals->models = &library();
    animals->tweens = &tweens;
    processors->refresh();
    boards->refresh();
    animals->refresh();
    for (const auto& id : session->grid.objects()->placed_ids()) animal_models += animals->animal_count(id);
  }
};

Production& production() {
  client_bench::app("production_views_bench");
  static Production world;
  return world;
}

void BM_ProductionViewsFrame(benchmark::State& state) {
  Production& world = production();
  for (auto _ : state) {
    world.processors->advance(1.0f / 60);
    world.boards->advance(1.0f / 60);
    world.animals->advance(1.0f / 60);
  }
  state.counters["badges"] = double(world.processors->badges().size());
  state.counters["animals"] = world.animal_models;
}
BENCHMARK(BM_ProductionViewsFrame)->Unit(benchmark::kMicrosecond);

void BM_ProductionStatusRefresh(benchmark::State& state) {
  Production& world = production();
  for (auto _ : state) {
    world.processors->refresh_status();
    world.boards->refresh_cards();
  }
}
BENCHMARK(BM_ProductionStatusRefresh)->Unit(benchmark::kMicrosecond);

// The animal rules report a change on nearly every clock step while animals eat.
void BM_AnimalViewRefresh(benchmark::State& state) {
  Production& world = production();
  for (auto _ : state) world.animals->refresh();
}
BENCHMARK(BM_AnimalViewRefresh)->Unit(benchmark::kMicrosecond);

// A refresh after a move or a build: caches dropped, regions and flocks brought in line.
void BM_ProductionFullRefresh(benchmark::State& state) {
  Production& world = production();
  for (auto _ : state) {
    world.processors->refresh();
    world.boards->refresh();
    world.animals->refresh();
  }
}
BENCHMARK(BM_ProductionFullRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brotelia
