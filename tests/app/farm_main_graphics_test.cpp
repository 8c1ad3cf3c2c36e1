// The main scene applies the graphics settings to its world at composition and again on every change in
// the settings view, and the performance report tells the settings in effect.
#include <gtest/gtest.h>

#include "app/farm_world.h"
#include "app/null_hud_services.h"
#include "app/null_panel_services.h"
#include "engine/render/gl_scene_renderer.h"
#include "features/farming/crop_view.h"
#include "features/ui/farm_preferences.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

class FarmMainGraphics : public testing::MainSceneTest {};

TEST_F(FarmMainGraphics, SettingsChangesReachTheWorldAndThePerformanceReport) {
  FarmPreferences::load_settings({}, false);
  auto owned = std::make_unique<FarmWorld>();
  FarmWorld* world = owned.get();
  auto owned_panels = std::make_unique<NullPanelServices>();
  NullPanelServices* menu = owned_panels.get();
  FarmMain::Platform platform;
  platform.quit = [](int) {};
  FarmMain::Parts parts{std::move(owned), std::make_unique<NullHudServices>(), std::move(owned_panels)};
  auto main = MainScene::instance(std::move(parts), std::move(platform));
  main->start_menu_enabled = false;
  main->persistence_enabled = false;
  main->compose();
  ASSERT_TRUE(main->is_composed()) << main->stop_line();
  auto* renderer = dynamic_cast<GlSceneRenderer*>(world->painter());
  ASSERT_NE(renderer, nullptr);

  // The desktop defaults: every shadow, four samples, no cap, vertical sync on.
  EXPECT_TRUE(world->scene().sun.shadows);
  EXPECT_TRUE(world->crop_view()->shadows_enabled);
  EXPECT_EQ(renderer->requested_samples(), 4);
  ASSERT_TRUE(main->perf_monitor);
  EXPECT_EQ(main->perf_monitor->context().msaa, 2);
  EXPECT_EQ(main->perf_monitor->context().fps_cap, 0);
  EXPECT_EQ(main->perf_monitor->context().vsync, 1);

  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("shadows"), 0);
  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("msaa"), 0);
  FarmPreferences::store(QStringLiteral("graphics"), QStringLiteral("fps"), 30);
  EXPECT_EQ(renderer->requested_samples(), 4);  // stored only
  menu->graphics_changed.emit();
  EXPECT_FALSE(world->scene().sun.shadows);
  EXPECT_FALSE(world->crop_view()->shadows_enabled);
  EXPECT_EQ(renderer->requested_samples(), 0);
  EXPECT_EQ(main->perf_monitor->context().msaa, 0);
  EXPECT_EQ(main->perf_monitor->context().fps_cap, 30);
  main.reset();
  FarmPreferences::load_settings({}, false);
}

}  // namespace
}  // namespace brotelia
