// Ten game hours of a busy farm, stepped as the running game steps it (0.1 s clock ticks) and as a
// catch-up steps it (10 s), and a full four-hour offline catch-up on the same farm. The fine run also
// checks that both step sizes end in the same state, since the catch-up relies on that.
#include <benchmark/benchmark.h>

#include <string>

#include "busy_farm.h"
#include "features/time/offline_catch_up.h"

namespace brotelia {
namespace {

constexpr double TEN_HOURS = 10 * 3600.0;

// The coarse run's end state, computed once as the reference for the fine run.
const Json& coarse_reference() {
  static const Json state = [] {
    busy::BusyFarm farm;
    farm.run(TEN_HOURS, 10.0);
    return farm.state();
  }();
  return state;
}

void run_ten_hours(benchmark::State& state, double step) {
  Json last;
  for (auto _ : state) {
    state.PauseTiming();
    busy::BusyFarm farm;
    state.ResumeTiming();
    farm.run(TEN_HOURS, step);
    state.PauseTiming();
    last = farm.state();
    state.ResumeTiming();
  }
  std::string where;
  if (!busy::same_state(last, coarse_reference(), 1e-6, &where)) {
    state.SkipWithError(("0.1 s and 10 s steps disagree at " + where).c_str());
    return;
  }
  state.counters["steps"] = TEN_HOURS / step;
  state.counters["same_state"] = 1;
}

void BM_BusyFarmTenHoursTicks(benchmark::State& state) {
  run_ten_hours(state, 0.1);
}
BENCHMARK(BM_BusyFarmTenHoursTicks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BusyFarmTenHoursCatchUpSteps(benchmark::State& state) {
  run_ten_hours(state, 10.0);
}
BENCHMARK(BM_BusyFarmTenHoursCatchUpSteps)->Unit(benchmark::kMillisecond);

// What the player waits for on return after four hours or more away.
void BM_BusyFarmFourHourCatchUp(benchmark::State& state) {
  constexpr double LEFT = 1767225600.0;
  std::size_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    busy::BusyFarm farm;
    busy::StillTime time;
    GameClock clock(time);
    farm.wire(clock);
    state.ResumeTiming();
    const Json report = OfflineCatchUp::apply(clock, *farm.session, LEFT, LEFT + 5 * 3600.0);
    state.PauseTiming();
    if (report["seconds"] != OfflineCatchUp::MAX_SECONDS) {
      state.SkipWithError("the catch-up did not run the full four hours");
      return;
    }
    entries = report["entries"].size();
    state.ResumeTiming();
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BusyFarmFourHourCatchUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brotelia
