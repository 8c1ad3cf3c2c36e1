// Cost of the crop rules on the largest farm: 64 x 64 cells, every one planted and watered.
//   BM_GrowthStep      one game-clock step (0.1 s) while every crop grows
//   BM_RipeningStep    the step in which every crop ripens: quality rolls and the giant formation pass
//   BM_GiantScan       the giant test of every 3 x 3 block of a fully ripe farm
// "per_cell" is the time per cell of the farm.
#include <benchmark/benchmark.h>

#include <memory>

#include "planted_farm.h"

namespace brotelia {
namespace {

using planted::SIDE;
constexpr double CELLS = planted::CELLS;
using Farm = planted::PlantedFarm;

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
