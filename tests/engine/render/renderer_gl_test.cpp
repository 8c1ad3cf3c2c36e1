// The GL back end under Mesa's software renderer: small scenes drawn off screen, read back and checked
// by structure (where colours are, not exact images). Pictures go to the artefacts folder.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "engine/render/billboard.h"
#include "engine/render/gl_device.h"
#include "engine/render/instanced_batch.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/shader_material.h"
#include "engine/render/standard_material.h"
#include "engine/render/text_label.h"

namespace brotelia {
namespace {

// The results of mkpath and save are ignored, so a picture that cannot be written does not fail a
// test.
void save(const QImage& img, const QString& name) {
  QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
  img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name);
}

// Sum of the channel differences, from 0 for equal colours to 765 for black against white. Alpha
// is left out.
int distance(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// Weights the stored 8-bit values directly, without converting to linear light, so the result runs
// from 0 to 255 and suits comparisons, not photometry.
float luminance(QRgb c) {
  return 0.2126f * qRed(c) + 0.7152f * qGreen(c) + 0.0722f * qBlue(c);
}

// Reads the pixel that shows a world point. The camera's viewport must match the image size, or
// another pixel is read. A point outside the picture is clamped to the border, so it gives a
// border colour and not an error.
QRgb at(const QImage& img, const Camera& cam, const QVector3D& world) {
  const QPointF p = cam.unproject_position(world);
  return img.pixel(std::clamp(int(p.x()), 0, img.width() - 1), std::clamp(int(p.y()), 0, img.height() - 1));
}

std::shared_ptr<StandardMaterial> lit(QColor color) {
  auto m = std::make_shared<StandardMaterial>();
  m->albedo = color;
  m->roughness = 0.9f;
  return m;
}

// GoogleTest makes a new fixture object for each test, so the renderer, scene and camera start
// fresh and nothing a test adds reaches the next one.
class RendererGl : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the camera pointer, still null
    // here, is not used.
    if (!renderer.is_valid()) GTEST_SKIP() << renderer.error();
    // The camera is a node under the scene's root; the fixture and scene.camera merely point to
    // it.
    camera = &scene.root().add<Camera>("Camera");
    camera->look_at({8, 9, 8}, {0, 0, 0});
    camera->size = 7;
    camera->far_plane = 50;
    camera->set_viewport(SIZE);
    scene.camera = camera;
    scene.background = QColor(40, 60, 200);
  }

  // The slab is 0.2 thick and centred at -0.1, so its top lies exactly at y = 0, the height the
  // tests sample.
  MeshNode& ground(QColor color = QColor(0x80, 0xa3, 0x3b)) {
    MeshBuilder b(lit(color));
    b.add_box({0, -0.1f, 0}, {14, 0.2f, 14});
    auto& node = scene.root().add<MeshNode>("Ground");
    node.set_mesh(b.build());
    return node;
  }

  static constexpr QSize SIZE{320, 240};
  // Members are destroyed in reverse order, so the scene goes first, while the renderer still
  // exists.
  OffscreenRenderer renderer;
  Scene scene;
  Camera* camera = nullptr;
};

TEST_F(RendererGl, LitBoxCastsASoftShadowOnTheGround) {
  ground();
  MeshBuilder b(lit(QColor(0xe0, 0x6a, 0x3a)));
  // Stands on the ground and reaches y = 1.5, the height sampled for its top colour.
  b.add_box({0, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
  scene.root().add<MeshNode>("Box").set_mesh(b.build());
  // Light travelling towards +x (and a little -z): the shadow falls to the box's +x side, in view.
  scene.sun.direction = {1.0f, -1.0f, -0.2f};
  const QImage img = renderer.render(scene, SIZE);
  ASSERT_FALSE(img.isNull());
  save(img, QStringLiteral("renderer_lit_box.png"));

  EXPECT_LT(distance(img.pixel(2, 2), scene.background), 6) << "the background fills the corners";
  const QRgb top = at(img, *camera, {0, 1.5f, 0});
  EXPECT_GT(qRed(top), qGreen(top) + 40) << "the box's top shows its orange";
  // Sunny ground shows about its authored colour; the shadow is clearly darker.
  const QRgb sun = at(img, *camera, {-1.5f, 0.0f, 1.5f});
  // The light moves 1 unit in x for each unit it falls. The top edge at x = 0.75 and height 1.5
  // thus throws its shadow to x = 2.25, and this point at 1.5 is well inside.
  const QRgb shade = at(img, *camera, {1.5f, 0.0f, -0.3f});
  EXPECT_LT(distance(sun, QColor(0x80, 0xa3, 0x3b)), 45);
  EXPECT_LT(luminance(shade), luminance(sun) * 0.8f);
  // Soft edge: between the shadow and the light beyond it there are intermediate values.
  int partial = 0;
  // Walks from x = 1.5 to 3.5 along the ground, across the shadow's edge near 2.25.
  for (int i = 0; i <= 60; ++i) {
    const float x = 1.5f + 2.0f * float(i) / 60.0f;
    const float l = luminance(at(img, *camera, {x, 0.0f, -0.3f}));
    // The margin of 4 on both sides leaves out full shadow and full light, so just the blend
    // between them is counted.
    if (l > luminance(shade) + 4 && l < luminance(sun) - 4) ++partial;
  }
  EXPECT_GT(partial, 0);
  const FrameStats stats = renderer.last_stats();
  EXPECT_EQ(stats.draw_calls, 4);  // two shadow casters, two main draws
  EXPECT_EQ(stats.shadow_draw_calls, 2);
  // Two boxes of 12 triangles, each drawn once for the shadow and once for the picture: 4 * 12 =
  // 48.
  EXPECT_EQ(stats.primitives, 48);
}

TEST_F(RendererGl, UnshadedVertexColoursComeOutAsAuthored) {
  auto flat = std::make_shared<StandardMaterial>();
  // Without lighting, the vertex colours can be compared almost exactly, which would catch a wrong
  // or doubled sRGB conversion.
  flat->unshaded = true;
  MeshBuilder b(flat);
  const QColor grass(0x80, 0xa3, 0x3b);
  const QColor water(0x4f, 0xb3, 0xd9);
  // The corners run counter-clockwise as seen from above, so the quad faces the camera.
  b.add_quad({-6, 0, -6}, {-6, 0, 6}, {0, 0, 6}, {0, 0, -6}, grass);
  b.add_quad({0, 0, -6}, {0, 0, 6}, {6, 0, 6}, {6, 0, -6}, water);
  scene.root().add<MeshNode>("Top").set_mesh(b.build());
  // The small z offset keeps the view from being exactly vertical, where a vertical up vector
  // could not settle which way is up on screen.
  camera->look_at({0, 10, 0.001f}, {0, 0, 0});
  const QImage img = renderer.render(scene, SIZE);
  save(img, QStringLiteral("renderer_vertex_colours.png"));
  EXPECT_LE(distance(at(img, *camera, {-3, 0, 0}), grass), 3);
  EXPECT_LE(distance(at(img, *camera, {3, 0, 0}), water), 3);
}

TEST_F(RendererGl, BatchDrawsEveryInstanceInOneCallAndUploadsEdits) {
  ground(QColor(0xe8, 0xd8, 0xb0));
  auto& batch = scene.root().add<InstancedBatch>("WildRock");
  MeshBuilder b(lit(QColor(0x30, 0x60, 0xd0)));
  b.add_box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  batch.set_mesh(b.build());
  batch.set_capacity(16);
  // A 4 by 4 grid at 1.4 spacing, running from -2.1 to 2.1 on both axes.
  for (int i = 0; i < 16; ++i) {
    QMatrix4x4 pose;
    pose.translate(float(i % 4) * 1.4f - 2.1f, 0, float(i / 4) * 1.4f - 2.1f);
    batch.set_instance(i, pose);
  }
  batch.set_visible_count(15);  // the last one is not drawn
  QImage img = renderer.render(scene, SIZE);
  save(img, QStringLiteral("renderer_batch.png"));
  int blue = 0;
  for (int i = 0; i < 16; ++i) {
    // Samples the top of each rock. Instance 15 keeps its pose although it is not drawn, so its
    // place is read too and must show ground, leaving 15 blue hits of 16.
    const QRgb c = at(img, *camera, batch.instance_pose(i).map(QVector3D(0, 0.5f, 0)));
    if (qBlue(c) > qRed(c) + 60) ++blue;
  }
  EXPECT_EQ(blue, 15);
  EXPECT_EQ(renderer.last_stats().draw_calls, 4);  // ground and batch, each with its shadow
  // Instances are counted once, although the batch is also drawn into the shadow map.
  EXPECT_EQ(renderer.last_stats().instances, 15);

  // Moving one instance: only its range is re-sent, and the picture follows.
  QMatrix4x4 moved;
  moved.translate(-2.1f, 2.0f, 2.1f);
  // Instance 12 sits in column 0, row 3, at (-2.1, 0, 2.1); the new pose lifts it straight up by
  // 2.
  batch.set_instance(12, moved);
  img = renderer.render(scene, SIZE);
  // This is y = 0.01 at the old place, low enough to have been inside the rock before the move.
  const QRgb where_it_was = at(img, *camera, QVector3D(-2.1f, 0.5f, 2.1f) + QVector3D(0.0f, -0.49f, 0.0f));
  EXPECT_LT(qBlue(where_it_was), qRed(where_it_was) + 60);
}

TEST_F(RendererGl, SoilBatchTapersEachBedByItsInstanceData) {
  ground(QColor(0xe8, 0xd8, 0xb0));
  // A flat 2 by 2 bed; custom channel 0 pulls the north edge (z = -1) in to z = 0 when an instance's red
  // value is 1.
  MeshBuilder b;
  for (int c = 0; c < 4; ++c) b.set_custom_format(c, 3);
  // Lies 0.05 above the ground, so the two surfaces do not compete for the same depth. The channel
  // holds an offset of +1 in z, which carries a corner from -1 to 0.
  auto vertex = [](float x, float z) {
    MeshBuilder::Vertex v;
    v.position = {x, 0.05f, z};
    if (z < 0) v.custom[0] = {0, 0, 1, 0};
    return v;
  };
  b.add_triangle(vertex(-1, -1), vertex(-1, 1), vertex(1, 1));
  b.add_triangle(vertex(-1, -1), vertex(1, 1), vertex(1, -1));
  auto soil = std::make_shared<ShaderMaterial>(ShaderKind::SoilBatch);
  ASSERT_TRUE(soil->set_param("soil_color", QColor(0x6b, 0x3e, 0x22)));
  b.set_material(soil);
  auto& beds = scene.root().add<InstancedBatch>("DrySoil");
  beds.set_mesh(b.build());
  beds.set_capacity(8);
  QMatrix4x4 west, east;
  west.translate(-1.5f, 0, 0);
  east.translate(1.5f, 0, 0);
  // The four values travel with the instance: a red of 1 applies the whole offset, while the 0 on
  // the east bed leaves its shape alone.
  beds.set_instance(0, west, {1, 0, 0, 0});  // open to the north
  beds.set_instance(1, east, {0, 0, 0, 0});
  beds.set_visible_count(2);
  camera->look_at({0, 10, 0.001f}, {0, 0, 0});
  const QImage img = renderer.render(scene, SIZE);
  save(img, QStringLiteral("renderer_soil.png"));
  // The soil colour has a luminance near 70 and the sand near 217, so 110 separates them with room
  // for shading.
  auto is_soil = [&](QVector3D p) { return luminance(at(img, *camera, p)) < 110; };
  EXPECT_TRUE(is_soil({-1.5f, 0, 0.5f}));
  EXPECT_FALSE(is_soil({-1.5f, 0, -0.6f})) << "the tapered bed's north part is gone";
  EXPECT_TRUE(is_soil({1.5f, 0, -0.6f})) << "the other bed keeps its north part";
  // Ground and beds, each with its shadow: different tapers do not split the batch.
  EXPECT_EQ(renderer.last_stats().draw_calls, 4);
}

TEST_F(RendererGl, BlendShapeWeightsReshapeAMeshNode) {
  ground(QColor(0xe8, 0xd8, 0xb0));
  MeshBuilder b(lit(QColor(0x20, 0x20, 0x20)));
  b.add_quad({-1, 0.05f, -1}, {-1, 0.05f, 1}, {1, 0.05f, 1}, {1, 0.05f, -1});
  std::vector<QVector3D> north;
  // Built from the surface's own positions, so the deltas match its vertices in number and order
  // however add_quad splits the quad.
  for (const auto& p : b.surface().positions) north.push_back(p.z() < 0 ? QVector3D(0, 0, 1) : QVector3D());
  ASSERT_TRUE(b.add_blend_shape(north));
  auto mesh = b.build();
  // Names belong to the built mesh and must be set before a weight can be addressed by name.
  mesh->set_blend_shape_names({"TaperNorth"});
  auto& overlay = scene.root().add<MeshNode>("Fertilizer");
  overlay.set_mesh(mesh);
  camera->look_at({0, 10, 0.001f}, {0, 0, 0});
  // Renders anew on every call, so the answer reflects the weight set just before it.
  auto dark_at = [&](QVector3D p) { return luminance(at(renderer.render(scene, SIZE), *camera, p)) < 80; };
  EXPECT_TRUE(dark_at({0, 0, -0.6f}));
  ASSERT_TRUE(overlay.set_blend_shape_weight("TaperNorth", 1.0f));
  EXPECT_FALSE(dark_at({0, 0, -0.6f}));
  EXPECT_TRUE(dark_at({0, 0, 0.6f}));
  // Going back to 0 must restore the edge: the weight is applied to the original positions and
  // does not add up from frame to frame.
  overlay.set_blend_shape_weight("TaperNorth", 0.0f);
  EXPECT_TRUE(dark_at({0, 0, -0.6f}));
}

TEST_F(RendererGl, OutlinesLabelsAndBillboardsShowOverTheWorld) {
  ground();
  MeshBuilder b(lit(QColor(0xc0, 0x40, 0x30)));
  b.add_box({0, 0.5f, 0}, {1, 1, 1});
  auto& barn = scene.root().add<MeshNode>("Barn");
  barn.set_mesh(b.build());
  // This bit ties the barn to the outline, which is added with the same mask; the other nodes here
  // are not given it.
  barn.set_layer_bit(1u << 19, true);
  auto& outline = scene.add_outline(1u << 19, QColor(255, 255, 255));
  outline.enabled = true;
  outline.width = 3;
  auto& label = scene.root().add<TextLabel>("GhostDeniedMark");
  label.text = QString::fromUtf8("✕");
  label.font_size = 96;
  label.outline_size = 10;
  label.outline_color = QColor(0x30, 0x2a, 0x25);
  label.color = QColor(0xff, 0x49, 0x3b);
  label.set_position({-2.0f, 1.5f, 2.0f});
  auto icon_image = std::make_shared<QImage>(32, 32, QImage::Format_RGBA8888_Premultiplied);
  icon_image->fill(QColor(250, 220, 40));
  auto& icon = scene.root().add<Billboard>("Discovery");
  icon.set_image(icon_image);
  icon.width = 1.0f;
  icon.set_position({2.2f, 1.0f, -2.2f});
  const QImage img = renderer.render(scene, SIZE);
  save(img, QStringLiteral("renderer_overlays.png"));

  // White outline pixels ring the barn; none far from it.
  const QPointF c = camera->unproject_position({0, 0.5f, 0});
  // The radius of 60 pixels has to hold the whole barn and its ring, so it depends on the camera's
  // size and the picture's size. A white pixel beyond it would mean that something else was
  // outlined.
  int white_near = 0;
  int white_far = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) < 245 || qGreen(p) < 245 || qBlue(p) < 245) continue;
      (std::hypot(x - c.x(), y - c.y()) < 60 ? white_near : white_far)++;
    }
  }
  EXPECT_GT(white_near, 40);
  EXPECT_EQ(white_far, 0);
  // The label shows its red and its dark outline; the icon its yellow.
  const QPointF lp = camera->unproject_position(label.position());
  int red = 0;
  int dark = 0;
  for (int dy = -40; dy <= 40; ++dy) {
    for (int dx = -40; dx <= 40; ++dx) {
      // The limits 319 and 239 are SIZE less one and must change with it.
      const QRgb p = img.pixel(std::clamp(int(lp.x()) + dx, 0, 319), std::clamp(int(lp.y()) + dy, 0, 239));
      if (distance(p, label.color) < 40) ++red;
      if (distance(p, label.outline_color) < 40) ++dark;
    }
  }
  EXPECT_GT(red, 20);
  // The count needs the dark rim as well as the fill, so a label drawn without its outline fails
  // here.
  EXPECT_GT(dark, 20);
  EXPECT_LT(distance(at(img, *camera, icon.position()), QColor(250, 220, 40)), 12);
}

TEST_F(RendererGl, TransparentBackgroundReadsBackTransparent) {
  scene.background = QColor(0, 0, 0, 0);
  MeshBuilder b(lit(QColor(0x88, 0xe8, 0x6b)));
  b.add_box({0, 0.5f, 0}, {1, 1, 1});
  scene.root().add<MeshNode>("Thumb").set_mesh(b.build());
  const QImage img = renderer.render(scene, {128, 128});
  save(img, QStringLiteral("renderer_thumbnail.png"));
  EXPECT_EQ(qAlpha(img.pixel(1, 1)), 0);
  // The picture is 128 pixels square while SetUp gave the camera 320 by 240. Without this the
  // projected point would refer to the wrong picture.
  camera->set_viewport({128, 128});
  const QPointF mid = camera->unproject_position({0, 1.0f, 0});
  EXPECT_EQ(qAlpha(img.pixel(int(mid.x()), int(mid.y()))), 255);
  // Checks that a thumbnail was drawn with 4 samples per pixel.
  EXPECT_EQ(renderer.last_samples(), 4);
}

TEST_F(RendererGl, WindSwaysTallPartsButNeverFartherThanTheLimit) {
  // A 2-unit pole seen from above at 100 pixels per unit: at rest it covers 20 by 20 pixels; leaning,
  // its top shows beside its foot, at most 0.14 units (14 pixels) away.
  auto wind = std::make_shared<ShaderMaterial>(ShaderKind::VegetationWind);
  wind->set_param("leaf_color", QColor(0xff, 0x20, 0x20));
  wind->set_param("base_height", 0.0f);
  wind->set_param("plant_height", 2.0f);
  wind->set_param("amplitude", 5.0f);  // far beyond the limit
  MeshBuilder b(wind);
  b.add_box({0, 1, 0}, {0.2f, 2, 0.2f});
  scene.root().add<MeshNode>("Pole").set_mesh(b.build());
  camera->look_at({0, 10, 0.001f}, {0, 0, 0});
  // 240 pixels over 2.4 units gives the 100 pixels per unit that the limits below are based on.
  camera->size = 2.4f;
  // Measures the spread between the leftmost and rightmost red columns. The material is shared
  // with the pole, so setting its parameters is enough to change the next frame.
  auto red_width = [&](float time, float strength) {
    wind->set_param("wind_time", time);
    wind->set_param("wind_strength", strength);
    const QImage img = renderer.render(scene, {240, 240});
    // These start values lose to the first red pixel. If none is found the result is -1 - 240 + 1
    // = -240, which fails the check at rest.
    int lo = 240, hi = -1;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 240; ++x) {
        const QRgb p = img.pixel(x, y);
        if (qRed(p) > qGreen(p) + 60) lo = std::min(lo, x), hi = std::max(hi, x);
      }
    }
    return hi - lo + 1;
  };
  const int still = red_width(0.4f, 0.0f);
  EXPECT_NEAR(still, 20, 2);
  int widest = still;
  // The sway depends on time and may be slight at a given moment, so the widest of several moments
  // is taken.
  for (float t : {0.0f, 0.4f, 0.8f, 1.2f}) widest = std::max(widest, red_width(t, 1.0f));
  EXPECT_GT(widest, still + 4) << "the wind moves the pole";
  // The limit is 14 pixels of lean plus one for rounding at the edges.
  EXPECT_LE(widest, still + 15) << "but never more than 0.14 units";
}

TEST(RendererGlPrograms, EveryProgramCompilesForDesktopAndEs) {
  // Desktop comes first, so a machine without OpenGL ES has already run those checks by the time
  // the second round skips.
  for (bool es : {false, true}) {
    QSurfaceFormat format;
    if (es) {
      format.setRenderableType(QSurfaceFormat::OpenGLES);
      format.setVersion(3, 0);
    }
    OffscreenRenderer renderer(format);
    if (!renderer.is_valid()) {
      if (es) GTEST_SKIP() << "no OpenGL ES context here: " << renderer.error();
      // Unlike the fixture above, a desktop context that cannot be made is a failure here and not
      // a skip.
      FAIL() << renderer.error();
    }
    EXPECT_EQ(renderer.is_gles(), es);
    // A scene with one surface of every shader, so every program and its shadow variant is used.
    Scene scene;
    auto& cam = scene.root().add<Camera>("Camera");
    cam.look_at({5, 5, 5}, {0, 0, 0});
    scene.camera = &cam;
    int i = 0;
    for (auto kind : {ShaderKind::VegetationWind, ShaderKind::SoilBatch, ShaderKind::LandTile}) {
      MeshBuilder b(std::make_shared<ShaderMaterial>(kind));
      // Places the three boxes at x = -1, 0 and 1; at 0.6 wide they do not touch.
      b.add_box({float(i++) - 1.0f, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
      scene.root().add<MeshNode>("Part").set_mesh(b.build());
    }
    // Plants seen from afar: their stand-in is drawn with the corner-lit variant.
    auto plant = [] {
      MeshBuilder b(std::make_shared<ShaderMaterial>(ShaderKind::VegetationWind));
      b.add_box({0, 0.3f, 1.2f}, {0.4f, 0.6f, 0.4f});
      return b.build();
    };
    auto& plants = scene.root().add<InstancedBatch>("Plants");
    plants.set_mesh(plant());
    plants.set_far_mesh(plant(), 0.0f);
    plants.set_capacity(1);
    plants.set_visible_count(1);
    plants.set_instance(0, QMatrix4x4());
    MeshBuilder g(lit(Qt::white));
    g.add_box({0, -0.1f, 0}, {6, 0.2f, 6});
    scene.root().add<MeshNode>("Ground").set_mesh(g.build());
    const QImage img = renderer.render(scene, {96, 96});
    ASSERT_FALSE(img.isNull());
    // Read again after drawing, so that errors raised while rendering are caught as well as those
    // from start-up.
    EXPECT_EQ(renderer.error(), "") << (es ? "es" : "desktop");
    // Five main draws are the three parts, the plants and the ground; the four shadow draws are
    // the same without the land tile.
    EXPECT_EQ(renderer.last_stats().draw_calls, 5 + 4);  // the tile casts no shadow
  }
}

}  // namespace
}  // namespace brotelia
