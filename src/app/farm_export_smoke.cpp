/*
 * Drives one self-check run over the main scene. requested() reads the arguments, prepare()
 * validates them and sets the save path and switches on FarmMain, and run() then plays or inspects
 * the farm through its session, clock and store. Write and read go on into a frame countdown that
 * ends in the screenshot and finish(), while fixtures ends inside run(). Failures gather in one
 * flag, so a run goes on past a broken condition until finish() turns the flag into the result
 * file and the exit code.
 */
#include "app/farm_export_smoke.h"

#include <QImage>
#include <QWidget>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "app/farm_main.h"
#include "core/log.h"
#include "core/text.h"
#include "features/content/asset_checker.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/farming/plant_growth_stage.h"
#include "features/inventory/item_definition.h"
#include "features/save/export_fixture_regression.h"
#include "features/save/farm_save_codec.h"
#include "features/time/game_clock.h"

namespace brotelia {

namespace {

namespace fs = std::filesystem;

// A packaged reference ("assets/...") as a file of this build's asset folder; "" when the reference is
// not a packaged path at all.
std::string packaged_file(const std::string& root, std::string_view reference) {
  constexpr std::string_view PREFIX = "assets/";
  if (!reference.starts_with(PREFIX)) return {};
  // With root "/game/assets", "assets/crops/a.glb" becomes "/game/assets/crops/a.glb": the prefix
  // is cut because root already names the asset folder.
  return root + "/" + std::string(reference.substr(PREFIX.size()));
}

bool model_ships(const std::string& root, std::string_view reference) {
  if (!PackagedAssetChecker::is_packaged_path(reference, ".glb")) return false;
  // The error_code overload makes an unreadable path count as not shipped instead of throwing.
  std::error_code error;
  return fs::is_regular_file(packaged_file(root, reference), error);
}

bool file_ships(const std::string& root, std::string_view reference) {
  const std::string file = packaged_file(root, reference);
  std::error_code error;
  return !file.empty() && fs::exists(file, error);
}

bool write_text(const std::string& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing before the stream is tested brings out a failure, such as a full disk, that buffered
  // text would hide until the destructor.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

FarmExportSmoke::FarmExportSmoke(std::vector<std::string> user_arguments)
    : _arguments(std::move(user_arguments)) {}

bool FarmExportSmoke::requested() {
  for (const std::string& argument : _arguments) {
    const std::string_view text(argument);
    if (text.starts_with(MODE_ARGUMENT)) {
      mode = std::string(text.substr(MODE_ARGUMENT.size()));
    } else if (text.starts_with(OUTPUT_ARGUMENT)) {
      output = std::string(text.substr(OUTPUT_ARGUMENT.size()));
    } else if (text.starts_with(FIXTURES_ARGUMENT)) {
      fixtures = std::string(text.substr(FIXTURES_ARGUMENT.size()));
    }
  }
  // An unknown mode still counts as a request here; prepare() is what refuses it.
  return !mode.empty();
}

std::string FarmExportSmoke::normalised_folder(std::string_view text) {
  if (text.empty() || text.find("://") != std::string_view::npos) return {};
  const fs::path path(text);
  if (!path.is_absolute()) return {};
  // Works on the text alone, without touching the disk: "/tmp/a/../b/" becomes "/tmp/b/", and the
  // loop below trims it to "/tmp/b". The size test there keeps a bare "/" whole.
  std::string clean = path.lexically_normal().generic_string();
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

bool FarmExportSmoke::release_content_ready(const std::function<bool(std::string_view)>& project_flag) {
  return !project_flag(FarmMain::PREVIEW_SETTING);
}

bool FarmExportSmoke::prepare(FarmMain& main) {
  // The folder is resolved before anything is made there, so ".." parts cannot lead the run elsewhere
  // than the folder the caller sees in the clean path.
  const std::string folder = normalised_folder(output);
  if (folder.empty() || (mode != "write" && mode != "read" && mode != "fixtures")) {
    log_error(ARGUMENTS_FAULT);
    return false;
  }
  // From here on output is the clean path, which in_output() relies on when it joins names with a
  // slash.
  output = folder;
  if (!release_content_ready(main.platform().project_flag)) {
    log_error(PREVIEW_FAULT);
    return false;
  }
  if (mode == "fixtures") {
    const std::string source = normalised_folder(fixtures);
    std::error_code error;
    if (source.empty() || !fs::is_directory(source, error)) {
      log_error(FIXTURES_FAULT);
      return false;
    }
    fixtures = source;
  }
  std::error_code error;
  // The return value is false for a folder that already exists, so only the error code and the
  // directory test decide.
  fs::create_directories(output, error);
  if (error || !fs::is_directory(output, error)) return false;
  const std::string save = in_output(SAVE_FILE);
  if (mode == "write" || mode == "read") {
    const bool exists = fs::exists(save, error);
    // Write never starts over an existing save, so a second write into the same folder is refused;
    // read needs the save an earlier write left there.
    if ((mode == "write" && exists) || (mode == "read" && !exists)) {
      log_error(PRECONDITION_FAULT);
      return false;
    }
  }
  // The fixtures run works on the codec and its own folders, so the game's persistence stays off
  // for it.
  main.persistence_enabled = mode != "fixtures";
  // Real time passing between the write and read processes would otherwise age the crop beyond the
  // 7.5 seconds that run() expects.
  main.offline_catch_up_enabled = false;
  main.save_path = save;
  return true;
}

std::string FarmExportSmoke::in_output(std::string_view name) const {
  return output + "/" + std::string(name);
}

void FarmExportSmoke::check(bool condition, std::string_view message) {
  if (condition) return;
  failed = true;
  log_error(message);
}

void FarmExportSmoke::run(FarmMain& main) {
  // Resized first, so the frames counted down before the screenshot are drawn at the evidence
  // size.
  if (QWidget* window = main.platform().window) window->resize(EVIDENCE_WIDTH, EVIDENCE_HEIGHT);
  check(release_content_ready(main.platform().project_flag), "Export must disable beta_preview");

  if (mode == "fixtures") {
    const Json report = ExportFixtureRegression::run(*main.save_codec, fixtures, output);
    // Sorted keys and tabs, as every report of the shell; numbers keep their full precision.
    const nlohmann::json sorted = nlohmann::json::parse(report.dump());
    const bool written = write_text(in_output(FIXTURES_REPORT), sorted.dump(1, '\t') + "\n");
    check(written, "Fixtures report can be written");
    // A field that is missing or not a number counts as 0, so the failure message can be built
    // from an incomplete report too.
    const auto count = [&report](const char* key) {
      auto it = report.find(key);
      return it != report.end() && it->is_number() ? it->get<long long>() : 0LL;
    };
    auto ok = report.find("ok");
    check(
        ok != report.end() && ok->is_boolean() && ok->get<bool>(),
        fill("Export fixture regression: %d/%d; see fixtures.result.json", count("passed"), count("total")));
    // No frame countdown is started in this mode, so the run has to end here.
    finish(main);
    return;
  }

  FarmSession& farm = *main.session;
  const Cell cell{TEST_CELL_X, TEST_CELL_Z};
  const Ref<PlantDefinition> crop = main.registry->get_crop("carrot");
  check(crop != nullptr, "Export content has the crop \"carrot\"");
  // Stays empty when the crop or its seed item is missing; the coin and seed check further down
  // tests for that, so a quantity of 0 for no seed cannot pass.
  const std::string seed = crop && crop->seed_item ? crop->seed_item->id : std::string();
  // The order matters: the cell is tilled and the seed bought before planting, and the clock moves
  // only after watering, so the save holds a watered crop aged 7.5 seconds. Each action is an
  // argument of check() and runs even when an earlier one failed.
  if (mode == "write" && crop) {
    check(!farm.farming.get_definition(cell), "Fresh exported game starts with an empty cell");
    check(farm.farming.till(cell) == FarmingSystem::TillResult::SUCCESS, "Export can till");
    check(farm.shop.buy(seed, 1) == ShopSystem::Result::SUCCESS, "Export can buy a seed with starting coins");
    check(farm.farming.plant(cell, crop) == FarmingSystem::PlantResult::SUCCESS,
          "Export can plant initial seed");
    check(farm.farming.water(cell) == FarmingSystem::WaterResult::SUCCESS, "Export can water");
    main.clock->advance(TEST_SECONDS);
    check(main.save_game(), "Export creates its first validated save");
  }
  if (mode == "read") {
    // Only "ok" passes: a save that had to be recovered from its backup fails the run.
    check(main.save_store->read_save().status == "ok", "Second executable process reads validated save");
  }

  // Both modes read the file itself, so the version check looks at what was written and not at the
  // session in memory.
  const FarmSaveStore::FileRead on_disk = main.save_store->read_file(main.save_store->path);
  const std::string version =
      FarmSaveCodec::game_version_text(main.platform().project_text("application/config/version"));
  auto saved_version = on_disk.data.find("game_version");
  check(saved_version != on_disk.data.end() && saved_version->is_string() &&
            saved_version->get<std::string>() == version,
        "Export saves the configured game version");
  const Ref<PlantDefinition> planted = farm.farming.get_definition(cell);
  check(crop && planted == crop && farm.grid.is_watered(cell), "Export restores planted watered crop");
  // Kept in a member because finish() prints it many frames later.
  _growth_age = farm.grid.growth_age(cell);
  constexpr double TOLERANCE = 1e-6;
  // Crop and clock must both stand at 7.5: an age of 7.500002 is off by 0.000002, more than the
  // tolerance, and fails.
  check(std::abs(_growth_age - TEST_SECONDS) <= TOLERANCE &&
            std::abs(main.clock->elapsed_seconds() - TEST_SECONDS) <= TOLERANCE,
        "No offline growth between exported processes");
  // The one seed bought was planted, so none may be left, and the balance must still show its
  // price paid.
  check(farm.economy.get_balance() == COINS_AFTER_SEED && !seed.empty() &&
            farm.inventory.get_quantity(seed) == 0,
        "Seed purchase and consumption survive exported save/load");
  check_release_files(main);
  _frames_left = FRAMES_BEFORE_EVIDENCE;
}

void FarmExportSmoke::check_release_files(FarmMain& main) {
  const std::string& root = main.platform().assets_root;
  for (const Ref<PlantDefinition>& crop : main.registry->get_crops()) {
    // Regrowth stages have models of their own, so both lists are walked; pointers avoid copying
    // them.
    for (const auto* stages : {&crop->growth_stages, &crop->additional_regrowth_stages}) {
      for (const Ref<PlantGrowthStage>& stage : *stages) {
        // The stage's path follows, so a failed run names every missing file.
        check(stage && model_ships(root, stage->scene),
              "Referenced crop GLB survives exclusion filters: " +
                  (stage ? stage->scene : std::string("(no stage)")));
      }
    }
  }
  check(!file_ships(root, UNUSED_MODEL),
        "Unused crop model " + std::string(UNUSED_MODEL) + " must be absent from the game's resource pack");
  check(!file_ships(root, SOURCE_ART),
        "Source art " + std::string(SOURCE_ART) + " must be absent from the game's resource pack");
}

void FarmExportSmoke::frame(FarmMain& main) {
  if (_frames_left <= 0) return;
  // Starting from 30, the first 29 calls only count down and the 30th takes the screenshot and
  // ends the run; later calls stop at the test above.
  if (--_frames_left > 0) return;
  capture_evidence(main);
  finish(main);
}

void FarmExportSmoke::capture_evidence(FarmMain& main) {
  QWidget* window = main.platform().window;
  // Without a display there is no image and no failure, so a headless run can still succeed.
  if (main.platform().headless || !window) return;
  // Drawn now, the 3D view included, so the image is the frame as shown.
  const QImage image =
      main.platform().capture_window ? main.platform().capture_window() : window->grab().toImage();
  const std::string file = in_output(mode + ".png");
  // A failed capture must raise the flag before finish() runs, since the result text is chosen
  // there.
  check(!image.isNull() && image.save(QString::fromStdString(file), "PNG"),
        "Export writes real rendered evidence");
}

void FarmExportSmoke::finish(FarmMain& main) {
  _frames_left = 0;
  const std::string result = failed ? std::string("FAIL") : std::string(SUCCESS) + mode;
  // Success is claimed on standard output only once the result file says so too.
  if (!write_text(in_output(mode + ".result.txt"), result)) failed = true;
  // The success line carries the growth age, which the fixtures mode does not measure; that mode
  // reports through its files and exit code.
  if (!failed && mode != "fixtures") {
    std::printf("%s%s age=%s engine=%s\n", SUCCESS.data(), mode.c_str(), format_number(_growth_age).c_str(),
                qVersion());
    // Pushes the line out of the buffer before quitting is requested, so a caller reading through
    // a pipe gets it.
    std::fflush(stdout);
  }
  main.quit(failed ? 1 : 0);
}

}  // namespace brotelia
