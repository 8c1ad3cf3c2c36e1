// The start screen and the farm menu as the player meets them: the packaged main scene in a real window
// behind a scene host, as the game runs it, played with synthetic clicks and keys only. Play from the
// start screen, continue a saved farm, go back to the start screen, start a new farm over a saved one
// (the scene is replaced at the end of the frame), and quit with a save.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/farm_panel_services.h"
#include "app/farm_world.h"
#include "app/main_scene.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/camera.h"
#include "engine/scene_host.h"
#include "engine/screenshot_checks.h"
#include "engine/user_data_folder.h"
#include "features/buildings/island_objects.h"
#include "features/camera/isometric_camera.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/platform/farm_mobile.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_object_menu.h"
#include "features/ui/menu/farm_credits_panel.h"
#include "features/ui/menu/farm_save_panel.h"
#include "features/ui/menu/farm_start_menu.h"

namespace brotelia {
namespace {

class StartScreenGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
    ASSERT_TRUE(folder.isValid());
    UserDataFolder::set_override(folder.path());
    window = std::make_unique<GameWindow>(driver);
    host = std::make_unique<SceneHost>(driver);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void TearDown() override {
    if (window) window->set_painter(nullptr);
    if (host) host->set_scene(nullptr);
    host.reset();
    window.reset();
    UserDataFolder::set_override({});
  }

  FarmMain::Parts make_parts() {
    FarmMain::Parts parts;
    auto farm_world = std::make_unique<FarmWorld>();
    world = farm_world.get();
    parts.world = std::move(farm_world);
    auto hud = std::make_unique<FarmHudServices>(window.get(), driver, world->tweens());
    parts.panels = std::make_unique<FarmPanelServices>(hud->farm_hud()->layout_root(), window.get(), driver,
                                                       world->tweens(), false);
    parts.hud = std::move(hud);
    return parts;
  }

  void attach(FarmMain& scene) {
    scene.save_path = save_file();
    window->set_painter(world->painter());
    scene.compose();
    ASSERT_TRUE(scene.is_composed()) << scene.stop_line();
  }

  std::string save_file() const { return folder.filePath(QStringLiteral("farm.json")).toStdString(); }

  // A scene as the game starts it: the start screen first.
  void start_game() {
    FarmMain::Platform platform;
    platform.driver = &driver;
    platform.window = window.get();
    platform.quit = [this](int code) { exit_codes.push_back(code); };
    platform.capture_window = [this] { return window->capture(); };
    platform.make_parts = [this] { return make_parts(); };
    // As the game does it: the swap waits for the event loop, outside any paint.
    platform.change_scene = [this](std::function<std::unique_ptr<FarmMain>()> make) {
      window->set_painter(nullptr);
      QMetaObject::invokeMethod(
          host.get(),
          [this, make = std::move(make)] {
            host->set_scene(nullptr);
            std::unique_ptr<FarmMain> next = make();
            FarmMain* raw = next.get();
            host->set_scene(std::move(next));
            attach(*raw);
          },
          Qt::QueuedConnection);
    };
    std::unique_ptr<FarmMain> scene = MainScene::instance(make_parts(), std::move(platform));
    scene->save_path = save_file();
    FarmMain* raw = scene.get();
    host->set_scene(std::move(scene));
    attach(*raw);
    frames(20);
  }

  FarmMain& main() { return *qobject_cast<FarmMain*>(host->scene()); }
  FarmPanelServices& panels() { return static_cast<FarmPanelServices&>(main().panels()); }
  FarmSavePanel& menu() { return *panels().farm_menu(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      QCoreApplication::processEvents();
      driver.step();
      window->repaint();
    }
  }
  void settle_layout() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  QPoint centre_of(QWidget* control) const { return control->mapTo(window.get(), control->rect().center()); }
  // A real click through the window at the control's place, as a player's.
  void click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    settle_layout();
    ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
    QTest::mouseMove(window->windowHandle(), centre_of(control));
    frames(2);
    settle_layout();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre_of(control));
    frames(20);
  }
  void click(QWidget* parent, const char* name) {
    QWidget* control = parent ? parent->findChild<QWidget*>(QLatin1String(name)) : nullptr;
    ASSERT_NE(control, nullptr) << name;
    click(control);
  }
  void key(Qt::Key which) {
    QTest::keyClick(window->windowHandle(), which);
    frames(20);
  }
  void save_shot(const QString& name) {
    frames(2);
    window->capture().save(screenshot::artifact(name));
  }
  QString play_text() { return panels().start_menu()->play_button->text(); }

  QTemporaryDir folder;
  FakeFrameDriver driver;
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<SceneHost> host;
  FarmWorld* world = nullptr;
  std::vector<int> exit_codes;
};

TEST_F(StartScreenGl, StartingWithoutASaveOpensTheFarmAndTheCreditsCloseBackToTheStartScreen) {
  start_game();
  ASSERT_TRUE(main().start_screen_up());
  EXPECT_EQ(play_text(), QStringLiteral("Começar"));
  EXPECT_FALSE(main().hud().is_visible());
  EXPECT_FALSE(main().clock->is_running());
  save_shot(QStringLiteral("start_screen.png"));
  // The island turns slowly behind the menu, framed at least as wide as the start size.
  IsometricCamera* rig = world->camera_rig();
  EXPECT_GE(rig->camera()->size, FarmMain::START_CAMERA_SIZE);
  const float yaw = rig->yaw();
  frames(60);
  EXPECT_NEAR(rig->yaw() - yaw, 60.0 / 60.0 * FarmMain::START_TURN_SPEED, 0.005);

  FarmStartMenu* start = panels().start_menu();
  click(start, "StartCredits");
  ASSERT_TRUE(start->credits()->is_open());
  save_shot(QStringLiteral("start_credits.png"));
  key(Qt::Key_Escape);
  EXPECT_FALSE(start->credits()->is_open());
  EXPECT_TRUE(start->is_open());

  click(start, "StartOptions");
  EXPECT_TRUE(start->options()->is_open());
  save_shot(QStringLiteral("start_options.png"));
  key(Qt::Key_Escape);
  EXPECT_FALSE(start->options()->is_open());

  key(Qt::Key_Escape);  // the start screen stays
  EXPECT_TRUE(start->is_open());

  click(start->play_button);
  EXPECT_FALSE(main().start_screen_up());
  EXPECT_TRUE(main().hud().is_visible());
  EXPECT_TRUE(main().clock->is_running());
  EXPECT_FALSE(panels().start_layer()->isVisible());
  EXPECT_TRUE(FarmModal::stack().empty());
  // The farm's own camera is back.
  EXPECT_FLOAT_EQ(rig->camera()->size, rig->default_size);
  const float playing_yaw = rig->yaw();
  frames(30);
  EXPECT_FLOAT_EQ(rig->yaw(), playing_yaw);
}

TEST_F(StartScreenGl, ASavedFarmContinuesGoesBackToTheStartScreenAndIsReplacedByANewOne) {
  start_game();
  click(panels().start_menu()->play_button);
  ASSERT_EQ(main().session->farming.till({8, 8}), FarmingSystem::TillResult::SUCCESS);
  ASSERT_TRUE(main().save_game());
  window->set_painter(nullptr);
  host->set_scene(nullptr);

  // The next start finds the save.
  start_game();
  EXPECT_EQ(play_text(), QStringLiteral("Continuar"));
  click(panels().start_menu()->play_button);
  EXPECT_TRUE(main().session->grid.is_tilled({8, 8}));
  ASSERT_EQ(main().session->farming.till({9, 8}), FarmingSystem::TillResult::SUCCESS);

  // The farm menu and its help view.
  key(Qt::Key_Escape);
  ASSERT_TRUE(menu().is_open());
  EXPECT_FALSE(main().clock->is_running());
  save_shot(QStringLiteral("farm_menu.png"));
  click(&menu(), "HelpFeedbackButton");
  ASSERT_TRUE(menu().help_shown());
  save_shot(QStringLiteral("farm_menu_help.png"));
  key(Qt::Key_Escape);
  ASSERT_TRUE(menu().menu_shown());

  // "Menu inicial" saves and shows the start screen again; "Continuar" brings the same farm back.
  click(&menu(), "StartMenuButton");
  EXPECT_FALSE(menu().is_open());
  EXPECT_TRUE(main().start_screen_up());
  EXPECT_TRUE(panels().start_layer()->isVisible());
  EXPECT_EQ(play_text(), QStringLiteral("Continuar"));
  click(panels().start_menu()->play_button);
  EXPECT_FALSE(main().start_screen_up());
  EXPECT_TRUE(main().session->grid.is_tilled({9, 8}));
  EXPECT_TRUE(main().clock->is_running());

  // "Nova fazenda…" asks first; confirming replaces the scene at the end of the frame.
  FarmMain* before = &main();
  key(Qt::Key_Escape);
  click(&menu(), "NewGameButton");
  EXPECT_EQ(menu().pending(), QStringLiteral("new"));
  save_shot(QStringLiteral("farm_menu_confirmation.png"));
  click(&menu(), "ConfirmSaveAction");
  ASSERT_NE(&main(), before);
  EXPECT_TRUE(main().is_composed());
  EXPECT_FALSE(main().start_screen_up());
  EXPECT_FALSE(main().session->grid.is_tilled({8, 8}));
  EXPECT_TRUE(main().hud().is_visible());
  EXPECT_EQ(menu().status(), QStringLiteral("Nova fazenda criada e salva. A cópia anterior foi preservada."));
  int archives = 0;
  for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) {
    if (name != QLatin1String("farm.json") && name != QLatin1String("farm.json.bak") &&
        name.startsWith(QLatin1String("farm"))) {
      ++archives;
    }
  }
  EXPECT_GE(archives, 1);
  // The new farm plays.
  EXPECT_EQ(main().session->farming.till({8, 8}), FarmingSystem::TillResult::SUCCESS);

  // "Salvar e sair" saves, then ends the program.
  key(Qt::Key_Escape);
  click(&menu(), "SaveQuitButton");
  EXPECT_EQ(exit_codes, std::vector<int>{0});
  window->set_painter(nullptr);
  host->set_scene(nullptr);
  start_game();
  click(panels().start_menu()->play_button);
  EXPECT_TRUE(main().session->grid.is_tilled({8, 8}));
}

// On a phone the back request closes the object menu first and only then reaches the dialogs: with none
// open, the farm menu.
TEST_F(StartScreenGl, OnAPhoneTheBackRequestClosesTheObjectMenuBeforeTheDialogs) {
  FarmMobile::preview = true;
  struct Restore {
    ~Restore() { FarmMobile::preview = false; }
  } restore;
  start_game();
  main().begin_play();
  frames(20);
  ASSERT_FALSE(main().start_screen_up());
  FarmHUD* hud = main().hud().farm_hud();
  ASSERT_TRUE(hud && hud->object_menu);
  std::string barn;
  for (const auto& [id, cell] : main().session->grid.objects()->anchors()) {
    if (main().session->grid.objects()->definition_id_of(id) == "barn") barn = id;
  }
  ASSERT_FALSE(barn.empty());
  world->views().interaction->show_object_context(barn);
  frames(5);
  ASSERT_TRUE(hud->object_menu->isVisible());

  main().back_request();
  frames(5);
  EXPECT_FALSE(hud->object_menu->isVisible());
  EXPECT_FALSE(menu().is_open());

  main().back_request();
  frames(5);
  EXPECT_TRUE(menu().is_open());
}

}  // namespace
}  // namespace brotelia
