#pragma once
// The release self-check: a shipped build examines itself from the command line and reports through
// files and its exit code. "write" starts a fresh farm in a private save file, tills, buys a seed,
// plants, waters, lets 7.5 game seconds pass and saves; "read", in a second process, reads that file
// back and checks that the same state came back with no offline growth in between; "fixtures" runs the
// save-fixture regression over a folder of older saves. Write and read also check the packaged crop
// models and take a screenshot when there is a display.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brotelia {

class FarmMain;

class FarmExportSmoke {
 public:
  static constexpr std::string_view MODE_ARGUMENT = "--export-smoke=";
  static constexpr std::string_view OUTPUT_ARGUMENT = "--output=";
  static constexpr std::string_view FIXTURES_ARGUMENT = "--fixtures=";
  static constexpr std::string_view ARGUMENTS_FAULT =
      "Smoke requires an absolute private --output and --export-smoke=write/read/fixtures";
  static constexpr std::string_view PREVIEW_FAULT = "Export smoke refuses beta_preview content";
  static constexpr std::string_view FIXTURES_FAULT =
      "Fixtures smoke requires an existing absolute disk --fixtures directory";
  static constexpr std::string_view PRECONDITION_FAULT = "Fresh write or existing read precondition failed";
  static constexpr std::string_view SAVE_FILE = "farm.json";
  static constexpr std::string_view FIXTURES_REPORT = "fixtures.result.json";
  static constexpr std::string_view SUCCESS = "EXPORT_SMOKE_OK ";
  static constexpr int EVIDENCE_WIDTH = 1280;
  static constexpr int EVIDENCE_HEIGHT = 800;
  static constexpr int FRAMES_BEFORE_EVIDENCE = 30;
  static constexpr int TEST_CELL_X = 8;
  static constexpr int TEST_CELL_Z = 8;
  static constexpr double TEST_SECONDS = 7.5;
  static constexpr std::int64_t COINS_AFTER_SEED = 25;
  // A crop model version the content does not use, and source art: neither may ship.
  static constexpr std::string_view UNUSED_MODEL =
      "assets/crops/carrot/approved_v1/carrot_01_sprout_plant.glb";
  static constexpr std::string_view SOURCE_ART = "assets/buildings/barn/source/barn_red.blend";

  explicit FarmExportSmoke(std::vector<std::string> user_arguments);

  // Reads the arguments (a later one of a kind replaces an earlier one); true when a mode was given.
  bool requested();
  // Checks the arguments and the output folder and sets the main scene up for the run; false (with its
  // line in the log, except for a folder that cannot be made) when the run cannot start.
  bool prepare(FarmMain& main);
  // True when no preview content is merged into the game.
  static bool release_content_ready(const std::function<bool(std::string_view)>& project_flag);
  // A failed condition fails the run and logs its line; the run goes on.
  void check(bool condition, std::string_view message);
  // The checks proper; the evidence and the end follow after FRAMES_BEFORE_EVIDENCE frames.
  void run(FarmMain& main);
  // One frame while the run waits for its evidence.
  void frame(FarmMain& main);
  bool is_running() const { return _frames_left > 0; }

  // An absolute path without "://", with "." and ".." parts resolved and no trailing separator; "" when
  // the text is not such a path.
  static std::string normalised_folder(std::string_view text);

  std::string mode;
  std::string output;
  std::string fixtures;
  bool failed = false;

 private:
  void check_release_files(FarmMain& main);
  void capture_evidence(FarmMain& main);
  void finish(FarmMain& main);
  std::string in_output(std::string_view name) const;

  std::vector<std::string> _arguments;
  int _frames_left = 0;
  double _growth_age = 0.0;
};

}  // namespace brotelia
