/*
 * Drives a clock by hand and checks which steps, running changes and speed changes it announces.
 * Time enters by three routes: accumulate_frame and process_frame cut scaled frame time into fixed
 * ticks, advance emits one scaled step, and advance_unscaled emits catch-up steps that ignore
 * speed. The fixture listens to the three signals before a test body runs, so the recorded vectors
 * hold the full history unless a test clears them. Manual pause, focus loss and application
 * suspension can each stop the clock, and several tests check how they combine.
 */
#include "features/time/game_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "features/time/fake_time_source.h"

namespace brotelia {
namespace {

// A clock on a fake source that records every event it emits.
class GameClockTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the time source exists before the clock that takes
  // it, and the vectors exist before a signal can reach them.
  GameClockTest() : clock(time) {
    clock.time_advanced.connect([this](double s) { steps.push_back(s); });
    clock.running_changed.connect([this](bool r) { running.push_back(r); });
    clock.speed_changed.connect([this] { ++speed_changes; });
  }
  double stepped() const {
    double total = 0;
    for (double s : steps) total += s;
    return total;
  }

  FakeTimeSource time;
  GameClock clock;
  std::vector<double> steps;
  std::vector<bool> running;
  int speed_changes = 0;
};

TEST_F(GameClockTest, FramesAccumulateIntoFixedSteps) {
  for (int i = 0; i < 10; ++i) clock.accumulate_frame(0.1);
  EXPECT_EQ(steps.size(), 10u);  // exactly one per frame: rounding must not lose a step
  for (double s : steps) EXPECT_DOUBLE_EQ(s, 0.1);

  steps.clear();
  // Half a tick emits nothing and stays in the accumulator. The second half completes the eleventh
  // step, which brings the elapsed time to 1.1 s.
  clock.accumulate_frame(0.05);
  EXPECT_TRUE(steps.empty());
  clock.accumulate_frame(0.05);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_NEAR(clock.elapsed_seconds(), 1.1, 1e-9);
  EXPECT_NEAR(clock.accumulator(), 0.0, 1e-9);
}

TEST_F(GameClockTest, RemainderCarriesOverBetweenFrames) {
  clock.set_tick_seconds(0.25);
  // 0.6 s holds two ticks of 0.25 s and leaves 0.1 s. The next 0.15 s fills that remainder up to
  // exactly one more tick, so elapsed time counts 0.75 s of emitted steps.
  clock.accumulate_frame(0.6);
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_NEAR(clock.accumulator(), 0.1, 1e-9);
  clock.accumulate_frame(0.15);
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_NEAR(clock.elapsed_seconds(), 0.75, 1e-9);
}

TEST_F(GameClockTest, LongFramesCountAsTwoSecondsTimesSpeed) {
  clock.set_speed(2);
  // The frame is cut to 2 s before the speed applies: 2 s times 2 is 4 s, or 40 ticks of 0.1 s. At
  // speed 5 the same cut gives 10 s, or 100 ticks, however long the frame was.
  clock.accumulate_frame(5.0);
  EXPECT_EQ(steps.size(), 40u);
  EXPECT_NEAR(clock.elapsed_seconds(), 4.0, 1e-9);

  steps.clear();
  clock.set_speed(5);
  clock.accumulate_frame(1e9);
  EXPECT_EQ(steps.size(), 100u);
}

TEST_F(GameClockTest, UnusableFrameTimesAreIgnored) {
  for (double s : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
    clock.accumulate_frame(s);
  EXPECT_TRUE(steps.empty());
  // A NaN or an infinity added to the accumulator would stay there for good, so the value must
  // still be exactly zero.
  EXPECT_EQ(clock.accumulator(), 0.0);
}

TEST_F(GameClockTest, UnusableTickSecondsFallBackToTheDefault) {
  // Values outside 0.01 to 1.0 select the default of 0.1 rather than the nearest bound. Both
  // bounds themselves are accepted, as the end of the test shows.
  for (double tick : {0.0, 2.0, 0.005, std::nan("")}) {
    steps.clear();
    clock.set_tick_seconds(tick);
    EXPECT_DOUBLE_EQ(clock.effective_step(), 0.1) << tick;
    clock.accumulate_frame(0.3);
    EXPECT_EQ(steps.size(), 3u) << tick;
  }
  clock.set_tick_seconds(1.0);
  EXPECT_DOUBLE_EQ(clock.effective_step(), 1.0);
  clock.set_tick_seconds(0.01);
  EXPECT_DOUBLE_EQ(clock.effective_step(), 0.01);
}

TEST_F(GameClockTest, SpeedTakesOnlyNewValuesOfTheList) {
  // 3 is not an offered speed and 1 is already set, so neither call may announce a change.
  clock.set_speed(3);
  clock.set_speed(1);
  EXPECT_EQ(clock.speed(), 1);
  EXPECT_EQ(speed_changes, 0);

  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    clock.cycle_speed();
    seen.push_back(clock.speed());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 5, 1}));
  EXPECT_EQ(speed_changes, 3);
}

TEST_F(GameClockTest, SpeedScalesFramesAndAdvanceButNotCatchUp) {
  clock.set_speed(5);
  clock.accumulate_frame(0.1);
  EXPECT_EQ(steps.size(), 5u);

  steps.clear();
  // advance hands over one step of 1.5 times 5, or 7.5 s, without cutting it into ticks.
  clock.advance(1.5);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_DOUBLE_EQ(steps[0], 7.5);

  steps.clear();
  // Catch-up ignores the speed of 5: 25 s in slices of 10 gives 10, 10 and a shorter last slice of
  // 5.
  EXPECT_DOUBLE_EQ(clock.advance_unscaled(25, 10), 25.0);
  EXPECT_EQ(steps, (std::vector<double>{10, 10, 5}));
  EXPECT_NEAR(clock.elapsed_seconds(), 0.5 + 7.5 + 25, 1e-9);
}

TEST_F(GameClockTest, AdvanceIgnoresStoppedClockAndBadSeconds) {
  // The bad values are tried while the clock still runs, so it is the values that are refused here
  // and not the pause.
  clock.advance(0);
  clock.advance(-1);
  clock.advance(std::nan(""));
  clock.set_paused(true);
  clock.advance(1);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(clock.elapsed_seconds(), 0.0);
}

TEST_F(GameClockTest, ManualPauseEmitsOncePerChange) {
  clock.set_paused(true);
  clock.set_paused(true);
  EXPECT_EQ(running, (std::vector<bool>{false}));
  EXPECT_TRUE(clock.is_manually_paused());
  clock.accumulate_frame(0.5);
  EXPECT_TRUE(steps.empty());
  clock.toggle_paused();
  clock.toggle_paused();
  EXPECT_EQ(running, (std::vector<bool>{false, true, false}));
}

TEST_F(GameClockTest, FocusLossStopsOnlyWithAutoPause) {
  // The loss of focus is remembered even while auto-pause is off, which is why switching
  // auto-pause on afterwards stops the clock at once.
  clock.set_focus_suspended(true);
  EXPECT_TRUE(clock.is_running());
  EXPECT_TRUE(running.empty());

  clock.set_auto_pause_on_focus_loss(true);
  EXPECT_FALSE(clock.is_running());
  EXPECT_EQ(running, (std::vector<bool>{false}));

  // Resuming by the player clears the focus suspension too.
  clock.toggle_paused();
  EXPECT_TRUE(clock.is_running());
  EXPECT_FALSE(clock.is_focus_suspended());
  EXPECT_EQ(running, (std::vector<bool>{false, true}));

  // Window and application focus feed the same suspension: losing one stops the clock and
  // regaining the other starts it again.
  clock.notify_window_focus(false);
  clock.notify_application_focus(true);
  EXPECT_EQ(running, (std::vector<bool>{false, true, false, true}));
}

TEST_F(GameClockTest, EveryReasonMustBeLiftedBeforeTheClockRuns) {
  clock.set_auto_pause_on_focus_loss(true);
  clock.set_paused(true);
  clock.set_focus_suspended(true);
  clock.set_application_suspended(true);
  EXPECT_EQ(running, (std::vector<bool>{false}));

  // The application is still in the background: the manual pause goes, nothing is announced.
  clock.resume_from_user();
  EXPECT_FALSE(clock.is_manually_paused());
  EXPECT_FALSE(clock.is_running());
  EXPECT_EQ(running.size(), 1u);

  // Lifting the last suspension is enough to run, so resume_from_user must have cleared the focus
  // suspension along with the manual pause.
  clock.set_application_suspended(false);
  EXPECT_EQ(running, (std::vector<bool>{false, true}));
}

TEST_F(GameClockTest, ListenerThatPausesStopsTheFrameAndKeepsTheRest) {
  clock.time_advanced.connect([this](double) {
    // The fixture's listener was connected first and has already recorded the current step, so the
    // pause falls within the third step. The size passes 3 only once, so the second frame is not
    // stopped.
    if (steps.size() == 3) clock.set_paused(true);
  });
  clock.accumulate_frame(1.0);
  EXPECT_EQ(steps.size(), 3u);
  // Seven of the ten ticks were not emitted and stay as 0.7 s. After resuming, 0.05 s more makes
  // 0.75 s, which releases those seven and brings the total to 10.
  EXPECT_NEAR(clock.accumulator(), 0.7, 1e-9);

  clock.set_paused(false);
  clock.accumulate_frame(0.05);
  EXPECT_EQ(steps.size(), 10u);
  EXPECT_NEAR(clock.elapsed_seconds(), 1.0, 1e-9);
}

TEST_F(GameClockTest, TimeSpentStoppedIsNeverMeasured) {
  // The fake source starts at 1 s, so two steps also show that the first frame is measured from
  // the clock's creation. Measured from zero it would give 12.
  time.advance_seconds(0.2);
  clock.process_frame();
  EXPECT_EQ(steps.size(), 2u);

  clock.set_paused(true);
  time.advance_seconds(30);  // no frame is measured while stopped
  clock.set_paused(false);
  time.advance_seconds(0.1);
  clock.process_frame();
  EXPECT_EQ(steps.size(), 3u);

  // A catch-up resets the mark as well.
  time.advance_seconds(50);
  clock.advance_unscaled(5, 5);
  steps.clear();
  time.advance_seconds(0.1);
  clock.process_frame();
  EXPECT_EQ(steps.size(), 1u);
}

TEST_F(GameClockTest, RecordingUsesTheNominalStep) {
  time.recording = true;
  time.nominal_seconds = 0.5;
  time.advance_seconds(1.7);
  clock.process_frame();
  // The nominal 0.5 s gives 5 ticks. The 1.7 s that passed on the source would have given 17.
  EXPECT_EQ(steps.size(), 5u);
}

TEST_F(GameClockTest, CatchUpRefusals) {
  // Slices of 0.5 and 11 s are refused outright, not clamped, and the return value of 0 tells the
  // caller that no time ran.
  EXPECT_EQ(clock.advance_unscaled(25, 0.5), 0.0);
  EXPECT_EQ(clock.advance_unscaled(25, 11), 0.0);
  EXPECT_EQ(clock.advance_unscaled(0, 10), 0.0);
  EXPECT_EQ(clock.advance_unscaled(std::nan(""), 10), 0.0);
  clock.set_paused(true);
  EXPECT_EQ(clock.advance_unscaled(25, 10), 0.0);
  clock.set_paused(false);
  clock.set_application_suspended(true);
  EXPECT_EQ(clock.advance_unscaled(25, 10), 0.0);
  EXPECT_TRUE(steps.empty());
}

TEST_F(GameClockTest, CatchUpRunsThroughFocusLossAndRestoresIt) {
  clock.set_auto_pause_on_focus_loss(true);
  clock.set_focus_suspended(true);
  running.clear();

  std::vector<std::string> order;
  clock.running_changed.connect([&](bool r) { order.push_back(r ? "run" : "stop"); });
  clock.time_advanced.connect([&](double) { order.push_back("step"); });
  EXPECT_DOUBLE_EQ(clock.advance_unscaled(12, 10), 12.0);
  // Focus loss is lifted only for the run, so listeners see the clock start before the first step
  // and stop after the last. The 12 s arrive as steps of 10 and 2.
  EXPECT_EQ(order, (std::vector<std::string>{"run", "step", "step", "stop"}));
  EXPECT_TRUE(clock.is_focus_suspended());
  EXPECT_FALSE(clock.is_running());
}

TEST_F(GameClockTest, CatchUpStopsWhenAListenerPauses) {
  clock.time_advanced.connect([this](double) { clock.set_paused(true); });
  // The return value is the time that really ran: the step in which the pause came counts, the
  // remaining 15 s do not.
  EXPECT_DOUBLE_EQ(clock.advance_unscaled(25, 10), 10.0);
  EXPECT_EQ(steps.size(), 1u);
}

TEST(GameClockFormat, Durations) {
  const struct {
    std::int64_t seconds;
    // Minutes are never folded into hours, a zero seconds part is left out after minutes, and
    // negative durations read as zero.
    const char* text;
  } cases[] = {
      {-5, "0 s"},       {0, "0 s"},       {59, "59 s"},         {60, "1 min"},
      {61, "1 min 1 s"}, {3600, "60 min"}, {3661, "61 min 1 s"}, {7199, "119 min 59 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameClock::format_duration(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace brotelia
