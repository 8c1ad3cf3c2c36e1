// The save file store on real files: a full write of a large farm through the whole protocol (validate,
// read the previous file, stage and verify the new one, stage and verify the backup, move both into
// place) beside a plain write and fsync of the same bytes; a load that recovers from the backup; and
// an old first-farm save brought up to the current schema.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "features/save/farm_save_store.h"
#include "features/save/migration_registry.h"
#include "features/save/save_file_form.h"
#include "fullest_farm.h"
#include "plain_files.h"

namespace brotelia {
namespace {

namespace fs = std::filesystem;

// The farm the store writes: the fullest farm the rules allow.
using SavedFarm = fullest::SavedFullestFarm;

const SavedFarm& saved_farm() {
  return SavedFarm::get();
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Iteration time is the store's write; the plain write of the same bytes is timed beside it.
void BM_StoreWriteAgainstPlainWrite(benchmark::State& state) {
  const SavedFarm& farm = saved_farm();
  bench::TempFolder folder("brotelia_store_bench");
  const std::string primary = (folder.path / "saves" / "farm_v1.json").string();
  const std::string plain = (folder.path / "plain.json").string();
  FarmSaveStore store(*farm.codec, primary);
  if (!store.write_save(farm.snapshot))
    state.SkipWithError(store.last_error.c_str());  // a backup exists from now on
  double store_seconds = 0;
  double plain_seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const bool written = store.write_save(farm.snapshot);
    const double store_time = seconds_since(start);
    start = std::chrono::steady_clock::now();
    const bool plain_written = bench::plain_write_and_sync(plain, farm.text);
    plain_seconds += seconds_since(start);
    store_seconds += store_time;
    if (!written || !plain_written) state.SkipWithError("a write failed");
    state.SetIterationTime(store_time);
  }
  state.counters["file_bytes"] = static_cast<double>(farm.text.size());
  state.counters["store_ms"] = benchmark::Counter(store_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["plain_ms"] = benchmark::Counter(plain_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["store_to_plain"] = plain_seconds > 0 ? store_seconds / plain_seconds : 0;
}
BENCHMARK(BM_StoreWriteAgainstPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// The primary damaged and the backup good: the load archives the primary and recovers the backup.
void BM_ReadWithRecovery(benchmark::State& state) {
  const SavedFarm& farm = saved_farm();
  bench::TempFolder folder("brotelia_store_bench");
  const fs::path saves = folder.path / "saves";
  const std::string primary = (saves / "farm_v1.json").string();
  FarmSaveStore store(*farm.codec, primary);
  if (!store.write_save(farm.snapshot) || !store.write_save(farm.snapshot)) {
    state.SkipWithError(store.last_error.c_str());
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (const fs::directory_entry& entry : fs::directory_iterator(saves)) {
      if (entry.path().filename().string().find(".invalid-") != std::string::npos) fs::remove(entry.path());
    }
    std::ofstream(primary, std::ios::binary | std::ios::trunc) << farm.text.substr(0, farm.text.size() / 2);
    state.ResumeTiming();
    FarmSaveStore::LoadResult result = store.read_save();
    if (result.status != "recovered") state.SkipWithError(("not recovered: " + result.message).c_str());
    benchmark::DoNotOptimize(result);
  }
  state.counters["file_bytes"] = static_cast<double>(farm.text.size());
}
BENCHMARK(BM_ReadWithRecovery)->Unit(benchmark::kMillisecond);

// The schema-1 fixture of the first farm (the old 8 x 8 land), migrated step by step to the current
// schema, and a whole load of it (validation, the chain, validation again and the restore).
Json schema1_save() {
  std::ifstream in(std::string(BROTELIA_DATA_DIR) + "/../tests/fixtures/saves/schema01-input.json");
  std::stringstream text;
  text << in.rdbuf();
  std::optional<Json> data = SaveFileForm::decode(text.str());
  return data ? *data : Json::object();
}

void BM_MigrateSchema1(benchmark::State& state) {
  const Json save = schema1_save();
  std::unique_ptr<FarmSaveCodec> codec = fullest::fixed_codec(fullest::PackagedConfig::get());
  if (save.empty() || !codec->validate(save).empty())
    state.SkipWithError("the schema-1 fixture did not read");
  for (auto _ : state) {
    MigrationRegistry chain = codec->migration_registry();
    Json migrated = chain.migrate(save, FarmSaveCodec::VERSION);
    if (migrated.value("schema_version", 0) != FarmSaveCodec::VERSION)
      state.SkipWithError("migration failed");
    benchmark::DoNotOptimize(migrated);
  }
}
BENCHMARK(BM_MigrateSchema1)->Unit(benchmark::kMillisecond);

void BM_LoadSchema1(benchmark::State& state) {
  const Json save = schema1_save();
  std::unique_ptr<FarmSaveCodec> codec = fullest::fixed_codec(fullest::PackagedConfig::get());
  for (auto _ : state) {
    std::unique_ptr<FarmSession> session = codec->create_session(save);
    if (!session) state.SkipWithError("the schema-1 save did not load");
    benchmark::DoNotOptimize(session);
  }
}
BENCHMARK(BM_LoadSchema1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brotelia
