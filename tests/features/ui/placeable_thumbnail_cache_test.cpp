// Thumbnails without a display: equal requests share one picture, the pictures stay blank; the
// sticker styling and the framing of the world each request is drawn in.
#include "features/ui/placeable_thumbnail_cache.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_scene.h"
#include "engine/render/scene.h"
#include "engine/render/standard_material.h"

namespace brotelia {
namespace {

// Two boxes: a red "wood" one and a blue "glass" one beside it.
std::shared_ptr<const ModelScene> two_boxes() {
  // Both boxes come back as children of one "Model" node, wood first and glass second, and the
  // framing test below relies on that order when it indexes the children.
  auto root = std::make_shared<Node>("Model");
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  int index = 0;
  for (const char* name : {"wood", "glass"}) {
    auto material = std::make_shared<StandardMaterial>();
    // The same name goes on the material here and on the node below, so a filter of "wood" picks
    // the first box whichever of the two it is compared with.
    material->name = name;
    MeshBuilder builder(material);
    builder.add_box(QVector3D(index * 2.0f, 0.5f, 0), QVector3D(1, 1, 1), index ? Qt::blue : Qt::red);
    auto mesh = builder.build();
    auto node = std::make_shared<MeshNode>(name);
    node->set_mesh(mesh);
    root->add_child(node);
    meshes.push_back(mesh);
    materials.push_back(material);
    ++index;
  }
  return std::make_shared<ModelScene>("two_boxes", root, meshes, materials);
}

TEST(PlaceableThumbnailCache, EqualRequestsShareOnePictureAndStayBlankWithoutADisplay) {
  PlaceableThumbnailCache cache;
  auto model = two_boxes();
  // The handles are compared, not the pixels: without a display the pictures are blank, so only
  // their identity can tell a shared picture from a new one.
  auto plain = cache.get_texture(model);
  EXPECT_EQ(cache.get_texture(model), plain);
  EXPECT_NE(cache.get_texture(model, {"wood"}), plain);
  auto outlined = cache.get_texture(model, {}, true);
  EXPECT_NE(outlined, plain);
  EXPECT_EQ(plain->size(), QSize(192, 192));
  EXPECT_EQ(outlined->size(), QSize(256, 256));
  EXPECT_EQ(qAlpha(plain->pixel(96, 96)), 0);  // the offscreen platform has no GL
  // Four requests leave three entries, because the repeated plain one adds nothing: plain,
  // filtered to wood, and outlined.
  EXPECT_EQ(cache.size(), 3u);
}

TEST(PlaceableThumbnailCache, AGoneModelTakesItsPicturesWithIt) {
  PlaceableThumbnailCache cache;
  auto kept = two_boxes();
  auto picture = cache.get_texture(kept);
  {
    // This model dies at the closing brace, so the cache must not keep it alive. The count of
    // three inside is one picture for the kept model and two for this one.
    auto gone = two_boxes();
    cache.get_texture(gone);
    cache.get_texture(gone, {}, true);
    EXPECT_EQ(cache.size(), 3u);
  }
  EXPECT_EQ(cache.get_texture(kept), picture);
  EXPECT_EQ(cache.size(), 1u);
}

TEST(PlaceableThumbnailCache, WorldFramesTheModelAndTheFilterHidesUnlistedMeshes) {
  auto model = two_boxes();
  // The hidden glass box must stay out of the framing too. Both boxes together span 3 x 1 x 1,
  // which would give a camera size of 1.15 x sqrt(11), about 3.81, instead of about 1.99.
  auto scene = PlaceableThumbnailCache::build_scene(*model, {"wood"});
  ASSERT_NE(scene->camera, nullptr);
  EXPECT_EQ(scene->background.alpha(), 0);
  auto& instance = *scene->root().children().front();
  EXPECT_TRUE(instance.children()[0]->visible());
  EXPECT_FALSE(instance.children()[1]->visible());
  // Only the wood box counts: diagonal sqrt(3), camera size 1.15 x that.
  EXPECT_NEAR(scene->camera->size, 1.15f * std::sqrt(3.0f), 1e-4);
  // A model without meshes has no diagonal to scale from, yet the camera must still get a usable
  // size, here 0.5 instead of 0.
  auto empty = std::make_shared<ModelScene>("empty", std::make_shared<Node>("Model"),
                                            std::vector<std::shared_ptr<Mesh>>{},
                                            std::vector<std::shared_ptr<Material>>{});
  EXPECT_FLOAT_EQ(PlaceableThumbnailCache::build_scene(*empty, {})->camera->size, 0.5f);
}

TEST(PlaceableThumbnailCache, StyleIconCentresTheSilhouetteAndRingsItInInk) {
  QImage source(40, 80, QImage::Format_ARGB32);
  source.fill(Qt::transparent);
  for (int y = 20; y < 60; ++y) {
    for (int x = 10; x < 30; ++x) source.setPixel(x, y, qRgba(200, 40, 40, 255));
  }
  QImage icon = PlaceableThumbnailCache::style_icon(source);
  ASSERT_EQ(icon.size(), QSize(256, 256));
  // The 20 x 40 silhouette grows to 109 x 218, centred: x 73..181, y 19..236.
  EXPECT_EQ(QColor(icon.pixel(128, 128)), QColor(200, 40, 40));
  // The silhouette starts at x 73, so x 70 lies 3 px outside it and must be ink, while x 66, 7 px
  // outside, must already be clear.
  QColor ring = QColor::fromRgba(icon.pixel(70, 128));
  EXPECT_EQ(ring, QColor(0x59, 0x33, 0x19));
  EXPECT_EQ(qAlpha(icon.pixel(66, 128)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(128, 10)), 0);
  QImage blank(32, 32, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  QImage none = PlaceableThumbnailCache::style_icon(blank);
  EXPECT_EQ(qAlpha(none.pixel(128, 128)), 0);
}

}  // namespace
}  // namespace brotelia
