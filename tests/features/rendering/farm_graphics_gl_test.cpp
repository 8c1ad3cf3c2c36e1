// The graphics settings in the real window: anti-aliasing draws through a multisampled buffer of the
// count asked for (clamped to what the driver offers), shadows follow their level, and the shader
// warm-up draws its samples with the view's own renderer for two frames, then leaves the view as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "app/farm_world.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/gl_scene_renderer.h"
#include "engine/user_data_folder.h"
#include "features/farming/crop_view.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_preferences.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

class FarmGraphicsGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
    ASSERT_TRUE(folder.isValid());
    UserDataFolder::set_override(folder.path());
    FarmPreferences::load_settings({}, false);
    window = std::make_unique<GameWindow>(driver);
    ASSERT_TRUE(window->has_gl());
    window->resize(640, 400);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->set_painter(world.painter());
    world.set_drawn(true);
    world.configure_scenery(*farm.session);
    world.configure_farm_view(farm.grid());
    world.configure_crop_view(farm.grid());
    world.configure_graphics();
    renderer = dynamic_cast<GlSceneRenderer*>(world.painter());
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    if (window) window->set_painter(nullptr);
    window.reset();
    UserDataFolder::set_override({});
    FarmPreferences::load_settings({}, false);
  }
  void choose(const char* key, int value) {
    FarmPreferences::store(QStringLiteral("graphics"), QLatin1String(key), value);
    world.apply_graphics();
  }
  QImage draw(const char* name) {
    window->repaint();
    const QImage image = window->capture();
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    image.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/%1.png").arg(QLatin1String(name)));
    return image;
  }
  static bool shows_island(const QImage& image, const QColor& sky) {
    const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
    return std::abs(qRed(middle) - sky.red()) + std::abs(qGreen(middle) - sky.green()) +
               std::abs(qBlue(middle) - sky.blue()) >
           60;
  }

  QTemporaryDir folder;
  FakeFrameDriver driver;
  world_test::Farm farm;
  FarmWorld world;
  std::unique_ptr<GameWindow> window;
  GlSceneRenderer* renderer = nullptr;
};

TEST_F(FarmGraphicsGl, AntiAliasingDrawsWithTheSamplesAskedFor) {
  EXPECT_EQ(renderer->requested_samples(), 4);  // the desktop default, four samples
  EXPECT_TRUE(shows_island(draw("graphics_msaa4"), world.scene().background));
  EXPECT_EQ(renderer->samples(), 4);

  choose("msaa", 0);
  EXPECT_TRUE(shows_island(draw("graphics_msaa_off"), world.scene().background));
  EXPECT_EQ(renderer->samples(), 0);

  // Eight may be more than the driver offers: its most is used instead of an incomplete buffer.
  choose("msaa", 3);
  EXPECT_TRUE(shows_island(draw("graphics_msaa8"), world.scene().background));
  EXPECT_GE(renderer->samples(), 4);
  EXPECT_LE(renderer->samples(), 8);
}

TEST_F(FarmGraphicsGl, ShadowLevelsReachTheSunAndTheCrops) {
  EXPECT_TRUE(world.scene().sun.shadows);
  EXPECT_TRUE(world.crop_view()->shadows_enabled);
  choose("shadows", 1);
  EXPECT_TRUE(world.scene().sun.shadows);
  EXPECT_FALSE(world.crop_view()->shadows_enabled);
  choose("shadows", 0);
  EXPECT_FALSE(world.scene().sun.shadows);
  EXPECT_TRUE(shows_island(draw("graphics_no_shadows"), world.scene().background));
}

TEST_F(FarmGraphicsGl, TheWarmupDrawsTwoFramesWithTheViewsRenderer) {
  draw("graphics_before_warmup");
  world.start_shader_warmup(*farm.session->registry, driver);
  ShaderWarmup* warmup = world.shader_warmup();
  ASSERT_NE(warmup, nullptr);
  ASSERT_NE(warmup->view(), nullptr);
  EXPECT_EQ(renderer->side_scene(), warmup->view());
  int drawn = 0;
  int completions = 0;
  ScopedConnection count = renderer->frame_drawn.connect([&] {
    if (completions == 0) ++drawn;
  });
  ScopedConnection end = warmup->completed.connect([&] { ++completions; });
  for (int i = 0; i < 6 && !warmup->finished(); ++i) {
    window->gl_view()->update();
    window->capture();  // a grab draws the view when it is due
  }
  ASSERT_TRUE(warmup->finished()) << drawn << " paints " << window->gl_view()->paint_count();
  EXPECT_EQ(drawn, 1);  // the second drawn frame ends it, before this listener hears of that frame
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(warmup->view(), nullptr);
  EXPECT_EQ(renderer->side_scene(), nullptr);
  EXPECT_TRUE(renderer->error().empty()) << renderer->error();
  // The farm is drawn as before: nothing of the samples shows in it.
  EXPECT_TRUE(shows_island(draw("graphics_after_warmup"), world.scene().background));
}

// Vertical sync is fixed when the native window is made: switching it makes the window again, and the
// view goes on drawing the farm in its new context.
TEST_F(FarmGraphicsGl, SwitchingVerticalSyncRemakesTheWindowThatStillDraws) {
  world.graphics().set_vsync = [this](bool on) { window->set_vsync(on); };
  const QRect placed = window->geometry();
  choose("vsync", 0);
  EXPECT_FALSE(window->vsync());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(window->geometry().size(), placed.size());
  EXPECT_EQ(window->windowHandle()->format().swapInterval(), 0);
  EXPECT_TRUE(shows_island(draw("graphics_vsync_off"), world.scene().background));
  choose("vsync", 1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(window->vsync());
  EXPECT_EQ(window->windowHandle()->format().swapInterval(), 1);
  EXPECT_TRUE(shows_island(draw("graphics_vsync_on"), world.scene().background));

  // A window not shown yet takes the choice when it is.
  GameWindow later(driver);
  later.set_vsync(false);
  EXPECT_FALSE(later.isVisible());
  later.resize(320, 200);
  later.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
  EXPECT_EQ(later.windowHandle()->format().swapInterval(), 0);
}

}  // namespace
}  // namespace brotelia
