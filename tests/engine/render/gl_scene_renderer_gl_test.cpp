// The renderer as the GL view drives it: through the painter interface, into a framebuffer of the
// caller's, on a context of the caller's (here a small off-screen surface stands in for the window).
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

#include "engine/render/gl_scene_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/standard_material.h"

namespace brotelia {
namespace {

TEST(GlSceneRendererGl, PaintsThroughThePainterAndFollowsResizes) {
  QSurfaceFormat format;
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  QOffscreenSurface surface;
  surface.setFormat(format);
  surface.create();
  QOpenGLContext context;
  context.setFormat(format);
  if (!context.create() || !context.makeCurrent(&surface)) GTEST_SKIP() << "no GL context here";
  auto& gl = *context.extraFunctions();

  Scene scene;
  auto& cam = scene.root().add<Camera>("Camera");
  cam.look_at({0, 10, 0.001f}, {0, 0, 0});
  cam.size = 4;
  scene.camera = &cam;
  scene.background = QColor(10, 20, 30);
  auto flat = std::make_shared<StandardMaterial>();
  flat->unshaded = true;
  flat->albedo = QColor(0xf6, 0xed, 0xc6);
  MeshBuilder b(flat);
  b.add_quad({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1});
  scene.root().add<MeshNode>("Marker").set_mesh(b.build());

  GlSceneRenderer renderer;
  renderer.initialize_gl(gl);
  ASSERT_TRUE(renderer.ready()) << renderer.error();
  // No scene yet: the frame is cleared, nothing more.
  QOpenGLFramebufferObject fbo(QSize(200, 100), QOpenGLFramebufferObject::Depth);
  renderer.resize_gl(gl, 200, 100);
  renderer.paint_gl(gl, fbo.handle());
  renderer.set_scene(&scene);
  renderer.resize_gl(gl, 200, 100);
  EXPECT_EQ(cam.viewport(), QSize(200, 100));
  // On a screen of two device pixels per logical one, the camera works in logical pixels.
  renderer.set_pixel_ratio(2.0);
  EXPECT_EQ(cam.viewport(), QSize(100, 50));
  renderer.set_pixel_ratio(1.0);
  renderer.paint_gl(gl, fbo.handle());
  const QImage img = fbo.toImage();
  const QRgb mid = img.pixel(100, 50);
  EXPECT_EQ(qRed(mid), 0xf6);
  EXPECT_EQ(qBlue(mid), 0xc6);
  EXPECT_EQ(img.pixel(2, 2) & 0xffffff, 0x0a141eu);
  // The 2-unit marker fills half the height of a 4-unit view: 50 pixels.
  int rows = 0;
  for (int y = 0; y < 100; ++y) rows += qRed(img.pixel(100, y)) == 0xf6;
  EXPECT_NEAR(rows, 50, 2);
  EXPECT_EQ(renderer.stats().draw_calls, 1);  // unshaded: no shadow pass

  // A thumbnail made in the middle of the view's work leaves the view's context current.
  {
    OffscreenRenderer thumbnails;
    EXPECT_EQ(QOpenGLContext::currentContext(), &context);
    ASSERT_FALSE(thumbnails.render(scene, {64, 64}).isNull());
    EXPECT_EQ(QOpenGLContext::currentContext(), &context);
  }
  EXPECT_EQ(QOpenGLContext::currentContext(), &context);
  renderer.paint_gl(gl, fbo.handle());
  EXPECT_EQ(qRed(fbo.toImage().pixel(100, 50)), 0xf6);
  renderer.release_gl(gl);
  EXPECT_FALSE(renderer.ready());
  context.doneCurrent();
}

}  // namespace
}  // namespace brotelia
