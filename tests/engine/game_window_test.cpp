// The window on Qt's offscreen platform: no GL there, so the stand-in takes the view's place and the
// window still sizes, draws and closes as the game expects.
#include "engine/game_window.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QOpenGLWidget>

#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/gl_support.h"

namespace brotelia {
namespace {

TEST(GameWindowTest, WithoutGlAStandInFillsTheWindowAndDrawsTheSky) {
  EXPECT_FALSE(GlSupport::available());  // the offscreen platform: never make a GL widget here
  FakeFrameDriver driver;
  GameWindow window(driver);
  EXPECT_FALSE(window.has_gl());
  EXPECT_EQ(window.gl_view(), nullptr);
  ASSERT_NE(window.view(), nullptr);
  EXPECT_EQ(dynamic_cast<QOpenGLWidget*>(window.view()), nullptr);
  window.set_painter(nullptr);  // harmless without GL

  QSize got;
  ScopedConnection c = window.resized.connect([&](QSize size) { got = size; });
  window.resize(1280, 800);
  window.show();
  EXPECT_EQ(got, QSize(1280, 800));
  EXPECT_EQ(window.view()->geometry(), QRect(0, 0, 1280, 800));

  QImage image = window.capture();
  ASSERT_EQ(image.size(), QSize(1280, 800));
  EXPECT_EQ(image.pixelColor(10, 10), GameGlView::SKY_COLOR);
  EXPECT_EQ(image.pixelColor(1270, 790), GameGlView::SKY_COLOR);
}

TEST(GameWindowTest, CardsOverTheViewStayAboveIt) {
  FakeFrameDriver driver;
  GameWindow window(driver);
  auto* card = new QWidget(&window);
  card->setGeometry(10, 10, 100, 40);
  window.resize(800, 600);
  window.show();
  EXPECT_EQ(window.childAt(20, 20), card);
  EXPECT_EQ(window.childAt(400, 300), window.view());
}

TEST(GameWindowTest, CloseAsksTheHandler) {
  FakeFrameDriver driver;
  GameWindow window(driver);
  window.show();
  int asked = 0;
  bool allow = false;
  window.set_close_handler([&] {
    ++asked;
    return allow;
  });
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  allow = true;
  EXPECT_TRUE(window.close());
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace brotelia
