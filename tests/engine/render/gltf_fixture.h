/*
 * Assembles a tinygltf model piece by piece and writes it out as a binary glTF string. Each add
 * method appends to a list in the shared model and returns the position, which the next step
 * takes: a material goes into a primitive, primitives into a mesh, a mesh into a node. Vertex and
 * index bytes all go into one buffer. Positions serve as references, so nothing may be removed or
 * reordered once handed out. The model is public, so a test can alter it before calling glb().
 */
#pragma once
// Builds small glTF binaries in memory for the importer's tests, so each test shows the one fault it
// is about.
#include <tiny_gltf.h>

#include <QVector3D>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace brotelia::test {

class GltfFixture {
 public:
  tinygltf::Model model;

  // The one buffer and one scene must exist from the start, because the add methods write to
  // buffers[0] and scenes[0] without checking.
  GltfFixture() {
    model.buffers.emplace_back();
    model.scenes.emplace_back();
    model.defaultScene = 0;
    model.asset.version = "2.0";
  }

  int add_material(const std::string& name, std::vector<double> base = {1, 1, 1, 1}) {
    tinygltf::Material m;
    m.name = name;
    m.pbrMetallicRoughness.baseColorFactor = std::move(base);
    m.pbrMetallicRoughness.roughnessFactor = 0.8;
    model.materials.push_back(m);
    return static_cast<int>(model.materials.size()) - 1;
  }

  int add_floats(const std::vector<float>& values, int type) {
    // Zero bytes pad the buffer to a multiple of four, since glTF wants float data aligned to its
    // component size. After three 16-bit indices (6 bytes), two are added and the floats start at
    // 8.
    auto& data = model.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = values.size() * 4;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    data.insert(data.end(), bytes, bytes + values.size() * 4);
    model.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.type = type;
    // The count is in elements, not floats: 12 floats make 4 VEC3 or 3 VEC4. Other types are
    // counted as pairs, so this suits only VEC2 besides those two.
    a.count = values.size() / (type == TINYGLTF_TYPE_VEC3 ? 3 : type == TINYGLTF_TYPE_VEC4 ? 4 : 2);
    if (type == TINYGLTF_TYPE_VEC3) {
      // glTF asks for the bounds of positions.
      a.minValues = {1e9, 1e9, 1e9};
      a.maxValues = {-1e9, -1e9, -1e9};
      for (std::size_t i = 0; i < values.size(); ++i) {
        // The bounds start inverted, so the first value on each axis replaces them. The remainder
        // picks the axis: value 4 is the y of the second point.
        a.minValues[i % 3] = std::min(a.minValues[i % 3], double(values[i]));
        a.maxValues[i % 3] = std::max(a.maxValues[i % 3], double(values[i]));
      }
    }
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size()) - 1;
  }

  int add_indices(const std::vector<std::uint16_t>& values) {
    auto& data = model.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = values.size() * 2;
    // Indices take two bytes each and are copied as they lie in memory, which matches glTF's
    // little-endian layout on a little-endian machine.
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    data.insert(data.end(), bytes, bytes + values.size() * 2);
    model.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    a.type = TINYGLTF_TYPE_SCALAR;
    a.count = values.size();
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size()) - 1;
  }

  static std::vector<float> flat(const std::vector<QVector3D>& points) {
    std::vector<float> out;
    for (const auto& p : points) out.insert(out.end(), {p.x(), p.y(), p.z()});
    return out;
  }

  // A primitive of the given triangles (three points each) with flat up normals.
  tinygltf::Primitive primitive(const std::vector<QVector3D>& corners, int material) {
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.material = material;
    // No indices are set, so each three corners in a row form one triangle and the number of
    // corners should be a multiple of three.
    p.attributes["POSITION"] = add_floats(flat(corners), TINYGLTF_TYPE_VEC3);
    // One normal is made per corner because glTF requires the attributes of a primitive to have
    // equal counts.
    p.attributes["NORMAL"] =
        add_floats(flat(std::vector<QVector3D>(corners.size(), {0, 1, 0})), TINYGLTF_TYPE_VEC3);
    return p;
  }

  int add_mesh(const std::string& name, std::vector<tinygltf::Primitive> primitives,
               std::vector<std::string> target_names = {}) {
    tinygltf::Mesh m;
    m.name = name;
    m.primitives = std::move(primitives);
    if (!target_names.empty()) {
      tinygltf::Value::Array names;
      for (auto& n : target_names) names.emplace_back(n);
      tinygltf::Value::Object extras;
      // Morph target names have no field of their own in glTF; by convention they go in the mesh's
      // extras. Only the names are stored here, and the targets themselves must already be in the
      // primitives.
      extras["targetNames"] = tinygltf::Value(names);
      m.extras = tinygltf::Value(extras);
    }
    model.meshes.push_back(m);
    return static_cast<int>(model.meshes.size()) - 1;
  }

  int add_node(const std::string& name, int mesh = -1, std::vector<double> translation = {},
               bool root = true) {
    tinygltf::Node n;
    n.name = name;
    n.mesh = mesh;
    n.translation = std::move(translation);
    model.nodes.push_back(n);
    const int index = static_cast<int>(model.nodes.size()) - 1;
    // A node that is not a root is in the node list but in no scene, so the caller has to add its
    // index to a parent's children for it to be reached.
    if (root) model.scenes[0].nodes.push_back(index);
    return index;
  }

  std::string glb() const {
    tinygltf::TinyGLTF writer;
    std::stringstream out;
    // The last two arguments turn pretty-printing off and select the binary container over JSON
    // text.
    writer.WriteGltfSceneToStream(&model, out, false, true);
    return out.str();
  }
};

// A flat 2 by 2 bed (x and z from -1 to 1) of two triangles.
inline std::vector<QVector3D> bed_square() {
  // Both triangles run counter-clockwise seen from above, so their front faces point up, in line
  // with the normals that primitive() gives them.
  return {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, 1}, {1, 0, -1}};
}

}  // namespace brotelia::test
