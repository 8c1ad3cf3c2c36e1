// The platform services' Qt side: preferences through the store, the system facts Qt reports, the
// performance context and the overlay.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "../platform_fakes.h"
#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/user_data_folder.h"
#include "features/platform/farm_build_info.h"
#include "features/platform/farm_perf_monitor.h"
#include "features/platform/local_telemetry.h"
#include "features/platform/shell/application_lifecycle.h"
#include "features/platform/shell/farm_mobile_node.h"
#include "features/platform/shell/farm_service_preferences.h"
#include "features/platform/shell/performance_overlay.h"
#include "features/platform/shell/qt_perf_report_context.h"
#include "features/platform/shell/qt_system_facts.h"
#include "features/platform/system_service_clock.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// Follows the telemetry choice from `LocalTelemetry` through the preferences to the file and back.
TEST(FarmServicePreferences, ConsentIsStoredInThePreferencesFile) {
  QTemporaryDir tmp;
  // Keeps the test's files in the temporary folder. The override outlives the test unless it is
  // cleared, as the last line does.
  UserDataFolder::set_override(tmp.path());
  QString file = tmp.filePath(QStringLiteral("prefs.cfg"));
  FarmPreferences::load_settings(file, false);
  FarmServicePreferences preferences(file);
  testing::MemoryServiceFiles files;
  SystemServiceClock clock;
  LocalTelemetry telemetry("/data", files, clock, preferences);
  // An empty string means that the question has not been answered, which differs from a refusal.
  EXPECT_EQ(telemetry.choice(), "");
  int changed = 0;
  // Declared after `changed`, so it disconnects before the counter it writes to is gone.
  ScopedConnection watch = FarmPreferences::events.changed.connect([&] { ++changed; });
  telemetry.set_choice(true);
  EXPECT_EQ(changed, 1);
  // Loading the file again shows that the choice was written to disk and not just held in memory.
  FarmPreferences::load_settings(file, false);
  EXPECT_EQ(telemetry.choice(), "on");
  // A value of another type is not an answer.
  FarmPreferences::store(QStringLiteral("privacy"), QStringLiteral("telemetry"), true, file);
  EXPECT_EQ(telemetry.choice(), "");
  // Neither value is in the file, so these are the fallbacks: 0 for a graphics value and vibration
  // on.
  EXPECT_EQ(preferences.graphics_value("fps"), 0);
  EXPECT_TRUE(preferences.vibration_enabled());
  UserDataFolder::set_override({});
}

TEST(QtSystemFacts, ReportsThisMachine) {
  auto facts = std::make_shared<QtSystemFacts>();
  // Ties this test to a Linux host.
  EXPECT_EQ(facts->os_name(), "Linux");
  EXPECT_FALSE(facts->renderer().empty());
  EXPECT_EQ(facts->gpu_name(), "");
  // The spaces at both ends must be gone when the name appears in the build details.
  facts->set_gpu_name(QStringLiteral("  llvmpipe (LLVM 15.0.6, 256 bits) "));
  FarmBuildInfo::install(facts);
  Json details = FarmBuildInfo::details();
  EXPECT_EQ(details["gpu"], "llvmpipe (LLVM 15.0.6, 256 bits)");
  // `rfind` with position 0 matches only at the start, so this checks the prefix and leaves the
  // rest of the text open.
  EXPECT_EQ(details["os"].get<std::string>().rfind("Linux ", 0), 0u);
  // Empties the shared slot so that later tests don't see these facts.
  FarmBuildInfo::install(nullptr);
  qputenv("BROTELIA_FACTS_PROBE", "x");
  EXPECT_EQ(facts->environment("BROTELIA_FACTS_PROBE"), "x");
  qunsetenv("BROTELIA_FACTS_PROBE");
  // An unset variable gives no value at all, not an empty string.
  EXPECT_FALSE(facts->environment("BROTELIA_FACTS_PROBE").has_value());
}

TEST(PerformanceOverlay, FollowsTheMonitor) {
  QWidget window;
  window.resize(1280, 800);
  testing::MemoryServiceFiles files;
  testing::ManualServiceClock clock;
  testing::FakeServicePreferences preferences;
  QtPerfReportContext context(&window);
  EXPECT_EQ(context.window_width(), 1280);
  EXPECT_EQ(context.engine_version().rfind("Qt 6.", 0), 0u);
  // Declared after everything it is built from and before the overlay that follows it, so
  // destruction runs overlay, monitor, then the rest.
  FarmPerfMonitor monitor("/data", files, clock, preferences, context);
  PerformanceOverlay overlay(&window, monitor);
  EXPECT_EQ(overlay.objectName(), QStringLiteral("PerformanceOverlay"));
  EXPECT_EQ(overlay.label()->objectName(), QStringLiteral("PerformanceLabel"));
  EXPECT_TRUE(overlay.isHidden());
  monitor.set_enabled(true);
  EXPECT_FALSE(overlay.isHidden());
  // The text is there as soon as the monitor is enabled, before a frame has been measured.
  EXPECT_TRUE(overlay.label()->text().startsWith(QStringLiteral("Medição de desempenho ligada\nFPS")));
  EXPECT_EQ(overlay.pos(), QPoint(8, 8));
  overlay.set_safe_offset(QPoint(20, 30));
  // The safe offset is added to the 8-pixel margin: 8 + 20 = 28 and 8 + 30 = 38.
  EXPECT_EQ(overlay.pos(), QPoint(28, 38));
  // Clicks must reach the widgets beneath the overlay.
  EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  monitor.set_enabled(false);
  EXPECT_TRUE(overlay.isHidden());
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

TEST(FarmMobileNode, FlushesAtTheEndOfTheFrameAndLeavesNothingBehind) {
  FakeFrameDriver frames;
  testing::RecordingPhone phone;
  testing::FakeServicePreferences preferences;
  // A static flag that outlives this test, so it is set back at the end.
  FarmMobile::preview = true;
  auto node = std::make_unique<FarmMobileNode>(nullptr, frames, phone, preferences);
  EXPECT_EQ(node->objectName(), QStringLiteral("Mobile"));
  // Both pulses are asked for within one frame, and the flush at its end turns them into a single
  // vibration of 30.
  frames.on_frame(node.get(), [&](double) {
    node->mobile.pulse(15);
    node->mobile.pulse(30);
  });
  frames.step();
  EXPECT_EQ(phone.vibrations, (std::vector<int>{30}));
  // A level pattern's second pulse plays on a later frame.
  frames.on_frame(node.get(), [&](double) { node->mobile.pulse(FarmMobile::LEVEL_PULSE_MS, true); });
  // The phone's clock moves only by hand. The frame after this step plays the first pulse of 25,
  // and the one after the 105 step plays the second.
  phone.now += 200;
  frames.step();
  phone.now += 105;
  frames.step();
  EXPECT_EQ(phone.vibrations, (std::vector<int>{30, 25, 25}));
  // A pulse asked for just before the node goes: the deferred flush goes with it.
  phone.now += 500;
  node->mobile.pulse(15);
  // Destroys the node while its flush is still waiting. The next frame must neither vibrate nor
  // call into the dead node, so the count stays at 3 and no frame callback is left pending.
  node.reset();
  frames.step();
  EXPECT_EQ(phone.vibrations.size(), 3u);
  EXPECT_EQ(frames.pending_count(), 0u);
  FarmMobile::preview = false;
}

// Seven notifications give two signals. The first Active tells nothing because no trip has begun;
// Inactive, Suspended, Hidden and Inactive again count as one trip; the next Active ends it and
// its repeat is ignored.
TEST(ApplicationLifecycle, TellsEachTripToTheBackgroundOnce) {
  ApplicationLifecycle lifecycle;
  std::vector<std::string> told;
  lifecycle.paused.connect([&] { told.push_back("paused"); });
  lifecycle.resumed.connect([&] { told.push_back("resumed"); });
  lifecycle.notify(Qt::ApplicationActive);
  lifecycle.notify(Qt::ApplicationInactive);
  lifecycle.notify(Qt::ApplicationSuspended);
  lifecycle.notify(Qt::ApplicationHidden);
  lifecycle.notify(Qt::ApplicationInactive);
  lifecycle.notify(Qt::ApplicationActive);
  lifecycle.notify(Qt::ApplicationActive);
  EXPECT_EQ(told, (std::vector<std::string>{"paused", "resumed"}));
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// With no GL context to ask, the probe answers with an empty string instead of failing.
TEST(QtSystemFactsOffscreen, NoContextMeansNoAdapterName) {
  EXPECT_TRUE(QtSystemFacts::probe_gpu_name().isEmpty());
}

}  // namespace
}  // namespace brotelia
