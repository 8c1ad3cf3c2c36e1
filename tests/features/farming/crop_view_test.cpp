// The crop view over the real farming rules and the packaged crop models: batches per crop and stage,
// pop-ins that fold into their batch, the redraw queue's per-frame budget (on an injected clock and
// frame counter), shimmer by quality, giants and picking.
#include "features/farming/crop_view.h"

#include <gtest/gtest.h>

#include <functional>

#include "../rendering/world_fixture.h"
#include "engine/render/camera.h"
#include "features/farming/plant_growth_stage.h"
#include "features/rendering/cell_multi_mesh.h"

namespace brotelia {
namespace {

using world_test::Farm;

class CropViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = &farm.scene.root().add<CropView>();
    view->usec_clock = [this] {
      now += step_usec;
      return now;
    };
    view->frame_number = [this] { return frame; };
    view->configure(farm.grid(), world_test::library(), farm.tweens);
    carrot = farm.crop("carrot");
    farm.stock("carrot_seed", 500);
  }
  // Plants up to `count` cells of the home land, row by row, and draws them at once.
  std::vector<Cell> plant_field(int count) {
    std::vector<Cell> cells;
    for (int z = 6; z < 18 && int(cells.size()) < count; ++z)
      for (int x = 6; x < 18 && int(cells.size()) < count; ++x)
        if (grow({x, z})) cells.push_back({x, z});
    for (Cell c : cells) view->show_plant(c, carrot, false);
    return cells;
  }
  // Planted and watered, so it grows.
  bool grow(Cell c) {
    return farm.plant(c) && farm.session->farming.water(c) == FarmingSystem::WaterResult::SUCCESS;
  }
  void next_frame() {
    ++frame;
    view->process_frame();
  }

  Farm farm;
  CropView* view = nullptr;
  Ref<PlantDefinition> carrot;
  std::int64_t now = 0;
  std::int64_t step_usec = 0;
  std::uint64_t frame = 1;
};

TEST_F(CropViewTest, QueueKeepsItsPerFrameBudget) {
  const auto cells = plant_field(100);
  ASSERT_EQ(cells.size(), 100u);
  farm.session->farming.advance_time(carrot->growth_duration_seconds + 1);
  std::vector<std::pair<Cell, Ref<PlantDefinition>>> changes;
  for (Cell c : cells) changes.push_back({c, carrot});
  view->queue_stage_changes(changes);
  view->process_frame();  // the frame of queueing does nothing
  EXPECT_EQ(view->pending_count(), 100u);
  next_frame();
  EXPECT_EQ(view->pending_count(), 36u);
  next_frame();
  EXPECT_EQ(view->pending_count(), 0u);
  for (Cell c : cells) EXPECT_EQ(*view->shown_stage(c), carrot->growth_stages.back());

  // A slow frame: the 4 ms budget runs out after the third redraw, and every drain redraws at least one.
  farm.session->farming.advance_time(1);
  view->queue_stage_changes(changes);
  step_usec = 1500;
  next_frame();
  EXPECT_EQ(view->pending_count(), 97u);
  step_usec = 100000;
  next_frame();
  EXPECT_EQ(view->pending_count(), 96u);
  view->finish_stage_changes();
  EXPECT_EQ(view->pending_count(), 0u);
}

TEST_F(CropViewTest, ChecksACropRecordOnceAndIgnoresStaleRedraws) {
  const auto cells = plant_field(30);
  farm.session->farming.advance_time(carrot->growth_duration_seconds * 0.5);
  for (Cell c : cells) view->show_plant(c, carrot, false);
  EXPECT_EQ(view->validity_checks(), 1);
  const Cell cell = cells.front();
  view->show_plant(cell, farm.crop("potato"), false);  // the grid holds a carrot here
  EXPECT_EQ(*view->shown_stage(cell), carrot->stage_at(farm.grid().growth_age(cell), false));
  // One batch per stage shown, plus the ripe stage prepared ahead.
  EXPECT_EQ(view->batch_count(), 3u);
  EXPECT_EQ(view->batch_for(cell)->count(), 30);
  // A queued cell that is harvested first simply drops out.
  view->queue_stage_changes({{cell, carrot}});
  view->remove_plant(cell);
  EXPECT_EQ(view->pending_count(), 0u);
  EXPECT_FALSE(view->is_shown(cell));
}

TEST_F(CropViewTest, PopInFoldsIntoTheBatchAfterTheRipple) {
  ASSERT_TRUE(grow({7, 8}));
  view->show_plant({7, 8}, carrot, true);
  Node* model = view->transient_model({7, 8});
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(view->batch_for({7, 8}), nullptr);
  farm.tween(0.3f);
  EXPECT_EQ(view->transient_model({7, 8}), nullptr);
  ASSERT_NE(view->batch_for({7, 8}), nullptr);
  // The next stage waits (7 + 8) * 0.03 mod 0.3 = 0.15 s before it grows.
  farm.session->farming.advance_time(carrot->growth_duration_seconds * 0.4);
  view->show_plant({7, 8}, carrot, true);
  model = view->transient_model({7, 8});
  ASSERT_NE(model, nullptr);
  const QVector3D start = model->scale();
  farm.tween(0.1f);
  EXPECT_EQ(model->scale(), start);
  farm.tween(0.4f);
  EXPECT_EQ(view->transient_model({7, 8}), nullptr);
}

TEST_F(CropViewTest, RipeSilverAndGoldShimmerDiamondDoesNot) {
  ASSERT_TRUE(grow({8, 8}));
  ASSERT_TRUE(grow({9, 8}));
  farm.session->farming.advance_time(carrot->growth_duration_seconds + 1);
  farm.grid().lock_quality({8, 8}, 2);
  farm.grid().lock_quality({9, 8}, 3);
  view->show_plant({8, 8}, carrot, false);
  view->show_plant({9, 8}, carrot, false);
  EXPECT_EQ(view->shown_quality({8, 8}), 2);
  EXPECT_EQ(view->shown_quality({9, 8}), 0);
  CellMultiMesh* batch = view->batch_for({8, 8});
  ASSERT_NE(batch, nullptr);
  EXPECT_FLOAT_EQ(batch->custom()[std::size_t(batch->slots().at({8, 8}))].x(), 1.0f);
  farm.grid().lock_quality({8, 8}, 1);
  view->show_plant({8, 8}, carrot, true);  // same stage: no animation, new data
  EXPECT_EQ(view->transient_model({8, 8}), nullptr);
  EXPECT_FLOAT_EQ(batch->custom()[std::size_t(batch->slots().at({8, 8}))].x(), 0.5f);
}

TEST_F(CropViewTest, GiantHidesItsBlockAndPickingFindsTheNearest) {
  const auto cells = plant_field(12 * 3);
  farm.session->farming.advance_time(carrot->growth_duration_seconds + 1);
  for (Cell c : cells) view->show_plant(c, carrot, false);
  view->reduced_motion = true;
  view->show_giant({6, 6}, carrot);
  ASSERT_NE(view->get_giant({6, 6}), nullptr);
  for (int dz = 0; dz < 3; ++dz)
    for (int dx = 0; dx < 3; ++dx) EXPECT_TRUE(view->is_cell_hidden({6 + dx, 6 + dz}));
  EXPECT_EQ(view->batch_for({7, 7}), nullptr);
  view->show_plant({7, 7}, carrot, false);  // a late redraw stays hidden
  EXPECT_EQ(view->batch_for({7, 7}), nullptr);

  Camera camera;
  camera.look_at({12, 30, 30}, {10, 0, 10});
  camera.size = 20;
  camera.set_viewport({800, 600});
  const WorldPoint middle = farm.grid().cell_to_world({7, 7});
  const QPointF at_giant = camera.unproject_position({float(middle.x), 0.5f, float(middle.z)});
  EXPECT_EQ(view->inspect_at(camera, at_giant), (Cell{7, 7}));
  const WorldPoint far = farm.grid().cell_to_world({15, 8});
  EXPECT_EQ(view->inspect_at(camera, camera.unproject_position({float(far.x), 0.3f, float(far.z)})),
            (Cell{15, 8}));

  view->remove_giant({6, 6});
  EXPECT_EQ(view->get_giant({6, 6}), nullptr);
  EXPECT_FALSE(view->is_cell_hidden({7, 7}));
  EXPECT_NE(view->batch_for({7, 7}), nullptr);
}

// What the view shows of each motion a little into it, against what it shows once everything has
// settled: under reduced motion the two are the same, otherwise the motion is still under way.
TEST_F(CropViewTest, ReducedMotionDrawsEveryChangeAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Cell)> act;
    std::function<std::vector<float>(Cell)> shown;
  };
  auto pose = [this](Cell c) {
    std::vector<float> out;
    if (CellMultiMesh* batch = view->batch_for(c)) {
      const QMatrix4x4& m = batch->transforms()[std::size_t(batch->slots().at(c))];
      out.assign(m.constData(), m.constData() + 16);
    }
    out.push_back(view->transient_model(c) ? 1.0f : 0.0f);
    return out;
  };
  auto giant_name = [](Cell c) { return "Giant_" + std::to_string(c.x) + "_" + std::to_string(c.z); };
  const std::vector<Case> cases = {
      {"a crop appears",
       [&](Cell c) {
         ASSERT_TRUE(grow(c));
         view->show_plant(c, carrot, true);
       },
       pose},
      {"watering bounces",
       [&](Cell c) {
         ASSERT_TRUE(grow(c));
         view->show_plant(c, carrot, false);
         view->watered(c);
       },
       pose},
      {"a giant forms", [&](Cell c) { view->show_giant(c, carrot, 0, true); },
       [&](Cell c) {
         Node* giant = view->get_giant(c);
         if (!giant) return std::vector<float>{};
         return std::vector<float>{giant->scale().x(), giant->scale().y(), giant->scale().z()};
       }},
      {"a giant goes",
       [&](Cell c) {
         view->show_giant(c, carrot, 0, false);
         view->remove_giant(c);
       },
       [&](Cell c) { return std::vector<float>{view->find_child(giant_name(c)) ? 1.0f : 0.0f}; }},
  };
  for (bool reduced : {false, true}) {
    view->reduced_motion = reduced;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      // A cell of the home land each, 3 apart for the giants' blocks.
      const Cell cell{6 + 3 * int(i), reduced ? 12 : 6};
      c.act(cell);
      farm.tween(0.05f);
      const std::vector<float> early = c.shown(cell);
      farm.tween(1.0f);
      EXPECT_EQ(early == c.shown(cell), reduced) << c.name << (reduced ? ", reduced" : "");
    }
  }
}

TEST_F(CropViewTest, BatchesAreOneDrawPerCropAndStage) {
  plant_field(40);
  farm.scene.camera = &farm.scene.root().add<Camera>("Camera");
  farm.scene.camera->look_at({30, 30, 30}, {12, 0, 12});
  farm.scene.camera->size = 40;
  farm.draw();
  int crop_draws = 0;
  for (const auto& d : farm.device.draws_in(RecordingDevice::Pass::Opaque)) {
    if (d.node.rfind("Batch_carrot", 0) == 0) {
      ++crop_draws;
      EXPECT_EQ(d.instances, 40);
      EXPECT_EQ(d.shader, ShaderKind::VegetationWind);
    }
  }
  EXPECT_GE(crop_draws, 1);
}

// With the whole island in view the batches draw each stage's far stand-in, in the colour pass and the
// shadow map alike: every instance, a fraction of the triangles, and one draw (it has one material),
// marked as a stand-in.
TEST_F(CropViewTest, AFarCameraDrawsTheLightStandIns) {
  const auto cells = plant_field(40);
  farm.session->farming.advance_time(carrot->growth_duration_seconds + 1);
  for (Cell c : cells) view->show_plant(c, carrot, false);
  farm.scene.camera = &farm.scene.root().add<Camera>("Camera");
  farm.scene.camera->look_at({30, 30, 30}, {12, 0, 12});
  farm.scene.camera->set_viewport({1200, 680});
  struct Totals {
    int draws = 0;
    int stand_ins = 0;
    std::int64_t triangles = 0;
  };
  auto measure = [&](float size, RecordingDevice::Pass pass) {
    farm.scene.camera->size = size;
    farm.draw();
    Totals t;
    for (const auto& d : farm.device.draws_in(pass)) {
      if (d.node.rfind("Batch_carrot", 0) != 0) continue;
      ++t.draws;
      t.stand_ins += d.far_stand_in ? 1 : 0;
      t.triangles += d.triangles;
      EXPECT_EQ(d.instances, 40);
      EXPECT_EQ(d.shader, ShaderKind::VegetationWind);
    }
    return t;
  };
  for (auto pass : {RecordingDevice::Pass::Opaque, RecordingDevice::Pass::Shadow}) {
    const Totals near = measure(CropView::FAR_CAMERA_SIZE - 0.5f, pass);
    const Totals far = measure(CropView::FAR_CAMERA_SIZE, pass);
    ASSERT_GT(near.draws, 0);
    EXPECT_GT(near.draws, 1);
    EXPECT_EQ(far.draws, 1);
    EXPECT_EQ(near.stand_ins, 0);
    EXPECT_EQ(far.stand_ins, 1);  // the back end lights it at its corners
    EXPECT_GT(far.triangles, 0);
    EXPECT_LT(far.triangles * 4, near.triangles);
  }
  EXPECT_EQ(CropView::far_scene("assets/crops/carrot/carrot_04_ripe.glb"),
            "assets/crops/carrot/carrot_04_ripe_far.glb");
  EXPECT_EQ(CropView::far_scene("assets/crops/carrot.png"), "");
  EXPECT_EQ(CropView::far_scene(".glb"), "");
}

}  // namespace
}  // namespace brotelia
