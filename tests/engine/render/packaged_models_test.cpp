// Every packaged model goes through the game's own importer and its content checks: a model the
// generator makes but the renderer refuses would leave a hole in the island.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <map>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"

namespace brotelia {
namespace {

std::vector<std::string> packaged_models() {
  std::vector<std::string> out;
  const QString base = QString::fromStdString(ModelLibrary::default_base());
  QDirIterator it(base + QStringLiteral("/assets"), {QStringLiteral("*.glb")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out.push_back(QDir(base).relativeFilePath(it.next()).toStdString());
  return out;
}

bool is_bed(const std::string& path) {
  return path.rfind("assets/farming/soil/soil_bed_", 0) == 0;
}

TEST(PackagedModels, EveryModelImportsAndBedsFollowTheBedRule) {
  ModelLibrary library;
  const auto paths = packaged_models();
  EXPECT_GT(paths.size(), 120u);
  int beds = 0;
  for (const auto& path : paths) {
    const auto& model =
        library.load(path, is_bed(path) ? ModelLibrary::Check::Bed : ModelLibrary::Check::Standard);
    EXPECT_TRUE(model.ok()) << model.error;
    beds += is_bed(path);
  }
  EXPECT_EQ(beds, 2);  // dry and wet
}

TEST(PackagedModels, CarryThePartsTheViewsLookUp) {
  const std::map<std::string, std::vector<const char*>> parts = {
      {"assets/buildings/mill/mill_level3.glb", {"Sails"}},
      {"assets/buildings/bakery/bakery.glb", {"SmokePoint"}},
      {"assets/buildings/composter/composter_level2.glb", {"CompostHeap"}},
      {"assets/buildings/order_board/order_board.glb",
       {"Bell", "Card_01_Cream", "Card_02_Blue", "Card_03_Pink"}},
      {"assets/buildings/chicken_coop/chicken_coop.glb", {"Body", "Trough"}},
      {"assets/buildings/cowshed/cowshed_level3.glb", {"Body", "Trough"}},
      {"assets/animals/cow/cow.glb", {"Head", "Tail"}},
  };
  ModelLibrary library;
  for (const auto& [path, names] : parts) {
    const auto& model = library.load(path);
    ASSERT_TRUE(model.ok()) << model.error;
    const auto root = model.scene->instantiate();
    for (const char* name : names) EXPECT_NE(root->find_child(name), nullptr) << path << " " << name;
  }
  // The bell swings from the top of its own mesh, and the overlay follows a bed's tapered ends.
  const auto board = library.load("assets/buildings/order_board/order_board.glb").scene->instantiate();
  EXPECT_NE(board->find<MeshNode>("Bell"), nullptr);
  const auto& overlay = library.load("assets/farming/soil/fertilizer_overlay.glb");
  ASSERT_TRUE(overlay.ok()) << overlay.error;
  for (const auto& mesh : overlay.scene->meshes()) {
    EXPECT_GE(mesh->blend_shape_index("TaperNorth"), 0);
    EXPECT_GE(mesh->blend_shape_index("TaperSouth"), 0);
  }
}

}  // namespace
}  // namespace brotelia
