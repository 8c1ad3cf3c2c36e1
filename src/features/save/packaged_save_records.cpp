/*
 * Hands out shared configuration records, each loaded when first asked for. Every accessor holds
 * its record in a function-local static, which the language initialises once even when threads
 * race. Later calls return that same reference without touching the loader or its mutex.
 */
#include "features/save/packaged_save_records.h"

#include <cassert>
#include <mutex>

namespace brotelia {

namespace {

// Built on the first call, so it does not depend on the initialisation order of other files'
// globals.
RecordLoader& loader() {
  static RecordLoader instance(RecordLoader::default_root());
  return instance;
}

// Loaded on first use under the static's own guard; a missing packaged record is a broken build.
std::mutex& loader_guard() {
  static std::mutex guard;
  return guard;
}

// The loader keeps a cache, so first loads from two threads take turns.
template <typename T>
Ref<T> packaged(const char* path) {
  // Each accessor's static guards only its own record; this lock covers two different records
  // loading at once through the shared loader.
  std::lock_guard lock(loader_guard());
  Ref<T> record = loader().load<T>(path);
  assert(record != nullptr && "packaged save record is missing");
  return record;
}

}  // namespace

const Ref<ExpansionConfig>& PackagedSaveRecords::v3_land() {
  static const Ref<ExpansionConfig> record = packaged<ExpansionConfig>("features/expansion/island_layout_v3");
  return record;
}

const Ref<GridConfig>& PackagedSaveRecords::v21_grid() {
  static const Ref<GridConfig> record = packaged<GridConfig>("features/grid/island_grid_v21");
  return record;
}

const Ref<ExpansionConfig>& PackagedSaveRecords::v21_land() {
  static const Ref<ExpansionConfig> record =
      packaged<ExpansionConfig>("features/expansion/island_expansion_v21");
  return record;
}

const Ref<GridConfig>& PackagedSaveRecords::old_grid() {
  static const Ref<GridConfig> record = packaged<GridConfig>("features/grid/default_grid");
  return record;
}

const Ref<ExpansionConfig>& PackagedSaveRecords::old_land() {
  static const Ref<ExpansionConfig> record =
      packaged<ExpansionConfig>("features/expansion/default_expansion");
  return record;
}

const Ref<ProgressionConfig>& PackagedSaveRecords::default_progression() {
  static const Ref<ProgressionConfig> record =
      packaged<ProgressionConfig>("features/progression/default_progression");
  return record;
}

const Ref<IslandLayout>& PackagedSaveRecords::default_layout() {
  // Only the pointer is passed on, so the path constant must end in a null character.
  static const Ref<IslandLayout> record = packaged<IslandLayout>(IslandLayout::DEFAULT_PATH.data());
  return record;
}

const Ref<PlaceableCatalog>& PackagedSaveRecords::default_placeables() {
  static const Ref<PlaceableCatalog> record =
      packaged<PlaceableCatalog>(PlaceableCatalog::DEFAULT_PATH.data());
  return record;
}

}  // namespace brotelia
