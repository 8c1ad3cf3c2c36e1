// The game: the main scene in its window, driven by the frame driver. Arguments after a lone "--" are
// the game's own (the release self-check reads them).
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/farm_panel_services.h"
#include "app/farm_world.h"
#include "app/main_scene.h"
#include "core/signal.h"
#include "engine/command_line.h"
#include "engine/engine_log.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/real_frame_driver.h"
#include "engine/scene_host.h"
#include "engine/user_data_folder.h"
#include "features/platform/farm_build_info.h"
#include "features/platform/farm_mobile.h"
#include "features/platform/shell/application_lifecycle.h"
#include "features/platform/shell/qt_system_facts.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_hud.h"

namespace {

std::vector<std::string> texts(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& item : list) out.push_back(item.toStdString());
  return out;
}

// The phone's back key, for the scene of the moment.
class BackKey : public QObject {
 public:
  explicit BackKey(std::function<void()> pressed) : _pressed(std::move(pressed)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Back)
      return false;
    _pressed();
    return true;
  }

 private:
  std::function<void()> _pressed;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace brotelia;
  GlSupport::prepare_application();
  QApplication application(argc, argv);
  EngineLog::install(UserDataFolder::file(QStringLiteral("logs/brotelia.log")));
  FarmBuildInfo::install(std::make_shared<QtSystemFacts>());
  // Phone sizes and defaults follow the one mobile test, its preview flag included.
  FarmPreferences::set_mobile_probe(&FarmMobile::is_mobile);

  RealFrameDriver driver;
  SceneHost host(driver);
  const bool headless = !FarmPreferences::has_display();
  GameWindow window(driver, !headless);
  FarmPreferences::set_window(&window);

  const CommandLine command_line = CommandLine::from_application();
  FarmMain::Platform platform;
  platform.driver = &driver;
  platform.platform_arguments = texts(command_line.platform_arguments());
  platform.user_arguments = texts(command_line.user_arguments());
  platform.quit = [&host](int code) { host.quit(code); };
  platform.headless = headless;
  platform.window = &window;
  platform.capture_window = [&window] { return window.capture(); };

  // The world, the HUD and the panels of one main scene: the first one and every replacement.
  FarmWorld* farm_world = nullptr;
  auto make_parts = [&window, &driver, &farm_world, headless]() {
    FarmMain::Parts parts;
    auto world = std::make_unique<FarmWorld>();
    farm_world = world.get();
    // The graphics settings that belong to the window and the frame driver.
    farm_world->set_drawn(window.has_gl());
    farm_world->graphics().headless = headless;
    farm_world->graphics().set_frame_cap = [&driver](int fps) { driver.set_frame_cap(fps); };
    farm_world->graphics().set_vsync = [&window](bool on) { window.set_vsync(on); };
    parts.world = std::move(world);
    // The HUD and its dialogs, the window's own children over its 3D view.
    auto hud = std::make_unique<FarmHudServices>(&window, driver, farm_world->tweens());
    QWidget* menu_root = hud->farm_hud() ? hud->farm_hud()->layout_root() : &window;
    parts.panels = std::make_unique<FarmPanelServices>(menu_root, &window, driver, farm_world->tweens(),
                                                       FarmMobile::is_mobile());
    parts.hud = std::move(hud);
    return parts;
  };
  ScopedConnection focus_link;
  // A composed scene draws into the window and hears its keys and focus.
  auto attach = [&window, &farm_world, &focus_link](FarmMain& scene) {
    window.set_painter(farm_world->painter());
    scene.compose();
    farm_world->camera_keys().watch(&window);
    FarmWorld* world = farm_world;
    focus_link = window.focus_changed.connect([world](bool active) { world->set_window_focused(active); });
  };
  platform.make_parts = make_parts;
  // Load and new farm: the old scene goes first (it finishes its writes), then the new one is built,
  // drawn and composed. Not at the end of the frame: a frame runs inside the view's paint, and the
  // old scene's widgets must not go while the window paints them; the swap waits for the event loop.
  platform.change_scene = [&host, &window, &focus_link,
                           attach](std::function<std::unique_ptr<FarmMain>()> make) {
    // Nothing draws the old world while it is taken down.
    focus_link.disconnect();
    window.set_painter(nullptr);
    QMetaObject::invokeMethod(
        &host,
        [&host, attach, make = std::move(make)] {
          host.set_scene(nullptr);
          std::unique_ptr<FarmMain> next = make();
          FarmMain* raw = next.get();
          host.set_scene(std::move(next));
          attach(*raw);
        },
        Qt::QueuedConnection);
  };

  std::unique_ptr<FarmMain> scene = MainScene::instance(make_parts(), std::move(platform));
  FarmMain* main_scene = scene.get();
  host.set_scene(std::move(scene));
  // Closing the window goes through the scene of the moment: it saves first.
  window.set_close_handler([&host] {
    auto* current = qobject_cast<FarmMain*>(host.scene());
    return current == nullptr || current->handle_close_request();
  });
  // The background and the return, told to the scene of the moment.
  ApplicationLifecycle lifecycle;
  ScopedConnection paused = lifecycle.paused.connect([&host] {
    if (auto* current = qobject_cast<FarmMain*>(host.scene())) current->application_paused();
  });
  ScopedConnection resumed = lifecycle.resumed.connect([&host] {
    if (auto* current = qobject_cast<FarmMain*>(host.scene())) current->application_resumed();
  });
  BackKey back_key([&host] {
    if (auto* current = qobject_cast<FarmMain*>(host.scene())) current->back_request();
  });
  application.installEventFilter(&back_key);
  window.resize(1280, 800);
  window.show();
  // The painter is in place before composition, so the self-check's frames already show the world.
  attach(*main_scene);
  driver.start();
  const int code = application.exec();
  // The scene goes first: it waits for its save writes while everything it uses still exists.
  window.set_painter(nullptr);
  focus_link.disconnect();
  paused.disconnect();
  resumed.disconnect();
  application.removeEventFilter(&back_key);
  host.set_scene(nullptr);
  FarmPreferences::set_window(nullptr);
  FarmBuildInfo::install(nullptr);
  EngineLog::uninstall();
  return code;
}
