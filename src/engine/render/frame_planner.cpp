/*
 * Turns a scene into a FramePlan. plan() sets the camera and light values, a Walker goes through
 * the node tree filling the draw lists and gathering boxes, then outlines are added, the shadow
 * window is fitted, the lists are sorted and the cost is counted. The order matters: the walk
 * reads the camera axes from the plan, the shadow fit needs the walk's boxes and may empty the
 * caster list, and the counts must see that result. The plan keeps raw pointers to nodes, meshes
 * and materials, so these must outlive it.
 */
#include "engine/render/frame_planner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>

#include "engine/render/billboard.h"
#include "engine/render/instanced_batch.h"
#include "engine/render/mesh_node.h"
#include "engine/render/standard_material.h"

namespace brotelia {

namespace {

// The sRGB curve: a straight piece near black and a power above it. A channel of 0.5 becomes about
// 0.214.
float to_linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// State of one walk over the tree. Draws go straight into the referenced plan, while the boxes are
// kept here for fit_shadow. outline_candidates and outline_worlds are parallel: entry i of one
// belongs to entry i of the other.
struct Walker {
  const Scene& scene;
  FramePlan& plan;
  QMatrix4x4 view;
  float half_w = 1.0f;
  float half_h = 1.0f;
  float near_plane = 0.0f;
  float far_plane = 1.0f;
  std::uint32_t mask = 0;
  std::optional<Aabb> receivers;  // world box of what the camera sees
  std::optional<Aabb> casters;    // world box of every shadow caster
  std::vector<const VisualNode*> outline_candidates;
  std::vector<QMatrix4x4> outline_worlds;

  // True when a world box lies inside the camera's view box.
  bool in_view(const Aabb& world_box) const {
    // In eye space the visible depths run from -far to -near. With a far plane of 100, a box
    // spanning z -120 to -110 is out because its end is below -100. The eye-space box encloses the
    // turned world box, so the test errs towards keeping a box.
    const Aabb v = world_box.transformed(view);
    return v.end().x() >= -half_w && v.position.x() <= half_w && v.end().y() >= -half_h &&
           v.position.y() <= half_h && v.position.z() <= -near_plane && v.end().z() >= -far_plane;
  }

  // Eye-space z is negative ahead of the camera, so the sign is turned: a point 5 units ahead has
  // depth 5.
  float depth_of(const QVector3D& world_point) const { return -view.map(world_point).z(); }

  // The first box is taken as it is; merging it with a default box would stretch the result to the
  // world origin.
  void add_caster(const Aabb& box) { casters = casters ? casters->merged(box) : box; }
  void add_receiver(const Aabb& box) { receivers = receivers ? receivers->merged(box) : box; }

  static bool translucent(const Material* m) {
    // Land tiles are sorted with the translucent draws whatever their blend mode says.
    return m->blend == BlendMode::Alpha || m->shader() == ShaderKind::LandTile;
  }

  static bool casts(const Material* m) {
    // See-through surfaces and those drawn without a depth test throw no shadow. Of the rest, only
    // unshaded standard materials are left out.
    if (translucent(m) || !m->depth_test) return false;
    if (auto* s = dynamic_cast<const StandardMaterial*>(m)) return !s->unshaded;
    return true;
  }

  void place(DrawItem item) {
    const Material* m = item.material;
    // The depth test is checked first, so a translucent material without one lands in the overlay.
    // Opaque draws get no priority here, as their sort does not look at it.
    if (!m->depth_test) {
      item.priority = m->render_priority;
      plan.overlay.push_back(std::move(item));
    } else if (translucent(m)) {
      item.priority = m->render_priority;
      plan.transparent.push_back(std::move(item));
    } else {
      plan.opaque.push_back(std::move(item));
    }
  }

  void visit(const Node& node, const QMatrix4x4& parent_world) {
    // A hidden node ends the descent, so its children vanish too, along with their shadows and
    // outlines.
    if (!node.visible()) return;
    const QMatrix4x4 world = parent_world * node.transform();
    if (auto* visual = dynamic_cast<const VisualNode*>(&node)) visit_visual(*visual, world);
    for (const auto& child : node.children()) visit(*child, world);
  }

  QMatrix4x4 facing(const QMatrix4x4& world) const {
    QMatrix4x4 out;
    const QVector3D back = -plan.camera_forward;
    // The node's rotation is replaced by the camera's axes, while the length of each world column
    // is kept as scale and the last column as position. The third axis points back at the viewer
    // because the camera looks down its own -z.
    const QVector3D axes[3] = {plan.camera_right, plan.camera_up, back};
    for (int c = 0; c < 3; ++c) {
      out.setColumn(c, QVector4D(axes[c] * world.column(c).toVector3D().length(), 0.0f));
    }
    out.setColumn(3, world.column(3));
    return out;
  }

  // One surface of a mesh or batch: its material (or the fallback), a shadow caster when it casts,
  // and a draw when it is seen.
  void submit(DrawItem item, const Material* material, const VisualNode& node, const QMatrix4x4& world,
              const Aabb& box, bool seen, bool shadowless = false) {
    item.material = material ? material : &FramePlanner::fallback_material();
    item.world = world;
    item.depth = depth_of(box.center());
    // Casting is decided apart from `seen`: an object outside the view can still throw its shadow
    // into it. The caster list gets a copy because place() takes the item itself afterwards.
    if (node.cast_shadows && !shadowless && casts(item.material)) {
      add_caster(box);
      plan.shadow_casters.push_back(item);
    }
    if (seen) place(std::move(item));
  }

  void visit_visual(const VisualNode& node, const QMatrix4x4& node_world) {
    const QMatrix4x4 world = node.face_camera ? facing(node_world) : node_world;
    for (const auto& outline : scene.outlines()) {
      // Candidates are gathered before the camera's mask and view tests, so those do not affect
      // outlines. One entry per node is enough, since plan() checks every outline's mask against
      // it again.
      if (outline->enabled && (node.layers & outline->layer_mask)) {
        outline_candidates.push_back(&node);
        outline_worlds.push_back(world);
        break;
      }
    }
    const bool drawn = (node.layers & mask) != 0;
    const QVector3D margin(node.extra_cull_margin, node.extra_cull_margin, node.extra_cull_margin);
    if (auto* mesh_node = dynamic_cast<const MeshNode*>(&node)) {
      const Mesh* mesh = mesh_node->mesh().get();
      if (!mesh || mesh->surface_count() == 0) return;
      // The margin is added after the transform, so it is in world units and the node's scale does
      // not touch it.
      const Aabb box = mesh->bounds().transformed(world).grown(margin);
      const bool seen = drawn && in_view(box);
      // Only boxes in view count as receivers; they decide which region the shadow map covers.
      if (seen) add_receiver(box);
      for (int s = 0; s < mesh->surface_count(); ++s) {
        if (mesh->surface(s).triangle_count() == 0) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Mesh;
        item.node = &node;
        item.mesh = mesh;
        item.surface = s;
        item.mesh_node = mesh_node;
        submit(std::move(item), mesh_node->active_material(s), node, world, box, seen);
      }
    } else if (auto* batch = dynamic_cast<const InstancedBatch*>(&node)) {
      if (!batch->mesh() || batch->visible_count() == 0) return;
      const Mesh* mesh = batch->mesh_for(2.0f * half_h);
      const bool far = mesh != batch->mesh().get();
      const bool shadowless = far && !batch->far_casts_shadows();
      // One box covers the instances together, so the batch is kept or culled as a whole.
      const Aabb box = batch->instances_bounds().transformed(world).grown(margin);
      const bool seen = drawn && in_view(box);
      if (seen) add_receiver(box);
      for (int s = 0; s < mesh->surface_count(); ++s) {
        if (mesh->surface(s).triangle_count() == 0) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Batch;
        item.node = &node;
        item.mesh = mesh;
        item.surface = s;
        // The batch is read-only for planning; only the back end takes its dirty range.
        item.batch = const_cast<InstancedBatch*>(batch);
        item.instances = batch->visible_count();
        item.far_stand_in = far;
        submit(std::move(item),
               batch->material_override ? batch->material_override.get() : mesh->surface(s).material.get(),
               node, world, box, seen, shadowless);
      }
    } else if (auto* board = dynamic_cast<const Billboard*>(&node)) {
      // Billboards add to neither the receiver nor the caster box, so they have no influence on
      // the shadow window.
      if (!drawn) return;
      auto image = board->image();
      if (!image || image->isNull()) return;
      // Both sides use the x scale, which keeps the picture's aspect even under an uneven node
      // scale.
      const float sx = world.column(0).toVector3D().length();
      DrawItem item;
      item.kind = DrawItem::Kind::Billboard;
      item.node = &node;
      item.billboard = board;
      item.image = std::move(image);
      item.width = board->world_width() * sx;
      item.height = board->world_height() * sx;
      item.center = world.column(3).toVector3D() + plan.camera_up * board->offset_up +
                    plan.camera_right * board->offset_right;
      item.modulate = board->modulate;
      item.priority = board->render_priority;
      item.depth = depth_of(item.center);
      // The test cube reaches r to each side of the centre, enough for the quad at any angle. A 2
      // by 1 quad has r = 2, while its corners lie only about 1.12 from the centre.
      const float r = std::max(item.width, item.height);
      if (!in_view(Aabb(item.center - QVector3D(r, r, r), QVector3D(2 * r, 2 * r, 2 * r)))) return;
      if (board->depth_test) {
        plan.transparent.push_back(std::move(item));
      } else {
        plan.overlay.push_back(std::move(item));
      }
    }
  }
};

int program_rank(const DrawItem& d) {
  // Doubling leaves room for the batch bit: shader value 3 ranks 6 for a mesh and 7 for a batch,
  // so the two kinds form separate runs.
  int rank = static_cast<int>(d.material->shader()) * 2 + (d.kind == DrawItem::Kind::Batch ? 1 : 0);
  return rank;
}

void sort_opaque(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    const int ra = program_rank(a);
    const int rb = program_rank(b);
    if (ra != rb) return ra < rb;
    // Comparing addresses only brings equal materials and meshes together; the order between
    // groups means nothing and may differ from run to run.
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });
}

void sort_back_to_front(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    // Low priority is drawn first and so ends up underneath. Within priority 0 a draw at depth 8
    // precedes one at depth 3, and a draw of priority 1 follows both, whatever its depth.
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.depth > b.depth;
  });
}

std::int64_t triangles_of(const DrawItem& d) {
  if (d.kind == DrawItem::Kind::Billboard) return 2;
  // The cast comes before the multiplication, so a large batch is counted in 64 bits.
  return static_cast<std::int64_t>(d.mesh->surface(d.surface).triangle_count()) * d.instances;
}

void fit_shadow(FramePlan& plan, const Walker& w, const Scene& scene) {
  // With nothing to cast or nothing to receive, the caster list is emptied as well, so no shadow
  // pass is drawn or counted.
  if (!scene.sun.shadows || !w.receivers || !w.casters || plan.shadow_casters.empty()) {
    plan.shadows = false;
    plan.shadow_casters.clear();
    return;
  }
  // The part of the camera's view box that holds something.
  const Aabb seen = w.receivers->transformed(w.view);
  // Clamping to the view box keeps a huge receiver, such as a wide ground mesh, from spreading the
  // map's texels over land that is out of sight.
  const QVector3D lo(std::max(seen.position.x(), -w.half_w), std::max(seen.position.y(), -w.half_h),
                     std::max(seen.position.z(), -w.far_plane));
  const QVector3D hi(std::min(seen.end().x(), w.half_w), std::min(seen.end().y(), w.half_h),
                     std::min(seen.end().z(), -w.near_plane));
  const QMatrix4x4 inv_view = w.view.inverted();
  QVector3D dir = plan.sun_direction;
  // A sun almost straight overhead is nearly parallel to the y axis, which would leave lookAt
  // without a usable sideways direction, so z serves as up instead.
  const QVector3D up = std::fabs(dir.y()) > 0.99f ? QVector3D(0, 0, 1) : QVector3D(0, 1, 0);
  QMatrix4x4 light_view;
  light_view.lookAt(QVector3D(), dir, up);
  Aabb light_box;
  for (int i = 0; i < 8; ++i) {
    const QVector3D corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    const QVector3D p = light_view.map(inv_view.map(corner));
    // The first corner starts the box; a default box would pull in the light's origin.
    light_box = i == 0 ? Aabb(p, QVector3D()) : light_box.expanded_to(p);
  }
  // Casters anywhere between the sun and the seen ground may throw a shadow into view.
  const Aabb casters = w.casters->transformed(light_view);
  // The light also looks along -z, so the largest z is nearest the sun. Casters from z -2 to -12
  // and seen ground down to -20 give a near plane of 1.5 and a far plane of 20.5.
  const float z_near = -casters.end().z() - 0.5f;
  const float z_far = std::max(-light_box.position.z(), -casters.position.z()) + 0.5f;
  // Snap the window to whole texels so the shadow edges do not crawl as the camera moves.
  const int size = std::max(16, scene.sun.shadow_map_size);
  const float extent = std::max(light_box.size.x(), light_box.size.y()) + 0.5f;
  // World units per texel: a seen area 20 by 12 gives an extent of 20.5, which over 1024 texels is
  // about 0.02.
  const float texel = extent / static_cast<float>(size);
  const float x0 = std::floor(light_box.position.x() / texel) * texel - texel;
  const float y0 = std::floor(light_box.position.y() / texel) * texel - texel;
  // Flooring moves the start back by less than one texel and the extra step by one more, so two
  // added texels keep the far edge covered.
  const float span = std::ceil(extent / texel) * texel + 2 * texel;
  QMatrix4x4 proj;
  proj.ortho(x0, x0 + span, y0, y0 + span, z_near, z_far);
  // The sun's bias and normal offset are given in texels; the shader wants depth units and world units.
  plan.shadow_bias = scene.sun.shadow_bias * texel / std::max(z_far - z_near, 1e-3f);
  plan.shadow_normal_offset = scene.sun.shadow_normal_offset * texel;
  plan.shadows = true;
  plan.light_view_projection = proj * light_view;
  plan.shadow_map_size = size;
}

}  // namespace

StandardMaterial& FramePlanner::fallback_material() {
  // One instance serves the whole process, and callers get it by mutable reference: a change shows
  // on every surface that has no material.
  static StandardMaterial material;
  return material;
}

QVector3D FramePlanner::srgb_to_linear(const QColor& c) {
  return {to_linear(c.redF()), to_linear(c.greenF()), to_linear(c.blueF())};
}

FramePlan FramePlanner::plan(const Scene& scene, QSize viewport) {
  FramePlan plan;
  plan.background = scene.background;
  const Camera* camera = scene.camera;
  // Without a camera the plan carries only the background colour and empty lists.
  if (!camera) return plan;
  Camera sized;  // a copy of the camera's projection at the target's size
  sized.size = camera->size;
  sized.near_plane = camera->near_plane;
  sized.far_plane = camera->far_plane;
  sized.set_viewport(viewport.isEmpty() ? camera->viewport() : viewport);
  plan.viewport = sized.viewport();
  // The view comes from the real camera because `sized` copies no transform, only what the
  // projection needs.
  plan.view = camera->view_matrix();
  plan.projection = sized.projection_matrix();
  const QMatrix4x4 inv_view = plan.view.inverted();
  plan.camera_right = inv_view.column(0).toVector3D().normalized();
  plan.camera_up = inv_view.column(1).toVector3D().normalized();
  plan.camera_forward = -inv_view.column(2).toVector3D().normalized();

  plan.sun_direction = scene.sun.direction.normalized();
  plan.sun_radiance = srgb_to_linear(scene.sun.color) * scene.sun.energy;
  plan.ambient = srgb_to_linear(scene.ambient_color) * scene.ambient_energy;
  plan.shadow_softness = scene.sun.shadow_softness;
  plan.shadow_strength = scene.sun.shadow_strength;

  // The extents and planes given here are placeholders, replaced below before the walk starts.
  Walker w{scene, plan, plan.view, 1.0f, 1.0f, 0.0f, 1.0f, camera->cull_mask, {}, {}, {}, {}};
  const float aspect = plan.viewport.height() > 0 ? static_cast<float>(plan.viewport.width()) /
                                                        static_cast<float>(plan.viewport.height())
                                                  : 1.0f;
  // These are the same half extents that projection_matrix() uses, so culling agrees with what the
  // projection shows.
  w.half_h = camera->size * 0.5f;
  w.half_w = w.half_h * aspect;
  w.near_plane = camera->near_plane;
  w.far_plane = camera->far_plane;
  w.visit(scene.root(), QMatrix4x4());

  for (const auto& outline : scene.outlines()) {
    if (!outline->enabled || outline->color.alpha() == 0) continue;
    OutlinePass pass;
    pass.color = outline->color;
    pass.width = outline->width;
    for (std::size_t i = 0; i < w.outline_candidates.size(); ++i) {
      const VisualNode* node = w.outline_candidates[i];
      // The walk keeps a node when any enabled outline wants it, so each pass has to pick out its
      // own.
      if (!(node->layers & outline->layer_mask)) continue;
      // Only the shapes are needed: one draw per surface with any material.
      auto add_surfaces = [&](const Mesh* mesh, DrawItem::Kind kind, InstancedBatch* batch, int instances) {
        for (int s = 0; s < mesh->surface_count(); ++s) {
          DrawItem item;
          item.kind = kind;
          item.node = node;
          item.mesh = mesh;
          item.surface = s;
          item.batch = batch;
          item.instances = instances;
          item.mesh_node = dynamic_cast<const MeshNode*>(node);
          item.material = item.mesh_node && item.mesh_node->active_material(s)
                              ? item.mesh_node->active_material(s)
                              : &fallback_material();
          item.world = w.outline_worlds[i];
          pass.items.push_back(item);
        }
      };
      if (auto* mn = dynamic_cast<const MeshNode*>(node); mn && mn->mesh()) {
        add_surfaces(mn->mesh().get(), DrawItem::Kind::Mesh, nullptr, 1);
      } else if (auto* b = dynamic_cast<const InstancedBatch*>(node);
                 b && b->mesh() && b->visible_count() > 0) {
        add_surfaces(b->mesh_for(2.0f * w.half_h), DrawItem::Kind::Batch, const_cast<InstancedBatch*>(b),
                     b->visible_count());
      }
    }
    // Empty passes are dropped, so they take no place in the groups of eight counted below.
    if (!pass.items.empty()) plan.outlines.push_back(std::move(pass));
  }

  // This must come before the sorting and counting, as it can clear the casters.
  fit_shadow(plan, w, scene);
  sort_opaque(plan.opaque);
  sort_opaque(plan.shadow_casters);
  sort_back_to_front(plan.transparent);
  sort_back_to_front(plan.overlay);

  FrameStats& st = plan.stats;
  auto count = [&](const std::vector<DrawItem>& items) {
    for (const auto& d : items) {
      ++st.draw_calls;
      st.primitives += triangles_of(d);
    }
  };
  count(plan.shadow_casters);
  st.shadow_draw_calls = static_cast<int>(plan.shadow_casters.size());
  count(plan.opaque);
  count(plan.transparent);
  count(plan.overlay);
  // The back end draws the overlays eight at a time into one mask, each marked surface once, then one
  // edge pass over the screen.
  for (std::size_t first = 0; first < plan.outlines.size(); first += 8) {
    // A surface marked by two outlines of the same group counts once, but once in each group if
    // they fall in different ones. Ten outlines make groups of 8 and 2, so there are two edge
    // passes.
    std::set<std::tuple<const void*, const void*, int>> drawn;
    for (std::size_t k = first; k < std::min(first + 8, plan.outlines.size()); ++k) {
      for (const auto& d : plan.outlines[k].items) {
        if (!drawn.insert({d.node, d.mesh, d.surface}).second) continue;
        ++st.draw_calls;
        st.primitives += triangles_of(d);
      }
    }
    // The edge pass itself: one draw of two triangles.
    ++st.draw_calls;
    st.primitives += 2;
  }
  for (const auto& d : plan.opaque) {
    if (d.kind == DrawItem::Kind::Batch) st.instances += d.instances;
  }
  // No rank is -1, so the first draw counts as a change. The value carries over from list to list:
  // ranks 0, 0, 1 in one and 1, 1000 in the next make three changes.
  int last = -1;
  for (const auto* list : {&plan.opaque, &plan.transparent, &plan.overlay}) {
    for (const auto& d : *list) {
      const int rank = d.kind == DrawItem::Kind::Billboard ? 1000 : program_rank(d);
      if (rank != last) ++st.state_changes;
      last = rank;
    }
  }
  return plan;
}

}  // namespace brotelia
