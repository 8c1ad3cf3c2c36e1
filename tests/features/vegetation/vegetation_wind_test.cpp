// The wind: which surfaces sway or shimmer by their material names, one shared material per source,
// and a clock that stands still while the game is paused.
#include "features/vegetation/vegetation_wind.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/standard_material.h"
#include "features/vegetation/crop_quality_effect.h"

namespace brotelia {
namespace {

std::shared_ptr<StandardMaterial> named(const std::string& name) {
  auto m = std::make_shared<StandardMaterial>();
  m->name = name;
  m->albedo = QColor(10, 200, 30);
  return m;
}

// A model of one mesh with a surface per material name.
std::shared_ptr<Node> model(const std::vector<std::string>& names) {
  auto root = std::make_shared<Node>("Root");
  auto& part = root->add<MeshNode>("Part");
  auto mesh = std::make_shared<Mesh>();
  for (const auto& n : names) {
    MeshBuilder b(named(n));
    b.add_box({0, 0.5f, 0}, {1, 1, 1});
    b.commit(*mesh);
  }
  part.set_mesh(mesh);
  return root;
}

TEST(VegetationWind, DecidesSwayByMaterialNameAndKind) {
  struct Case {
    const char* name;
    const char* kind;
    bool sways;
  } cases[] = {
      {"CarrotLeaf", "crop", true},       {"GreenLeaf", "crop", false},       {"carrot_root", "crop", false},
      {"TreeBark", "tree", false},        {"Canopy", "tree", true},           {"anything", "leaves", true},
      {"lettuce_fresh", "lettuce", true}, {"lettuce_soil", "lettuce", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VegetationWind::accepts(c.name, c.kind), c.sways) << c.name << " " << c.kind;
  EXPECT_TRUE(VegetationWind::accepts_quality("carrot_root", "carrot"));
  EXPECT_FALSE(VegetationWind::accepts_quality("wood_stake", "carrot"));
  EXPECT_FALSE(VegetationWind::accepts_quality("leaf", "tree"));
}

TEST(VegetationWind, AttachSharesMaterialsAndTreatsDiamondAsNormal) {
  VegetationWind wind;
  auto a = model({"carrot_leaf", "carrot_root"});
  // A second copy of the same model: its surfaces share the source materials.
  auto b = std::make_shared<Node>("Copy");
  b->add<MeshNode>("Part").set_mesh(a->find<MeshNode>("Part")->mesh());
  EXPECT_TRUE(wind.attach(*a, "carrot", 3));
  auto* part = a->find<MeshNode>("Part");
  ASSERT_NE(part->surface_override(0), nullptr);
  EXPECT_EQ(part->surface_override(1), nullptr);  // neither sways nor shimmers at diamond
  EXPECT_FLOAT_EQ(part->extra_cull_margin, VegetationWind::MAX_DISPLACEMENT);
  // Gold: the root now carries the shimmer; re-binding a model changes its materials in place.
  EXPECT_TRUE(wind.attach(*a, "carrot", 2));
  auto shimmer = std::dynamic_pointer_cast<ShaderMaterial>(part->surface_override(1));
  ASSERT_NE(shimmer, nullptr);
  EXPECT_FLOAT_EQ(shimmer->param_or("amplitude", -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(shimmer->param_or("quality_strength", -1.0f), 1.0f);
  EXPECT_EQ(shimmer->param_or("quality_tint", QColor()), CropQualityEffect::GOLD);
  // Another model of the same source shares the cached material.
  const std::size_t cached = wind.cached_count();
  wind.attach(*b, "carrot", 2);
  EXPECT_EQ(wind.cached_count(), cached);
  EXPECT_EQ(b->find<MeshNode>("Part")->surface_override(1), shimmer);
  // Nothing sways or shimmers: every override is cleared.
  auto still = model({"stone"});
  EXPECT_FALSE(wind.attach(*still, "tree_kind_without_leaves"));
  EXPECT_EQ(still->find<MeshNode>("Part")->surface_override(0), nullptr);
}

TEST(VegetationWind, ClockStandsStillWhilePausedAndClampsStrength) {
  VegetationWind wind;
  auto a = model({"carrot_leaf"});
  wind.attach(*a, "crop");
  auto m = std::dynamic_pointer_cast<ShaderMaterial>(a->find<MeshNode>("Part")->surface_override(0));
  ASSERT_NE(m, nullptr);
  wind.advance(0.5, true, 1.7);
  EXPECT_FLOAT_EQ(wind.time_seconds, 0.5f);
  EXPECT_FLOAT_EQ(wind.strength(), 1.0f);
  wind.advance(0.5, false, -0.3);
  EXPECT_FLOAT_EQ(wind.time_seconds, 0.5f);
  EXPECT_FLOAT_EQ(m->param_or("wind_strength", -1.0f), 0.0f);
  wind.advance(std::numeric_limits<double>::quiet_NaN(), true, 0.65);
  wind.advance(-1.0, true, 0.65);
  EXPECT_FLOAT_EQ(m->param_or("wind_time", -1.0f), 0.5f);
}

TEST(VegetationWind, InteractionBoundsWidenBySway) {
  const Aabb box({0, 0, 0}, {1, 2, 1});
  const Aabb wide = VegetationWind::interaction_bounds(box, {-2, 1, 1}, "tree");
  EXPECT_NEAR(wide.position.x(), -0.22f, 1e-5f);
  EXPECT_NEAR(wide.size.z(), 1.44f, 1e-5f);
  EXPECT_FLOAT_EQ(wide.size.y(), 2.0f);
}

}  // namespace
}  // namespace brotelia
