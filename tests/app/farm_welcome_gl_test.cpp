// The game as a returning player meets it, in the real window over the island: the first start asks the
// statistics question before the farm opens, and a farm left two hours ago greets the player with what
// grew, closed by a tap. Synthetic input only; the screenshots land in the artifacts folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/farm_world.h"
#include "app/main_scene.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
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

constexpr std::int64_t LEFT_AT = 1900000000;

class FarmWelcomeGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
    ASSERT_TRUE(folder.isValid());
    UserDataFolder::set_override(folder.path());
    FarmPreferences::load_settings({}, false);
    window = std::make_unique<GameWindow>(driver);
    ASSERT_TRUE(window->has_gl());
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    if (window) window->set_painter(nullptr);
    main.reset();
    window.reset();
    UserDataFolder::set_override({});
  }

  // The real game (its default save path, in the test's folder) at the given time, the farm at once.
  void start(std::int64_t now) {
    if (window) window->set_painter(nullptr);
    main.reset();
    FarmMain::Platform platform;
    platform.driver = &driver;
    platform.window = window.get();
    platform.unix_now = [now] { return now; };
    platform.quit = [](int) {};
    FarmMain::Parts parts;
    auto farm_world = std::make_unique<FarmWorld>();
    world = farm_world.get();
    parts.world = std::move(farm_world);
    auto hud_services = std::make_unique<FarmHudServices>(window.get(), driver, world->tweens());
    hud = hud_services->farm_hud();
    parts.hud = std::move(hud_services);
    main = MainScene::instance(std::move(parts), std::move(platform));
    main->start_menu_enabled = false;
    main->offline_now = [now] { return now; };
    window->set_painter(world->painter());
    main->compose();
    ASSERT_TRUE(main->is_composed()) << main->stop_line();
    frames(25);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      QCoreApplication::processEvents();
      driver.step();
      window->repaint();
    }
  }
  QPoint centre_of(QWidget* control) const { return control->mapTo(window.get(), control->rect().center()); }
  void save_shot(const QString& name) {
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    EXPECT_TRUE(window->capture().save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name));
  }

  QTemporaryDir folder;
  FakeFrameDriver driver;
  std::unique_ptr<GameWindow> window;
  FarmWorld* world = nullptr;
  FarmHUD* hud = nullptr;
  std::unique_ptr<FarmMain> main;
};

TEST_F(FarmWelcomeGl, TheFirstStartAsksThenAReturnTwoHoursLaterIsWelcomed) {
  start(LEFT_AT);
  FarmTelemetryPrompt* prompt = hud->telemetry_prompt;
  ASSERT_TRUE(prompt->isVisible());
  EXPECT_FALSE(main->hud().is_visible());
  save_shot(QStringLiteral("game_telemetry_prompt.png"));
  QWidget* no = prompt->no_button();
  QTest::mouseMove(window->windowHandle(), centre_of(no));
  frames(2);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre_of(no));
  frames(20);
  EXPECT_FALSE(prompt->isVisible());
  EXPECT_EQ(main->telemetry->choice(), "off");
  EXPECT_TRUE(main->hud().is_visible());

  // A carrot planted and the farm saved as the player leaves.
  FarmSession& farm = *main->session;
  const Ref<PlantDefinition> carrot = main->registry->get_crop("carrot");
  ASSERT_NE(carrot, nullptr);
  farm.inventory.add(carrot->seed_item, 5);
  int planted = 0;
  for (int z = 0; z < farm.grid.depth() && planted < 3; ++z) {
    for (int x = 0; x < farm.grid.width() && planted < 3; ++x) {
      const Cell cell{x, z};
      if (farm.farming.till(cell) != FarmingSystem::TillResult::SUCCESS) continue;
      if (farm.farming.plant(cell, carrot) == FarmingSystem::PlantResult::SUCCESS) ++planted;
      farm.farming.water(cell);
    }
  }
  ASSERT_EQ(planted, 3);
  ASSERT_TRUE(main->save_game());
  main->save_store->wait_for_pending();

  start(LEFT_AT + 2 * 3600 + 5 * 60);
  EXPECT_FALSE(hud->telemetry_prompt->isVisible());  // asked once
  FarmWelcomePanel* welcome = hud->welcome_panel;
  ASSERT_TRUE(welcome->isVisible());
  ASSERT_FALSE(welcome->lines().isEmpty());
  EXPECT_EQ(welcome->lines().front().toStdString(), "Prontas para colher: 3 plantas");
  save_shot(QStringLiteral("game_welcome_back.png"));

  // A tap on the island beside the panel closes it, and the tap goes no further.
  const std::size_t stack = FarmModal::stack().size();
  // One device for the process: Qt keeps every registered device until the application ends.
  static QPointingDevice* finger = QTest::createTouchDevice();
  const QPoint beside(60, 400);
  QTest::touchEvent(window->windowHandle(), finger).press(0, beside, window->windowHandle());
  QTest::touchEvent(window->windowHandle(), finger).release(0, beside, window->windowHandle());
  frames(20);
  EXPECT_FALSE(welcome->isVisible());
  EXPECT_EQ(FarmModal::stack().size(), stack - 1);
  save_shot(QStringLiteral("game_after_welcome.png"));
}

}  // namespace
}  // namespace brotelia
