#include "app/farm_export_smoke.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/farm_main.h"
#include "core/log.h"
#include "engine/fake_frame_driver.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/farming/plant_growth_stage.h"
#include "features/time/game_clock.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

namespace fs = std::filesystem;
using testing::MainSceneTest;

// The whole file byte for byte, so a check on the last newline or on tabs sees what was written. A
// file that cannot be opened gives an empty string, which then fails the caller's comparison.
std::string read_text(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FarmExportSmokeTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    output = path("out");
    assets = path("assets");
  }

  // A packaged asset folder holding every crop stage model the content names.
  void ship_crop_models(const FarmMain& main) {
    // Regrowth stages have their own models, so both lists are walked. The content names a scene
    // as "assets/a/b.glb"; dropping the first seven characters and joining the rest to the test's
    // folder gives "<assets>/a/b.glb". Three bytes are enough for a model, as the passing runs
    // below show.
    for (const Ref<PlantDefinition>& crop : main.registry->get_crops()) {
      for (const auto* stages : {&crop->growth_stages, &crop->additional_regrowth_stages}) {
        for (const Ref<PlantGrowthStage>& stage : *stages) {
          const fs::path file = fs::path(assets) / stage->scene.substr(std::string("assets/").size());
          fs::create_directories(file.parent_path());
          std::ofstream(file) << "glb";
        }
      }
    }
  }

  // One self-check process: the scene composed with the arguments, then frames until it asked to quit.
  // The exit code, or -1 when it never asked.
  int run_process(std::vector<std::string> arguments, bool with_models = true) {
    FarmMain::Platform platform;
    platform.user_arguments = std::move(arguments);
    platform.headless = true;
    platform.assets_root = assets;
    // The codes gather in one list of the fixture, so a second run in the same test must not read
    // the first one's code.
    exit_codes.clear();
    std::unique_ptr<FarmMain> main = scene(std::move(platform));
    if (with_models && main->registry == nullptr) {
      // The registry exists only after composition; the models are named by the packaged content.
      std::unique_ptr<FarmMain> probe = scene();
      // The probe is composed just to get a registry, and with persistence off it leaves no save
      // behind.
      probe->persistence_enabled = false;
      probe->compose();
      ship_crop_models(*probe);
    }
    // Composed after the models are on disk, so the run finds them wherever it looks for them.
    main->compose();
    // The loop stops at the first exit code. The limit of 100 frames leaves room for the thirty
    // the run needs, and turns a run that never ends into -1 instead of a hang.
    for (int frame = 0; frame < 100 && exit_codes.empty(); ++frame) main->frame(1.0 / 60.0);
    return exit_codes.empty() ? -1 : exit_codes.front();
  }

  // Sets the arguments and nothing else, for tests that end during composition or fill in the rest
  // of the platform themselves.
  static FarmMain::Platform given(std::vector<std::string> arguments) {
    FarmMain::Platform platform;
    platform.user_arguments = std::move(arguments);
    return platform;
  }

  std::vector<std::string> args(const std::string& mode, const std::string& folder) {
    return {"--export-smoke=" + mode, "--output=" + folder};
  }

  // Just a name after set-up: nothing creates this folder in advance, so a test can tell whether a
  // run made it.
  std::string output;
  std::string assets;
};

TEST(FarmExportSmoke, ArgumentsAreReadInOrderAndTheLaterOneWins) {
  // The output is given twice, /a and then /b, and /b stays; the unknown --other is passed over
  // without spoiling the rest.
  FarmExportSmoke smoke({"--output=/a", "--export-smoke=read", "--fixtures=/f", "--output=/b", "--other=1"});
  EXPECT_TRUE(smoke.requested());
  EXPECT_EQ(smoke.mode, "read");
  EXPECT_EQ(smoke.output, "/b");
  EXPECT_EQ(smoke.fixtures, "/f");
  // An output folder alone does not ask for the self-check; the mode does.
  FarmExportSmoke none({"--output=/a"});
  EXPECT_FALSE(none.requested());
}

TEST(FarmExportSmoke, OutputFoldersAreAbsoluteAndClean) {
  // The ".." takes away "a", the "." and the last slash drop out, and /tmp/b/c is left. In the
  // next case the ".." parts cannot climb above the root.
  EXPECT_EQ(FarmExportSmoke::normalised_folder("/tmp/a/../b/./c/"), "/tmp/b/c");
  EXPECT_EQ(FarmExportSmoke::normalised_folder("/../../etc"), "/etc");
  EXPECT_EQ(FarmExportSmoke::normalised_folder("relative/out"), "");
  EXPECT_EQ(FarmExportSmoke::normalised_folder("file:///tmp/out"), "");
  EXPECT_EQ(FarmExportSmoke::normalised_folder(""), "");
}

TEST_F(FarmExportSmokeTest, WithoutTheModeTheGameStartsNormally) {
  // The relative folder would be refused in a self-check. Without a mode it is not judged at all,
  // so the game composes and runs its own frames.
  std::unique_ptr<FarmMain> main = scene(given({"--output=relative"}));
  main->save_path = path("farm.json");
  main->compose();
  EXPECT_TRUE(main->is_composed());
  EXPECT_EQ(main->export_smoke(), nullptr);
  EXPECT_TRUE(main->processing());
}

TEST_F(FarmExportSmokeTest, RefusedArgumentsEndTheProcessBeforeComposing) {
  fs::create_directories(output);
  // A farm.json already in the folder is what makes the later write case fail its precondition.
  std::ofstream(output + "/farm.json") << "{}";
  const std::string empty = path("empty");
  struct Case {
    std::vector<std::string> arguments;
    std::string_view line;
  };
  // "verify" is an unknown mode and is refused like a bad folder, while a missing fixtures folder
  // has its own line.
  const std::vector<Case> cases = {
      {args("write", "relative/out"), FarmExportSmoke::ARGUMENTS_FAULT},
      {args("write", "file:///tmp/out"), FarmExportSmoke::ARGUMENTS_FAULT},
      {args("verify", path("x")), FarmExportSmoke::ARGUMENTS_FAULT},
      {{"--export-smoke=fixtures", "--output=" + path("x"), "--fixtures=" + path("missing")},
       FarmExportSmoke::FIXTURES_FAULT},
      {args("write", output), FarmExportSmoke::PRECONDITION_FAULT},  // a second write on one folder
      {args("read", empty), FarmExportSmoke::PRECONDITION_FAULT},    // nothing to read
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the exact comparison below proves that this case logged one
    // error line and no more.
    ScopedLogCapture log;
    std::unique_ptr<FarmMain> main = scene(given(c.arguments));
    main->compose();
    EXPECT_EQ(exit_codes, std::vector<int>{1}) << c.arguments[0] << " " << c.arguments[1];
    EXPECT_EQ(log.errors(), std::vector<std::string>{std::string(c.line)}) << c.arguments[1];
    EXPECT_FALSE(main->is_composed());
    EXPECT_EQ(main->session, nullptr);
    exit_codes.clear();
  }
  EXPECT_FALSE(fs::exists(path("x")));  // refused before anything was made
}

TEST_F(FarmExportSmokeTest, PreviewContentIsRefused) {
  ScopedLogCapture log;
  FarmMain::Platform platform = given(args("write", output));
  // Answers true for the preview setting alone, so the refusal can come from no other flag.
  platform.project_flag = [](std::string_view key) { return key == FarmMain::PREVIEW_SETTING; };
  std::unique_ptr<FarmMain> main = scene(std::move(platform));
  main->compose();
  EXPECT_EQ(exit_codes, std::vector<int>{1});
  EXPECT_TRUE(log.contains(FarmExportSmoke::PREVIEW_FAULT));
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(FarmExportSmokeTest, DotDotPartsAreResolvedBeforeTheFolderIsMade) {
  // Making this path part by part would leave a folder "a" behind. Resolving it first turns
  // "a/../b" into "b".
  const std::string crooked = path("a") + "/../b";
  ASSERT_EQ(run_process(args("write", crooked)), 0);
  EXPECT_FALSE(fs::exists(path("a")));
  EXPECT_TRUE(fs::exists(path("b") + "/farm.json"));
}

TEST_F(FarmExportSmokeTest, AConfigurationFaultInTheSelfCheckEndsTheProcessWithItsLine) {
  FarmMain::Platform platform;
  platform.user_arguments = args("write", output);
  std::unique_ptr<FarmMain> main = scene(std::move(platform));
  // Taken away between building the scene and composing it, because composition is where the
  // configuration is checked. The arguments are valid, so the fault is the configuration's own.
  main->shop_config = nullptr;
  ScopedLogCapture log;
  main->compose();
  EXPECT_EQ(exit_codes, std::vector<int>{1});
  EXPECT_TRUE(log.contains("Main requires a valid ShopConfig Resource."));
  EXPECT_FALSE(main->is_composed());
}

TEST_F(FarmExportSmokeTest, WriteThenReadInSeparateScenesPasses) {
  ::testing::internal::CaptureStdout();
  // Captured so that the success line can be checked; the text is also shown when an assertion
  // fails.
  const int written = run_process(args("write", output));
  const std::string write_out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(written, 0) << write_out;
  // The file holds the bare line with no newline, while stdout adds the age and the engine after
  // the mode.
  EXPECT_EQ(read_text(output + "/write.result.txt"), "EXPORT_SMOKE_OK write");
  EXPECT_NE(write_out.find("EXPORT_SMOKE_OK write age=7.5 engine="), std::string::npos) << write_out;
  EXPECT_FALSE(fs::exists(output + "/write.png"));  // no display, no evidence and no check of it

  ::testing::internal::CaptureStdout();
  // A new scene that gets the farm from the first run's folder; the same age of 7.5 shows that the
  // saved state came across.
  const int read = run_process(args("read", output));
  const std::string read_out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(read, 0) << read_out;
  EXPECT_EQ(read_text(output + "/read.result.txt"), "EXPORT_SMOKE_OK read");
  EXPECT_NE(read_out.find("EXPORT_SMOKE_OK read age=7.5"), std::string::npos);
}

TEST_F(FarmExportSmokeTest, AMissingModelOrAShippedSourceFileFailsTheRun) {
  ScopedLogCapture log;
  ::testing::internal::CaptureStdout();
  // No models are shipped here, so the assets folder is empty. The run still gets as far as
  // writing its result file, unlike refused arguments.
  EXPECT_EQ(run_process(args("write", output), false), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout().find("EXPORT_SMOKE_OK"), std::string::npos);
  EXPECT_EQ(read_text(output + "/write.result.txt"), "FAIL");
  EXPECT_TRUE(log.contains("Referenced crop GLB survives exclusion filters"));

  fs::create_directories(assets + "/buildings/barn/source");
  std::ofstream(assets + "/buildings/barn/source/barn_red.blend") << "source";
  // The models are present this time, so the source file is the one thing left to fail. The new
  // output folder rules out a refusal over a farm.json from the first run.
  EXPECT_EQ(run_process(args("write", path("second"))), 1);
  EXPECT_TRUE(log.contains("assets/buildings/barn/source/barn_red.blend must be absent"));
}

// On the frame driver the run starts at the end of the first frame and ends thirty frames later.
TEST_F(FarmExportSmokeTest, OnTheFrameDriverTheRunEndsAfterItsFrames) {
  FakeFrameDriver driver;
  FarmMain::Platform platform = given(args("write", output));
  platform.driver = &driver;
  platform.headless = true;
  platform.assets_root = assets;
  std::unique_ptr<FarmMain> probe = scene();
  probe->persistence_enabled = false;
  probe->compose();
  ship_crop_models(*probe);
  std::unique_ptr<FarmMain> main = scene(std::move(platform));
  ::testing::internal::CaptureStdout();
  main->compose();
  // With a driver the scene does not process by itself, so each step below is exactly one frame.
  EXPECT_FALSE(main->processing());
  driver.step();
  EXPECT_TRUE(main->export_smoke()->is_running());
  const double elapsed = main->clock->elapsed_seconds();
  // The first step started the run. One frame fewer than the full count must bring no exit code,
  // and the single step after it must bring one.
  driver.step_frames(FarmExportSmoke::FRAMES_BEFORE_EVIDENCE - 1);
  EXPECT_TRUE(exit_codes.empty());
  EXPECT_DOUBLE_EQ(main->clock->elapsed_seconds(), elapsed);  // the clock is stepped by the run alone
  driver.step();
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(exit_codes, std::vector<int>{0});
}

TEST_F(FarmExportSmokeTest, NoSuccessIsClaimedWhenTheResultFileCannotBeWritten) {
  fs::create_directories(output + "/write.result.txt");  // a folder where the file must go
  ::testing::internal::CaptureStdout();
  // The models are there and the arguments are good, so the result file alone turns this into exit
  // code 1. The success line may be printed only once that file is written.
  EXPECT_EQ(run_process(args("write", output)), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout().find("EXPORT_SMOKE_OK"), std::string::npos);
}

TEST_F(FarmExportSmokeTest, FixturesWriteTheirReportAndAnEmptyFolderFails) {
  const std::string fixtures = std::string(BROTELIA_FIXTURES_DIR) + "/saves";
  EXPECT_EQ(run_process({"--export-smoke=fixtures", "--output=" + output, "--fixtures=" + fixtures}), 0);
  const std::string report = read_text(output + "/fixtures.result.json");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), '\n');
  EXPECT_NE(report.find("\n\t\""), std::string::npos);  // tab indentation
  EXPECT_EQ(read_text(output + "/fixtures.result.txt"), "EXPORT_SMOKE_OK fixtures");
  EXPECT_TRUE(fs::is_directory(output + "/migrated"));
  EXPECT_FALSE(fs::exists(output + "/farm.json"));  // this mode neither reads nor writes a save

  const std::string none = path("no_fixtures");
  // The folder exists, so the start does not refuse it as it does a missing one. The run goes
  // ahead, finds 0 of 0 fixtures and must count that as a failure.
  fs::create_directories(none);
  ScopedLogCapture log;
  EXPECT_EQ(run_process({"--export-smoke=fixtures", "--output=" + path("out2"), "--fixtures=" + none}), 1);
  EXPECT_TRUE(log.contains("Export fixture regression: 0/0; see fixtures.result.json"));
  EXPECT_EQ(read_text(path("out2") + "/fixtures.result.txt"), "FAIL");
}

}  // namespace
}  // namespace brotelia
