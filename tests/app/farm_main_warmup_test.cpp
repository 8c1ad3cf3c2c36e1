// Entering the farm from the start screen waits for the shader warm-up, once however often play is
// pressed; a run without a display starts none.
#include <gtest/gtest.h>

#include <functional>

#include "app/null_hud_services.h"
#include "app/null_panel_services.h"
#include "app/null_world_services.h"
#include "engine/fake_frame_driver.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

// A world whose warm-up ends when the test says so. A false from wait_for_warmup() means there is
// nothing to wait for and the caller goes on at once; true means that a callback is held until
// finish().
class WarmupWorld : public NullWorldServices {
 public:
  void start_shader_warmup(const ContentRegistry&, FrameDriver&) override { ++started; }
  bool wait_for_warmup(std::function<void()> when_done) override {
    if (!running || started == 0) return false;
    // The first callback is kept and later ones are dropped, so several presses of play lead to
    // one entry.
    if (!pending) pending = std::move(when_done);
    return true;
  }
  void finish() {
    // Cleared before the callback runs, so that a wait requested from inside it finds the warm-up
    // over.
    running = false;
    if (auto call = std::move(pending)) call();
  }
  int started = 0;
  bool running = true;
  std::function<void()> pending;
};

class CountingPanels : public NullPanelServices {
 public:
  void enter_farm() override {
    ++entries;
    // Passed on to the base class, so that counting does not replace the usual effect of entering.
    NullPanelServices::enter_farm();
  }
  int entries = 0;
};

class FarmMainWarmup : public testing::MainSceneTest {
 protected:
  std::unique_ptr<FarmMain> warm_scene(bool headless) {
    auto w = std::make_unique<WarmupWorld>();
    auto p = std::make_unique<CountingPanels>();
    // The scene takes ownership below, so the plain pointers are taken first. They hold only while
    // that scene lives.
    warm_world = w.get();
    counting = p.get();
    FarmMain::Platform platform;
    platform.driver = &driver;
    platform.headless = headless;
    platform.quit = [](int) {};
    FarmMain::Parts parts{std::move(w), std::make_unique<NullHudServices>(), std::move(p)};
    auto main = MainScene::instance(std::move(parts), std::move(platform));
    main->start_menu_enabled = true;
    main->persistence_enabled = false;
    return main;
  }
  FakeFrameDriver driver;
  WarmupWorld* warm_world = nullptr;
  CountingPanels* counting = nullptr;
};

TEST_F(FarmMainWarmup, PlayBeforeTheWarmupEndsEntersOnceWhenItEnds) {
  auto main = warm_scene(false);
  main->compose();
  ASSERT_TRUE(main->is_composed()) << main->stop_line();
  EXPECT_EQ(warm_world->started, 1);
  counting->play_requested.emit();
  counting->play_requested.emit();
  counting->play_requested.emit();
  EXPECT_EQ(counting->entries, 0);
  EXPECT_TRUE(main->start_screen_up());
  warm_world->finish();
  EXPECT_EQ(counting->entries, 1);
  EXPECT_FALSE(main->start_screen_up());
  counting->play_requested.emit();  // already in the farm
  EXPECT_EQ(counting->entries, 1);
}

// The frame driver and the world are set up as in the test above; the headless flag alone keeps
// compose() from starting the warm-up.
TEST_F(FarmMainWarmup, NoDisplayNoWarmup) {
  auto main = warm_scene(true);
  main->compose();
  ASSERT_TRUE(main->is_composed()) << main->stop_line();
  EXPECT_EQ(warm_world->started, 0);
}

}  // namespace
}  // namespace brotelia
