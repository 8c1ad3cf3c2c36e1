// The purchasable land markers over the packaged island: which lots show a tile, pointer picking inside
// the inset border, the hover and tutorial styles and the icon brightening when a lot comes within reach.
#include "features/rendering/expansion_squares.h"

#include <gtest/gtest.h>

#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_node.h"
#include "engine/render/shader_material.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/grid/farm_grid.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

class ExpansionSquaresTest : public ::testing::Test {
 protected:
  // Level 2, so the east lot (price 60, level 2) is open to the player once coins allow.
  ExpansionSquaresTest() : farm(Json::object({{"coins", 0}, {"progression", Json::object({{"xp", 120}})}})) {}
  void SetUp() override {
    camera = &farm.scene.root().add<Camera>("Camera");
    camera->set_viewport({800, 600});
    camera->size = 20.0f;
    farm.scene.camera = camera;
    squares = &farm.scene.root().add<ExpansionSquares>();
    farm.session->expansion.set_simulation_active(true);
    squares->configure(farm.grid(), farm.session->expansion);
  }
  ExpansionSystem& expansion() { return farm.session->expansion; }
  Ref<LandArea> area(const std::string& id) { return expansion().find_area(id); }
  // The screen point above a world position on the tiles' plane, seen from straight above.
  QPointF above(float x, float z) {
    camera->look_at({x, 20, z}, {x, 0, z}, {0, 0, -1});
    return camera->unproject_position({x, ExpansionSquares::SURFACE_Y, z});
  }
  QVector3D centre(const LandArea& a) {
    const float cs = float(farm.grid().cell_size());
    return {float(farm.grid().origin().x) + (a.cells.position.x + a.cells.width / 2.0f) * cs, 0,
            float(farm.grid().origin().z) + (a.cells.position.z + a.cells.depth / 2.0f) * cs};
  }
  bool shown(const std::string& id) { return squares->tile(id) && squares->tile(id)->visible(); }

  Farm farm;
  Camera* camera = nullptr;
  ExpansionSquares* squares = nullptr;
};

TEST_F(ExpansionSquaresTest, TilesShowOnlyOnLockedLotsBorderingOwnedLand) {
  EXPECT_EQ(squares->tile("home"), nullptr);
  for (const char* id : {"east", "south", "north_meadow", "west_field"}) EXPECT_TRUE(shown(id)) << id;
  // Separated from owned land by another locked lot.
  for (const char* id : {"east_grove", "northeast_point", "southeast_cove"}) EXPECT_FALSE(shown(id)) << id;
  const MeshNode* east = squares->tile("east");
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->name(), "Square_east");
  EXPECT_FALSE(east->cast_shadows);
  ASSERT_NE(east->find_child("Discovery"), nullptr);
  // The tile is the lot's size minus the inset on each side, at the terrain's height.
  const auto a = area("east");
  const float cs = float(farm.grid().cell_size());
  const Aabb box = east->mesh()->bounds();
  EXPECT_NEAR(box.size.x(), a->cells.width * cs - 2 * ExpansionSquares::INSET, 1e-4);
  EXPECT_NEAR(box.size.z(), a->cells.depth * cs - 2 * ExpansionSquares::INSET, 1e-4);
  EXPECT_NEAR(east->position().y(), ExpansionSquares::SURFACE_Y, 1e-6);
  EXPECT_NEAR(squares->icon("east")->position().y(), 0.96f, 1e-5);

  farm.session->economy.earn(1000);
  ASSERT_EQ(expansion().purchase("east"), ExpansionSystem::Result::SUCCESS);
  EXPECT_FALSE(shown("east"));
  EXPECT_TRUE(shown("east_grove"));
}

TEST_F(ExpansionSquaresTest, PointerPicksAVisibleTileInsideItsInsetBorder) {
  const auto east = area("east");
  const QVector3D c = centre(*east);
  EXPECT_EQ(squares->at_pointer(*camera, above(c.x(), c.z())), east);
  const float cs = float(farm.grid().cell_size());
  const float west_edge = float(farm.grid().origin().x) + east->cells.position.x * cs;
  // Inside the inset strip along the owned land, then just inside the tile.
  EXPECT_EQ(squares->at_pointer(*camera, above(west_edge + 0.05f, c.z())), nullptr);
  EXPECT_EQ(squares->at_pointer(*camera, above(west_edge + 0.15f, c.z())), east);
  // A lot whose tile is hidden, owned land and the sky pick nothing.
  const QVector3D grove = centre(*area("east_grove"));
  EXPECT_EQ(squares->at_pointer(*camera, above(grove.x(), grove.z())), nullptr);
  const QVector3D home = centre(*area("home"));
  EXPECT_EQ(squares->at_pointer(*camera, above(home.x(), home.z())), nullptr);
  camera->look_at({0, 0, 0}, {0, 10, 0}, {0, 0, -1});  // looking up: the ray never meets the ground
  EXPECT_EQ(squares->at_pointer(*camera, QPointF(400, 300)), nullptr);
}

TEST_F(ExpansionSquaresTest, HoverTutorialAndReachStyleTheTiles) {
  const auto east = area("east"), south = area("south");
  auto alpha = [&](const char* id) { return squares->icon(id)->modulate.alpha(); };
  EXPECT_EQ(squares->tile("east")->material_override, squares->normal_material());
  EXPECT_EQ(alpha("east"), 77);
  EXPECT_NEAR(squares->icon("east")->width, 1.12f, 1e-5);

  squares->set_hover(east);
  EXPECT_EQ(squares->hovered(), east);
  EXPECT_EQ(squares->tile("east")->material_override, squares->highlight_material());
  EXPECT_EQ(alpha("east"), 255);
  squares->set_tutorial(south);
  EXPECT_EQ(squares->tile("south")->material_override, squares->tutorial_material());
  squares->set_tutorial(east);  // hover wins over the tutorial look
  EXPECT_EQ(squares->tile("east")->material_override, squares->highlight_material());
  squares->set_hover(nullptr);
  EXPECT_EQ(squares->tile("east")->material_override, squares->tutorial_material());
  squares->show_tutorial(true, 0.6f);
  EXPECT_FLOAT_EQ(squares->tutorial_material()->param_or("hint_opacity", 0.0f), 0.6f);
  EXPECT_TRUE(squares->tutorial_material()->param_or("hovered", false));
  squares->show_tutorial(false, 0.6f);
  EXPECT_FLOAT_EQ(squares->tutorial_material()->param_or("hint_opacity", 0.0f), 1.0f);
  EXPECT_FALSE(squares->tutorial_material()->param_or("hovered", true));
  squares->set_tutorial(nullptr);

  // Coins from a sale bring the east lot (level 2) within reach; the south lot needs level 3.
  EXPECT_FALSE(ExpansionSquares::affordable(expansion(), *east));
  farm.session->economy.earn(east->price + expansion().get_seed_reserve());
  EXPECT_TRUE(ExpansionSquares::affordable(expansion(), *east));
  EXPECT_EQ(alpha("east"), 255);
  EXPECT_NEAR(squares->icon("east")->width, ExpansionSquares::ICON_METERS, 1e-5);
  farm.session->economy.earn(south->price);
  EXPECT_FALSE(ExpansionSquares::affordable(expansion(), *south));
  EXPECT_EQ(alpha("south"), 77);
}

}  // namespace
}  // namespace brotelia
