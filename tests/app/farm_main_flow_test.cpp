// The main scene's ways in and out of the farm, headless: the start screen and its return, loading,
// a new farm, quitting, the phone's background, and the framing of the island beside the start column.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/farm_main.h"
#include "app/main_scene.h"
#include "app/null_hud_services.h"
#include "app/null_panel_services.h"
#include "core/log.h"
#include "features/grid/farm_grid.h"
#include "features/grid/grid_config.h"
#include "features/platform/local_telemetry.h"
#include "features/save/farm_save_store.h"
#include "features/time/game_clock.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

using testing::MainSceneTest;

class FarmMainFlowTest : public MainSceneTest {
 protected:
  std::unique_ptr<FarmMain> composed(bool start_menu = false, FarmMain::Platform platform = {}) {
    std::unique_ptr<FarmMain> main = scene(std::move(platform), start_menu);
    main->save_path = path("farm.json");
    main->compose();
    EXPECT_TRUE(main->is_composed()) << main->stop_line();
    return main;
  }
  static NullPanelServices& panels_of(FarmMain& main) {
    return static_cast<NullPanelServices&>(main.panels());
  }
  bool exists(const std::string& name) const { return QFile::exists(QString::fromStdString(path(name))); }
  // Files in the data folder that are neither the save nor its backup: the archive copies.
  int archives() const {
    int count = 0;
    for (const QFileInfo& file : QDir(folder.path()).entryInfoList(QDir::Files)) {
      if (file.fileName() != QLatin1String("farm.json") &&
          file.fileName() != QLatin1String("farm.json.bak") &&
          file.fileName().startsWith(QLatin1String("farm"))) {
        ++count;
      }
    }
    return count;
  }
};

TEST_F(FarmMainFlowTest, LoadingReplacesTheSceneWithTheSavedFarmOnce) {
  std::unique_ptr<FarmMain> main = composed();
  ASSERT_EQ(main->session->farming.till({8, 8}), FarmingSystem::TillResult::SUCCESS);
  ASSERT_TRUE(main->save_game());
  main->session->farming.till({9, 8});  // after the save: the load drops it

  main->load_game();
  main->load_game();  // a second request in the same frame changes nothing
  EXPECT_TRUE(main->replacing());
  EXPECT_FALSE(main->save_game());
  std::unique_ptr<FarmMain> next = main->take_replacement();
  ASSERT_TRUE(next);
  EXPECT_FALSE(main->take_replacement());
  ASSERT_TRUE(next->is_composed()) << next->stop_line();
  EXPECT_TRUE(next->session->grid.is_tilled({8, 8}));
  EXPECT_FALSE(next->session->grid.is_tilled({9, 8}));
  // The replacement skips the start screen and shows the store's message in its menu.
  EXPECT_FALSE(next->start_screen_up());
  EXPECT_FALSE(panels_of(*next).is_start_menu_open());
  EXPECT_EQ(panels_of(*next).status(), "Fazenda carregada. As plantas ficaram como você deixou.");
  EXPECT_FALSE(panels_of(*next).is_menu_open());
  // The handed-over services are the same objects.
  EXPECT_EQ(next->perf_monitor, main->perf_monitor);
  EXPECT_EQ(next->platform_services, main->platform_services);
}

TEST_F(FarmMainFlowTest, ALoadedSaveCatchesUpTheTimeSinceItWasWrittenAtOnce) {
  std::int64_t now = 1'800'000'000;
  FarmMain::Platform platform;
  platform.unix_now = [&now] { return now; };
  std::unique_ptr<FarmMain> main = scene(std::move(platform));
  main->save_path = path("farm.json");
  main->offline_now = [&now] { return now; };
  main->compose();
  ASSERT_TRUE(main->save_game());
  now += 2 * 3600;
  main->load_game();
  std::unique_ptr<FarmMain> next = main->take_replacement();
  ASSERT_TRUE(next);
  EXPECT_DOUBLE_EQ(next->offline_report.value("seconds", 0.0), 7200.0);
  EXPECT_TRUE(next->offline_presented());  // no start screen holds it back
  EXPECT_TRUE(next->autosave().dirty());   // the time away is progress to save
}

TEST_F(FarmMainFlowTest, LoadingWithoutASaveKeepsTheFarmAndSaysWhy) {
  std::unique_ptr<FarmMain> main = composed();
  main->load_game();
  EXPECT_FALSE(main->replacing());
  EXPECT_FALSE(main->take_replacement());
  EXPECT_EQ(panels->status(), FarmSaveStore::fresh_message());
}

TEST_F(FarmMainFlowTest, LoadingADamagedFileTakesTheBackupAndOpensTheMenuWithIt) {
  {
    std::unique_ptr<FarmMain> main = composed();
    main->session->farming.till({8, 8});
    ASSERT_TRUE(main->save_game());
    main->session->farming.till({9, 8});
    ASSERT_TRUE(main->save_game());  // the first save is now the backup
  }
  ASSERT_TRUE(exists("farm.json.bak"));
  std::unique_ptr<FarmMain> main = composed();
  std::ofstream(path("farm.json"), std::ios::trunc) << "{ damaged";
  ScopedLogCapture log;
  main->load_game();
  std::unique_ptr<FarmMain> next = main->take_replacement();
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->session->grid.is_tilled({8, 8}));
  EXPECT_TRUE(panels_of(*next).is_menu_open());
  EXPECT_EQ(panels_of(*next).status(), "Cópia de segurança carregada. O arquivo original foi preservado.");
}

TEST_F(FarmMainFlowTest, ANewFarmKeepsThePreviousFilesAndStartsAfresh) {
  std::unique_ptr<FarmMain> main = composed();
  main->session->farming.till({8, 8});
  const std::int64_t coins = main->session->economy.get_balance() + 500;
  main->session->economy.earn(500);
  ASSERT_TRUE(main->save_game());

  main->new_game();
  std::unique_ptr<FarmMain> next = main->take_replacement();
  ASSERT_TRUE(next);
  EXPECT_FALSE(next->session->grid.is_tilled({8, 8}));
  EXPECT_NE(next->session->economy.get_balance(), coins);
  EXPECT_EQ(panels_of(*next).status(), "Nova fazenda criada e salva. A cópia anterior foi preservada.");
  EXPECT_FALSE(panels_of(*next).is_menu_open());
  EXPECT_GE(archives(), 1);
  // The file on disk is the new farm: a later load finds it.
  next->load_game();
  std::unique_ptr<FarmMain> again = next->take_replacement();
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->session->grid.is_tilled({8, 8}));
}

TEST_F(FarmMainFlowTest, TheStartScreenPausesAndReturningToItSavesFirst) {
  std::unique_ptr<FarmMain> main = composed(true);
  EXPECT_TRUE(main->start_screen_up());
  EXPECT_EQ(panels->play_label(), "Começar");
  EXPECT_FALSE(main->clock->is_running());
  panels->play_requested.emit();
  EXPECT_FALSE(main->start_screen_up());
  EXPECT_TRUE(main->clock->is_running());

  main->session->farming.till({8, 8});
  panels->open_menu();
  panels->start_menu_requested.emit();
  EXPECT_TRUE(exists("farm.json"));
  EXPECT_FALSE(panels->is_menu_open());
  EXPECT_TRUE(main->start_screen_up());
  EXPECT_EQ(panels->play_label(), "Continuar");
  EXPECT_FALSE(main->clock->is_running());
  EXPECT_EQ(main->snapshot()["manually_paused"], false);  // a save records the player's own pause
  panels->play_requested.emit();
  EXPECT_TRUE(main->clock->is_running());
  EXPECT_TRUE(main->session->grid.is_tilled({8, 8}));  // the same farm

  // A player who had paused finds the game still paused.
  main->clock->set_paused(true);
  panels->open_menu();
  panels->start_menu_requested.emit();
  panels->play_requested.emit();
  EXPECT_TRUE(main->clock->is_manually_paused());
}

TEST_F(FarmMainFlowTest, AReturnWhoseSaveFailsKeepsThePlayerInTheFarm) {
  std::ofstream(path("farm.json"), std::ios::trunc) << "{ damaged";
  ScopedLogCapture log;
  std::unique_ptr<FarmMain> main = composed();
  ASSERT_TRUE(main->save_store->is_protected);
  EXPECT_TRUE(panels->is_menu_open());  // the start-up warning, at once in a scene without start screen
  panels->start_menu_requested.emit();
  EXPECT_FALSE(main->start_screen_up());
  EXPECT_TRUE(panels->is_menu_open());
  EXPECT_EQ(panels->status(), "Salvamento protegido. Resolva o arquivo ou confirme Nova fazenda.");
}

TEST_F(FarmMainFlowTest, AStartUpWarningWaitsForPlay) {
  std::ofstream(path("farm.json"), std::ios::trunc) << "{ damaged";
  ScopedLogCapture log;
  std::unique_ptr<FarmMain> main = composed(true);
  EXPECT_FALSE(panels->is_menu_open());
  panels->play_requested.emit();
  EXPECT_TRUE(panels->is_menu_open());
  EXPECT_FALSE(main->startup_message.empty());
  EXPECT_EQ(panels->status(), main->startup_message);  // the store's refusal, read at start
  // Once: closing and playing on does not bring it back.
  panels->close_menu();
  panels->play_requested.emit();
  EXPECT_FALSE(panels->is_menu_open());
}

TEST_F(FarmMainFlowTest, QuittingFromTheMenuSavesAndLeavingUnsavedDoesNot) {
  {
    std::unique_ptr<FarmMain> main = composed();
    main->session->farming.till({8, 8});
    panels->discard_exit_requested.emit();
    EXPECT_EQ(exit_codes, std::vector<int>{0});
    EXPECT_FALSE(exists("farm.json"));
  }
  // A test session saves nothing: "Salvar e sair" does nothing there.
  exit_codes.clear();
  {
    std::unique_ptr<FarmMain> unsaved = scene();
    unsaved->persistence_enabled = false;
    unsaved->compose();
    panels->quit_requested.emit();
    EXPECT_TRUE(exit_codes.empty());
  }
  std::unique_ptr<FarmMain> main = composed();
  main->session->farming.till({8, 8});
  panels->quit_requested.emit();
  EXPECT_EQ(exit_codes, std::vector<int>{0});
  EXPECT_TRUE(exists("farm.json"));

  // With a protected store "Salvar e sair" stays in the game, with the refusal shown.
  exit_codes.clear();
  std::ofstream(path("farm.json"), std::ios::trunc) << "{ damaged";
  std::remove((path("farm.json") + ".bak").c_str());
  ScopedLogCapture log;
  std::unique_ptr<FarmMain> stuck = composed();
  panels->quit_requested.emit();
  EXPECT_TRUE(exit_codes.empty());
  EXPECT_TRUE(panels->is_menu_open());
}

TEST_F(FarmMainFlowTest, ThePhonesBackgroundCatchesUpTheTimeAwayUnderTheMenu) {
  std::int64_t now = 1'800'000'000;
  std::unique_ptr<FarmMain> main = scene();
  main->save_path = path("farm.json");
  main->mobile_lifecycle_enabled = true;
  main->offline_now = [&now] { return now; };
  main->compose();
  ASSERT_TRUE(main->is_composed());
  const double before = main->clock->elapsed_seconds();

  panels->open_menu();  // the player had not paused; the menu pauses
  main->application_paused();
  main->application_paused();  // a second notice changes nothing
  EXPECT_TRUE(main->in_background());
  EXPECT_TRUE(exists("farm.json"));
  EXPECT_FALSE(main->clock->is_running());
  now += 600;
  main->application_resumed();
  EXPECT_FALSE(main->in_background());
  EXPECT_DOUBLE_EQ(main->offline_report.value("seconds", 0.0), 600.0);
  EXPECT_NEAR(main->clock->elapsed_seconds() - before, 600.0, 1e-6);
  EXPECT_TRUE(main->clock->is_manually_paused());  // still paused by the open menu
  EXPECT_TRUE(main->offline_presented());

  // A player who paused before leaving gets no catch-up.
  panels->close_menu();
  main->clock->set_paused(true);
  main->application_paused();
  now += 600;
  main->application_resumed();
  EXPECT_DOUBLE_EQ(main->offline_report.value("seconds", 0.0), 0.0);
}

TEST_F(FarmMainFlowTest, OnTheDesktopTheBackgroundOnlySaves) {
  std::unique_ptr<FarmMain> main = composed();
  main->mobile_lifecycle_enabled = false;
  main->session->farming.till({8, 8});
  main->application_paused();
  EXPECT_TRUE(exists("farm.json"));
  EXPECT_FALSE(main->in_background());
  EXPECT_TRUE(main->clock->is_running());
}

// Panels with a consent prompt that waits to be answered.
class AskingPanels : public NullPanelServices {
 public:
  bool ask_telemetry(std::function<void()> closed) override {
    ++asked;
    answer = std::move(closed);
    return true;
  }
  int asked = 0;
  std::function<void()> answer;
};

TEST_F(FarmMainFlowTest, TheFirstRealStartAsksForConsentAfterPlayAndBeforeTheFarm) {
  auto run_game = [](AskingPanels*& asking) {
    auto panels_owned = std::make_unique<AskingPanels>();
    asking = panels_owned.get();
    FarmMain::Parts parts{std::make_unique<testing::RecordingWorld>(), std::make_unique<NullHudServices>(),
                          std::move(panels_owned)};
    std::unique_ptr<FarmMain> main = MainScene::instance(std::move(parts), FarmMain::Platform{});
    main->offline_catch_up_enabled = false;
    main->compose();
    return main;
  };
  AskingPanels* asking = nullptr;
  std::unique_ptr<FarmMain> main = run_game(asking);
  ASSERT_TRUE(main->is_real_game());
  EXPECT_TRUE(main->telemetry_pending());
  asking->play_requested.emit();
  asking->play_requested.emit();  // a second press while the question is open asks nothing more
  EXPECT_EQ(asking->asked, 1);
  EXPECT_FALSE(main->hud().is_visible());
  main->telemetry->set_choice(false);  // what the prompt stores as it closes
  asking->answer();
  EXPECT_FALSE(main->start_screen_up());
  EXPECT_TRUE(main->hud().is_visible());
  EXPECT_TRUE(main->clock->is_running());
  main.reset();

  main = run_game(asking);
  EXPECT_FALSE(main->telemetry_pending());
  asking->play_requested.emit();
  EXPECT_EQ(asking->asked, 0);
  EXPECT_TRUE(main->hud().is_visible());
}

TEST(StartFraming, TheIslandIsMeasuredOverItsUnlockedCells) {
  // Cells of 2 units whose centres reach 10 units from the middle: half a diagonal more, and a margin.
  GridConfig config;
  config.width = 11;
  config.depth = 1;
  config.cell_size = 2.0;
  FarmGrid grid(config);
  ASSERT_NEAR(std::abs(grid.cell_to_world({0, 0}).x), 10.0, 1e-9);
  EXPECT_NEAR(FarmMain::island_diameter(grid), 23.828428, 1e-6);
}

TEST(StartFraming, TheIslandFillsTheFreeAreaInLandscapeOnly) {
  struct Case {
    bool landscape;
    double width, height;
    PanelServices::Area free;
    double diameter, size, offset;
  };
  const Case cases[] = {
      // A wide island framed in the right part of a 960 × 640 view.
      {true, 960, 640, {400, 0, 500, 640}, 23.828428, 30.500388, -8.101666},
      // A small island keeps the smallest size; the free area's centre still moves it.
      {true, 960, 640, {480, 0, 480, 640}, 4.0, 24.0, -9.0},
      {false, 640, 960, {0, 0, 640, 960}, 23.828428, 24.0, 0.0},
  };
  for (const Case& c : cases) {
    const auto [size, offset] = FarmMain::start_framing(c.diameter, c.width, c.height, c.landscape, c.free);
    EXPECT_NEAR(size, c.size, 1e-5);
    EXPECT_NEAR(offset, c.offset, 1e-5);
  }
}

}  // namespace
}  // namespace brotelia
