// The GL view under a virtual X server with Mesa's software renderer: the painter's calls, one game
// frame per paint, the sky with no painter, and GPU objects freed while the context exists.
#include <gtest/gtest.h>

#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QTest>
#include <string>
#include <vector>

#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/scene.h"

namespace brotelia {
namespace {

class RecordingPainter : public GlPainter {
 public:
  explicit RecordingPainter(QColor color) : _color(color) {}
  void initialize_gl(QOpenGLExtraFunctions& gl) override {
    calls.push_back("initialize");
    version = reinterpret_cast<const char*>(gl.glGetString(GL_VERSION));
  }
  void resize_gl(QOpenGLExtraFunctions&, int width, int height) override {
    calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
  }
  void paint_gl(QOpenGLExtraFunctions& gl, unsigned target) override {
    calls.push_back("paint");
    targets.push_back(target);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl.glClearColor(_color.redF(), _color.greenF(), _color.blueF(), 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
  }
  void release_gl(QOpenGLExtraFunctions&) override { calls.push_back("release"); }

  std::vector<std::string> calls;
  std::vector<unsigned> targets;
  std::string version;

 private:
  QColor _color;
};

struct GameWindowGlTest : ::testing::Test {
  FakeFrameDriver driver;
  void SetUp() override { ASSERT_TRUE(GlSupport::available()) << "run under a virtual X server"; }
  static bool show(GameWindow& window) {
    window.resize(1280, 800);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }
};

TEST_F(GameWindowGlTest, NoPainterClearsToTheSkyAndEachPaintIsOneFrame) {
  GameWindow window(driver);
  ASSERT_TRUE(window.has_gl());
  ASSERT_TRUE(show(window));
  int paints_before = window.gl_view()->paint_count();
  QImage image = window.gl_view()->grabFramebuffer();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1280, 800) * window.devicePixelRatioF());
  EXPECT_EQ(QColor(image.pixel(20, 20)).rgb(), GameGlView::SKY_COLOR.rgb());
  int paints = window.gl_view()->paint_count();
  EXPECT_GT(paints, paints_before);
  EXPECT_EQ(driver.view_paints(), paints);
  EXPECT_EQ(driver.frame_index(), static_cast<std::uint64_t>(paints));
}

TEST_F(GameWindowGlTest, PainterDrawsIntoTheViewsFramebufferAndIsReleased) {
  RecordingPainter red(QColor(200, 30, 30));
  RecordingPainter green(QColor(30, 200, 30));
  {
    GameWindow window(driver);
    ASSERT_TRUE(show(window));
    window.set_painter(&red);
    QImage image = window.gl_view()->grabFramebuffer();
    EXPECT_EQ(QColor(image.pixel(640, 400)).rgb(), QColor(200, 30, 30).rgb());
    ASSERT_GE(red.calls.size(), 3u);
    int w = static_cast<int>(1280 * window.devicePixelRatioF()),
        h = static_cast<int>(800 * window.devicePixelRatioF());
    EXPECT_EQ(red.calls[0], "initialize");
    EXPECT_EQ(red.calls[1], "resize " + std::to_string(w) + "x" + std::to_string(h));
    EXPECT_EQ(red.calls[2], "paint");
    EXPECT_EQ(red.targets.front(), window.gl_view()->defaultFramebufferObject());
    EXPECT_FALSE(red.version.empty());

    window.set_painter(&green);  // the old painter frees its objects at once
    EXPECT_EQ(red.calls.back(), "release");
    image = window.gl_view()->grabFramebuffer();
    EXPECT_EQ(QColor(image.pixel(640, 400)).rgb(), QColor(30, 200, 30).rgb());

    // The whole window, as the self-check saves it.
    QImage shot = window.capture();
    EXPECT_EQ(shot.size(), QSize(1280, 800) * window.devicePixelRatioF());
  }
  EXPECT_EQ(green.calls.front(), "initialize");
  EXPECT_EQ(green.calls.back(), "release");
  EXPECT_EQ(std::count(red.calls.begin(), red.calls.end(), "release"), 1);
}

// The self-check takes its picture from the frame's own work, which runs inside the view's paint before
// the painter draws: the picture must still hold the drawn frame, not the cleared buffer.
TEST_F(GameWindowGlTest, CaptureFromInsideAFrameHoldsTheDrawnFrame) {
  RecordingPainter red(QColor(200, 30, 30));
  GameWindow window(driver);
  ASSERT_TRUE(show(window));
  window.set_painter(&red);
  QImage shot;
  QObject owner;
  driver.on_frame(&owner, [&](double) {
    if (shot.isNull()) shot = window.capture();
  });
  window.gl_view()->update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shot.isNull(); }, 5000));
  EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)).rgb(), QColor(200, 30, 30).rgb());
}

// A frame's work may repaint a control at once (the window's compositing then takes its own context) or
// make and free an off-screen renderer (a thumbnail) while the view paints: the painter still draws
// with the view's own context.
TEST_F(GameWindowGlTest, WorkDuringAPaintLeavesThePainterItsContext) {
  struct ContextPainter : RecordingPainter {
    using RecordingPainter::RecordingPainter;
    QOpenGLWidget* view = nullptr;
    std::vector<bool> own_context;
    void paint_gl(QOpenGLExtraFunctions& gl, unsigned target) override {
      own_context.push_back(QOpenGLContext::currentContext() == view->context());
      RecordingPainter::paint_gl(gl, target);
    }
  } painter(QColor(30, 160, 60));
  GameWindow window(driver);
  auto* control = new QLabel(QStringLiteral("12"), &window);
  control->setGeometry(10, 10, 80, 30);
  ASSERT_TRUE(show(window));
  painter.view = window.gl_view();
  window.set_painter(&painter);
  Scene scene;
  auto& camera = scene.root().add<Camera>("Camera");
  scene.camera = &camera;
  QObject owner;
  int frames = 0;
  driver.on_frame(&owner, [&](double) {
    ++frames;
    control->setText(QString::number(frames));
    control->repaint();
    OffscreenRenderer thumbnails;
    EXPECT_FALSE(thumbnails.render(scene, {32, 32}).isNull());
  });
  QImage shot;
  for (int i = 0; i < 3; ++i) {
    window.gl_view()->repaint();
    shot = window.capture();
  }
  ASSERT_GE(frames, 3);
  ASSERT_FALSE(painter.own_context.empty());
  for (bool own : painter.own_context) EXPECT_TRUE(own);
  EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)).rgb(), QColor(30, 160, 60).rgb());
}

TEST_F(GameWindowGlTest, ForcedStandInEvenWithGl) {
  GameWindow window(driver, false);
  EXPECT_FALSE(window.has_gl());
  EXPECT_EQ(dynamic_cast<QOpenGLWidget*>(window.view()), nullptr);
}

}  // namespace
}  // namespace brotelia
