// The two questions of the main scene around entering the farm, with the game's own HUD: the statistics
// consent before the farm opens, and the welcome-back report after an offline catch-up.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/main_scene.h"
#include "app/null_panel_services.h"
#include "app/null_world_services.h"
#include "engine/fake_frame_driver.h"
#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/platform/local_telemetry.h"
#include "features/save/farm_session.h"
#include "features/ui/dialogs/farm_telemetry_prompt.h"
#include "features/ui/dialogs/farm_welcome_panel.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {
namespace {

// Unix seconds, used as a fixed "now" so that the time away is an exact difference, such as 7200
// for two hours.
constexpr std::int64_t SAVED_AT = 1900000000;

class FarmMainDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Settings and the default save path both land in the temporary folder, so one test's consent
    // or farm cannot reach another.
    UserDataFolder::set_override(folder.path());
    FarmPreferences::load_settings({}, false);
    tweens.drive_from(driver, &host, [](double) { return 0.0; });
    host.resize(1280, 800);
    // Qt reports a child as visible only when its parents are shown, and the visibility checks and
    // mouse click below depend on that.
    host.show();
  }
  // Open modals are closed from the top down and given 0.3 seconds of frames while the scene still
  // exists. The scene goes next, and the folder override is lifted last, so nothing it does while
  // closing reaches the real user folder.
  void TearDown() override {
    while (FarmModal::top()) FarmModal::top()->close_shop();
    driver.step_for(0.3);
    main.reset();
    UserDataFolder::set_override({});
  }

  // The real game (the default save path, in the test's own folder), played at once without a start screen.
  void compose(std::int64_t now, std::function<std::int64_t()> offline_now = {}) {
    // The previous scene goes before the new one is built, because both would use the same host
    // widget and the same save file.
    main.reset();
    FarmMain::Platform platform;
    platform.driver = &driver;
    platform.unix_now = [now] { return now; };
    platform.quit = [](int) {};
    auto hud_services = std::make_unique<FarmHudServices>(&host, driver, tweens);
    // The pointer is taken before the services are moved into the scene. It stays valid as long as
    // that scene lives, and each call to compose replaces it.
    hud = hud_services->farm_hud();
    FarmMain::Parts parts{std::make_unique<NullWorldServices>(), std::move(hud_services),
                          std::make_unique<NullPanelServices>()};
    main = MainScene::instance(std::move(parts), std::move(platform));
    // The start screen and the offline clock are set between building the scene and composing it,
    // since composition is what enters the farm.
    main->start_menu_enabled = false;
    main->offline_now = std::move(offline_now);
    ASSERT_EQ(main->save_path, FarmMain::default_save_path());
    main->compose();
    ASSERT_TRUE(main->is_composed()) << main->stop_line();
    driver.step_for(0.3);
  }
  // A farm with a growing crop, saved at SAVED_AT.
  void save_a_planted_farm() {
    // The consent is answered in advance, so the farm opens without the question and its events
    // are recorded.
    FarmPreferences::store(QStringLiteral("privacy"), QStringLiteral("telemetry"), QStringLiteral("on"));
    compose(SAVED_AT);
    FarmSession& farm = *main->session;
    const Ref<PlantDefinition> crop = main->registry->get_crop("carrot");
    ASSERT_NE(crop, nullptr);
    farm.inventory.add(crop->seed_item, 5);
    bool planted = false;
    // Walks the grid row by row until one crop is in the ground; planted ends both loops. Cells
    // that cannot be tilled are skipped, so the test does not depend on where the free land lies.
    for (int z = 0; z < farm.grid.depth() && !planted; ++z) {
      for (int x = 0; x < farm.grid.width() && !planted; ++x) {
        const Cell cell{x, z};
        if (farm.farming.till(cell) != FarmingSystem::TillResult::SUCCESS) continue;
        planted = farm.farming.plant(cell, crop) == FarmingSystem::PlantResult::SUCCESS;
        farm.farming.water(cell);
      }
    }
    ASSERT_TRUE(planted);
    ASSERT_TRUE(main->save_game());
    // The save may still be on its way to disk when save_game returns, and the next compose reads
    // that file.
    main->save_store->wait_for_pending();
  }
  std::vector<std::string> events() const {
    std::vector<std::string> names;
    for (const Json& line : main->telemetry->events()) names.push_back(line.value("event", ""));
    return names;
  }

  QTemporaryDir folder;
  FakeFrameDriver driver;
  TweenSystem tweens;
  QWidget host;
  FarmHUD* hud = nullptr;
  // Declared last and so destroyed first, ahead of the host, tweens and driver it was built on.
  std::unique_ptr<FarmMain> main;
};

TEST_F(FarmMainDialogsTest, TheFirstStartAsksBeforeTheFarmOpens) {
  compose(SAVED_AT);
  FarmTelemetryPrompt* prompt = hud->telemetry_prompt;
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->objectName(), QStringLiteral("TelemetryPrompt"));
  EXPECT_TRUE(prompt->is_open());
  // Shown over the HUD's host while the HUD itself waits for the farm to open.
  EXPECT_TRUE(prompt->isVisible());
  EXPECT_FALSE(main->hud().is_visible());
  EXPECT_TRUE(events().empty());

  // One click has to do it all: store the choice, close the question, open the farm and start the
  // record.
  QTest::mouseClick(prompt->yes_button(), Qt::LeftButton);
  EXPECT_EQ(main->telemetry->choice(), "on");
  EXPECT_TRUE(main->hud().is_visible());
  EXPECT_EQ(prompt->parentWidget(), hud->layout_root());  // back in the HUD
  // The yes starts the session's record at once.
  EXPECT_EQ(events(), std::vector<std::string>{"session_start"});

  // The next start does not ask.
  compose(SAVED_AT + 10);
  // The yes was kept in the test's folder, which the second scene reads again.
  EXPECT_FALSE(hud->telemetry_prompt->is_open());
  EXPECT_TRUE(main->hud().is_visible());
}

TEST_F(FarmMainDialogsTest, EscapingTheQuestionIsANoAndTheFarmOpens) {
  compose(SAVED_AT);
  ASSERT_TRUE(hud->telemetry_prompt->is_open());
  // Closing without an answer is stored as "off", so the question counts as answered and no event
  // is recorded.
  hud->telemetry_prompt->close_shop();
  EXPECT_EQ(main->telemetry->choice(), "off");
  EXPECT_TRUE(main->hud().is_visible());
  EXPECT_TRUE(events().empty());
}

TEST_F(FarmMainDialogsTest, AFarmLeftTwoHoursAgoWelcomesThePlayerBack) {
  save_a_planted_farm();
  // Both clocks say 7200 seconds after the save, enough for the one watered carrot to ripen, hence
  // the singular in the line below.
  compose(SAVED_AT + 7200, [] { return SAVED_AT + 7200; });
  FarmWelcomePanel* panel = hud->welcome_panel;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->objectName(), QStringLiteral("WelcomePanel"));
  ASSERT_TRUE(panel->is_open());
  EXPECT_TRUE(main->offline_report_presented());
  ASSERT_FALSE(panel->lines().isEmpty());
  EXPECT_EQ(panel->lines().front().toStdString(), "Prontas para colher: 1 planta");
  const std::vector<std::string> recorded = events();
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), "offline_catch_up"), recorded.end());
}

TEST_F(FarmMainDialogsTest, HalfAMinuteAwayIsCaughtUpWithoutThePanel) {
  save_a_planted_farm();
  // Thirty seconds still count as presented, so the report is dealt with and not left waiting, but
  // they are too short to open the panel.
  compose(SAVED_AT + 30, [] { return SAVED_AT + 30; });
  EXPECT_TRUE(main->offline_report_presented());
  EXPECT_FALSE(hud->welcome_panel->is_open());
}

}  // namespace
}  // namespace brotelia
