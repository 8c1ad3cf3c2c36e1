// Processing queues under the two loads the game puts on them: the 0.1 s clock tick of a busy island,
// and a four-hour catch-up in 10 s steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/features/content/content_fixture.h"
#include "features/processing/processor_system.h"

namespace brotelia {
namespace {

using namespace testing_content;

// A farm of dairies and wells in equal numbers. The processor gets the raw objects pointer and
// references to the inventory and progression, so it is declared after them and destroyed first.
struct Island {
  explicit Island(int buildings_per_kind) {
    auto cheese = std::const_pointer_cast<RecipeDefinition>(
        make_recipe("make_cheese", "dairy", Json{{"milk", 1}}, {{"cheese", 1}}));
    cheese->seconds = 25;
    auto water = std::const_pointer_cast<RecipeDefinition>(
        make_recipe("well_water", "well", Json::object(), {{"water", 1}}));
    water->seconds = 30;
    GameContent c = base.content();
    c.animals = {};
    c.recipes = {cheese, water};
    auto catalog = std::make_shared<PlaceableCatalog>();
    for (const char* kind : {"dairy", "well"}) {
      auto p = std::const_pointer_cast<PlaceableDefinition>(make_placeable(kind, "production"));
      p->processor_id = kind;
      // Matches the eight rounds in fill(), one queue place per round.
      p->queue_size = 8;
      catalog->definitions.push_back(p);
    }
    registry = ContentRegistry::create(std::make_shared<GameContent>(c), catalog);
    objects = std::make_unique<IslandObjects>(catalog);
    progression = std::make_unique<ProgressionSystem>(std::make_shared<ProgressionConfig>(), registry);
    processor = std::make_unique<ProcessorSystem>(objects.get(), inventory, registry, *progression);
    // Dairies stand in row 0 and wells in row 2, one of each per x, so the two kinds never share
    // an origin cell.
    for (int i = 0; i < buildings_per_kind; ++i) {
      objects->place("dairy_" + std::to_string(i), "dairy", {i, 0}, 1, 0);
      objects->place("well_" + std::to_string(i), "well", {i, 2}, 1, 0);
    }
    objects->mark_changed();
    // One cheese takes one milk, so filling 40 empty dairies uses 40 * 8 = 320 of these.
    inventory.add(registry->get_item("milk"), 1000000, false);
  }

  // Every dairy queue full again.
  void fill() {
    for (int i = 0; i < 8; ++i)
      for (const auto& id : objects->ids_with_processor("dairy")) processor->enqueue(id, "make_cheese");
  }

  Fixture base;
  std::shared_ptr<const ContentRegistry> registry;
  std::unique_ptr<IslandObjects> objects;
  InventorySystem inventory;
  std::unique_ptr<ProgressionSystem> progression;
  std::unique_ptr<ProcessorSystem> processor;
};

// The argument is the number of buildings of each kind, so Arg(10) places 20.
void BM_ClockTick(benchmark::State& state) {
  Island island(static_cast<int>(state.range(0)));
  island.fill();
  int ticks = 0;
  for (auto _ : state) {
    island.processor->advance(0.1);
    // 1000 ticks are 100 s, the time of four 25 s cheeses, so a queue of eight worked one at a
    // time still has some left at each refill. The refill is timed too, spread over 1000 ticks.
    if (++ticks % 1000 == 0) island.fill();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClockTick)->Arg(10)->Arg(40);

// Advancing uses up the queues, so each iteration builds and fills a new island with the clock
// paused. 1440 steps of 10 s make the 14400 s.
void BM_FourHourCatchUp(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Island island(static_cast<int>(state.range(0)));
    island.fill();
    state.ResumeTiming();
    for (int step = 0; step < 1440; ++step) island.processor->advance(10.0);
    benchmark::DoNotOptimize(island.inventory.get_quantity("water"));
  }
}
BENCHMARK(BM_FourHourCatchUp)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brotelia
