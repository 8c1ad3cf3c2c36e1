// Each hot path of the core beside its floor: the least work that does the same job, timed in the same
// iterations, so one run prints how far every path stands from what the machine can do ("ratio" is the
// path's time over the floor's). The iteration time is the path's.
//   BM_StepAgainstFlatPass      one 0.1 s step of the fully planted 64 x 64 field, against one pass
//                               over 4096 growth values (add the step, clamp, compare a stage)
//   BM_StoreWriteAgainstPlain   the store's whole write protocol on the fullest farm, against a plain
//                               write, fsync and rename of the same bytes
//   BM_AutosaveAgainstDump      the main loop's part of an autosave (capture, and the snapshot handed
//                               to the writer thread), against a bare dump of the same value with the
//                               same indentation
//   BM_EncodeAgainstDump        the file form's encoder on a captured snapshot, against the same dump
//   BM_LoadAgainstParse         the store's read and the session built from it, against a bare parse
//                               of the same file into the same JSON type
//   BM_MigrateAgainstLoad       the schema-1 fixture migrated and loaded, against a session built from
//                               the same save already at the current schema
// Run with repetitions (--benchmark_repetitions=9 --benchmark_report_aggregates_only=true) and read
// the medians: the machine is shared.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "features/save/farm_save_store.h"
#include "features/save/migration_registry.h"
#include "features/save/save_file_form.h"
#include "fullest_farm.h"
#include "plain_files.h"
#include "planted_farm.h"

namespace brotelia {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sums the two sides over the iterations and reports them.
struct Sides {
  double path = 0;
  double floor = 0;

  template <typename Path, typename Floor>
  void time(benchmark::State& state, Path&& path_work, Floor&& floor_work) {
    auto start = Clock::now();
    path_work();
    const double path_time = seconds_since(start);
    start = Clock::now();
    floor_work();
    floor += seconds_since(start);
    path += path_time;
    state.SetIterationTime(path_time);
  }
  void report(benchmark::State& state) const {
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["path_us"] = path / n * 1e6;
    state.counters["floor_us"] = floor / n * 1e6;
    state.counters["ratio"] = floor > 0 ? path / floor : 0;
  }
};

// ---- the farming step ----

// The flat form of the field's growth: one age per cell, one crop length and the start of its next stage.
struct FlatField {
  std::vector<double> age = std::vector<double>(planted::CELLS, 0.0);
  double duration = 1.0e7;
  double next_stage = 0.25e7;
  std::int64_t changes = 0;

  void pass(double dt) {
    for (double& a : age) {
      const bool before = a >= next_stage;
      a = std::min(a + dt, duration);
      changes += (a >= next_stage) != before;
    }
  }
};

void BM_StepAgainstFlatPass(benchmark::State& state) {
  planted::PlantedFarm farm(1.0e7, 0.0);  // never ripens within the run
  FlatField flat;
  Sides sides;
  for (auto _ : state) {
    sides.time(
        state, [&] { farm.farming->advance_time(0.1); }, [&] { flat.pass(0.1); });
  }
  benchmark::DoNotOptimize(flat.changes);
  benchmark::DoNotOptimize(farm.grid.growth_age({0, 0}));
  sides.report(state);
}
BENCHMARK(BM_StepAgainstFlatPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the save path ----

using SavedFarm = fullest::SavedFullestFarm;

void BM_StoreWriteAgainstPlain(benchmark::State& state) {
  const SavedFarm& farm = SavedFarm::get();
  bench::TempFolder folder("brotelia_floor_bench");
  const std::string primary = (folder.path / "saves" / "farm_v1.json").string();
  const std::string plain = (folder.path / "plain.json").string();
  FarmSaveStore store(*farm.codec, primary);
  if (!store.write_save(farm.snapshot))
    state.SkipWithError(store.last_error.c_str());  // a backup from now on
  Sides sides;
  bool ok = true;
  for (auto _ : state) {
    sides.time(
        state, [&] { ok = store.write_save(farm.snapshot) && ok; },
        [&] { ok = bench::plain_write_sync_rename(plain + ".tmp", plain, farm.text) && ok; });
  }
  if (!ok) state.SkipWithError("a write failed");
  state.counters["file_bytes"] = static_cast<double>(farm.text.size());
  sides.report(state);
}
BENCHMARK(BM_StoreWriteAgainstPlain)->UseManualTime()->Unit(benchmark::kMillisecond);

std::string bare_dump(const Json& value) {
  return value.dump(1, '\t');
}

void BM_AutosaveAgainstDump(benchmark::State& state) {
  const SavedFarm& farm = SavedFarm::get();
  std::unique_ptr<FarmSaveCodec> codec = fullest::fixed_codec(fullest::PackagedConfig::get());
  bench::TempFolder folder("brotelia_floor_bench");
  FarmSaveStore store(*codec, (folder.path / "saves" / "farm_v1.json").string());
  Sides sides;
  bool ok = true;
  for (auto _ : state) {
    sides.time(
        state,
        [&] {
          Json snapshot = codec->capture(*farm.session, 86400.123456789, false, 5);
          ok = store.request_save(std::move(snapshot)) && ok;  // the writer thread takes it from here
        },
        [&] {
          std::string text = bare_dump(farm.snapshot);
          benchmark::DoNotOptimize(text);
        });
    state.PauseTiming();
    store.wait_for_pending();
    state.ResumeTiming();
  }
  if (!ok || !store.last_error.empty()) state.SkipWithError("an autosave failed");
  sides.report(state);
}
BENCHMARK(BM_AutosaveAgainstDump)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EncodeAgainstDump(benchmark::State& state) {
  const SavedFarm& farm = SavedFarm::get();
  Sides sides;
  for (auto _ : state) {
    sides.time(
        state,
        [&] {
          std::string text = SaveFileForm::encode(farm.snapshot);
          benchmark::DoNotOptimize(text);
        },
        [&] {
          std::string text = bare_dump(farm.snapshot);
          benchmark::DoNotOptimize(text);
        });
  }
  state.counters["file_bytes"] = static_cast<double>(farm.text.size());
  sides.report(state);
}
BENCHMARK(BM_EncodeAgainstDump)->UseManualTime()->Unit(benchmark::kMillisecond);

std::string read_whole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_LoadAgainstParse(benchmark::State& state) {
  const SavedFarm& farm = SavedFarm::get();
  bench::TempFolder folder("brotelia_floor_bench");
  const std::string primary = (folder.path / "saves" / "farm_v1.json").string();
  std::unique_ptr<FarmSaveCodec> codec = fullest::fixed_codec(fullest::PackagedConfig::get());
  {
    FarmSaveStore writer(*codec, primary);
    if (!writer.write_save(farm.snapshot)) state.SkipWithError(writer.last_error.c_str());
  }
  Sides sides;
  bool ok = true;
  for (auto _ : state) {
    sides.time(
        state,
        [&] {
          FarmSaveStore store(*codec, primary);
          FarmSaveStore::LoadResult result = store.read_save();
          std::unique_ptr<FarmSession> session = codec->create_session(result.data);
          ok = ok && result.status == "ok" && session;
          benchmark::DoNotOptimize(session);
        },
        [&] {
          Json value = Json::parse(read_whole(primary));
          benchmark::DoNotOptimize(value);
        });
  }
  if (!ok) state.SkipWithError("the fullest farm did not load");
  sides.report(state);
}
BENCHMARK(BM_LoadAgainstParse)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MigrateAgainstLoad(benchmark::State& state) {
  std::unique_ptr<FarmSaveCodec> codec = fullest::fixed_codec(fullest::PackagedConfig::get());
  const std::optional<Json> save = SaveFileForm::decode(
      read_whole(std::string(BROTELIA_DATA_DIR) + "/../tests/fixtures/saves/schema01-input.json"));
  if (!save) {
    state.SkipWithError("the schema-1 fixture did not read");
    return;
  }
  const Json migrated = codec->migration_registry().migrate(*save, FarmSaveCodec::VERSION);
  if (migrated.value("schema_version", 0) != FarmSaveCodec::VERSION) {
    state.SkipWithError("the schema-1 fixture did not migrate");
    return;
  }
  Sides sides;
  bool ok = true;
  for (auto _ : state) {
    sides.time(
        state,
        [&] {
          std::unique_ptr<FarmSession> session = codec->create_session(*save);
          ok = ok && session;
          benchmark::DoNotOptimize(session);
        },
        [&] {
          std::unique_ptr<FarmSession> session = codec->create_session(migrated);
          ok = ok && session;
          benchmark::DoNotOptimize(session);
        });
  }
  if (!ok) state.SkipWithError("a session did not build");
  sides.report(state);
}
BENCHMARK(BM_MigrateAgainstLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brotelia
