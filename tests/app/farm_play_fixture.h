#pragma once
// The packaged main scene in a real window, as the game runs it, for tests that play it with synthetic
// mouse and keyboard input only: frames and game time stepped by hand, the sound caught by a recording
// output, and helpers to click controls, cells and objects.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/farm_panel_services.h"
#include "app/farm_world.h"
#include "app/main_scene.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_buses.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/camera.h"
#include "engine/user_data_folder.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/platform/farm_mobile.h"
#include "features/rendering/action_feedback.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_system.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/panels/farm_market_panel.h"
#include "features/ui/panels/farm_shop_panel.h"

namespace brotelia {

class FarmPlayFixture : public ::testing::Test {
 protected:
  // A phone's fonts and touch sizes, as the game's start sets them up on a phone, or back to a desktop's.
  static void phone_mode(bool phone) {
    FarmMobile::preview = phone;
    if (phone)
      FarmPreferences::set_mobile_probe([] { return true; });
    else
      FarmPreferences::set_mobile_probe({});
  }
  // One touch screen for the process: Qt keeps every registered device until the application ends.
  static QPointingDevice* touch_screen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
  }

  void SetUp() override {
    if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
    ASSERT_TRUE(folder.isValid());
    UserDataFolder::set_override(folder.path());
    before_scene();
    window = std::make_unique<GameWindow>(driver);
    ASSERT_TRUE(window->has_gl());
    make_scene();
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_NO_FATAL_FAILURE(compose_scene());
  }

  void TearDown() override {
    if (window) window->set_painter(nullptr);
    main.reset();
    window.reset();
    UserDataFolder::set_override({});
  }

  // Runs once the test's own data folder is in place, before the window and the scene exist: the
  // place to read the preferences from that folder or to choose the fields below.
  virtual void before_scene() {}
  // The real game: its default save path (in the test's folder) instead of a file of the test's own.
  bool real_game = false;
  // The system clock as the scene reads it, in Unix seconds; the true time when unset.
  std::optional<std::int64_t> unix_time;
  // The farm menu with its settings, as the game has it; without it the scene has the null panels.
  bool farm_menu = false;

  // The game started anew on the same window, as after quitting: the present scene goes first.
  void restart_scene() {
    window->set_painter(nullptr);
    main.reset();
    make_scene();
    ASSERT_NO_FATAL_FAILURE(compose_scene());
  }

  // Frames of a sixtieth of a second; each one also draws the window.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      driver.step();
      window->repaint();
    }
  }
  // Game time passes (the clock takes at most 2 seconds per frame).
  void wait_game(double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0) driver.step(1.0);
    frames(2);
  }

  FarmSession& farm() { return *main->session; }
  // Held in the barn, every quality together.
  std::int64_t held(const std::string& item) {
    std::int64_t total = 0;
    for (int quality = 0; quality <= 3; ++quality)
      total += farm().inventory.get_quantity(ItemQuality::key(item, quality));
    return total;
  }

  // Where a cell's centre is on the window.
  QPoint cell_point(Cell cell) {
    const WorldPoint p = farm().grid.cell_to_world(cell);
    const QPointF screen =
        world->camera_rig()->camera()->unproject_position(QVector3D(float(p.x), 0.0f, float(p.z)));
    return screen.toPoint();
  }

  // The anchor of a free, unlocked block of grass of that size near the middle of the window, with a
  // free cell all round it.
  Cell free_block(int width, int depth, Cell avoid = FarmGrid::INVALID_CELL) {
    const FarmGrid& grid = farm().grid;
    Cell best = FarmGrid::INVALID_CELL;
    double best_distance = 1e9;
    for (int z = 0; z + depth <= grid.depth(); ++z) {
      for (int x = 0; x + width <= grid.width(); ++x) {
        bool free = true;
        for (int dz = 0; dz < depth + 2 && free; ++dz) {
          for (int dx = 0; dx < width + 2 && free; ++dx) {
            // One cell of free room around the block keeps it clear of the avoided one and of
            // whatever stands near, so a click on the block finds it.
            const Cell c{x + dx - 1, z + dz - 1};
            if (avoid != FarmGrid::INVALID_CELL && std::abs(c.x - avoid.x) < 3 && std::abs(c.z - avoid.z) < 3)
              free = false;
            if (!grid.contains(c) || !grid.is_unlocked(c) || !grid.is_empty(c) || grid.is_tilled(c) ||
                grid.has_object(c) || grid.is_water(c))
              free = false;
          }
        }
        if (!free) continue;
        const QPoint at = cell_point({x, z});
        if (at.x() < 200 || at.x() > 1080 || at.y() < 200 || at.y() > 600) continue;
        const double distance = std::hypot(at.x() - 640.0, at.y() - 400.0);
        if (distance < best_distance) {
          best_distance = distance;
          best = {x, z};
        }
      }
    }
    return best;
  }

  // The screen point in the middle of a footprint anchored at `anchor`.
  QPoint block_point(Cell anchor, int width, int depth) {
    const WorldPoint a = farm().grid.cell_to_world(anchor);
    const WorldPoint b = farm().grid.cell_to_world({anchor.x + width - 1, anchor.z + depth - 1});
    return world->camera_rig()
        ->camera()
        ->unproject_position(QVector3D(float((a.x + b.x) / 2), 0.0f, float((a.z + b.z) / 2)))
        .toPoint();
  }
  // The pointer rests over the ghost's target, then clicks there; the ghost's anchor at the click.
  Cell place_at(Cell anchor, int width, int depth) {
    const QPoint at = block_point(anchor, width, depth);
    QTest::mouseMove(window->windowHandle(), at + QPoint(3, 0));
    frames(3);
    QTest::mouseMove(window->windowHandle(), at);
    frames(3);
    const Cell ghost = controller().build_anchor();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    frames(3);
    return ghost;
  }
  // A free cell of the starting land near the middle of the window, where a hoe would till.
  Cell free_cell() {
    const FarmGrid& grid = farm().grid;
    Cell best = FarmGrid::INVALID_CELL;
    double best_distance = 1e9;
    for (int z = 0; z < grid.depth(); ++z) {
      for (int x = 0; x < grid.width(); ++x) {
        const Cell cell{x, z};
        if (!grid.is_unlocked(cell) || !grid.is_empty(cell) || grid.is_tilled(cell) ||
            grid.has_object(cell) || grid.is_water(cell))
          continue;
        const QPoint at = cell_point(cell);
        const double distance = std::hypot(at.x() - 640.0, at.y() - 420.0);
        if (distance < best_distance) {
          best_distance = distance;
          best = cell;
        }
      }
    }
    return best;
  }

  // A left click at a cell, the pointer resting there for a few frames first.
  void click_cell(Cell cell) {
    const QPoint at = cell_point(cell);
    QTest::mouseMove(window->windowHandle(), at);
    frames(2);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    frames(2);
  }

  // A left click on a control of the window, found by its name; the position is taken once the
  // control's dialog has laid itself out and again after the pointer came to rest.
  void click_control(const char* name) {
    QWidget* control = window->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    settle_layout();
    ASSERT_TRUE(control->isVisible()) << name;
    QTest::mouseMove(window->windowHandle(), centre_of(control));
    frames(2);
    settle_layout();
    const QPoint at = centre_of(control);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    frames(2);
  }
  QPoint centre_of(QWidget* control) const { return control->mapTo(window.get(), control->rect().center()); }
  void settle_layout() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  void key(Qt::Key which) {
    QTest::keyClick(window->windowHandle(), which);
    frames(2);
  }

  // A left click in the middle of a placed object's footprint.
  void click_object(const std::string& id) {
    const IslandObjects* objects = farm().grid.objects();
    ASSERT_NE(objects, nullptr);
    const std::optional<Cell> anchor = objects->anchor_of(id);
    ASSERT_TRUE(anchor.has_value()) << id;
    const auto footprint = objects->definition(id)->rotated_footprint(objects->rotation_of(id));
    const WorldPoint a = farm().grid.cell_to_world(*anchor);
    const WorldPoint b =
        farm().grid.cell_to_world({anchor->x + footprint.x - 1, anchor->z + footprint.y - 1});
    const QPointF screen = world->camera_rig()->camera()->unproject_position(
        QVector3D(float((a.x + b.x) / 2), 0.5f, float((a.z + b.z) / 2)));
    const QPoint at = screen.toPoint();
    QTest::mouseMove(window->windowHandle(), at);
    frames(2);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    frames(2);
  }
  // Frames until a dialog's opening fade is over.
  void settle() {
    frames(20);
    settle_layout();
  }

  InteractionController& controller() { return *world->interaction(); }
  Ref<ToolDefinition> tool(const char* action) { return main->registry->get_tool_for_action(action); }

  void save_shot(const QString& name) {
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    window->capture().save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name);
  }

  // How often the sample of a cue was started so far.
  int plays(const char* cue) {
    const auto it = FarmAudio::CUES.find(cue);
    if (it == FarmAudio::CUES.end()) return 0;
    const auto sample = output.sample(QStringLiteral(BROTELIA_ASSETS_DIR "/audio/") +
                                      QString::fromStdString(it->second) + QStringLiteral(".wav"));
    int count = 0;
    for (const auto& voice : backend.voices()) count += voice.sample == sample ? 1 : 0;
    return count;
  }

  // The packaged main scene over a fresh world and HUD on the window, the farm opening at once.
  void make_scene() {
    FarmMain::Platform platform;
    platform.driver = &driver;
    platform.window = window.get();
    platform.audio_output = &output;
    platform.quit = [this](int code) { exit_codes.push_back(code); };
    platform.capture_window = [this] { return window->capture(); };
    if (unix_time) platform.unix_now = [this] { return *unix_time; };
    FarmMain::Parts parts;
    auto farm_world = std::make_unique<FarmWorld>();
    world = farm_world.get();
    parts.world = std::move(farm_world);
    auto hud_services = std::make_unique<FarmHudServices>(window.get(), driver, world->tweens());
    hud = hud_services->farm_hud();
    if (farm_menu) {
      parts.panels = std::make_unique<FarmPanelServices>(hud->layout_root(), window.get(), driver,
                                                         world->tweens(), false);
    }
    parts.hud = std::move(hud_services);
    main = MainScene::instance(std::move(parts), std::move(platform));
    // As the game starts it: the farm opens at once.
    main->start_menu_enabled = false;
    if (!real_game) main->save_path = folder.filePath(QStringLiteral("farm.json")).toStdString();
    if (unix_time) main->offline_now = [this] { return *unix_time; };
  }
  void compose_scene() {
    window->set_painter(world->painter());
    main->compose();
    ASSERT_TRUE(main->is_composed()) << main->stop_line();
    world->camera_keys().watch(window.get());
    // The view takes its final size over the first frames.
    frames(10);
  }

  QTemporaryDir folder;
  FakeFrameDriver driver;
  RecordingAudioBackend backend;
  AudioBuses buses;
  AudioOutput output{backend, buses};
  std::unique_ptr<GameWindow> window;
  FarmWorld* world = nullptr;
  FarmHUD* hud = nullptr;
  std::unique_ptr<FarmMain> main;
  std::vector<int> exit_codes;
};

}  // namespace brotelia
