/*
 * Takes each fixture of a folder through load, recapture, comparison and rewrite, and gathers the
 * outcome in one JSON report. The outer run checks the paths, prepares two output folders and
 * hands the sorted names one by one to a FixtureRun. Problems become messages in an errors array,
 * so a bad fixture does not keep the next from running. Between loading and comparing stands
 * project, which touches no disk: it reshapes a current capture into the schema of the frozen
 * expectation. The store's reads with recovery work on staged copies, and a guard compares the
 * source bytes when a fixture ends.
 */
#include "features/save/export_fixture_regression.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/text.h"
#include "features/grid/farm_grid.h"
#include "features/save/farm_save_codec.h"
#include "features/save/farm_save_store.h"
#include "features/save/farm_session.h"
#include "features/save/migrations/island_migrations.h"
#include "features/save/packaged_save_records.h"

namespace brotelia {
namespace {

namespace fs = std::filesystem;

constexpr const char* BAD_PATHS = "Fixtures and output must be absolute disk paths";
constexpr const char* NO_SOURCE = "Fixtures directory is missing";
constexpr const char* OVERWRITES_SOURCE = "Migrated output must not overwrite fixture sources";
constexpr const char* NO_DESTINATION = "Cannot create migrated output directory";
constexpr const char* NO_FIXTURES = "No JSON fixtures found";
constexpr const char* NO_COPY = "Cannot make a private copy of the fixture";

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_disk_path(const std::string& path) {
  // Refuses empty text, a path with a scheme and a relative path, so the run does not depend on
  // the working folder.
  return !path.empty() && path.find("://") == std::string::npos && fs::path(path).is_absolute();
}

// Redundant separators and "." / ".." resolved, no trailing separator, lower case: two spellings of
// one folder compare equal even on a case-insensitive disk.
std::string folder_key(const fs::path& path) {
  // Works on the text alone: "/out/x/../Migrated/" becomes "/out/migrated".
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return utf8_lower(text);
}

std::optional<std::string> read_bytes(const fs::path& file) {
  // An empty file gives an empty string, while a file that cannot be opened or read gives nullopt;
  // the two must stay apart for the later comparison of source bytes.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool is_fixture_name(const fs::path& name) {
  // "A.JSON" counts, while "a.json.bak" has the extension ".bak", so a backup is not taken as a
  // fixture of its own.
  return utf8_lower(name.extension().string()) == ".json";
}

// Regular files, and links that lead nowhere (they read as missing saves); folders and special
// files (a pipe would block the read) are not fixtures.
bool is_fixture_entry(const fs::directory_entry& entry) {
  std::error_code ec;
  // This follows links, so a link to a regular file is accepted here and just the dead links are
  // left for the next line.
  if (entry.is_regular_file(ec)) return true;
  return entry.is_symlink(ec) && !fs::exists(entry.path(), ec);
}

Json without_saved_at(const Json& capture) {
  // A capture is stamped with the time it was taken, so two captures of equal state can differ in
  // this one field. The caller's value stays untouched because the field is erased from a copy.
  Json copy = deep_copy(capture);
  if (copy.is_object()) copy.erase("saved_at_unix");
  return copy;
}

std::optional<Json> read_expectation(const fs::path& file) {
  // A missing file, broken JSON and a value that is no object give the same answer, which the
  // caller reports with one message.
  std::optional<std::string> bytes = read_bytes(file);
  if (!bytes) return std::nullopt;
  std::optional<Json> value = parse_json(*bytes);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

// Shifts one coordinate of a cell entry back, keeping integers integers.
void shift_back(Json& entry, const char* key, std::int64_t by) {
  // An entry without the key, or with a value that is no number, is left as it is. With a shift of
  // 4, an x of 14 goes back to 10.
  Json* value = entry.contains(key) ? &entry[key] : nullptr;
  if (value == nullptr) return;
  if (std::optional<std::int64_t> whole = as_integer(*value)) {
    *value = *whole - by;
  } else if (std::optional<double> real = as_number(*value)) {
    *value = *real - static_cast<double>(by);
  }
}

bool is_at(const Json& entry, const char* key, std::int64_t where) {
  const Json* value = find_field(entry, key);
  if (value == nullptr) return false;
  // A missing field or a value with no integer reading counts as being elsewhere.
  std::optional<std::int64_t> whole = as_integer(*value);
  return whole && *whole == where;
}

// Works on one fixture at a time: _result belongs to the name in progress and the steps report
// into it through fail. The object can serve many names in turn, but not two at once.
class FixtureRun {
 public:
  FixtureRun(ExportFixtureRegression::Codec& codec, fs::path source, fs::path migrated, fs::path copies)
      : _codec(codec),
        _source(std::move(source)),
        _migrated(std::move(migrated)),
        _copies(std::move(copies)) {}

  Json run(const std::string& name) {
    _result = Json::object();
    _result["file"] = name;
    _result["ok"] = false;
    _result["errors"] = Json::array();
    run_steps(name);
    // Judged after run_steps has returned, because the guard in there may add its message as late
    // as the return itself. The false set above is just a starting value.
    _result["ok"] = _result["errors"].empty();
    // The result is moved out, which is fine because the next run starts from a fresh object.
    return std::move(_result);
  }

 private:
  void fail(const std::string& message) { _result["errors"].push_back(message); }

  // Copies the fixture and its backup companion into the private folder, so the store's recovery
  // works on copies; false when the fixture cannot be copied (its own read message is reported).
  bool stage_copy(const std::string& name, const fs::path& copy) {
    std::error_code ec;
    const fs::path original = _source / name;
    const fs::path backup = original.string() + ".bak";
    // The backup is handled before the early return for a missing original, so a fixture whose
    // main file is a dead link still gets its backup beside the copy. Having no backup is normal
    // and not reported.
    if (fs::exists(backup, ec))
      fs::copy_file(backup, copy.string() + ".bak", fs::copy_options::overwrite_existing, ec);
    // A link that leads nowhere is a missing file, for the copy as for the original.
    if (!fs::exists(original, ec)) return true;
    if (!fs::copy_file(original, copy, fs::copy_options::overwrite_existing, ec)) {
      // Only reads the file, never touches it.
      FarmSaveStore probe(_codec, original.string());
      FarmSaveStore::FileRead read = probe.read_file(original.string());
      // If the probe can read the original, the copying itself failed and NO_COPY says so;
      // otherwise the probe's message tells what is wrong with the fixture.
      fail(std::string("Read: ") + (read.status == "ok" ? NO_COPY : read.message));
      return false;
    }
    return true;
  }

  void run_steps(const std::string& name) {
    const fs::path original = _source / name;
    const std::optional<std::string> bytes = read_bytes(original);
    // Must stand before the first step that can return, so that its destructor runs on each way
    // out. It holds references to original and bytes, which are declared earlier and therefore
    // outlive it.
    check_modified_on_exit guard{*this, original, bytes};

    const fs::path copy = _copies / name;
    if (!stage_copy(name, copy)) return;
    FarmSaveStore reader(_codec, copy.string());
    // The store may recover from the ".bak" beside the file it was given, hence the reader on the
    // copy.
    FarmSaveStore::LoadResult read = reader.read_save();
    if (read.status != "ok") {
      fail("Read: " + read.message);
      return;
    }
    const Json& data = read.data;
    // Stays optional: without a readable version the report has no source_schema and the fixture's
    // own name is used for the expectation below.
    std::optional<std::int64_t> source_schema = integer_field(data, "schema_version", 0, 2147483647);
    if (source_schema) _result["source_schema"] = *source_schema;

    std::optional<Json> recapture = _codec.load_and_capture(data);
    if (!recapture) {
      fail("Migration did not produce a valid session");
      return;
    }

    // By default a fixture is its own expectation: the recapture, mapped back, must equal the file
    // it came from. Up to LAST_COMPANION_SCHEMA an input file has a companion instead:
    // "farm-input.json" loses its 11 character tail and becomes "farm-expected.json".
    std::string expectation_name = name;
    if (ends_with(name, ExportFixtureRegression::INPUT_SUFFIX) && source_schema &&
        *source_schema <= ExportFixtureRegression::LAST_COMPANION_SCHEMA) {
      expectation_name =
          name.substr(0, name.size() - std::string(ExportFixtureRegression::INPUT_SUFFIX).size()) +
          ExportFixtureRegression::EXPECTED_SUFFIX;
    }
    // Read from the source folder and not from the copies, which recovery may have changed.
    std::optional<Json> expectation = read_expectation(_source / expectation_name);
    std::optional<Json> projection;
    // The projection stays empty both when the expectation cannot be used and when project refuses
    // it, so one test covers the two.
    if (expectation)
      projection = ExportFixtureRegression::project(*recapture, *expectation, _codec.historical_island());
    if (!projection) {
      fail("Missing or invalid frozen expectation: " + expectation_name);
      return;
    }
    // Walks the expectation's keys, so a field that newer schemas have added is no difference. A
    // key the projection lacks compares as null. Each differing key gets a message of its own,
    // which shows the whole extent of a change in one run.
    for (auto it = expectation->begin(); it != expectation->end(); ++it) {
      const Json* mine = find_field(*projection, it.key());
      if (canonical_text(mine ? *mine : Json(nullptr)) != canonical_text(it.value())) {
        fail("Historical state differs: " + it.key());
      }
    }

    const std::optional<std::int64_t> target_schema =
        integer_field(*recapture, "schema_version", 0, 2147483647);
    // A missing version is an empty optional and unequal to the current one, so it fails here too.
    if (target_schema != _codec.current_version() || !_codec.validate(*recapture).empty()) {
      fail("Recaptured session is not valid current schema");
    }

    // Reached even when differences were found above, so one result can hold comparison and
    // rewrite errors together.
    rewrite(name, *recapture);

    if (target_schema) _result["target_schema"] = *target_schema;
    if (const Json* version = find_field(*recapture, "game_version")) _result["game_version"] = *version;
  }

  void rewrite(const std::string& name, const Json& recapture) {
    // The store writes under the fixture's own name in the migrated folder, where the file stays
    // after the run.
    FarmSaveStore writer(_codec, (_migrated / name).string());
    if (!writer.write_save(recapture)) {
      fail("Write: " + writer.last_error);
      return;
    }
    FarmSaveStore::LoadResult back = writer.read_save();
    std::optional<Json> reloaded;
    // Loading is tried on data the store has accepted; a refused read leaves reloaded empty and
    // ends in the same message as a failed load.
    if (back.status == "ok") reloaded = _codec.load_and_capture(back.data);
    if (!reloaded) {
      fail("Rewritten save did not reload");
      return;
    }
    // A current save that is loaded and captured again must come out the same. A difference means
    // that some state is lost or altered on the way through the file.
    if (canonical_text(without_saved_at(*reloaded)) != canonical_text(without_saved_at(recapture))) {
      fail("State changed after rewritten save reload");
    }
    // Looks at the data read from the file and not at the recapture, because a capture stamps the
    // running version anew and would hide what the file holds.
    const Json* version = find_field(back.data, "game_version");
    if (version == nullptr || *version != _codec.game_version())
      fail("Rewritten save has incorrect game_version");
  }

  // Whatever way a fixture ends, its source bytes are compared with those read first.
  struct check_modified_on_exit {
    FixtureRun& run;
    const fs::path& file;
    const std::optional<std::string>& before;
    ~check_modified_on_exit() {
      // Two empty optionals are equal, so a fixture that could be read neither before nor after
      // counts as unmodified.
      if (read_bytes(file) != before) run.fail("Source fixture was modified");
    }
  };

  ExportFixtureRegression::Codec& _codec;
  fs::path _source;
  fs::path _migrated;
  fs::path _copies;
  Json _result;
};

// The game's own codec, loading and capturing as a real load and save do.
class GameCodec : public ExportFixtureRegression::Codec {
 public:
  explicit GameCodec(FarmSaveCodec& codec) : _codec(codec) {}

  SaveCheck check(const Json& data) override { return _codec.check(data); }
  std::unique_ptr<SaveValidator> worker_copy() const override { return _codec.worker_copy(); }

  std::optional<Json> load_and_capture(const Json& data) override {
    std::unique_ptr<FarmSession> session = _codec.create_session(data);
    if (!session) return std::nullopt;
    // capture writes the clock it is handed, so the saved values are passed on to come out
    // unchanged. The reference points into the session, which lives until the return.
    const FarmSession::SavedClock& clock = session->saved_clock;
    return _codec.capture(*session, clock.elapsed_seconds, clock.manually_paused, clock.speed);
  }
  std::string game_version() override { return _codec.game_version(); }
  std::int64_t current_version() override { return FarmSaveCodec::VERSION; }

  ExportFixtureRegression::HistoricalIsland historical_island() override {
    ExportFixtureRegression::HistoricalIsland island;
    island.shift_x = IslandMigrations::SHIFT.x;
    island.shift_z = IslandMigrations::SHIFT.z;
    for (std::string_view list : IslandMigrations::CELL_LISTS) island.cell_lists.emplace_back(list);
    // The order matters: project writes the owned areas in this order.
    for (const Ref<LandArea>& area : PackagedSaveRecords::v21_land()->areas)
      island.area_ids.push_back(area->id);
    island.off_island_x = FarmGrid::INVALID_CELL.x;
    island.off_island_z = FarmGrid::INVALID_CELL.z;
    return island;
  }

 private:
  FarmSaveCodec& _codec;
};

}  // namespace

Json ExportFixtureRegression::run(FarmSaveCodec& codec, const std::string& source_folder,
                                  const std::string& output_folder) {
  // The adapter only refers to the codec and lives on the stack, which is enough because the
  // second run finishes within this call.
  GameCodec game(codec);
  return run(game, source_folder, output_folder);
}

// Reshapes a copy in steps: cells, areas and layout for schemas below OUTER_RING, then the stamp
// fields, the orders' refresh time and the achievement ledger. A part whose shape is not as
// expected is mostly left alone, so that it shows up as a difference in the caller's comparison;
// nullopt is kept for input the mapping cannot work with.
std::optional<Json> ExportFixtureRegression::project(const Json& recapture, const Json& expectation,
                                                     const HistoricalIsland& island) {
  std::optional<std::int64_t> schema = integer_field(expectation, "schema_version", 0, 2147483647);
  if (!schema) return std::nullopt;
  Json projection = deep_copy(recapture);
  if (!projection.is_object()) return std::nullopt;

  if (*schema < SaveSchema::OUTER_RING) {
    // Asked for before anything is shifted: without the old layout the mapping has no target to
    // describe.
    const Json* layout = find_field(expectation, "layout");
    if (layout == nullptr) return std::nullopt;
    for (const std::string& list : island.cell_lists) {
      if (!projection.contains(list) || !projection[list].is_array()) continue;
      for (Json& entry : projection[list]) {
        if (!entry.is_object()) continue;
        // Both coordinates must match the parking cell and the list must be "objects". Shifting
        // such an entry would turn the marker into an ordinary, wrong cell.
        if (list == "objects" && is_at(entry, "x", island.off_island_x) &&
            is_at(entry, "z", island.off_island_z)) {
          continue;
        }
        shift_back(entry, "x", island.shift_x);
        shift_back(entry, "z", island.shift_z);
      }
    }
    if (projection.contains("unlocked_areas") && projection["unlocked_areas"].is_array()) {
      const Json& owned = projection["unlocked_areas"];
      // Walks the old land's ids and not the owned ones, which drops areas the old land did not
      // have and restores its order. With area_ids a, b, c and owned ring, c, a the result is a,
      // c.
      Json kept = Json::array();
      for (const std::string& id : island.area_ids) {
        if (std::find(owned.begin(), owned.end(), Json(id)) != owned.end()) kept.push_back(id);
      }
      projection["unlocked_areas"] = std::move(kept);
    }
    // Taken over whole, so for these schemas the layout is equal by construction and the
    // comparison tests the other fields.
    projection["layout"] = *layout;
  }
  // The version and the stamps differ between then and now by nature, so the expectation's values
  // are put in and cannot fail the comparison.
  projection["schema_version"] = expectation["schema_version"];
  for (const char* key : {"saved_at_unix", "game_version"}) {
    if (const Json* value = find_field(expectation, key)) projection[key] = *value;
  }
  if (const Json* orders = find_field(expectation, "orders")) {
    const Json* refresh = find_field(*orders, "refresh_seconds");
    // Orders without a refresh time make the expectation unusable; an expectation with no orders
    // at all skips this step.
    if (refresh == nullptr) return std::nullopt;
    if (projection.contains("orders") && projection["orders"].is_object()) {
      projection["orders"]["refresh_seconds"] = *refresh;
    }
  }
  // The ledger of these schemas predates giant crops and never counted them.
  if (*schema >= SaveSchema::ACHIEVEMENTS && *schema < SaveSchema::GIANTS) {
    if (projection.contains("achievements") && projection["achievements"].is_object()) {
      Json& achievements = projection["achievements"];
      if (achievements.contains("statistics") && achievements["statistics"].is_object()) {
        achievements["statistics"].erase("giant_harvested");
      }
    }
  }
  return projection;
}

Json ExportFixtureRegression::run(Codec& codec, const std::string& source_folder,
                                  const std::string& output_folder) {
  Json report = Json::object();
  report["ok"] = false;
  report["game_version"] = codec.game_version();
  report["schema_version"] = codec.current_version();
  report["total"] = 0;
  report["passed"] = 0;
  report["results"] = Json::array();
  report["errors"] = Json::array();
  // Returns the report as it stands: "ok" is still false and the totals are still zero.
  auto stop = [&report](const char* message) {
    report["errors"].push_back(message);
    return report;
  };

  if (!is_disk_path(source_folder) || !is_disk_path(output_folder)) return stop(BAD_PATHS);
  const fs::path source(source_folder);
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return stop(NO_SOURCE);
  const fs::path migrated = fs::path(output_folder) / MIGRATED_FOLDER;
  const fs::path copies = fs::path(output_folder) / COPIES_FOLDER;
  // The private copies are cleared before each fixture, so that folder must not be the source either.
  const std::string source_key = folder_key(source);
  // Nothing has been created or removed up to here, so a refused run leaves the disk as it was.
  if (source_key == folder_key(migrated) || source_key == folder_key(copies)) return stop(OVERWRITES_SOURCE);
  fs::create_directories(migrated, ec);
  // The folder is asked for and not the outcome of its creation, since a folder left by an earlier
  // run is welcome.
  if (!fs::is_directory(migrated, ec)) return stop(NO_DESTINATION);
  fs::create_directories(copies, ec);
  if (!fs::is_directory(copies, ec)) return stop(NO_DESTINATION);
  // Copies and recovery archives of an earlier run would only pile up.
  for (fs::directory_iterator it(copies, ec), end; !ec && it != end; it.increment(ec)) {
    // A second error code, so that one file that cannot be removed does not end the walk through
    // ec. Subfolders are left in place.
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }

  std::vector<std::string> names;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    if (is_fixture_entry(*it) && is_fixture_name(it->path().filename()))
      names.push_back(it->path().filename().string());
  }
  // A directory walk has no promised order; sorting makes two runs over the same files report in
  // the same order.
  std::sort(names.begin(), names.end());

  FixtureRun fixture(codec, source, migrated, copies);
  int total = 0;
  int passed = 0;
  for (const std::string& name : names) {
    Json result = fixture.run(name);
    ++total;
    if (result["ok"].get<bool>()) ++passed;
    report["results"].push_back(std::move(result));
  }
  report["total"] = total;
  report["passed"] = passed;
  // An empty folder proves nothing, so it is an error and not a success with 0 of 0 passed.
  if (total == 0) report["errors"].push_back(NO_FIXTURES);
  report["ok"] = total > 0 && passed == total && report["errors"].empty();
  return report;
}

}  // namespace brotelia
