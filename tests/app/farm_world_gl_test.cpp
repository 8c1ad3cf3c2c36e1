// The main scene's world drawn as the game draws it, off screen and in the game window: the island of a
// new farm fills the middle.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "../features/rendering/world_fixture.h"
#include "app/farm_world.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/offscreen_renderer.h"

namespace brotelia {
namespace {

TEST(FarmWorldWindowGl, ShowsTheIslandOfANewFarm) {
  OffscreenRenderer renderer;
  // Without a usable offscreen renderer the test is skipped with the renderer's own error, so a
  // machine lacking OpenGL reports no failure.
  if (!renderer.is_valid()) GTEST_SKIP() << renderer.error();
  world_test::Farm farm;
  FarmWorld world;
  world.configure_scenery(*farm.session);
  world.configure_farm_view(farm.grid());
  world.configure_crop_view(farm.grid());
  const QImage img = renderer.render(world.scene(), {1280, 800});
  // QImage::save does not create missing folders; it only returns false, which is not checked
  // here.
  QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
  img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/farm_world.png"));
  const QRgb middle = img.pixel(640, 400);
  const QRgb sky = world.scene().background.rgb();
  // The three channel differences are summed and must exceed 60: a sky of (100, 150, 200) against
  // a middle of (90, 170, 120) gives 10 + 20 + 80 = 110 and passes, while 20 on each channel gives
  // exactly 60 and fails.
  EXPECT_GT(std::abs(qRed(middle) - qRed(sky)) + std::abs(qGreen(middle) - qGreen(sky)) +
                std::abs(qBlue(middle) - qBlue(sky)),
            60);
}

TEST(FarmWorldWindowGl, GameWindowCaptureShowsTheIsland) {
  if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
  FakeFrameDriver driver;
  world_test::Farm farm;
  FarmWorld world;
  // Declared after the driver and the world, the window is destroyed before both.
  GameWindow window(driver);
  ASSERT_TRUE(window.has_gl());
  window.resize(1280, 800);
  window.show();
  // Showing a window is asynchronous, so this runs the event loop until the window is exposed or
  // the wait times out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.set_painter(world.painter());
  world.configure_scenery(*farm.session);
  world.configure_farm_view(farm.grid());
  world.configure_crop_view(farm.grid());
  const QImage img = window.capture();
  img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/farm_world_window.png"));
  const QRgb middle = img.pixel(640, 400);
  const QRgb sky = world.scene().background.rgb();
  EXPECT_GT(std::abs(qRed(middle) - qRed(sky)) + std::abs(qGreen(middle) - qGreen(sky)) +
                std::abs(qBlue(middle) - qBlue(sky)),
            60);
  // The painter came from the world, so it is detached while window and world are both still
  // alive.
  window.set_painter(nullptr);
}

}  // namespace
}  // namespace brotelia
