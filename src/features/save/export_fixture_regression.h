#pragma once
// Proves that a build still reads, migrates and rewrites saves of every older schema exactly as it did
// when their expectations were frozen: every JSON file of a fixture folder goes through the real load
// path (the store's read, migration, restore into a session), is recaptured, mapped back onto the
// shape of its own schema and compared with its expectation, then written as a current save, read
// back and checked for drift. Lives in the headless library so tests and the release self-check share it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "features/save/save_schema.h"
#include "features/save/save_validator.h"

namespace brotelia {

class FarmSaveCodec;

class ExportFixtureRegression {
 public:
  // Input fixtures up to this schema are compared with their "-expected.json" companion.
  static constexpr std::int64_t LAST_COMPANION_SCHEMA = SaveSchema::TOOL_LEVELS;
  static constexpr const char* INPUT_SUFFIX = "-input.json";
  static constexpr const char* EXPECTED_SUFFIX = "-expected.json";
  // Inside the output folder: the rewritten saves, and the private copies every fixture is read from
  // (the store's recovery may replace a refused file by its ".bak"; that must never touch the sources).
  static constexpr const char* MIGRATED_FOLDER = "migrated";
  static constexpr const char* COPIES_FOLDER = "fixture_copies";

  // How the current island maps back onto the island of schema 21 and older.
  struct HistoricalIsland {
    std::int64_t shift_x = 0;
    std::int64_t shift_z = 0;
    std::vector<std::string> cell_lists;  // top-level lists whose entries carry "x" and "z"
    std::vector<std::string> area_ids;    // the areas of the schema 21 land, in its order
    std::int64_t off_island_x = -1;       // an object parked here (the market) is not shifted
    std::int64_t off_island_z = -1;
  };

  // What the run needs of the save codec. `run` over the game's codec wraps it in one of these; tests
  // of the folder walk and the report give a small stand-in.
  class Codec : public SaveValidator {
   public:
    // Builds a session from the data (validation, migration, validation again, restore) and captures
    // it with the clock values of its saved clock; nullopt when no session results.
    virtual std::optional<Json> load_and_capture(const Json& data) = 0;
    // The project's version text, "dev" when unset.
    virtual std::string game_version() = 0;
    virtual std::int64_t current_version() = 0;
    virtual HistoricalIsland historical_island() = 0;
  };

  // The report of a run over the fixtures in `source_folder`, with the rewritten saves under
  // "migrated" in `output_folder`. Never throws; every problem is a message in the report.
  static Json run(FarmSaveCodec& codec, const std::string& source_folder, const std::string& output_folder);
  static Json run(Codec& codec, const std::string& source_folder, const std::string& output_folder);

  // A deep copy of the recapture mapped onto the expectation's schema; nullopt when the expectation
  // lacks what the mapping needs ("schema_version", "layout" up to schema 21, the orders' refresh time).
  static std::optional<Json> project(const Json& recapture, const Json& expectation,
                                     const HistoricalIsland& island);
};

}  // namespace brotelia
