/*
 * Checks the distances RayTest reports for planes, boxes and triangle lists, then the geometry
 * that MeshBuilder produces. The two meet in triangle_corners(), which turns a built surface into
 * the list the triangle test takes. Results are tested for a hit before their distance is read.
 */
#include "engine/render/ray_test.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"

namespace brotelia {
namespace {

TEST(RayTests, PlaneBoxAndTriangleHitsAndMisses) {
  // The directions have length 1, so the distances below are in world units.
  const Ray down{{0.2f, 5.0f, 0.3f}, {0, -1, 0}};
  const Ray up{{0.2f, -5.0f, 0.3f}, {0, 1, 0}};
  const Ray level{{-5.0f, 0.5f, 0.5f}, {1, 0, 0}};

  // From y = 5 down to -0.06 is 5.06.
  auto plane = RayTest::horizontal_plane(down, -0.06f);
  ASSERT_TRUE(plane);
  EXPECT_NEAR(plane->distance, 5.06f, 1e-5);
  EXPECT_NEAR(plane->point.y(), -0.06f, 1e-6);
  EXPECT_FALSE(RayTest::horizontal_plane(level, -0.06f));      // parallel
  EXPECT_FALSE(RayTest::horizontal_plane(up, 10.0f - 20.0f));  // behind the origin

  const Aabb box({0, 0, 0}, {1, 1, 1});
  struct Case {
    Ray ray;
    bool hits;
    float distance;
  } cases[] = {
      {down, true, 4.0f},
      {level, true, 5.0f},
      {{{2, 0.5f, 0.5f}, {1, 0, 0}}, false, 0},    // pointing away
      {{{0.5f, 0.5f, 0.5f}, {1, 0, 0}}, true, 0},  // starts inside
      {{{-5, 2, 0.5f}, {1, 0, 0}}, false, 0},      // passes above
  };
  // Down meets the top at 5 - 1 = 4 and level meets the near side at 0 - (-5) = 5. A start inside
  // counts as a hit at distance 0.
  for (const auto& c : cases) {
    auto hit = RayTest::box(c.ray, box);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-5);
    }
  }

  // A box's triangles: the nearest face is hit, from either side, and a ray through the open middle of
  // a hollow shape misses.
  MeshBuilder b;
  // add_box takes a centre and a size, so this covers the same 0 to 1 cube as the Aabb above.
  b.add_box({0.5f, 0.5f, 0.5f}, {1, 1, 1});
  const auto corners = b.surface().triangle_corners();
  auto tri = RayTest::triangles(down, corners);
  ASSERT_TRUE(tri);
  EXPECT_NEAR(tri->distance, 4.0f, 1e-5);
  // Unlike the box test, which gives 0 from inside, triangles report the face ahead: 1 - 0.5 =
  // 0.5.
  auto inside = RayTest::triangles({{0.5f, 0.5f, 0.5f}, {0, 1, 0}}, corners);
  ASSERT_TRUE(inside);
  EXPECT_NEAR(inside->distance, 0.5f, 1e-5);
  EXPECT_FALSE(RayTest::triangles({{3, 5, 3}, {0, -1, 0}}, corners));
}

TEST(MeshBuilding, BoxesFaceOutwardAndMergesKeepChannels) {
  MeshBuilder b;
  b.add_box({0, 0, 0}, {2, 1, 2}, QColor(0x80, 0xa3, 0x3b));
  const auto& s = b.surface();
  ASSERT_EQ(s.triangle_count(), 12);
  ASSERT_EQ(s.colors.size(), s.positions.size());
  // Counter-clockwise corners seen from outside: the face normal points away from the centre.
  for (std::size_t i = 0; i < s.positions.size(); i += 3) {
    const QVector3D n =
        QVector3D::crossProduct(s.positions[i + 1] - s.positions[i], s.positions[i + 2] - s.positions[i]);
    // The box is centred on the origin, so a triangle's centre also serves as its outward
    // direction.
    const QVector3D centre = (s.positions[i] + s.positions[i + 1] + s.positions[i + 2]) / 3.0f;
    EXPECT_GT(QVector3D::dotProduct(n, centre), 0.0f) << i;
    EXPECT_GT(QVector3D::dotProduct(s.normals[i], n), 0.0f);
  }

  MeshBuilder part;
  // Three components are kept per vertex, so the 9 in the fourth place is dropped.
  part.set_custom_format(0, 3);
  MeshBuilder::Vertex v;
  v.custom[0] = {0.1f, 0.2f, 0.3f, 9.0f};
  part.add_triangle(v, v, v);
  MeshBuilder merged;
  QMatrix4x4 pose;
  pose.translate(0, 2, 0);
  // Qt applies the last call first: points are scaled, then lifted, so the origin lands at y = 2
  // and not 4. Normals must come out at length 1 despite the scale.
  pose.scale(2);
  merged.append(part.surface(), pose);
  merged.append(part.surface(), pose);
  const auto mesh = merged.build();
  const auto& out = mesh->surface(0);
  EXPECT_EQ(out.custom_components[0], 3);
  // Two copies of 3 vertices with 3 components make 18 floats; index 5 is the third component of
  // the second vertex.
  ASSERT_EQ(out.custom[0].size(), 18u);
  EXPECT_FLOAT_EQ(out.custom[0][5], 0.3f);
  EXPECT_EQ(out.positions[0], QVector3D(0, 2, 0));
  EXPECT_NEAR(out.normals[0].length(), 1.0f, 1e-5);
  EXPECT_EQ(mesh->bounds().position, QVector3D(0, 2, 0));

  // Blend shapes must cover every vertex of their surface.
  MeshBuilder shaped;
  shaped.add_triangle({0, 0, 0}, {1, 0, 0}, {0, 0, -1});
  // One delta for three vertices is refused, and the single shape counted after build() shows that
  // it left nothing behind.
  EXPECT_FALSE(shaped.add_blend_shape({{0, 0, 1}}));
  EXPECT_TRUE(shaped.add_blend_shape({{0, 0, 1}, {0, 0, 0}, {0, 0, 0}}));
  auto with_shape = shaped.build();
  with_shape->set_blend_shape_names({"TaperNorth"});
  EXPECT_EQ(with_shape->surface(0).blend_shapes.size(), 1u);
  EXPECT_EQ(with_shape->blend_shape_index("TaperNorth"), 0);
}

}  // namespace
}  // namespace brotelia
