// The renderer in the game's own window: the GL view drives it as its painter.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/gl_scene_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/standard_material.h"

namespace brotelia {
namespace {

TEST(GlSceneRendererWindowGl, DrawsTheSceneInTheGameWindow) {
  if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
  FakeFrameDriver driver;
  Scene scene;
  auto& cam = scene.root().add<Camera>("Camera");
  cam.look_at({8, 9, 8}, {0, 0, 0});
  cam.size = 8;
  cam.far_plane = 60;
  scene.camera = &cam;
  auto box_material = std::make_shared<StandardMaterial>();
  box_material->albedo = QColor(0xe0, 0x6a, 0x3a);
  MeshBuilder b(box_material);
  // A box 1.5 high centred at 0.75 stands on y = 0 with its top at 1.5, the point projected below.
  // The ground, 0.2 thick and centred at -0.1, has its surface at y = 0.
  b.add_box({0, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
  scene.root().add<MeshNode>("Box").set_mesh(b.build());
  auto ground_material = std::make_shared<StandardMaterial>();
  ground_material->albedo = QColor(0x80, 0xa3, 0x3b);
  MeshBuilder g(ground_material);
  g.add_box({0, -0.1f, 0}, {10, 0.2f, 10});
  scene.root().add<MeshNode>("Ground").set_mesh(g.build());

  GlSceneRenderer renderer;
  renderer.set_scene(&scene);
  GameWindow window(driver);
  ASSERT_TRUE(window.has_gl());
  window.resize(640, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The ratio lets the camera work in logical pixels, which is what the comparison with the
  // widget's size relies on.
  renderer.set_pixel_ratio(window.gl_view()->devicePixelRatioF());
  window.set_painter(&renderer);
  // Grabbing makes the view paint at once, and that initializes the renderer, so ready() is
  // checked only afterwards.
  const QImage image = window.gl_view()->grabFramebuffer();
  ASSERT_TRUE(renderer.ready()) << renderer.error();
  QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
  image.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/renderer_in_window.png"));
  // The camera follows the view's size: the box's top sits where the camera projects it.
  EXPECT_EQ(cam.viewport(), window.gl_view()->size());
  const QPointF top = cam.unproject_position({0, 1.5f, 0});
  const QRgb c = image.pixel(int(top.x()), int(top.y()));
  // The colours tell box from ground: the box has red 224 against green 106, while the ground has
  // more green (163) than red (128).
  EXPECT_GT(qRed(c), qGreen(c) + 40);
  // Box and ground take one draw each, so a third means that the shadow pass ran as well.
  EXPECT_GE(renderer.stats().draw_calls, 3);
  // Taking the painter away while the window still has its context lets the renderer free its GL
  // objects there.
  window.set_painter(nullptr);
  EXPECT_FALSE(renderer.ready());
}

}  // namespace
}  // namespace brotelia
