// Cost of the crop rules on the largest farm: 64 x 64 cells, every one planted and watered.
//   BM_GrowthStep      one game-clock step (0.1 s) while every crop grows
//   BM_RipeningStep    the step in which every crop ripens: quality rolls and the giant formation pass
//   BM_GiantScan       the giant test of every 3 x 3 block of a fully ripe farm
// "per_cell" is the time per cell of the farm.
#include <benchmark/benchmark.h>

#include <memory>

#include "features/farming/base_quality_provider.h"
#include "features/farming/farming_system.h"
#include "features/farming/fertile_soil_provider.h"
#include "features/farming/fertilizer_provider.h"
#include "features/grid/farm_grid.h"
#include "features/grid/grid_config.h"
#include "features/inventory/inventory_system.h"

namespace brotelia {
namespace {

constexpr int SIDE = 64;
constexpr double CELLS = SIDE * SIDE;

Ref<PlantGrowthStage> stage(double starts_at) {
  auto s = std::make_shared<PlantGrowthStage>();
  s->display_name = "Fase";
  s->starts_at = starts_at;
  s->scene = "assets/crops/stage.glb";
  return s;
}

Ref<ItemDefinition> item(const std::string& id) {
  auto i = std::make_shared<ItemDefinition>();
  i->id = id;
  i->display_name = id;
  return i;
}

Ref<PlantDefinition> crop(double growth) {
  auto p = std::make_shared<PlantDefinition>();
  p->id = "carrot";
  p->display_name = "Cenoura";
  p->growth_duration_seconds = growth;
  p->growth_stages = {stage(0.0), stage(0.25), stage(0.5), stage(1.0)};
  p->seed_item = item("carrot_seed");
  p->harvest_item = item("carrot");
  return p;
}

struct Farm {
  explicit Farm(double growth, double age) : grid(config()) {
    FarmingSystem::Providers providers = {std::make_shared<BaseQualityProvider>(),
                                          std::make_shared<FertilizerProvider>(),
                                          std::make_shared<FertileSoilProvider>()};
    farming = std::make_unique<FarmingSystem>(&grid, &inventory, nullptr, providers, nullptr, 1);
    auto rules = std::make_shared<GiantCropRules>();
    rules->chance = 0.0;  // every block is tested and rolled, none forms
    rules->fertilized_chance = 0.0;
    farming->giant_rules = rules;
    const Ref<PlantDefinition> plant = crop(growth);
    std::int64_t seed = 0;
    for (int z = 0; z < SIDE; ++z) {
      for (int x = 0; x < SIDE; ++x) {
        const Cell c{x, z};
        grid.till(c);
        // Half fertilised, a quarter on fertile soil: every provider key occurs.
        if ((x + z) % 2 == 0) grid.set_fertilizer(c, 1);
        if (z % 4 == 0) grid.set_soil_type(c, "fertile");
        farming->restore_crop(c, plant, true, age, false, seed++);
      }
    }
  }
  static GridConfig config() {
    GridConfig c;
    c.width = SIDE;
    c.depth = SIDE;
    return c;
  }
  FarmGrid grid;
  InventorySystem inventory;
  std::unique_ptr<FarmingSystem> farming;
};

void per_cell(benchmark::State& state) {
  state.counters["cells"] = CELLS;
  state.counters["per_cell"] =
      benchmark::Counter(CELLS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GrowthStep(benchmark::State& state) {
  Farm farm(1.0e7, 0.0);  // never ripens within the run
  for (auto _ : state) farm.farming->advance_time(0.1);
  benchmark::DoNotOptimize(farm.grid.growth_age({0, 0}));
  per_cell(state);
}
BENCHMARK(BM_GrowthStep)->Unit(benchmark::kMicrosecond);

void BM_RipeningStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto farm = std::make_unique<Farm>(30.0, 29.95);
    state.ResumeTiming();
    farm->farming->advance_time(0.1);
    state.PauseTiming();
    farm.reset();
    state.ResumeTiming();
  }
  per_cell(state);
}
BENCHMARK(BM_RipeningStep)->Unit(benchmark::kMicrosecond);

void BM_GiantScan(benchmark::State& state) {
  Farm farm(30.0, 30.0);
  for (auto _ : state) {
    int standing = 0;
    for (int z = 0; z + 2 < SIDE; ++z) {
      for (int x = 0; x + 2 < SIDE; ++x) standing += farm.farming->can_form_giant({x, z}) ? 1 : 0;
    }
    benchmark::DoNotOptimize(standing);
  }
  per_cell(state);
}
BENCHMARK(BM_GiantScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brotelia
