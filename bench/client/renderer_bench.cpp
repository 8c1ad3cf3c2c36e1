// The renderer's own costs under the software renderer: planning a busy frame on the CPU, and drawing
// an empty island against one with thousands of instanced objects (one draw per batch). Needs a display:
// run under `xvfb-run -a -s '-screen 0 1280x800x24'`.
#include <benchmark/benchmark.h>

#include <memory>

#include "client/client_bench.h"
#include "engine/render/frame_planner.h"
#include "engine/render/instanced_batch.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_node.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/recording_device.h"
#include "engine/render/standard_material.h"

namespace brotelia {
namespace {

std::shared_ptr<StandardMaterial> material(QColor c) {
  auto m = std::make_shared<StandardMaterial>();
  m->albedo = c;
  return m;
}

// An island of 64 by 64 cells with `objects` instanced boxes spread over it in `kinds` batches.
std::unique_ptr<Scene> island(int objects, int kinds) {
  auto scene = std::make_unique<Scene>();
  auto& cam = scene->root().add<Camera>("Camera");
  cam.look_at({40, 45, 40}, {0, 0, 0});
  cam.size = 70;
  cam.far_plane = 200;
  cam.set_viewport({1200, 680});
  scene->camera = &cam;
  MeshBuilder ground(material(QColor(0x80, 0xa3, 0x3b)));
  ground.add_box({0, -0.5f, 0}, {64, 1, 64});
  scene->root().add<MeshNode>("Island").set_mesh(ground.build());
  for (int k = 0; k < kinds; ++k) {
    auto& batch = scene->root().add<InstancedBatch>("Kind" + std::to_string(k));
    MeshBuilder b(material(QColor::fromHsv(k * 40 % 360, 160, 200)));
    b.add_box({0, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
    b.add_box({0, 0.8f, 0}, {0.3f, 0.4f, 0.3f});
    batch.set_mesh(b.build());
    const int count = objects / kinds;
    batch.set_capacity(count);
    for (int i = 0; i < count; ++i) {
      const int cell = i * kinds + k;
      QMatrix4x4 pose;
      pose.translate(float(cell % 64) - 31.5f, 0, float(cell / 64 % 64) - 31.5f);
      batch.set_instance(i, pose);
    }
    batch.set_visible_count(count);
  }
  return scene;
}

void BM_PlanBusyFrame(benchmark::State& state) {
  auto scene = island(4096, 8);
  RecordingDevice device;
  for (auto _ : state) {
    FramePlan plan = FramePlanner::plan(*scene);
    benchmark::DoNotOptimize(plan.stats.draw_calls);
  }
}
BENCHMARK(BM_PlanBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_GlFrame(benchmark::State& state) {
  client_bench::app("renderer_bench");
  OffscreenRenderer renderer;
  if (!renderer.is_valid()) {
    state.SkipWithError("no GL context (run under xvfb-run)");
    return;
  }
  auto scene = island(static_cast<int>(state.range(0)), 8);
  scene->sun.shadows = state.range(1) != 0;
  const QSize size(static_cast<int>(state.range(2)), static_cast<int>(state.range(2)) * 680 / 1200);
  renderer.render(*scene, size, 0);  // compile and upload outside the timing
  for (auto _ : state) {
    QImage img = renderer.render(*scene, size, 0);
    benchmark::DoNotOptimize(img.constBits());
  }
  const FrameStats stats = renderer.last_stats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["primitives"] = static_cast<double>(stats.primitives);
}
// Arguments: objects, shadows on, width (a small width shows what is not pixel work).
BENCHMARK(BM_GlFrame)
    ->Args({0, 1, 1200})
    ->Args({4096, 1, 1200})
    ->Args({4096, 0, 1200})
    ->Args({4096, 0, 300})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace brotelia
