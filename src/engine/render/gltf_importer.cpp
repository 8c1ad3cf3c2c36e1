/*
 * Turns the bytes of a binary glTF into a ModelScene, or into a single error message. tinygltf
 * parses the bytes; then materials, meshes and the node tree are built in that order, because
 * primitives look up materials and nodes look up meshes by their glTF index. Reader fetches
 * accessor data for the meshes, checking where it lies first, and its error string also collects
 * what goes wrong in the tree. A failure at any step returns a null scene, so a half-built model
 * never comes out. The bed check is separate and works on a finished scene.
 */
#include "engine/render/gltf_importer.h"

#include <tiny_gltf.h>

#include <QFile>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "engine/render/mesh_node.h"
#include "engine/render/standard_material.h"

namespace brotelia {

namespace {

// Input outside 0..1 is clamped first, so a factor above one becomes plain white. The curve is
// linear near black and a power above that: 0.5 gives 1.055 * 0.749 - 0.055, about 0.735.
float linear_to_srgb(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// Zero marks a type the importer does not read, such as a matrix; the callers turn it into an
// error.
int component_count(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    default:
      return 0;
  }
}

// Bytes per component, with zero for unknown types. A size here does not mean the type is
// accepted: the switches in `floats` and `indices` narrow the choice further.
int component_size(int component_type) {
  switch (component_type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// Holds the model by reference, so the model must outlive the reader. Its methods return false on
// failure and leave the reason in `error`.
class Reader {
 public:
  Reader(const tinygltf::Model& model, std::string source) : _m(model), _source(std::move(source)) {}

  std::string error;

  // Keeps the first message only, so the root cause is not overwritten while callers back out. It
  // returns false so that a check can end with `return fail(...)`.
  bool fail(const std::string& what) {
    if (error.empty()) error = _source + ": " + what;
    return false;
  }

  // Reads an accessor as floats with `want` components per element (normalised integers become 0..1).
  bool floats(int index, int want_min, int want_max, const std::string& what, std::vector<float>& out,
              int& comps) {
    if (index < 0 || static_cast<std::size_t>(index) >= _m.accessors.size())
      return fail(what + " has no accessor");
    const auto& a = _m.accessors[static_cast<std::size_t>(index)];
    // An unsupported type counts as 0 components and fails the range test below, since the callers
    // here ask for at least two.
    comps = component_count(a.type);
    if (comps < want_min || comps > want_max) return fail(what + " has the wrong element type");
    // A sparse accessor replaces some elements from a second list; reading only the base data
    // would give wrong vertices without any warning.
    if (a.sparse.isSparse) return fail(what + " uses a sparse accessor, which is not supported");
    const unsigned char* base = nullptr;
    int stride = 0;
    if (!locate(a, what, base, stride)) return false;
    // The output is flat: component k of element i sits at i * comps + k. On a later failure it is
    // left partly filled, so callers must not use it after false.
    out.resize(a.count * static_cast<std::size_t>(comps));
    const int csize = component_size(a.componentType);
    for (std::size_t i = 0; i < a.count; ++i) {
      const unsigned char* e = base + i * static_cast<std::size_t>(stride);
      for (int k = 0; k < comps; ++k) {
        const unsigned char* p = e + k * csize;
        float v = 0.0f;
        switch (a.componentType) {
          case TINYGLTF_COMPONENT_TYPE_FLOAT:
            // Copied bytewise because the data may start at an address that is not aligned for a
            // float.
            std::memcpy(&v, p, 4);
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // With `normalized` set, 255 becomes 1.0; without it, it stays 255.0.
            v = a.normalized ? *p / 255.0f : *p;
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            v = a.normalized ? s / 65535.0f : s;
            break;
          }
          // Signed bytes, signed shorts and 32-bit integers have a known size but end here.
          default:
            return fail(what + " has an unsupported component type");
        }
        if (!std::isfinite(v)) return fail(what + " holds a value that is not a number");
        out[i * static_cast<std::size_t>(comps) + static_cast<std::size_t>(k)] = v;
      }
    }
    return true;
  }

  bool indices(int index, std::size_t vertex_count, const std::string& what,
               std::vector<std::uint32_t>& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= _m.accessors.size())
      return fail(what + " has no accessor");
    const auto& a = _m.accessors[static_cast<std::size_t>(index)];
    if (a.type != TINYGLTF_TYPE_SCALAR) return fail(what + " indices are not scalars");
    const unsigned char* base = nullptr;
    int stride = 0;
    if (!locate(a, what + " indices", base, stride)) return false;
    // Three indices make one triangle, so a count of 7 would leave one over.
    if (a.count % 3 != 0) return fail(what + " indices do not make whole triangles");
    out.resize(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
      const unsigned char* p = base + i * static_cast<std::size_t>(stride);
      std::uint32_t v = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          v = *p;
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t s;
          std::memcpy(&s, p, 2);
          v = s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
          std::memcpy(&v, p, 4);
          break;
        default:
          return fail(what + " indices have an unsupported type");
      }
      // Valid indices run from 0 to vertex_count - 1: with 24 vertices, 23 passes and 24 is
      // refused. An empty vertex list therefore refuses any index.
      if (v >= vertex_count) return fail(what + " has an index past its last vertex");
      out[i] = v;
    }
    return true;
  }

 private:
  // Follows accessor to buffer view to buffer, and yields the address of the first element and the
  // byte distance between elements. `base` is set only on success.
  bool locate(const tinygltf::Accessor& a, const std::string& what, const unsigned char*& base, int& stride) {
    const int comps = component_count(a.type);
    const int csize = component_size(a.componentType);
    if (comps == 0 || csize == 0) return fail(what + " has an unsupported accessor type");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= _m.bufferViews.size()) {
      return fail(what + " has no buffer view");
    }
    const auto& view = _m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= _m.buffers.size()) {
      return fail(what + " has no buffer");
    }
    const auto& buffer = _m.buffers[static_cast<std::size_t>(view.buffer)].data;
    // A stride of zero means tightly packed, so the element size is used: three floats give 12
    // bytes. Interleaved data brings its own larger stride.
    stride = view.byteStride ? static_cast<int>(view.byteStride) : comps * csize;
    const std::size_t element = static_cast<std::size_t>(comps * csize);
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 10 elements of 12 bytes at
    // stride 32 need 9 * 32 + 12 = 300. Zero elements are handled apart because count - 1 would
    // wrap around.
    const std::size_t need = a.count == 0 ? 0 : (a.count - 1) * static_cast<std::size_t>(stride) + element;
    // Two limits are tested: the view must end inside the buffer, and the accessor must end inside
    // its view, so it cannot run on into a neighbouring view's data.
    if (view.byteOffset + view.byteLength > buffer.size() || a.byteOffset + need > view.byteLength) {
      return fail(what + " reads past the end of its buffer");
    }
    base = buffer.data() + start;
    return true;
  }

  const tinygltf::Model& _m;
  std::string _source;
};

// Expects three floats per vector; the callers make sure of that by asking `floats` for exactly
// three components.
std::vector<QVector3D> as_vec3(const std::vector<float>& f) {
  std::vector<QVector3D> out(f.size() / 3);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
  return out;
}

std::shared_ptr<StandardMaterial> convert_material(const tinygltf::Material& m) {
  auto out = std::make_shared<StandardMaterial>();
  out->name = m.name;
  const auto& f = m.pbrMetallicRoughness.baseColorFactor;
  // Without four values the material keeps its default albedo. Alpha is coverage rather than
  // colour, so it is clamped but not put through the sRGB curve.
  if (f.size() == 4) {
    out->albedo = QColor::fromRgbF(linear_to_srgb(f[0]), linear_to_srgb(f[1]), linear_to_srgb(f[2]),
                                   static_cast<float>(std::clamp(f[3], 0.0, 1.0)));
  }
  out->roughness = static_cast<float>(std::clamp(m.pbrMetallicRoughness.roughnessFactor, 0.0, 1.0));
  out->metallic = static_cast<float>(std::clamp(m.pbrMetallicRoughness.metallicFactor, 0.0, 1.0));
  auto specular_ext = m.extensions.find("KHR_materials_specular");
  // The extension is optional: if it, its factor or a numeric value is absent, the default
  // specular stays.
  if (specular_ext != m.extensions.end() && specular_ext->second.Has("specularFactor") &&
      specular_ext->second.Get("specularFactor").IsNumber()) {
    out->specular = static_cast<float>(
        std::clamp(specular_ext->second.Get("specularFactor").GetNumberAsDouble(), 0.0, 1.0));
  }
  // Only BLEND turns on alpha blending; MASK is treated as opaque, like OPAQUE.
  out->blend = m.alphaMode == "BLEND" ? BlendMode::Alpha : BlendMode::Opaque;
  out->double_sided = m.doubleSided;
  return out;
}

}  // namespace

// Reads the whole file and hands it to `load_memory`, passing the chosen name on so that later
// messages use it too.
GltfImporter::Result GltfImporter::load_file(const std::string& path, const std::string& display_name) {
  const std::string& name = display_name.empty() ? path : display_name;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {nullptr, name + ": the model file cannot be read"};
  const QByteArray bytes = file.readAll();
  return load_memory(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), name);
}

GltfImporter::Result GltfImporter::load_memory(const std::string& bytes, const std::string& source) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err;
  std::string warn;
  const bool parsed =
      loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<unsigned int>(bytes.size()));
  if (!parsed)
    return {nullptr, source + ": not a readable glTF binary" + (err.empty() ? "" : " (" + err + ")")};

  Reader r(model, source);
  std::vector<std::shared_ptr<Material>> materials;
  // One entry per glTF material, in the same order, so a primitive's material number can index
  // this list directly.
  for (const auto& m : model.materials) materials.push_back(convert_material(m));

  std::vector<std::shared_ptr<Mesh>> meshes;
  for (std::size_t mi = 0; mi < model.meshes.size(); ++mi) {
    const auto& gm = model.meshes[mi];
    // A mesh without a name is called by its number in messages.
    const std::string mesh_what = "mesh '" + (gm.name.empty() ? std::to_string(mi) : gm.name) + "'";
    auto mesh = std::make_shared<Mesh>();
    std::vector<std::string> names;
    // The names belong to the mesh and apply by position: name i labels target i of each of its
    // primitives.
    if (gm.extras.Has("targetNames")) {
      const auto& list = gm.extras.Get("targetNames");
      if (!list.IsArray())
        return {nullptr, source + ": " + mesh_what + " has target names that are not a list"};
      for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
        if (!list.Get(static_cast<int>(i)).IsString()) {
          return {nullptr, source + ": " + mesh_what + " has a target name that is not a text"};
        }
        names.push_back(list.Get(static_cast<int>(i)).Get<std::string>());
      }
    }
    for (std::size_t pi = 0; pi < gm.primitives.size(); ++pi) {
      const auto& p = gm.primitives[pi];
      const std::string what = mesh_what + " primitive " + std::to_string(pi);
      if (p.mode != TINYGLTF_MODE_TRIANGLES)
        return {nullptr, source + ": " + what + " is not a triangle list"};
      // glTF allows a primitive without a material (index -1), but here it is refused instead of
      // getting a default one.
      if (p.material < 0 || static_cast<std::size_t>(p.material) >= materials.size()) {
        return {nullptr, source + ": " + what + " has no standard material"};
      }
      Mesh::Surface s;
      s.material = materials[static_cast<std::size_t>(p.material)];
      std::vector<float> f;
      int comps = 0;
      auto pos = p.attributes.find("POSITION");
      if (pos == p.attributes.end()) return {nullptr, source + ": " + what + " has no positions"};
      if (!r.floats(pos->second, 3, 3, what + " positions", f, comps)) return {nullptr, r.error};
      s.positions = as_vec3(f);
      // The position count is the reference that the other attributes, the indices and the morph
      // targets are measured against.
      const std::size_t n = s.positions.size();
      auto normal = p.attributes.find("NORMAL");
      if (normal != p.attributes.end()) {
        if (!r.floats(normal->second, 3, 3, what + " normals", f, comps)) return {nullptr, r.error};
        // Any difference is refused, more normals as well as fewer. Absent normals are allowed and
        // leave the list empty.
        if (f.size() / 3 != n) return {nullptr, source + ": " + what + " has fewer normals than positions"};
        s.normals = as_vec3(f);
      }
      auto color = p.attributes.find("COLOR_0");
      if (color != p.attributes.end()) {
        // Colours may have three or four components; `comps` reports which, and the count and the
        // stepping below depend on it.
        if (!r.floats(color->second, 3, 4, what + " colours", f, comps)) return {nullptr, r.error};
        if (f.size() / static_cast<std::size_t>(comps) != n) {
          return {nullptr, source + ": " + what + " has fewer colours than positions"};
        }
        s.colors.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
          const float* c = &f[i * static_cast<std::size_t>(comps)];
          // Only red, green and blue are converted. Alpha is copied as it is, or set to 1 when the
          // file has three components.
          s.colors[i] = {linear_to_srgb(c[0]), linear_to_srgb(c[1]), linear_to_srgb(c[2]),
                         comps == 4 ? c[3] : 1.0f};
        }
      }
      auto uv = p.attributes.find("TEXCOORD_0");
      if (uv != p.attributes.end()) {
        if (!r.floats(uv->second, 2, 2, what + " texture coordinates", f, comps)) return {nullptr, r.error};
        // A mismatched count is not an error here: the coordinates are dropped, so `uvs` is either
        // empty or has one entry per vertex.
        if (f.size() / 2 == n) {
          s.uvs.resize(n);
          for (std::size_t i = 0; i < n; ++i) s.uvs[i] = {f[i * 2], f[i * 2 + 1]};
        }
      }
      // Without an index list, `indices` stays empty and the vertices themselves must come in
      // threes.
      if (p.indices >= 0) {
        if (!r.indices(p.indices, n, what, s.indices)) return {nullptr, r.error};
      } else if (n % 3 != 0) {
        return {nullptr, source + ": " + what + " does not make whole triangles"};
      }
      // Together with the next test this guarantees one name per target, so names[ti] below stays
      // in range. A primitive without targets is also refused when its mesh has names.
      if (!names.empty() && p.targets.size() != names.size()) {
        return {nullptr, source + ": " + what + " has " + std::to_string(p.targets.size()) +
                             " morph targets but " + std::to_string(names.size()) + " target names"};
      }
      if (names.empty() && !p.targets.empty()) {
        return {nullptr, source + ": " + what + " has morph targets without names"};
      }
      for (std::size_t ti = 0; ti < p.targets.size(); ++ti) {
        const auto& t = p.targets[ti];
        const std::string twhat = what + " morph target '" + names[ti] + "'";
        Mesh::BlendShape shape;
        auto tp = t.find("POSITION");
        if (tp == t.end()) return {nullptr, source + ": " + twhat + " moves no position"};
        if (!r.floats(tp->second, 3, 3, twhat + " positions", f, comps)) return {nullptr, r.error};
        if (f.size() / 3 != n) return {nullptr, source + ": " + twhat + " does not match the vertex count"};
        // glTF stores morph targets as offsets from the base mesh, so these are deltas and not
        // final positions. They must match the vertices one to one.
        shape.position_deltas = as_vec3(f);
        auto tn = t.find("NORMAL");
        // Normal deltas are optional and stay empty if the target has none.
        if (tn != t.end()) {
          if (!r.floats(tn->second, 3, 3, twhat + " normals", f, comps)) return {nullptr, r.error};
          if (f.size() / 3 != n) return {nullptr, source + ": " + twhat + " does not match the vertex count"};
          shape.normal_deltas = as_vec3(f);
        }
        s.blend_shapes.push_back(std::move(shape));
      }
      mesh->add_surface(std::move(s));
    }
    mesh->set_blend_shape_names(names);
    meshes.push_back(std::move(mesh));
  }

  // The node tree, guarding against indices out of range and cycles.
  std::set<int> seen;
  // Builds a node and, by recursion, everything below it. A null result means the reason is
  // already in `r.error`, and each level passes the null up.
  std::function<std::shared_ptr<Node>(int)> build = [&](int index) -> std::shared_ptr<Node> {
    if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size()) {
      r.fail("a node refers to a node that does not exist");
      return nullptr;
    }
    // The index is recorded before the children are visited, so a loop such as 0 -> 1 -> 0 stops
    // at the second 0 instead of recursing forever. A node listed under two parents is refused as
    // well.
    if (!seen.insert(index).second) {
      r.fail("node " + std::to_string(index) + " appears twice in the tree");
      return nullptr;
    }
    const auto& gn = model.nodes[static_cast<std::size_t>(index)];
    std::shared_ptr<Node> node;
    if (gn.mesh >= 0) {
      if (static_cast<std::size_t>(gn.mesh) >= meshes.size()) {
        r.fail("node '" + gn.name + "' refers to a mesh that does not exist");
        return nullptr;
      }
      auto mn = std::make_shared<MeshNode>(gn.name);
      // Several nodes may refer to the same mesh; they share it instead of getting copies.
      mn->set_mesh(meshes[static_cast<std::size_t>(gn.mesh)]);
      node = mn;
    } else {
      node = std::make_shared<Node>(gn.name);
    }
    if (gn.matrix.size() == 16) {
      QMatrix4x4 m;
      // glTF stores matrices column by column while QMatrix4x4 is addressed by row and column, so
      // entry 12 (c = 3, row = 0) lands in m(0, 3), the x translation.
      for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row)
          m(row, c) = static_cast<float>(gn.matrix[static_cast<std::size_t>(c * 4 + row)]);
      }
      node->set_transform(m);
    } else {
      // A node without a matrix may give any of the three parts; a missing one leaves the node's
      // default.
      if (gn.translation.size() == 3) {
        node->set_position({float(gn.translation[0]), float(gn.translation[1]), float(gn.translation[2])});
      }
      if (gn.rotation.size() == 4) {
        // glTF orders a quaternion x, y, z, w, but QQuaternion takes the scalar first, so element
        // 3 leads.
        node->set_rotation(QQuaternion(float(gn.rotation[3]), float(gn.rotation[0]), float(gn.rotation[1]),
                                       float(gn.rotation[2])));
      }
      if (gn.scale.size() == 3) node->set_scale({float(gn.scale[0]), float(gn.scale[1]), float(gn.scale[2])});
    }
    for (int c : gn.children) {
      auto child = build(c);
      if (!child) return nullptr;
      node->add_child(std::move(child));
    }
    return node;
  };

  std::vector<int> roots;
  if (!model.scenes.empty()) {
    // A missing or out-of-range default scene falls back to the first scene.
    const int si =
        model.defaultScene >= 0 && static_cast<std::size_t>(model.defaultScene) < model.scenes.size()
            ? model.defaultScene
            : 0;
    roots = model.scenes[static_cast<std::size_t>(si)].nodes;
  } else {
    for (std::size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
  }
  // An extra node on top, so that a scene with several roots still yields a single tree.
  auto root = std::make_shared<Node>("Model");
  for (int index : roots) {
    auto node = build(index);
    if (!node) return {nullptr, r.error};
    root->add_child(std::move(node));
  }
  // Reached when the chosen scene lists no nodes.
  if (root->children().empty()) return {nullptr, source + ": the model has no nodes"};
  return {std::make_shared<ModelScene>(source, std::move(root), std::move(meshes), std::move(materials)), {}};
}

std::string GltfImporter::check_bed(const ModelScene& scene) {
  const std::string& source = scene.source();
  const Aabb box = scene.bounds();
  // The width may be off by about 0.02: 1.99 passes, 1.97 does not.
  if (std::fabs(box.size.x() - 2.0f) > 0.02f) {
    return source + ": a bed model must be 2 units wide, this one is " + std::to_string(box.size.x());
  }
  const float middle = box.center().z();
  bool any = false;
  for (const auto& mesh : scene.meshes()) {
    for (int si = 0; si < mesh->surface_count(); ++si) {
      const auto& s = mesh->surface(si);
      any = true;
      // Further shapes are allowed, but only the first two are examined.
      if (s.blend_shapes.size() < 2)
        return source + ": every bed surface needs two blend shapes (north, south)";
      // Where each shape moves vertices, on average, weighted by how far they move.
      for (int k = 0; k < 2; ++k) {
        // Finds the end a shape acts on as a mean z weighted by movement; unmoved vertices count
        // for nothing. Vertices at z -0.9 moved by 0.2 and at z 0.1 moved by 0.05 give (-0.18 +
        // 0.005) / 0.25 = -0.7, which is north of a middle at 0.
        double weighted_z = 0.0;
        double weight = 0.0;
        const auto& d = s.blend_shapes[static_cast<std::size_t>(k)].position_deltas;
        for (std::size_t v = 0; v < d.size(); ++v) {
          const double w = d[v].length();
          weighted_z += w * s.positions[v].z();
          weight += w;
        }
        // This also keeps the division below from having a zero divisor.
        if (weight <= 1e-9) continue;  // a surface away from this end may leave it alone
        const bool north = weighted_z / weight < middle;
        // Shape 0 must come out north and shape 1 must not. A mean exactly on the middle counts as
        // south.
        if (north != (k == 0)) {
          return source + ": the bed's blend shapes must come in north, south order (shape " +
                 std::to_string(k) + " moves the " + (north ? "north" : "south") + " end)";
        }
      }
    }
  }
  // Without any surface the loops above test nothing, so that case needs its own refusal.
  if (!any) return source + ": a bed model needs at least one surface";
  return {};
}

}  // namespace brotelia
