// The scene objects and the recording device: what views rely on when they are tested with no GL.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/frame_planner.h"
#include "engine/render/instanced_batch.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/recording_device.h"
#include "engine/render/scene.h"
#include "engine/render/shader_material.h"
#include "engine/render/standard_material.h"

namespace brotelia {
namespace {

using Pass = RecordingDevice::Pass;

// Each call builds a new mesh, so a test that counts mesh uploads must call this once and share
// the result. With no argument the mesh carries no material; the planner still draws such a node
// in the opaque pass. A box comes to 12 triangles, the figure the primitive count of the batch
// test is built on.
std::shared_ptr<Mesh> unit_box(std::shared_ptr<Material> material = nullptr) {
  MeshBuilder b(std::move(material));
  b.add_box({0, 0, 0}, {1, 1, 1});
  return b.build();
}

// An isometric-looking camera over the origin.
Camera& add_camera(Scene& scene) {
  // The scene's tree owns the camera; scene.camera only points at it, so both the pointer and the
  // returned reference last as long as the node stays in the tree.
  auto& cam = scene.root().add<Camera>("Camera");
  // The view direction is (-1, -1, -1) normalised, and the eye stands about 17.3 units from the
  // origin, well inside the far plane of 60. The tests pick their positions by this: (200, 0,
  // -200) is off to the side, and (20, 20, 20) is behind the eye.
  cam.look_at({10, 10, 10}, {0, 0, 0});
  cam.size = 8;
  cam.far_plane = 60;
  // The 800 by 600 viewport fixes the screen coordinates used below: the middle is (400, 300) and
  // the corners are 0 or 800 by 0 or 600.
  cam.set_viewport({800, 600});
  scene.camera = &cam;
  return cam;
}

TEST(SceneNode, FindsByNameWithTypeAndInheritsVisibility) {
  Node root("Root");
  auto& a = root.add<Node>("A");
  auto& mesh = a.add<MeshNode>("Sails");
  EXPECT_EQ(root.find_child("Sails"), &mesh);
  EXPECT_EQ(root.find<MeshNode>("Sails"), &mesh);
  // The name matches but the type does not, and the lookup answers null instead of a wrongly cast
  // pointer.
  EXPECT_EQ(root.find<Camera>("Sails"), nullptr);
  // The false keeps the search to direct children. Sails hangs under A, one level too deep to be
  // found.
  EXPECT_EQ(root.find_child("Sails", false), nullptr);
  a.set_visible(false);
  EXPECT_FALSE(mesh.is_visible_in_tree());
  // Hiding a parent leaves the child's own flag alone, so showing the parent again brings the
  // child back without anyone having to remember its state.
  EXPECT_TRUE(mesh.visible());
  a.set_visible(true);
  EXPECT_TRUE(mesh.is_visible_in_tree());

  // Freeing: the last owner drops it; a weak reference sees it go.
  std::weak_ptr<Node> weak = mesh.weak_from_this();
  // The tree held the last strong reference, so the mesh reference dangles after this call. The
  // weak pointer has to be taken beforehand, and only that may be asked afterwards.
  a.remove_child(mesh);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(root.find_child("Sails"), nullptr);
}

TEST(SceneNode, PosesComposeAndSplitBack) {
  Node root;
  auto& parent = root.add<Node>("P");
  parent.set_position({1, 0, 0});
  parent.set_rotation_euler({0, float(M_PI / 2), 0});
  auto& child = parent.add<Node>("C");
  child.set_position({0, 0, -1});
  // A quarter turn about y carries local -z to world -x.
  const QVector3D world = child.global_transform().map(QVector3D());
  // The turn makes (0, 0, -1) into (-1, 0, 0), and the parent's position (1, 0, 0) then brings it
  // to the origin. With the parent's rotation left out the result would be (1, 0, -1), so both
  // checks would fail.
  EXPECT_NEAR(world.x(), 0.0f, 1e-5);
  EXPECT_NEAR(world.z(), 0.0f, 1e-5);

  Node copy;
  QMatrix4x4 m;
  m.translate(2, 3, 4);
  m.rotate(30, 0, 0, 1);
  // The negative x factor mirrors the pose. Column lengths alone would give a scale of 2 and lose
  // the mirroring, so the split into position, rotation and scale has to recover the sign as well.
  m.scale(-2, 1, 0.5f);
  copy.set_transform(m);
  const QMatrix4x4 back = copy.transform();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(back.constData()[i], m.constData()[i], 1e-4) << i;
  // The matrix alone does not settle where the sign belongs: a mirrored y with a turn of 210
  // degrees gives the same sixteen numbers. This check pins the split to a mirrored x and the 30
  // degrees that were put in.
  EXPECT_NEAR(copy.rotation_euler().z(), float(M_PI / 6), 1e-4);
}

TEST(InstancedBatchData, DirtyRangesCoverOnlyEditedInstances) {
  InstancedBatch batch("B");
  batch.set_mesh(unit_box());
  batch.set_capacity(8);
  // Taking the range also clears it. Setting the capacity counts as a reallocation, so the first
  // take reports that and the second, with no edit in between, has nothing to give.
  auto first = batch.take_dirty();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->reallocated);
  EXPECT_FALSE(batch.take_dirty());

  QMatrix4x4 pose;
  pose.translate(3, 0, 0);
  batch.set_instance(5, pose, {0.5f, 0, 0, 0});
  // The edits come in descending order on purpose of the range: it must grow downwards as well as
  // upwards.
  batch.set_instance(2, QMatrix4x4(), {});
  auto range = batch.take_dirty();
  ASSERT_TRUE(range);
  // The range is half open and is one span from the lowest edit to just past the highest. Edits at
  // 5 and 2 give [2, 6), which takes the untouched instances 3 and 4 along.
  EXPECT_EQ(range->begin, 2);
  EXPECT_EQ(range->end, 6);
  EXPECT_FALSE(range->reallocated);
  EXPECT_EQ(batch.instance_pose(5).column(3).toVector3D(), QVector3D(3, 0, 0));
  EXPECT_EQ(batch.instance_custom(5), QVector4D(0.5f, 0, 0, 0));

  // Growing keeps what was there.
  batch.set_capacity(16);
  EXPECT_EQ(batch.instance_custom(5), QVector4D(0.5f, 0, 0, 0));
  // A visible count above the capacity is cut down to it, here from 20 to 16, so a draw cannot ask
  // for instances that have no storage.
  batch.set_visible_count(20);
  EXPECT_EQ(batch.visible_count(), 16);
}

TEST(ShaderParameters, OnlyDeclaredNamesOfTheRightTypeAreTaken) {
  ShaderMaterial wind(ShaderKind::VegetationWind);
  // This count has to change together with the declared list whenever a parameter is added or
  // removed.
  EXPECT_EQ(ShaderMaterial::declared(ShaderKind::VegetationWind).size(), 17u);
  EXPECT_TRUE(wind.set_param("wind_time", 2.5f));
  EXPECT_TRUE(wind.set_param("leaf_color", QColor(0x44, 0x88, 0x22)));
  EXPECT_TRUE(wind.set_param("batched", true));
  EXPECT_FALSE(wind.set_param("wind_tme", 2.5f));
  EXPECT_FALSE(wind.set_param("wind_time", 3));  // an int where a float is declared
  // The refused integer left the earlier value in place: a rejected set changes nothing.
  EXPECT_EQ(wind.param_or("wind_time", 0.0f), 2.5f);
  ShaderMaterial soil(ShaderKind::SoilBatch);
  EXPECT_TRUE(soil.set_param("soil_specular", 0.2f));
  // Each shader kind has its own list. The wind material took leaf_color above, and the soil
  // material turns the same name away.
  EXPECT_FALSE(soil.set_param("leaf_color", QColor(1, 2, 3)));
  ShaderMaterial tile(ShaderKind::LandTile);
  EXPECT_TRUE(tile.set_param("hovered", true));
  EXPECT_TRUE(tile.set_param("hint_opacity", 0.5f));
}

TEST(FramePlanning, CullsHiddenOffscreenAndMaskedNodes) {
  Scene scene;
  add_camera(scene);
  auto mat = std::make_shared<StandardMaterial>();
  // All four nodes share this one mesh, which is why a single upload is expected below.
  auto mesh = unit_box(mat);
  scene.root().add<MeshNode>("Seen").set_mesh(mesh);
  auto& far = scene.root().add<MeshNode>("FarAway");
  far.set_mesh(mesh);
  // This offset is at right angles to the view direction, since 200 * -1 + -200 * -1 = 0. The node
  // is as deep as the origin but about 283 units to the side, so it is the side of the view that
  // culls it and not the near or far plane.
  far.set_position({200, 0, -200});
  auto& hidden_parent = scene.root().add<Node>("Folded");
  hidden_parent.set_visible(false);
  // The child's own flag stays on. It drops out of the plan only because its parent is hidden.
  hidden_parent.add<MeshNode>("UnderHidden").set_mesh(mesh);
  auto& masked = scene.root().add<MeshNode>("OtherLayer");
  masked.set_mesh(mesh);
  masked.layers = 1u << 15;
  // A node is drawn when its layers share a bit with this mask. Bit 15 and bit 0 have nothing in
  // common, so OtherLayer is left out, while Seen passes with its default layers.
  scene.camera->cull_mask = 1u;

  RecordingDevice device;
  device.render(FramePlanner::plan(scene));
  EXPECT_NE(device.find(Pass::Opaque, "Seen"), nullptr);
  EXPECT_EQ(device.find(Pass::Opaque, "FarAway"), nullptr);
  EXPECT_EQ(device.find(Pass::Opaque, "UnderHidden"), nullptr);
  EXPECT_EQ(device.find(Pass::Opaque, "OtherLayer"), nullptr);
  // Off-screen things still throw shadows into view; hidden ones never.
  EXPECT_NE(device.find(Pass::Shadow, "FarAway"), nullptr);
  EXPECT_EQ(device.find(Pass::Shadow, "UnderHidden"), nullptr);
  // The upload count belongs to the latest render and is not a running total, so the second render
  // below can report 0 on the same device.
  EXPECT_EQ(device.mesh_uploads(), 1);

  // The camera sees the other layer when its mask has the bit.
  scene.camera->cull_mask = 1u | (1u << 15);
  device.render(FramePlanner::plan(scene));
  EXPECT_NE(device.find(Pass::Opaque, "OtherLayer"), nullptr);
  EXPECT_EQ(device.mesh_uploads(), 0);  // already known
}

TEST(FramePlanning, ABatchIsOneDrawAndUploadsOnlyItsDirtyRange) {
  Scene scene;
  add_camera(scene);
  auto& batch = scene.root().add<InstancedBatch>("WildRock");
  batch.set_mesh(unit_box(std::make_shared<StandardMaterial>()));
  batch.set_capacity(8);
  for (int i = 0; i < 6; ++i) {
    QMatrix4x4 pose;
    pose.translate(float(i) - 3.0f, 0, 0);
    batch.set_instance(i, pose);
  }
  // Only 6 of the 8 slots are filled, and the draw follows this count and not the capacity.
  batch.set_visible_count(6);
  RecordingDevice device;
  device.render(FramePlanner::plan(scene));
  ASSERT_EQ(device.draws_in(Pass::Opaque).size(), 1u);
  EXPECT_EQ(device.draws_in(Pass::Opaque)[0].instances, 6);
  // Six boxes of 12 triangles make 72, counted once for each of the two passes: 144.
  EXPECT_EQ(device.last_stats().primitives, 12 * 6 + 12 * 6);  // main and shadow pass
  ASSERT_EQ(device.instance_uploads().size(), 1u);
  EXPECT_TRUE(device.instance_uploads()[0].reallocated);

  // Changing only the custom data marks the instance just as a new pose does. Instance 3 gives the
  // range [3, 4), and the seven other slots are not sent again.
  batch.set_instance_custom(3, {1, 0, 0, 0});
  device.render(FramePlanner::plan(scene));
  ASSERT_EQ(device.instance_uploads().size(), 1u);
  EXPECT_EQ(device.instance_uploads()[0].begin, 3);
  EXPECT_EQ(device.instance_uploads()[0].end, 4);
  // The render before this one took the dirty range, so with no edit since then nothing is
  // uploaded.
  device.render(FramePlanner::plan(scene));
  EXPECT_TRUE(device.instance_uploads().empty());

  // With nothing visible the batch leaves the shadow pass too; it is not sent as a draw of zero
  // instances.
  batch.set_visible_count(0);
  device.render(FramePlanner::plan(scene));
  EXPECT_TRUE(device.draws().empty());
}

TEST(FramePlanning, SortsByShaderThenMaterialAndDrawsOverlaysLast) {
  Scene scene;
  add_camera(scene);
  auto lit_a = std::make_shared<StandardMaterial>();
  auto lit_b = std::make_shared<StandardMaterial>();
  auto wind = std::make_shared<ShaderMaterial>(ShaderKind::VegetationWind);
  auto ghost = std::make_shared<StandardMaterial>();
  ghost->unshaded = true;
  ghost->blend = BlendMode::Alpha;
  auto cross = std::make_shared<StandardMaterial>();
  cross->unshaded = true;
  cross->depth_test = false;
  cross->render_priority = 2;
  // Copying cross leaves the priority as the only difference between the two. Border is added
  // after Cross yet must be drawn before it, so the order can only come from 1 being lower than 2.
  auto border = std::make_shared<StandardMaterial>(*cross);
  border->render_priority = 1;
  // The names are interleaved so that insertion order would fail: it would leave A1 and A2 three
  // places apart, with W among the standard draws.
  const std::vector<std::pair<const char*, std::shared_ptr<Material>>> nodes = {
      {"A1", lit_a},    {"W", wind},      {"B", lit_b},      {"A2", lit_a},
      {"Ghost", ghost}, {"Cross", cross}, {"Border", border}};
  for (const auto& [name, material] : nodes) {
    auto& n = scene.root().add<MeshNode>(name);
    // Every node gets a mesh of its own without a material. The grouping checked below therefore
    // rests on the shared override material and not on a shared mesh.
    n.set_mesh(unit_box());
    n.material_override = material;
  }
  RecordingDevice device;
  device.render(FramePlanner::plan(scene));
  const auto opaque = device.draws_in(Pass::Opaque);
  ASSERT_EQ(opaque.size(), 4u);
  EXPECT_EQ(opaque[0].shader, ShaderKind::Standard);
  // The two draws of one material are neighbours.
  int a1 = -1, a2 = -1;
  for (int i = 0; i < 4; ++i) {
    if (opaque[i].node == "A1") a1 = i;
    if (opaque[i].node == "A2") a2 = i;
  }
  // Whether lit_a or lit_b comes first is left open; only the pair's adjacency is required, so the
  // material order may change without breaking the test.
  EXPECT_EQ(std::abs(a1 - a2), 1);
  EXPECT_EQ(opaque[3].shader, ShaderKind::VegetationWind);
  ASSERT_EQ(device.draws_in(Pass::Transparent).size(), 1u);
  EXPECT_EQ(device.draws_in(Pass::Transparent)[0].node, "Ghost");
  const auto overlay = device.draws_in(Pass::Overlay);
  ASSERT_EQ(overlay.size(), 2u);
  EXPECT_EQ(overlay[0].node, "Border");
  EXPECT_EQ(overlay[1].node, "Cross");
  // Neither translucent nor overlay draws cast shadows.
  EXPECT_EQ(device.find(Pass::Shadow, "Ghost"), nullptr);
  EXPECT_EQ(device.find(Pass::Shadow, "Cross"), nullptr);
}

TEST(FramePlanning, OutlinesDrawOnlyMarkedMeshesWhileEnabled) {
  Scene scene;
  add_camera(scene);
  auto& outline = scene.add_outline(1u << 19, Qt::white);
  auto& barn = scene.root().add<MeshNode>("Barn");
  barn.set_mesh(unit_box());
  // This marks Barn before the outline is switched on, so the empty first frame shows that a
  // marked mesh alone is not enough.
  barn.set_layer_bit(1u << 19, true);
  scene.root().add<MeshNode>("Other").set_mesh(unit_box());
  RecordingDevice device;
  device.render(FramePlanner::plan(scene));
  EXPECT_TRUE(device.draws_in(Pass::Outline).empty());
  outline.enabled = true;
  device.render(FramePlanner::plan(scene));
  ASSERT_EQ(device.draws_in(Pass::Outline).size(), 1u);
  EXPECT_EQ(device.draws_in(Pass::Outline)[0].node, "Barn");
  // Marking only adds a bit: the main pass still draws the barn.
  EXPECT_NE(device.find(Pass::Opaque, "Barn"), nullptr);
  // A fully transparent colour drops the outline from the plan although enabled is still true.
  outline.color.setAlpha(0);
  device.render(FramePlanner::plan(scene));
  EXPECT_TRUE(device.draws_in(Pass::Outline).empty());
}

// Every overlay of a frame shares one mask pass: a surface marked for several overlays is drawn into it
// once, carrying all of them, and the frame pays one edge pass for up to eight overlays.
TEST(FramePlanning, OverlaysShareOneMaskPass) {
  Scene scene;
  add_camera(scene);
  // The order in which outlines are added decides their bit in a draw's overlays value: hover gets
  // bit 0, group bit 1 and tutorial bit 2. The layer bits 19, 16 and 15 only say which nodes are
  // marked.
  auto& hover = scene.add_outline(1u << 19, Qt::white);
  auto& group = scene.add_outline(1u << 16, QColor(0xff, 0xe0, 0x80));
  auto& tutorial = scene.add_outline(1u << 15, QColor(0xff, 0xe0, 0x80));
  hover.enabled = group.enabled = tutorial.enabled = true;
  auto& barn = scene.root().add<MeshNode>("Barn");
  barn.set_mesh(unit_box());
  barn.set_layer_bit(1u << 19, true);
  barn.set_layer_bit(1u << 16, true);
  auto& well = scene.root().add<MeshNode>("Well");
  well.set_mesh(unit_box());
  well.set_position({2, 0, 0});
  well.set_layer_bit(1u << 15, true);
  RecordingDevice device;
  const FramePlan plan = FramePlanner::plan(scene);
  device.render(plan);
  const auto mask = device.draws_in(Pass::Outline);
  ASSERT_EQ(mask.size(), 2u);
  EXPECT_EQ(mask[0].node, "Barn");
  // Barn is marked for hover and group, bits 0 and 1, so one mask draw carries 0b011. Well is
  // marked for tutorial alone, bit 2, which is 0b100.
  EXPECT_EQ(mask[0].overlays, 0b011u);
  EXPECT_EQ(mask[1].node, "Well");
  EXPECT_EQ(mask[1].overlays, 0b100u);
  // The plan's count: the main draws, two mask draws and one edge pass.
  const int main_draws =
      int(plan.opaque.size() + plan.transparent.size() + plan.overlay.size() + plan.shadow_casters.size());
  EXPECT_EQ(plan.stats.draw_calls, main_draws + 2 + 1);
}

TEST(FramePlanning, ShadowWindowHoldsWhatTheCameraSees) {
  Scene scene;
  add_camera(scene);
  MeshBuilder ground(std::make_shared<StandardMaterial>());
  // The slab is one unit thick around y = -0.5, so its top lies at y = 0, the plane the corner
  // rays are cut with below.
  ground.add_box({0, -0.5f, 0}, {40, 1, 40});
  scene.root().add<MeshNode>("Ground").set_mesh(ground.build());
  const FramePlan plan = FramePlanner::plan(scene);
  ASSERT_TRUE(plan.shadows);
  // Every ground point at a screen corner lands inside the shadow map.
  for (QPointF corner : {QPointF(0, 0), QPointF(800, 0), QPointF(0, 600), QPointF(800, 600)}) {
    const Ray ray = scene.camera->ray_through(corner);
    // The ray reaches y = 0 where origin.y + t * direction.y = 0. The camera looks down at an
    // angle, so direction.y is not zero and the division holds.
    const float t = (0.0f - ray.origin.y()) / ray.direction.y();
    const QVector3D p = plan.light_view_projection.map(ray.at(t));
    // The shadow map covers -1 to 1 on each axis after projection. A point past that in x or y
    // would miss the map, and one past it in z would fall outside its depth range.
    EXPECT_LE(std::fabs(p.x()), 1.0f) << corner.x() << "," << corner.y();
    EXPECT_LE(std::fabs(p.y()), 1.0f);
    EXPECT_LE(std::fabs(p.z()), 1.0f);
  }
  scene.sun.shadows = false;
  EXPECT_TRUE(FramePlanner::plan(scene).shadow_casters.empty());
}

TEST(FramePlanning, CameraFacingMarksTurnWithTheCamera) {
  Scene scene;
  Camera& cam = add_camera(scene);
  auto& cross = scene.root().add<MeshNode>("Cross");
  cross.set_mesh(unit_box());
  cross.face_camera = true;
  cross.set_position({1, 0.5f, 0});
  cross.set_scale({2, 2, 2});
  const FramePlan plan = FramePlanner::plan(scene);
  ASSERT_EQ(plan.opaque.size(), 1u);
  const QMatrix4x4& w = plan.opaque[0].world;
  // Local +z points back at the camera, +x along the screen's right; position and scale are kept.
  EXPECT_LT((w.column(2).toVector3D().normalized() + cam.forward()).length(), 1e-4f);
  EXPECT_LT((w.column(0).toVector3D().normalized() - plan.camera_right).length(), 1e-4f);
  EXPECT_NEAR(w.column(0).toVector3D().length(), 2.0f, 1e-5);
  EXPECT_EQ(w.column(3).toVector3D(), QVector3D(1, 0.5f, 0));
}

TEST(CameraProjection, RayThroughAScreenPointMeetsWhatIsDrawnThere) {
  Scene scene;
  Camera& cam = add_camera(scene);
  const QVector3D world(1.5f, 0.0f, -2.0f);
  // Despite its name this call goes from world to screen; ray_through makes the way back.
  const QPointF screen = cam.unproject_position(world);
  const Ray ray = cam.ray_through(screen);
  // The ray passes through the point (orthographic: every ray is parallel to the view).
  const QVector3D to = world - ray.origin;
  // Taking away the part of the offset that lies along the ray leaves the perpendicular one, whose
  // length is the distance between point and ray.
  const QVector3D off = to - ray.direction * QVector3D::dotProduct(to, ray.direction);
  EXPECT_LT(off.length(), 1e-3f);
  EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5);
  EXPECT_EQ(cam.project_ray_normal({0, 0}), cam.project_ray_normal({800, 600}));
  // The centre of the screen looks at the target.
  const QPointF center = cam.unproject_position({0, 0, 0});
  EXPECT_NEAR(center.x(), 400.0, 1e-2);
  EXPECT_NEAR(center.y(), 300.0, 1e-2);
  EXPECT_FALSE(cam.is_position_behind({0, 0, 0}));
  // From the eye at (10, 10, 10) this point lies along (1, 1, 1), straight against the view
  // direction.
  EXPECT_TRUE(cam.is_position_behind({20, 20, 20}));
}

TEST(BillboardPlanning, DepthTestedGoWithTranslucentOthersOnTop) {
  Scene scene;
  add_camera(scene);
  auto image = std::make_shared<QImage>(16, 8, QImage::Format_RGBA8888_Premultiplied);
  image->fill(Qt::white);
  auto& icon = scene.root().add<Billboard>("ProduceIcon");
  icon.set_image(image);
  icon.width = 0.35f;
  auto& mark = scene.root().add<Billboard>("Discovery");
  mark.set_image(image);
  mark.depth_test = false;
  // A billboard may exist before it has an image. Planning has to get past it, and it adds nothing
  // to the texture count.
  auto& none = scene.root().add<Billboard>("NoPicture");
  (void)none;
  RecordingDevice device;
  device.render(FramePlanner::plan(scene));
  ASSERT_NE(device.find(Pass::Transparent, "ProduceIcon"), nullptr);
  EXPECT_TRUE(device.find(Pass::Transparent, "ProduceIcon")->billboard);
  EXPECT_NE(device.find(Pass::Overlay, "Discovery"), nullptr);
  EXPECT_EQ(device.texture_uploads(), 1);  // one picture, one texture
  // The height follows from the width and the picture's proportions: 0.35 * 8 / 16 = 0.175.
  EXPECT_NEAR(device.last_plan().transparent[0].height, 0.175f, 1e-5);
}

}  // namespace
}  // namespace brotelia
