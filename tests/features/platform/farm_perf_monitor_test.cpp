/*
 * Checks frame measurement from single frames up to the JSON reports written from them. Frames
 * enter through record_frame with given figures, or through process_frame, which takes the time
 * between two calls from the clock. They feed a rolling window of two seconds and a growing
 * interval, which is written after a minute of frames, on pausing and on leaving the scene. A
 * failed write keeps the interval, so a later report covers those frames too.
 */
#include "features/platform/farm_perf_monitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "features/platform/farm_build_info.h"
#include "features/platform/perf_report_context.h"
#include "features/platform/render_statistics.h"
#include "platform_fakes.h"

namespace brotelia {
namespace {

using testing::FakeServicePreferences;
using testing::FixedSystemFacts;
using testing::ManualServiceClock;
using testing::MemoryServiceFiles;

class FixedContext : public PerfReportContext {
 public:
  std::string engine_version() const override { return "Qt 6.4.2"; }
  bool is_debug_build() const override { return false; }
  int window_width() const override { return 1280; }
  int window_height() const override { return 800; }
  int msaa_3d() const override { return 2; }
  double scale_3d() const override { return 1.0; }
  // The preferences fake holds 1 for "vsync", so a -1 in a report can only come from this context.
  int vsync_mode() const override { return -1; }
  int max_fps() const override { return 0; }
};

class FixedStatistics : public RenderStatistics {
 public:
  double draws = 40, prims = 9000, static_bytes = 1000, video = 2097152;
  double draw_calls() const override { return draws; }
  double primitives() const override { return prims; }
  double static_memory_bytes() const override { return static_bytes; }
  double video_memory_bytes() const override { return video; }
};

class FarmPerfMonitorTest : public ::testing::Test {
 protected:
  // A 64th of a second adds up to whole minutes exactly.
  static constexpr double FRAME = 15.625;
  MemoryServiceFiles files;
  ManualServiceClock clock;
  FakeServicePreferences preferences;
  FixedContext context;
  // Declared last because its constructor takes the members above, which must already exist.
  FarmPerfMonitor monitor{"/data", files, clock, preferences, context};

  // Reports carry the build details, so the facts have to be installed before one is written.
  void SetUp() override { FarmBuildInfo::install(std::make_shared<FixedSystemFacts>()); }
  void TearDown() override { FarmBuildInfo::install(nullptr); }

  // The first figure after the time is the draw calls and the last one the video memory in bytes.
  // The constant 10 makes the mean of the draw calls easy to predict.
  void frames(int count, double ms) {
    for (int i = 0; i < count; ++i) monitor.record_frame(ms, 10, 100, 5, 6);
  }
  // The map is sorted, so paths come back in name order. Calling rfind with position 0 matches the
  // prefix only at the start of the path.
  std::vector<std::string> reports() const {
    std::vector<std::string> paths;
    for (const auto& [path, text] : files.files)
      if (path.rfind("/data/perf/perf-", 0) == 0) paths.push_back(path);
    return paths;
  }
};

TEST_F(FarmPerfMonitorTest, MeasuresOnlyWhenAskedFor) {
  monitor.configure({"--outro"});
  EXPECT_FALSE(monitor.enabled());
  frames(10, 16);
  // With nothing recorded, flush answers with an empty path and does not even make the folder.
  EXPECT_EQ(monitor.flush(), "");
  EXPECT_TRUE(files.folders.empty());

  std::vector<bool> changes;
  monitor.enabled_changed.connect([&](bool on) { changes.push_back(on); });
  monitor.configure({"--outro", "--medir-desempenho"});
  EXPECT_TRUE(monitor.enabled());
  EXPECT_TRUE(monitor.overlay_visible());
  // Already enabled, so this call signals nothing: the list ends with one true and one false.
  monitor.set_enabled(true);
  monitor.set_enabled(false);  // nothing recorded: nothing written
  EXPECT_TRUE(files.files.empty());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(FarmPerfMonitorStats, PercentileCountAndSlowFrames) {
  std::vector<double> twenty;
  // The values run from 40 down to 2, so the percentile cannot lean on sorted input. 95 % of 20 is
  // rank 19, which is 38 in ascending order. Four values (34, 36, 38, 40) exceed 33, and the mean
  // is 420 / 20 = 21.
  for (int i = 20; i >= 1; --i) twenty.push_back(i * 2.0);
  Json stats = FarmPerfMonitor::frame_stats(twenty);
  EXPECT_EQ(stats["count"], 20);
  EXPECT_DOUBLE_EQ(stats["p95"].get<double>(), 38.0);
  EXPECT_DOUBLE_EQ(stats["max"].get<double>(), 40.0);
  EXPECT_DOUBLE_EQ(stats["mean"].get<double>(), 21.0);
  EXPECT_EQ(stats["frames_over_33ms"], 4);
  EXPECT_DOUBLE_EQ(FarmPerfMonitor::frame_stats({7.5})["p95"].get<double>(), 7.5);
  // No frames must give zeros, not a division by zero. The dumped text also fixes the order of the
  // members, which is not alphabetical.
  Json none = FarmPerfMonitor::frame_stats({});
  EXPECT_EQ(none.dump(), "{\"count\":0,\"mean\":0.0,\"p95\":0.0,\"max\":0.0,\"frames_over_33ms\":0}");
}

TEST_F(FarmPerfMonitorTest, RollingWindowCoversTwoSeconds) {
  monitor.set_enabled(true);
  frames(300, 16);
  // 2000 ms / 16 ms = 125, so the oldest 175 of the 300 frames have left the window.
  EXPECT_EQ(monitor.window_size(), 125u);
  // This frame alone is longer than the window. It pushes out all the others but stays itself, so
  // the window is not left empty.
  frames(1, 3000);
  EXPECT_EQ(monitor.window_size(), 1u);
}

TEST_F(FarmPerfMonitorTest, AReportIsWrittenAfterAMinuteOfFrames) {
  monitor.set_enabled(true);
  // 60000 / 15.625 = 3840 frames make a minute, so the report is due exactly one frame later.
  frames(3839, FRAME);
  EXPECT_TRUE(reports().empty());
  // The clock's microseconds end the file name, so reports written within the same second can
  // still differ in name.
  clock.usec = 123456789;
  frames(1, FRAME);
  ASSERT_EQ(reports(), (std::vector<std::string>{"/data/perf/perf-2026-03-04T05-06-07-123456789.json"}));
  EXPECT_EQ(monitor.last_path, reports().front());
  const std::string& text = files.files[monitor.last_path];
  EXPECT_EQ(text.rfind("{\n\t\"build\": {", 0), 0u);
  EXPECT_EQ(text.back(), '\n');
  Json report = Json::parse(text);
  EXPECT_EQ(report["recorded_at"], "2026-03-04T05:06:07");
  EXPECT_EQ(report["frame_ms"]["count"], 3840);
  // 1000 / 15.625 = 64 frames per second.
  EXPECT_NEAR(report["fps_mean"].get<double>(), 64.0, 1e-9);
  EXPECT_NEAR(report["duration_seconds"].get<double>(), 60.0, 1e-6);
  EXPECT_DOUBLE_EQ(report["draw_calls"]["mean"].get<double>(), 10.0);
  EXPECT_EQ(report["resolution"], Json::array({1280, 800}));
  EXPECT_EQ(report["effective_graphics"]["vsync"], -1);
  EXPECT_EQ(report["graphics_preferences"]["battery_saver"], false);
  EXPECT_EQ(report["engine"], "Qt 6.4.2");
  EXPECT_EQ(report["build"]["game_version"], "1.2.3");
  // The interval starts again.
  EXPECT_EQ(monitor.summary()["frame_ms"]["count"], 0);
  // The report text still shows the report just written, although the running interval is empty
  // again.
  EXPECT_NE(monitor.report_text().find("\"count\": 3840"), std::string::npos);
}

TEST_F(FarmPerfMonitorTest, AFailedWriteWarnsOnceAndRetriesAfterAnotherInterval) {
  ScopedLogCapture logs;
  files.bad_folders.insert("/data/perf");
  monitor.set_enabled(true);
  frames(3840, FRAME);
  // The folder could not be made, so the write itself was not attempted.
  EXPECT_EQ(files.writes, 0);
  ASSERT_EQ(logs.warnings().size(), 1u);
  EXPECT_EQ(logs.warnings()[0], "Could not create performance report directory: /data/perf");
  // No attempt on the following frames, nor a second warning at the next attempt.
  files.bad_folders.clear();
  // The file name follows from the fixed local time and this value, so the path to refuse can be
  // listed in advance.
  clock.usec = 7;
  files.unwritable.insert("/data/perf/perf-2026-03-04T05-06-07-7.json");
  frames(3839, FRAME);
  EXPECT_EQ(files.writes, 0);
  frames(1, FRAME);
  // The fake also counts refused writes, so 1 means a single new attempt after the full interval.
  EXPECT_EQ(files.writes, 1);
  EXPECT_EQ(logs.warnings().size(), 1u);
  // It works again: the whole kept interval is written.
  files.unwritable.clear();
  frames(3840, FRAME);
  ASSERT_EQ(reports().size(), 1u);
  // The two failed intervals were kept and the third joined them: 3 * 3840 = 11520 frames.
  EXPECT_EQ(Json::parse(files.files[reports().front()])["frame_ms"]["count"], 3 * 3840);
  // A later failure warns again.
  files.unwritable.insert("/data/perf/perf-2026-03-04T05-06-07-7.json");
  files.files.clear();
  frames(3840, FRAME);
  // The successful write in between armed the warning again.
  EXPECT_EQ(logs.warnings().size(), 2u);
  EXPECT_EQ(logs.warnings()[1],
            "Could not write performance report: /data/perf/perf-2026-03-04T05-06-07-7.json");
}

TEST_F(FarmPerfMonitorTest, FramesAreTimedByTheClockWithTheRenderersFigures) {
  auto stats = std::make_shared<FixedStatistics>();
  monitor.set_enabled(true);
  monitor.process_frame();  // sets the time only
  clock.usec += 20000;
  monitor.process_frame();  // no renderer yet: zeros
  monitor.set_render_statistics(stats);
  clock.usec += 10000;
  monitor.process_frame();
  Json summary = monitor.summary();
  EXPECT_EQ(summary["frame_ms"]["count"], 2);
  // The two measured frames took 20 and 10 ms. The first had no renderer and counts 0 draw calls,
  // so the mean is (0 + 40) / 2 = 20.
  EXPECT_DOUBLE_EQ(summary["frame_ms"]["max"].get<double>(), 20.0);
  EXPECT_DOUBLE_EQ(summary["draw_calls"]["max"].get<double>(), 40.0);
  EXPECT_DOUBLE_EQ(summary["draw_calls"]["mean"].get<double>(), 20.0);
  EXPECT_DOUBLE_EQ(summary["memory"]["video_bytes"].get<double>(), 2097152.0);
  // A renderer that went away counts as none.
  stats.reset();
  clock.usec += 10000;
  monitor.process_frame();
  EXPECT_EQ(monitor.summary()["frame_ms"]["count"], 3);
}

TEST_F(FarmPerfMonitorTest, TheBackgroundWritesAndSuspendsAndLeavingWrites) {
  monitor.set_enabled(true);
  frames(10, 16);
  // Pausing writes the ten frames at once, without waiting for the minute to fill.
  monitor.application_paused();
  EXPECT_EQ(reports().size(), 1u);
  EXPECT_FALSE(monitor.wants_frames());
  // Frames that arrive while suspended are dropped, whether given directly or timed by the clock.
  frames(10, 16);
  monitor.process_frame();
  EXPECT_EQ(monitor.summary()["frame_ms"]["count"], 0);
  monitor.application_resumed();
  monitor.process_frame();  // first frame after resuming only sets the time
  EXPECT_EQ(monitor.summary()["frame_ms"]["count"], 0);
  clock.usec += 5000;
  monitor.process_frame();
  ++clock.usec;
  monitor.leave_scene();
  // The single 5 ms frame measured after resuming is enough for leaving the scene to write a
  // second report.
  EXPECT_EQ(reports().size(), 2u);
  monitor.process_frame();  // after a hand-over the first frame only sets the time
  EXPECT_EQ(monitor.summary()["frame_ms"]["count"], 0);
}

TEST_F(FarmPerfMonitorTest, OverlayShowsTheNoticeThenTheFigures) {
  int updates = 0;
  monitor.overlay_changed.connect([&] { ++updates; });
  monitor.set_enabled(true);
  EXPECT_EQ(
      monitor.overlay_text(),
      "Medição de desempenho ligada\nFPS 0.0 · médio 0.00 ms · p95 0.00 ms\nDraw calls 0 · vídeo 0.0 MiB");
  EXPECT_EQ(updates, 1);
  for (int i = 0; i < 24; ++i) monitor.record_frame(10, 12, 0, 0, 3 * 1048576.0);
  EXPECT_EQ(updates, 1);
  // The 25th frame of 10 ms, 250 ms in all, refreshes the overlay; the 24 before it signal
  // nothing.
  monitor.record_frame(10, 12, 0, 0, 3 * 1048576.0);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(monitor.overlay_text(),
            "Medição de desempenho ligada\nFPS 100.0 · médio 10.00 ms · p95 10.00 ms\nDraw calls 12 · vídeo "
            "3.0 MiB");
  frames(500, 10);
  // After another 500 frames, five seconds of play, the notice line is gone and the text starts
  // with the figures.
  EXPECT_EQ(monitor.overlay_text().rfind("FPS 100.0", 0), 0u);
  monitor.set_enabled(false);
  EXPECT_FALSE(monitor.overlay_visible());
}

}  // namespace
}  // namespace brotelia
