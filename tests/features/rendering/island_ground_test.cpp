// The terrain: every face is wound so that its front is the side its normal names (tops face up), the
// mesh follows the owned land, beds are drawn into its top, and bought land appears strip by strip from
// the owned side.
#include "features/rendering/island_ground.h"

#include <gtest/gtest.h>

#include <cmath>

#include "features/expansion/land_area.h"
#include "features/grid/farm_grid.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

int shown_cells(const IslandGround& ground, const FarmGrid& grid) {
  int n = 0;
  for (int z = 0; z < grid.depth(); ++z)
    for (int x = 0; x < grid.width(); ++x) n += ground.is_shown({x, z}) ? 1 : 0;
  return n;
}

TEST(IslandGround, EveryFaceFrontsItsNormalAndTopsFaceUp) {
  Farm farm;
  IslandGround ground;
  ground.configure(farm.grid());
  // Two beds drawn into the top (six triangles each instead of two).
  const IslandGround::Soil soil{QColor(0x9a, 0x6a, 0x40), QColor(0x70, 0x60, 0x30), true, false};
  ground.set_soil({8, 8}, soil);
  ground.set_soil({8, 9}, soil);
  EXPECT_TRUE(ground.flush());
  const Mesh& mesh = *ground.mesh();
  ASSERT_EQ(mesh.surface_count(), 1);
  const auto& s = mesh.surface(0);
  ASSERT_GT(s.triangle_count(), 0);
  int tops = 0;
  for (int t = 0; t < s.triangle_count(); ++t) {
    const QVector3D a = s.positions[std::size_t(3 * t)], b = s.positions[std::size_t(3 * t + 1)],
                    c = s.positions[std::size_t(3 * t + 2)];
    // Front-facing means counter-clockwise seen from the front: the winding normal (b - a) x (c - a).
    const QVector3D winding = QVector3D::crossProduct(b - a, c - a).normalized();
    EXPECT_GT(QVector3D::dotProduct(winding, s.normals[std::size_t(3 * t)]), 0.99f) << "triangle " << t;
    if (a.y() == IslandGround::TOP_HEIGHT && b.y() == a.y() && c.y() == a.y()) {
      ++tops;
      EXPECT_GT(winding.y(), 0.99f) << "top triangle " << t;
    }
  }
  EXPECT_EQ(tops, 2 * farm.grid().get_unlocked_count() + 2 * 4);
}

// A bed's row: its top in the ridge colour, its margins falling to the furrow colour, straight edges.
TEST(IslandGround, DrawsBedsIntoItsTopInOneRebuild) {
  Farm farm;
  IslandGround ground;
  ground.configure(farm.grid());
  const int rebuilds = ground.rebuild_count();
  EXPECT_FALSE(ground.flush());
  const QColor ridge(0x9a, 0x6a, 0x40), furrow(0x60, 0x50, 0x30);
  for (int z = 6; z < 12; ++z) ground.set_soil({9, z}, IslandGround::Soil{ridge, furrow, z == 6, z == 11});
  ground.set_soil({9, 7}, IslandGround::Soil{ridge, furrow});  // the same again: no change
  EXPECT_EQ(ground.rebuild_count(), rebuilds);
  EXPECT_TRUE(ground.flush());
  EXPECT_FALSE(ground.flush());
  EXPECT_EQ(ground.rebuild_count(), rebuilds + 1);
  ASSERT_TRUE(ground.soil({9, 6}));
  EXPECT_TRUE(ground.soil({9, 6})->open_north);
  EXPECT_FALSE(ground.soil({9, 7})->open_north);

  // The corners of a bed lie on the cell's own corners (rows run straight), and both colours show.
  const auto& s = ground.mesh()->surface(0);
  const float size = float(farm.grid().cell_size());
  const QVector3D origin(float(farm.grid().origin().x), 0.0f, float(farm.grid().origin().z));
  auto near = [](const QVector4D& a, const QColor& b) {
    return std::abs(a.x() - float(b.redF())) < 0.08f && std::abs(a.y() - float(b.greenF())) < 0.08f &&
           std::abs(a.z() - float(b.blueF())) < 0.08f;
  };
  int ridges = 0, furrows = 0, corners = 0;
  for (std::size_t v = 0; v < s.positions.size(); ++v) {
    const QVector3D p = (s.positions[v] - origin) / size;
    if (p.y() != IslandGround::TOP_HEIGHT / size || p.x() < 9.0f || p.x() > 10.0f || p.z() < 7.0f || p.z() > 11.0f)
      continue;
    ridges += near(s.colors[v], ridge) ? 1 : 0;
    furrows += near(s.colors[v], furrow) ? 1 : 0;
    const bool on_corner = std::abs(p.x() - std::round(p.x())) < 1e-4f && std::abs(p.z() - std::round(p.z())) < 1e-4f;
    corners += on_corner ? 1 : 0;
  }
  EXPECT_GT(ridges, 0);
  EXPECT_GT(furrows, 0);
  EXPECT_GT(corners, 0);

  ground.set_soil({9, 8}, std::nullopt);
  EXPECT_TRUE(ground.flush());
  EXPECT_FALSE(ground.soil({9, 8}));
}

TEST(IslandGround, FollowsOwnedLandAndRebuildsOnlyOnChange) {
  Farm farm;
  IslandGround ground;
  ground.configure(farm.grid());
  EXPECT_EQ(shown_cells(ground, farm.grid()), farm.grid().get_unlocked_count());
  EXPECT_FALSE(ground.is_shown({0, 0}));  // locked land has no terrain
  const int rebuilds = ground.rebuild_count();
  ground.refresh();
  EXPECT_EQ(ground.rebuild_count(), rebuilds);
  // Noise is our own stable hash: the same cell gives the same value in every run and on every machine.
  EXPECT_EQ(ground.noise({3, 5}), ground.noise({3, 5}));
  EXPECT_NE(ground.noise({3, 5}), ground.noise({5, 3}));
}

TEST(IslandGround, RevealsStripsFromTheOwnedSide) {
  Farm farm;
  auto owner = std::make_shared<IslandGround>();  // the reveal is bound to the terrain's life
  IslandGround& ground = *owner;
  ground.configure(farm.grid(), &farm.tweens);
  // A lot three wide and two deep east of the home land, touching it on its west.
  LandArea area;
  area.cells = {{18, 6}, 3, 2};
  ASSERT_TRUE(farm.grid().unlock_area(area.cells));
  ground.reveal(area, {-1, 0});
  ground.refresh();
  auto column_shown = [&](int x) { return ground.is_shown({x, 6}) && ground.is_shown({x, 7}); };
  EXPECT_FALSE(column_shown(18));
  const float strip = IslandGround::REVEAL_SECONDS / 3.0f;
  farm.tweens.advance(strip - 0.01f, 0);
  EXPECT_FALSE(column_shown(18));
  farm.tweens.advance(0.02f, 0);
  EXPECT_TRUE(column_shown(18));
  EXPECT_FALSE(column_shown(19));
  farm.tweens.advance(strip, 0);
  EXPECT_TRUE(column_shown(19));
  EXPECT_FALSE(column_shown(20));
  farm.tweens.advance(strip, 0);
  EXPECT_TRUE(column_shown(20));
  EXPECT_EQ(shown_cells(ground, farm.grid()), farm.grid().get_unlocked_count());
}

}  // namespace
}  // namespace brotelia
