/*
 * Runs a table of paths through a checker that is given no folder, and compares its answers for
 * scenes and textures with the expected ones. Accepted paths start with assets/ and end in a named
 * .glb or .png file in lower case; dot segments, doubled slashes, backslashes and a trailing slash
 * fail both questions. The shared default checker is then asked about one good path.
 */
#include "features/content/asset_checker.h"

#include <gtest/gtest.h>

namespace brotelia {
namespace {

TEST(PackagedAssetCheckerTest, AcceptsOnlyPackagedPathsOfTheRightKind) {
  struct Case {
    const char* path;
    bool scene;
    bool texture;
  };
  const Case cases[] = {
      {"assets/crops/carrot_ripe.glb", true, false},
      {"assets/icons/carrot.png", false, true},
      {"assets/a.glb", true, false},
      {"", false, false},
      {"assets/", false, false},
      {"assets/.glb", false, false},
      {"crops/carrot.glb", false, false},
      {"/assets/carrot.glb", false, false},
      {"assets/../secret.glb", false, false},
      {"assets/./carrot.glb", false, false},
      {"assets//carrot.glb", false, false},
      {"assets/crops\\carrot.glb", false, false},
      {"assets/crops/carrot.gltf", false, false},
      {"assets/crops/carrot.GLB", false, false},
      {"assets/icons/carrot.png/", false, false},
  };
  const PackagedAssetChecker checker;
  for (const auto& c : cases) {
    EXPECT_EQ(checker.can_instantiate_scene(c.path), c.scene) << c.path;
    EXPECT_EQ(checker.can_load_texture(c.path), c.texture) << c.path;
  }
  EXPECT_TRUE(default_asset_checker().can_instantiate_scene("assets/a.glb"));
}

}  // namespace
}  // namespace brotelia
