/*
 * Builds small glTF models in memory, passes their bytes to GltfImporter and checks the scene or
 * the error text that comes back. A GltfFixture is filled or altered first and then turned into
 * bytes by glb(), so a change to the fixture counts only for a later glb() call. The bed tests
 * hand the imported scene on to check_bed, which answers with an empty string when it accepts the
 * model. The library test writes such bytes to a temporary folder and loads them by relative path
 * through ModelLibrary.
 */
#include "engine/render/gltf_importer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/render/gltf_fixture.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_library.h"
#include "engine/render/standard_material.h"

namespace brotelia {
namespace {

using test::GltfFixture;

// A crop-like model: a "Stem" with two primitives (leaf and wood), and a child "Fruit" below it.
GltfFixture plant() {
  // The order of the add calls matters: the refusal cases below reach into this model by index, as
  // meshes[0] with two primitives, meshes[1] with one, and nodes[0].
  GltfFixture f;
  const int leaf = f.add_material("carrot_leaf", {0.2, 0.5, 0.1, 1});
  const int wood = f.add_material("stake_wood");
  // Three vertices with a top at y = 1. The bounds check and the out-of-range index case both
  // depend on this shape.
  const std::vector<QVector3D> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const int mesh = f.add_mesh("StemMesh", {f.primitive(tri, leaf), f.primitive(tri, wood)});
  const int fruit_mesh = f.add_mesh("FruitMesh", {f.primitive(tri, leaf)});
  const int stem = f.add_node("Stem", mesh, {0, 0.5, 0});
  const int fruit = f.add_node("Fruit", fruit_mesh, {0, 1, 0}, false);
  // The fruit hangs below the stem, so its offset of 1 adds to the stem's 0.5 and puts its origin
  // at y = 1.5.
  f.model.nodes[static_cast<std::size_t>(stem)].children.push_back(fruit);
  return f;
}

TEST(GltfImport, KeepsNamesPrimitivesMaterialsAndTree) {
  const auto result = GltfImporter::load_memory(plant().glb(), "plant.glb");
  ASSERT_TRUE(result.ok()) << result.error;
  const auto root = result.scene->instantiate();
  auto* stem = root->find<MeshNode>("Stem");
  ASSERT_NE(stem, nullptr);
  EXPECT_EQ(stem->position(), QVector3D(0, 0.5f, 0));
  ASSERT_EQ(stem->mesh()->surface_count(), 2);
  // The cast gives null for another material type, so the assertion after it also proves that the
  // importer made a StandardMaterial.
  auto* leaf = dynamic_cast<StandardMaterial*>(stem->mesh()->surface(0).material.get());
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->name, "carrot_leaf");
  EXPECT_EQ(stem->mesh()->surface(1).material->name, "stake_wood");
  // Linear base colours arrive as the sRGB values the materials hold: linear 0.5 is sRGB 188.
  EXPECT_NEAR(leaf->albedo.green(), 188, 1);
  // plant() passes no roughness, so this pins the value that arrives when a model gives none.
  EXPECT_NEAR(leaf->roughness, 0.8f, 1e-6);
  auto* fruit = stem->find<MeshNode>("Fruit");
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->global_transform().map(QVector3D()), QVector3D(0, 1.5f, 0));
  // The CPU copy of the geometry is there for merging and picking.
  EXPECT_EQ(fruit->mesh()->surface(0).positions.size(), 3u);
  // Copies share meshes but not poses.
  const auto copy = result.scene->instantiate();
  EXPECT_EQ(copy->find<MeshNode>("Stem")->mesh(), stem->mesh());
  // Moves the first copy after the second was made; the second must still stand at the imported
  // pose.
  stem->set_position({5, 5, 5});
  EXPECT_EQ(copy->find<MeshNode>("Stem")->position(), QVector3D(0, 0.5f, 0));
  EXPECT_NEAR(result.scene->bounds().end().y(), 2.5f, 1e-5);  // the fruit tops out at 1.5 + 1
}

TEST(GltfImport, NamedMorphTargetsBecomeBlendShapes) {
  GltfFixture f;
  const int soil = f.add_material("soil");
  auto p = f.primitive(test::bed_square(), soil);
  // A shape needs one delta per vertex, six for this square. Entries the loop leaves alone stay
  // zero, so those vertices do not move.
  std::vector<QVector3D> north(6), south(6);
  for (int i = 0; i < 6; ++i) {
    const float z = test::bed_square()[static_cast<std::size_t>(i)].z();
    // Both ends are drawn towards the middle: the z < 0 edge moves by +0.3 and the z > 0 edge by
    // -0.3.
    if (z < 0) north[static_cast<std::size_t>(i)] = {0, 0, 0.3f};
    if (z > 0) south[static_cast<std::size_t>(i)] = {0, 0, -0.3f};
  }
  // Targets are matched to names by position, so north has to be pushed first to line up with
  // "TaperNorth" in the list given to add_mesh.
  p.targets.push_back({{"POSITION", f.add_floats(GltfFixture::flat(north), TINYGLTF_TYPE_VEC3)}});
  p.targets.push_back({{"POSITION", f.add_floats(GltfFixture::flat(south), TINYGLTF_TYPE_VEC3)}});
  f.add_node("Bed", f.add_mesh("Bed", {p}, {"TaperNorth", "TaperSouth"}));
  const auto result = GltfImporter::load_memory(f.glb(), "bed.glb");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(GltfImporter::check_bed(*result.scene), "");
  const auto root = result.scene->instantiate();
  auto* bed = root->find<MeshNode>("Bed");
  ASSERT_EQ(bed->mesh()->blend_shape_names(), (std::vector<std::string>{"TaperNorth", "TaperSouth"}));
  ASSERT_EQ(bed->mesh()->surface(0).blend_shapes.size(), 2u);
  EXPECT_EQ(bed->mesh()->surface(0).blend_shapes[0].position_deltas[0], QVector3D(0, 0, 0.3f));
  EXPECT_TRUE(bed->set_blend_shape_weight("TaperSouth", 1.0f));
  // An unknown shape name is reported by the return value.
  EXPECT_FALSE(bed->set_blend_shape_weight("TaperEast", 1.0f));
  EXPECT_EQ(bed->blend_shape_weight("TaperSouth"), 1.0f);

  // The same shapes in the other order are refused by the bed rule.
  std::swap(f.model.meshes[0].primitives[0].targets[0], f.model.meshes[0].primitives[0].targets[1]);
  // Only the deltas changed places; the name list is as before. The file still imports, so the
  // refusal has to come from check_bed looking at which way the vertices move.
  const auto swapped = GltfImporter::load_memory(f.glb(), "bed.glb");
  ASSERT_TRUE(swapped.ok());
  EXPECT_NE(GltfImporter::check_bed(*swapped.scene).find("north, south order"), std::string::npos);
}

TEST(GltfImport, BedRuleWantsTwoUnitsAndTwoShapes) {
  GltfFixture f;
  const int soil = f.add_material("soil");
  auto wide = test::bed_square();
  // Stretches the bed from 2 units to 3.
  for (auto& p : wide) p.setX(p.x() * 1.5f);
  f.add_node("Bed", f.add_mesh("Bed", {f.primitive(wide, soil)}));
  auto result = GltfImporter::load_memory(f.glb(), "wide_bed.glb");
  ASSERT_TRUE(result.ok());
  // This bed has no blend shapes either, so the width complaint must appear even when both rules
  // are broken.
  EXPECT_NE(GltfImporter::check_bed(*result.scene).find("2 units wide"), std::string::npos);

  GltfFixture g;
  g.add_node("Bed", g.add_mesh("Bed", {g.primitive(test::bed_square(), g.add_material("soil"))}));
  result = GltfImporter::load_memory(g.glb(), "flat_bed.glb");
  ASSERT_TRUE(result.ok());
  EXPECT_NE(GltfImporter::check_bed(*result.scene).find("two blend shapes"), std::string::npos);
}

TEST(GltfImport, RefusesModelsThatWouldReadOutOfRange) {
  // Each case breaks a fresh plant() in one way and names a fragment of the error expected for it.
  struct Case {
    const char* name;
    std::function<void(GltfFixture&)> damage;
    const char* message;
  } cases[] = {
      {"no material", [](GltfFixture& f) { f.model.meshes[0].primitives[1].material = -1; },
       "has no standard material"},
      {"material past the list", [](GltfFixture& f) { f.model.meshes[0].primitives[0].material = 9; },
       "has no standard material"},
      {"morph target without a name",
       [](GltfFixture& f) {
         // Reusing the position accessor keeps the target itself readable, so the absent names are
         // what is left to refuse.
         auto& p = f.model.meshes[0].primitives[0];
         p.targets.push_back({{"POSITION", p.attributes["POSITION"]}});
       },
       "morph targets without names"},
      {"fewer names than targets",
       [](GltfFixture& f) {
         // Two targets against one name: the counts must agree, or a shape would have no name to
         // be set by.
         auto& m = f.model.meshes[1];
         auto& p = m.primitives[0];
         p.targets.push_back({{"POSITION", p.attributes["POSITION"]}});
         p.targets.push_back({{"POSITION", p.attributes["POSITION"]}});
         tinygltf::Value::Object extras;
         extras["targetNames"] =
             tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(std::string("TaperNorth"))});
         m.extras = tinygltf::Value(extras);
       },
       "2 morph targets but 1 target names"},
      {"index past the vertices",
       [](GltfFixture& f) {
         // The primitive has three vertices, so 2 is the last valid index and 7 points past them.
         f.model.meshes[0].primitives[0].indices = f.add_indices({0, 1, 7});
       },
       "index past its last vertex"},
      {"accessor past its buffer",
       [](GltfFixture& f) {
         // The accessor now claims 900 normals where data for three was written.
         f.model.accessors[static_cast<std::size_t>(f.model.meshes[0].primitives[0].attributes["NORMAL"])]
             .count = 900;
       },
       "reads past the end of its buffer"},
      {"node with a missing mesh", [](GltfFixture& f) { f.model.nodes[0].mesh = 12; },
       "mesh that does not exist"},
      {"lines instead of triangles", [](GltfFixture& f) { f.model.meshes[0].primitives[0].mode = 1; },
       "not a triangle list"},
  };
  for (const auto& c : cases) {
    // Rebuilt for every case, so that one case's damage does not carry over into the next.
    GltfFixture f = plant();
    c.damage(f);
    const auto result = GltfImporter::load_memory(f.glb(), "plant.glb");
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.name << ": " << result.error;
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(result.error.rfind("plant.glb: ", 0), 0u) << c.name;
  }
  EXPECT_FALSE(GltfImporter::load_memory("not a model", "junk.glb").ok());
  EXPECT_NE(GltfImporter::load_file("/no/such/file.glb").error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

TEST(ModelLibraryLoading, LoadsEachFileOnceAndKeepsRefusals) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // QFile does not create folders, so both levels must exist before write() is called.
  QDir(dir.path()).mkpath(QStringLiteral("assets/beds"));
  // ASSERT_TRUE needs a function returning void, and a failure leaves just this lambda. The file
  // is closed when f goes out of scope, so the bytes are on disk before the library reads them.
  auto write = [&](const char* relative, const std::string& bytes) {
    QFile f(dir.filePath(QString::fromUtf8(relative)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  };
  write("assets/plant.glb", plant().glb());
  GltfFixture flat;
  flat.add_node("Bed", flat.add_mesh("Bed", {flat.primitive(test::bed_square(), flat.add_material("soil"))}));
  write("assets/beds/dry.glb", flat.glb());

  ModelLibrary library(dir.path().toStdString());
  const auto& first = library.load("assets/plant.glb");
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(first.scene->source(), "assets/plant.glb");
  // first is read again after a second load, so the library has to keep the entry behind the
  // reference alive.
  EXPECT_EQ(library.load("assets/plant.glb").scene, first.scene);  // the same shared model
  const auto& bed = library.load("assets/beds/dry.glb", ModelLibrary::Check::Bed);
  EXPECT_FALSE(bed.ok());
  EXPECT_EQ(bed.error.rfind("assets/beds/dry.glb: ", 0), 0u) << bed.error;
  // The same path was refused a moment ago under Check::Bed. A remembered refusal must therefore
  // belong to the check as well as to the path.
  EXPECT_TRUE(library.load("assets/beds/dry.glb").ok()) << "as a plain model it is fine";
  EXPECT_NE(library.load("assets/missing.glb").error.find("cannot be read"), std::string::npos);
  // Climbing out with ".." and an absolute path get the same message. It differs from "cannot be
  // read", so the path is what is refused, whether or not the file exists.
  EXPECT_NE(library.load("../outside.glb").error.find("inside the project"), std::string::npos);
  EXPECT_NE(library.load("/etc/passwd").error.find("inside the project"), std::string::npos);
}

}  // namespace
}  // namespace brotelia
