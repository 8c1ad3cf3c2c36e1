// The main scene's own work: one frame of the shell on the busy farm (save writer poll, platform poll,
// removal undo, the autosave rule; the clock paused so no rule steps are counted), the frame on which
// an autosave fires (the snapshot and its hand-off to the writer), and a whole headless start-up of
// the fullest farm from its save file to the first frame. Each beside the store's bare read of the
// same file, the floor that start-up cannot go below.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/farm_main.h"
#include "app/main_scene.h"
#include "busy_farm.h"
#include "engine/user_data_folder.h"
#include "features/save/farm_save_codec.h"
#include "features/save/farm_save_store.h"
#include "features/time/game_clock.h"
#include "fullest_farm.h"

namespace brotelia {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// A private data folder for the preferences the scene reads, and the save file of one farm.
struct Workspace {
  QTemporaryDir folder;
  std::string save;
  Workspace() {
    UserDataFolder::set_override(folder.path());
    save = folder.path().toStdString() + "/farm.json";
  }
  ~Workspace() { UserDataFolder::set_override({}); }
};

// Writes the snapshot as the game's save file; false when the store refused it.
bool write_file(const Json& snapshot, const std::string& path) {
  std::unique_ptr<FarmSaveCodec> codec = packaged::PackagedConfig::get().codec();
  FarmSaveStore store(*codec, path);
  return store.write_save(snapshot);
}

std::unique_ptr<FarmMain> headless_scene(const std::string& save_path) {
  FarmMain::Platform platform;
  platform.headless = true;
  std::unique_ptr<FarmMain> main = MainScene::instance({}, std::move(platform));
  main->save_path = save_path;
  main->start_menu_enabled = false;
  return main;
}

const Json& busy_snapshot() {
  static const Json snapshot = [] {
    busy::BusyFarm farm;
    std::unique_ptr<FarmSaveCodec> codec = packaged::PackagedConfig::get().codec();
    return codec->capture(*farm.session, 3600.0, false, 1);
  }();
  return snapshot;
}

// The busy farm composed from its file, clock paused, everything saved.
struct BusyScene {
  Workspace workspace;
  std::unique_ptr<FarmMain> main;
  std::string error;
  BusyScene() {
    if (!write_file(busy_snapshot(), workspace.save)) {
      error = "the busy farm could not be written";
      return;
    }
    main = headless_scene(workspace.save);
    main->compose();
    if (!main->is_composed()) {
      error = "the busy farm did not compose: " + main->stop_line();
      return;
    }
    main->clock->set_paused(true);
    if (!main->save_game()) error = "the busy farm could not be saved";
  }
};

void BM_ShellFrameBusyFarm(benchmark::State& state) {
  BusyScene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  for (auto _ : state) scene.main->frame(FRAME);
  state.counters["dirty"] = scene.main->autosave().dirty() ? 1 : 0;
}
BENCHMARK(BM_ShellFrameBusyFarm)->Unit(benchmark::kMicrosecond);

// A player action, then the frame on which the debounce runs out: the snapshot is taken and handed to
// the writer on the main loop. The write itself runs on the writer thread, outside the timing.
void BM_ShellAutosaveFrameBusyFarm(benchmark::State& state) {
  BusyScene scene;
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  FarmMain& main = *scene.main;
  for (auto _ : state) {
    state.PauseTiming();
    main.save_store->wait_for_pending();
    main.frame(0.0);  // collects the last completion
    main.queue_autosave();
    main.frame(FarmSaveStore::AUTOSAVE_DEBOUNCE - FRAME);
    state.ResumeTiming();
    main.frame(FRAME);
  }
  main.save_store->wait_for_pending();
  state.counters["writes"] = main.save_store->writes_completed;
}
BENCHMARK(BM_ShellAutosaveFrameBusyFarm)->Unit(benchmark::kMillisecond);

void BM_StoreReadBusyFarm(benchmark::State& state) {
  Workspace workspace;
  if (!write_file(busy_snapshot(), workspace.save)) return state.SkipWithError("not written");
  std::unique_ptr<FarmSaveCodec> codec = packaged::PackagedConfig::get().codec();
  FarmSaveStore store(*codec, workspace.save);
  for (auto _ : state) {
    FarmSaveStore::LoadResult result = store.read_save();
    if (result.status != "ok") state.SkipWithError(result.message.c_str());
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_StoreReadBusyFarm)->Unit(benchmark::kMillisecond);

// From the save file to the first frame: preferences, checks, codec, store, the read, the session,
// the clock, composition and one frame, with no display.
void BM_StartupFullestFarm(benchmark::State& state) {
  Workspace workspace;
  const fullest::SavedFullestFarm& farm = fullest::SavedFullestFarm::get();
  if (!write_file(farm.snapshot, workspace.save)) return state.SkipWithError("not written");
  for (auto _ : state) {
    std::unique_ptr<FarmMain> main = headless_scene(workspace.save);
    main->compose();
    main->frame(FRAME);
    if (!main->is_composed()) state.SkipWithError(("not composed: " + main->stop_line()).c_str());
    state.PauseTiming();
    main.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(farm.text.size());
}
BENCHMARK(BM_StartupFullestFarm)->Unit(benchmark::kMillisecond);

void BM_StoreReadFullestFarm(benchmark::State& state) {
  Workspace workspace;
  const fullest::SavedFullestFarm& farm = fullest::SavedFullestFarm::get();
  if (!write_file(farm.snapshot, workspace.save)) return state.SkipWithError("not written");
  std::unique_ptr<FarmSaveCodec> codec = packaged::PackagedConfig::get().codec();
  FarmSaveStore store(*codec, workspace.save);
  for (auto _ : state) {
    FarmSaveStore::LoadResult result = store.read_save();
    if (result.status != "ok") state.SkipWithError(result.message.c_str());
    benchmark::DoNotOptimize(result);
  }
  state.counters["file_bytes"] = static_cast<double>(farm.text.size());
}
BENCHMARK(BM_StoreReadFullestFarm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brotelia
