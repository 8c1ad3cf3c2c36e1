// The game: the main scene in its window, driven by the frame driver. Arguments after a lone "--" are
// the game's own (the release self-check reads them).
#include <QApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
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
#include "features/platform/shell/qt_system_facts.h"
#include "features/ui/farm_preferences.h"

namespace {

std::vector<std::string> texts(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& item : list) out.push_back(item.toStdString());
  return out;
}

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

  FarmMain::Parts parts;
  auto world = std::make_unique<FarmWorld>();
  FarmWorld* farm_world = world.get();
  // The graphics settings that belong to the window and the frame driver.
  farm_world->set_drawn(window.has_gl());
  farm_world->graphics().headless = headless;
  farm_world->graphics().set_frame_cap = [&driver](int fps) { driver.set_frame_cap(fps); };
  farm_world->graphics().set_vsync = [&window](bool on) { window.set_vsync(on); };
  parts.world = std::move(world);
  // The HUD and its dialogs, the window's own children over its 3D view.
  parts.hud = std::make_unique<FarmHudServices>(&window, driver, farm_world->tweens());
  std::unique_ptr<FarmMain> scene = MainScene::instance(std::move(parts), std::move(platform));
  FarmMain* main_scene = scene.get();
  // The game has no start screen to play from yet: the farm opens at once, HUD shown and playable.
  main_scene->start_menu_enabled = false;
  host.set_scene(std::move(scene));
  // Closing the window goes through the scene of the moment: it saves first.
  window.set_close_handler([&host] {
    auto* current = qobject_cast<FarmMain*>(host.scene());
    return current == nullptr || current->handle_close_request();
  });
  window.resize(1280, 800);
  window.show();
  // The painter is in place before composition, so the self-check's frames already show the world.
  window.set_painter(farm_world->painter());
  main_scene->compose();
  farm_world->camera_keys().watch(&window);
  ScopedConnection focus_link =
      window.focus_changed.connect([farm_world](bool active) { farm_world->set_window_focused(active); });
  driver.start();
  const int code = application.exec();
  // The scene goes first: it waits for its save writes while everything it uses still exists.
  window.set_painter(nullptr);
  focus_link.disconnect();
  host.set_scene(nullptr);
  FarmPreferences::set_window(nullptr);
  FarmBuildInfo::install(nullptr);
  EngineLog::uninstall();
  return code;
}
