// Cell batches: slots stay dense and consistent through growth and swap-removal, and the recording
// device sees one draw of every live instance.
#include "features/rendering/cell_multi_mesh.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/frame_planner.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/recording_device.h"
#include "engine/render/scene.h"

namespace brotelia {
namespace {

// The x offset doubles as an identity: a pose read back from the batch tells which put it came
// from.
QMatrix4x4 at(float x) {
  QMatrix4x4 m;
  m.translate(x, 0, 0);
  return m;
}

// The equal sizes and the round trip from index to cell to slot together prove that cells and
// slots are exact inverses, with no gaps below count(). A failed ASSERT returns from this helper
// only, so the calling test carries on.
void expect_consistent(const CellMultiMesh& batch) {
  ASSERT_EQ(batch.cells().size(), batch.slots().size());
  ASSERT_EQ(batch.transforms().size(), batch.slots().size());
  ASSERT_EQ(batch.custom().size(), batch.slots().size());
  EXPECT_EQ(batch.visible_count(), batch.count());
  for (int i = 0; i < batch.count(); ++i) {
    EXPECT_EQ(batch.slots().at(batch.cells()[std::size_t(i)]), i);
    EXPECT_EQ(batch.instance_pose(i), batch.transforms()[std::size_t(i)]);
    EXPECT_EQ(batch.instance_custom(i), batch.custom()[std::size_t(i)]);
  }
}

std::shared_ptr<Mesh> box() {
  MeshBuilder b;
  b.add_box({}, {1, 1, 1});
  return b.build();
}

TEST(CellMultiMesh, GrowsByDoublingAndKeepsEveryInstance) {
  CellMultiMesh batch("B");
  batch.configure(box());
  EXPECT_EQ(batch.capacity(), 8);
  EXPECT_FLOAT_EQ(batch.extra_cull_margin, 0.14f);
  // The first eight puts fill the starting capacity and the ninth doubles it to 16.
  for (int i = 0; i < 9; ++i) batch.put({i, 0}, at(float(i)), {float(i), 0, 0, 0});
  EXPECT_EQ(batch.capacity(), 16);
  expect_consistent(batch);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(batch.instance_pose(batch.slots().at({i, 0})), at(float(i)));
  // An existing cell is updated in place.
  batch.put({3, 0}, at(30), {1, 1, 0, 0});
  EXPECT_EQ(batch.count(), 9);
  EXPECT_EQ(batch.slots().at({3, 0}), 3);
  EXPECT_EQ(batch.instance_pose(3), at(30));
  expect_consistent(batch);
}

TEST(CellMultiMesh, SwapRemovesAndIgnoresUnknownCells) {
  CellMultiMesh batch("B");
  batch.configure(box());
  // Cells 0 to 4 take slots 0 to 4. Once cell 4 is gone, cell 3 is last, so removing cell 1 moves
  // it from slot 3 to slot 1.
  for (int i = 0; i < 5; ++i) batch.put({i, 0}, at(float(i)));
  batch.remove({4, 0});  // the last slot: nothing moves
  EXPECT_EQ(batch.slots().at({3, 0}), 3);
  batch.remove({1, 0});  // the last instance moves into the hole
  EXPECT_EQ(batch.slots().at({3, 0}), 1);
  EXPECT_EQ(batch.instance_pose(1), at(3));
  expect_consistent(batch);
  // No such cell was put, so the count stays at 5 - 2 = 3.
  batch.remove({9, 9});
  EXPECT_EQ(batch.count(), 3);
  batch.clear();
  // Clearing an already empty batch must be harmless, and the capacity stays at 8.
  batch.clear();
  EXPECT_EQ(batch.count(), 0);
  EXPECT_EQ(batch.visible_count(), 0);
  EXPECT_EQ(batch.capacity(), 8);
}

TEST(CellMultiMesh, IsOneDrawOfItsLiveInstances) {
  Scene scene;
  auto& cam = scene.root().add<Camera>("Camera");
  cam.look_at({10, 10, 10}, {0, 0, 0});
  cam.size = 30;
  scene.camera = &cam;
  auto& batch = scene.root().add<CellMultiMesh>("DrySoil");
  batch.configure(box());
  // The twelve cells differ although their poses repeat every four, so none replaces another.
  // Removing one leaves 11 instances in a single draw.
  for (int i = 0; i < 12; ++i) batch.put({i, 0}, at(float(i % 4)));
  batch.remove({0, 0});
  RecordingDevice device;
  device.render(FramePlanner::plan(scene));
  const auto* draw = device.find(RecordingDevice::Pass::Opaque, "DrySoil");
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->instances, 11);
  EXPECT_EQ(device.draws_in(RecordingDevice::Pass::Opaque).size(), 1u);
}

}  // namespace
}  // namespace brotelia
