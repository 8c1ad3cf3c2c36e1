/*
 * Bakes the mesh parts of a node tree into a single mesh, with each part's pose relative to the
 * root applied to its vertices. `crop` and `still` collect surfaces in a `Grouped`, which merges
 * those that share a material object. `soil` does no merging: it gives each surface a new shader
 * material and writes the blend shape offsets into the vertices' custom channels. The results hold
 * their own geometry, so the instantiated models can be freed afterwards.
 */
#include "features/rendering/render_batch_mesh.h"

#include <functional>
#include <map>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/model_scene.h"
#include "engine/render/shader_material.h"
#include "engine/render/standard_material.h"
#include "features/vegetation/vegetation_wind.h"

namespace brotelia {

namespace {

// Walks depth first and leaves out `node` itself, so a caller that wants the root's own mesh must
// add it. Nodes without a mesh are not visited, but their children still are.
void each_mesh_below(const Node& node, const std::function<void(const MeshNode&)>& visit) {
  for (const auto& child : node.children()) {
    if (auto* m = dynamic_cast<const MeshNode*>(child.get()); m && m->mesh()) visit(*m);
    each_mesh_below(*child, visit);
  }
}

// Groups surfaces by material, keeping the order in which materials were first met.
class Grouped {
 public:
  // Materials are matched by address, so two equal but separate materials give two surfaces, and a
  // null material forms a group of its own. The builders live on the heap, so a returned reference
  // stays valid when the vector grows.
  MeshBuilder& builder_for(const std::shared_ptr<Material>& material) {
    auto it = _index.find(material.get());
    if (it != _index.end()) return *_builders[it->second];
    _index.emplace(material.get(), _builders.size());
    _builders.push_back(std::make_unique<MeshBuilder>(material));
    return *_builders.back();
  }
  std::shared_ptr<Mesh> build() {
    auto mesh = std::make_shared<Mesh>();
    for (auto& b : _builders) {
      if (!b->empty()) b->commit(*mesh);
    }
    return mesh;
  }

 private:
  std::map<const Material*, std::size_t> _index;
  std::vector<std::unique_ptr<MeshBuilder>> _builders;
};

// The node-wide override wins over the surface's override, which wins over the mesh's own
// material.
std::shared_ptr<Material> active_shared(const MeshNode& node, int surface) {
  if (node.material_override) return node.material_override;
  if (const auto& o = node.surface_override(surface)) return o;
  return node.mesh()->surface(surface).material;
}

}  // namespace

QMatrix4x4 RenderBatchMesh::local_transform(const Node& object, const Node& root) {
  QMatrix4x4 m = object.transform();
  // Each parent is multiplied on the left, up to but not including the root: a part moved by (1,
  // 0, 0) in a group moved by (0, 2, 0) ends up at (1, 2, 0). A `root` that is not an ancestor
  // never stops the walk, which then takes in every parent.
  for (const Node* p = object.parent(); p && p != &root; p = p->parent()) m = p->transform() * m;
  return m;
}

std::shared_ptr<Mesh> RenderBatchMesh::crop(const Node& root, VegetationWind& wind, std::string_view kind) {
  Grouped groups;
  each_mesh_below(root, [&](const MeshNode& part) {
    const QMatrix4x4 pose = local_transform(part, root);
    const Mesh& mesh = *part.mesh();
    for (int i = 0; i < mesh.surface_count(); ++i) {
      const auto& surface = mesh.surface(i);
      std::shared_ptr<Material> material = surface.material;
      // Only standard materials are swapped for the wind's; others, null included, pass through.
      // Surfaces merge only where `batch_material` returns the same object for both.
      if (auto standard = std::dynamic_pointer_cast<StandardMaterial>(surface.material)) {
        material = wind.batch_material(standard, mesh.bounds(), kind, pose);
      }
      groups.builder_for(material).append(surface, pose);
    }
  });
  return groups.build();
}

std::shared_ptr<Mesh> RenderBatchMesh::still(const ModelScene& scene) {
  std::shared_ptr<Node> model = scene.instantiate();
  Grouped groups;
  auto add = [&](const MeshNode& part, const QMatrix4x4& pose) {
    const Mesh& mesh = *part.mesh();
    for (int i = 0; i < mesh.surface_count(); ++i) {
      groups.builder_for(active_shared(part, i)).append(mesh.surface(i), pose);
    }
  };
  // The walk skips the root, so its own mesh is added here, with an identity pose because the
  // root's pose is left out for the parts as well.
  if (auto* m = dynamic_cast<const MeshNode*>(model.get()); m && m->mesh()) add(*m, QMatrix4x4());
  each_mesh_below(*model, [&](const MeshNode& part) { add(part, local_transform(part, *model)); });
  return groups.build();
}

std::shared_ptr<Mesh> RenderBatchMesh::soil(const ModelScene& scene) {
  std::shared_ptr<Node> model = scene.instantiate();
  auto out = std::make_shared<Mesh>();
  each_mesh_below(*model, [&](const MeshNode& part) {
    const QMatrix4x4 pose = local_transform(part, *model);
    // Under uneven scaling the plain pose would tilt normals off their surface; the normal matrix
    // (inverse transpose) keeps them perpendicular.
    const QMatrix3x3 normal_matrix = pose.normalMatrix();
    auto normal_by = [&](const QVector3D& n) {
      const float* m = normal_matrix.constData();  // column-major
      return QVector3D(m[0] * n.x() + m[3] * n.y() + m[6] * n.z(), m[1] * n.x() + m[4] * n.y() + m[7] * n.z(),
                       m[2] * n.x() + m[5] * n.y() + m[8] * n.z());
    };
    const Mesh& mesh = *part.mesh();
    for (int s = 0; s < mesh.surface_count(); ++s) {
      const auto& surface = mesh.surface(s);
      auto source = std::dynamic_pointer_cast<StandardMaterial>(surface.material);
      auto material = std::make_shared<ShaderMaterial>(ShaderKind::SoilBatch);
      material->name = surface.material ? surface.material->name : std::string("soil");
      // Without a standard source material, colour, roughness and specular are left unset on the
      // new material.
      if (source) {
        material->set_param("soil_color", source->albedo);
        material->set_param("roughness", source->roughness);
        material->set_param("soil_specular", source->specular);
      }
      MeshBuilder builder(material);
      for (int c = 0; c < Mesh::CUSTOM_CHANNELS; ++c) builder.set_custom_format(c, 3);
      const int n = surface.vertex_count();
      // A missing shape or a list that is too short gives a zero offset, so a bed with fewer than
      // two shapes still fills all four channels. `mapVector` ignores the pose's translation,
      // which is right for offsets: a part moved by 5 must not have 5 added to each delta.
      auto delta = [&](int shape, bool normals, int v) {
        if (shape >= int(surface.blend_shapes.size())) return QVector3D();
        const auto& list = normals ? surface.blend_shapes[std::size_t(shape)].normal_deltas
                                   : surface.blend_shapes[std::size_t(shape)].position_deltas;
        if (v >= int(list.size())) return QVector3D();
        return normals ? normal_by(list[std::size_t(v)]) : pose.mapVector(list[std::size_t(v)]);
      };
      auto vertex = [&](int v) {
        MeshBuilder::Vertex out;
        out.position = pose.map(surface.positions[std::size_t(v)]);
        // Normals are not renormalised: the shader adds the shapes' normal offsets before it does.
        out.normal =
            v < int(surface.normals.size()) ? normal_by(surface.normals[std::size_t(v)]) : QVector3D(0, 1, 0);
        if (v < int(surface.colors.size())) out.color = surface.colors[std::size_t(v)];
        if (v < int(surface.uvs.size())) out.uv = surface.uvs[std::size_t(v)];
        // Channels 0 and 1 carry the position offsets of shapes 0 and 1, channels 2 and 3 their
        // normal offsets; the soil shader depends on this layout.
        out.custom[0] = QVector4D(delta(0, false, v), 0);
        out.custom[1] = QVector4D(delta(1, false, v), 0);
        out.custom[2] = QVector4D(delta(0, true, v), 0);
        out.custom[3] = QVector4D(delta(1, true, v), 0);
        builder.add_vertex(out);
      };
      if (surface.indices.empty()) {
        for (int v = 0; v < n; ++v) vertex(v);
      } else {
        // Indices are expanded into plain vertices, so a quad with 4 vertices and 6 indices calls
        // `vertex` six times.
        for (auto index : surface.indices) vertex(int(index));
      }
      builder.commit(*out);
    }
  });
  return out;
}

}  // namespace brotelia
