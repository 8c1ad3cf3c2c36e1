// The shader warm-up builds its samples in a world of its own, waits two frames (drawn ones when it has
// a stage, main-loop ones without), frees everything and reports once; the farm waits for it.
#include "features/rendering/shader_warmup.h"

#include <gtest/gtest.h>

#include "engine/render/frame_planner.h"

#include "app/farm_world.h"
#include "engine/fake_frame_driver.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh_node.h"
#include "engine/render/scene.h"
#include "engine/render/text_label.h"
#include "features/rendering/barn_outline.h"
#include "features/rendering/cell_multi_mesh.h"
#include "features/rendering/production_badge.h"
#include "features/rendering/smoke_emitter.h"
#include "features/save/farm_session.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

class RecordingStage : public ShaderWarmup::Stage {
 public:
  void show(Scene* scene, QSize size) override {
    shown = scene;
    this->size = size;
    ++calls;
  }
  Scene* shown = nullptr;
  QSize size;
  int calls = 0;
};

template <typename T>
int count_of(const Node& node) {
  int n = dynamic_cast<const T*>(&node) ? 1 : 0;
  for (const auto& child : node.children()) n += count_of<T>(*child);
  return n;
}

class ShaderWarmupTest : public ::testing::Test {
 protected:
  world_test::Farm farm;
  FakeFrameDriver driver;
  RecordingStage stage;
  int completions = 0;
};

TEST_F(ShaderWarmupTest, BuildsEverySampleOfTheFirstCrop) {
  ShaderWarmup warmup(driver, world_test::library(), farm.tweens, &stage);
  warmup.run(*farm.session->registry);
  ASSERT_NE(warmup.view(), nullptr);
  EXPECT_EQ(stage.shown, warmup.view());
  EXPECT_EQ(stage.size, QSize(128, 128));
  EXPECT_EQ(warmup.view()->root().name(), ShaderWarmup::VIEWPORT_NAME);
  ASSERT_NE(warmup.view()->camera, nullptr);
  EXPECT_FLOAT_EQ(warmup.view()->camera->size, 16.0f);
  EXPECT_TRUE(warmup.view()->sun.shadows);

  const Node& samples = *warmup.samples();
  EXPECT_EQ(count_of<TextLabel>(samples), 5);  // a harvest label per quality and the badge's
  EXPECT_EQ(count_of<CellMultiMesh>(samples), 5);
  // A far stand-in is drawn too, so its corner-lit program is ready before the camera first goes far.
  farm.device.render(FramePlanner::plan(*warmup.view()));
  int stand_ins = 0;
  for (const auto& d : farm.device.draws_in(RecordingDevice::Pass::Opaque))
    stand_ins += d.far_stand_in && d.node == "FarBatch" ? 1 : 0;
  EXPECT_GT(stand_ins, 0);
  for (const auto* batch : {"Batch_0", "Batch_3"}) {
    const auto* b = dynamic_cast<const CellMultiMesh*>(samples.find_child(batch));
    ASSERT_NE(b, nullptr) << batch;
    EXPECT_EQ(b->count(), 1);
  }
  EXPECT_FLOAT_EQ(dynamic_cast<const CellMultiMesh*>(samples.find_child("Batch_3"))->custom()[0].x(), 1.5f);
  for (int q = 0; q < 4; ++q) EXPECT_NE(samples.find_child("Crop_" + std::to_string(q)), nullptr) << q;
  EXPECT_GE(count_of<Billboard>(samples), 5);  // four produce icons and the picture
  const auto* ghost = dynamic_cast<const MeshNode*>(samples.find_child("Ghost"));
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->cast_shadows);
  EXPECT_TRUE(ghost->layers & BarnOutline::BARN_LAYER);
  ASSERT_EQ(warmup.view()->outlines().size(), 1u);
  EXPECT_TRUE(warmup.view()->outlines()[0]->enabled);
  // A working processor's smoke, already puffing, and its production badge.
  const auto* smoke = samples.find<SmokeEmitter>("ChimneySmoke", false);
  ASSERT_NE(smoke, nullptr);
  EXPECT_TRUE(smoke->emitting());
  const auto* badge = samples.find<ProductionBadge>("WarmupBadge", false);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->status.state, "working");
}

TEST_F(ShaderWarmupTest, EndsAfterTwoDrawnFramesAndNeverRunsAgain) {
  ShaderWarmup warmup(driver, world_test::library(), farm.tweens, &stage);
  warmup.completed.connect([this] { ++completions; });
  warmup.run(*farm.session->registry);
  warmup.run(*farm.session->registry);  // under way: ignored
  EXPECT_EQ(stage.calls, 1);
  driver.step_frames(5);  // main-loop frames do not count while a stage draws
  EXPECT_FALSE(warmup.finished());
  stage.frame_drawn.emit();
  EXPECT_FALSE(warmup.finished());
  stage.frame_drawn.emit();
  EXPECT_TRUE(warmup.finished());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(warmup.view(), nullptr);
  EXPECT_EQ(stage.shown, nullptr);  // taken off the renderer

  warmup.run(*farm.session->registry);
  stage.frame_drawn.emit();
  stage.frame_drawn.emit();
  EXPECT_EQ(warmup.view(), nullptr);
  EXPECT_EQ(stage.calls, 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(ShaderWarmupTest, WithoutAStageCountsMainLoopFrames) {
  ShaderWarmup warmup(driver, world_test::library(), farm.tweens);
  warmup.completed.connect([this] { ++completions; });
  warmup.run(*farm.session->registry);
  driver.step();
  EXPECT_FALSE(warmup.finished());
  driver.step();
  EXPECT_TRUE(warmup.finished());
  driver.step_frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(driver.pending_count(), 0u);
}

TEST_F(ShaderWarmupTest, TheWorldRunsEnteringOnceAfterTheWarmupHowOftenItIsAsked) {
  FarmWorld world;
  world.configure_scenery(*farm.session);
  EXPECT_FALSE(world.wait_for_warmup([] {}));  // nothing to wait for yet
  world.start_shader_warmup(*farm.session->registry, driver);
  int entered = 0;
  EXPECT_TRUE(world.wait_for_warmup([&entered] { ++entered; }));
  EXPECT_TRUE(world.wait_for_warmup([&entered] { entered += 100; }));
  driver.step();
  driver.step();  // the second frame ends the warm-up; entering follows at the end of the next one
  EXPECT_TRUE(world.shader_warmup()->finished());
  driver.step_frames(2);
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(world.wait_for_warmup([&entered] { ++entered; }));
}

}  // namespace
}  // namespace brotelia
