// The frame order, owner-bound work and the test driver's stepping. The owner tests are the ones that
// catch a replaced scene leaving a timer or call behind (run them under AddressSanitizer).
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "engine/fake_frame_driver.h"

namespace brotelia {
namespace {

TEST(FrameDriverTest, ListenersThenTimersThenDeferredThenFrameEnded) {
  FakeFrameDriver driver;
  QObject owner;
  std::vector<std::string> order;
  // The work is registered in the reverse of the order it should run in: deferred call, timer,
  // then listener. The expected order can therefore come only from the driver's own phases.
  driver.call_deferred(&owner, [&] { order.push_back("deferred"); });
  driver.start_timer(&owner, 0.0, [&] { order.push_back("timer"); });
  driver.on_frame(&owner, [&](double) { order.push_back("bound"); });
  ScopedConnection plain = driver.frame.connect([&](double) { order.push_back("plain"); });
  ScopedConnection ended = driver.frame_ended.connect([&] { order.push_back("ended"); });
  driver.step();
  EXPECT_EQ(order, (std::vector<std::string>{"bound", "plain", "timer", "deferred", "ended"}));
  EXPECT_EQ(driver.frame_index(), 1u);
  EXPECT_DOUBLE_EQ(driver.elapsed(), FakeFrameDriver::DEFAULT_STEP);
}

TEST(FrameDriverTest, FrameListenerGetsTheRealDelta) {
  FakeFrameDriver driver;
  QObject owner;
  std::vector<double> deltas;
  driver.on_frame(&owner, [&](double dt) { deltas.push_back(dt); });
  driver.step(0.5);
  driver.step(0.25);
  // The negative step still counts as a frame, with a delta of 0, so the elapsed time stays at 0.5
  // + 0.25 = 0.75.
  driver.step(-1.0);  // a clock that went backwards never gives a negative frame
  EXPECT_EQ(deltas, (std::vector<double>{0.5, 0.25, 0.0}));
  EXPECT_DOUBLE_EQ(driver.elapsed(), 0.75);
}

TEST(FrameDriverTest, DestroyedOwnerDropsEverythingAtOnce) {
  FakeFrameDriver driver;
  int calls = 0;
  {
    auto scene = std::make_unique<QObject>();
    // The child is deleted by its Qt parent, so destroying the scene must drop work bound to
    // either object: one listener, one timer and one call make the 3 pending.
    auto child = new QObject(scene.get());
    driver.on_frame(scene.get(), [&](double) { ++calls; });
    driver.start_timer(
        child, 1.0, [&] { ++calls; }, true);
    driver.call_deferred(child, [&] { ++calls; });
    EXPECT_EQ(driver.pending_count(), 3u);
  }
  // Checked before any step, so the work must go when the owner is destroyed and not at the next
  // frame. The three seconds that follow would have let the repeating timer fire.
  EXPECT_EQ(driver.pending_count(), 0u);
  driver.step_for(3.0);
  EXPECT_EQ(calls, 0);
}

TEST(FrameDriverTest, OwnerDestroyedDuringTheFrameIsNotCalledAfterwards) {
  FakeFrameDriver driver;
  auto* scene = new QObject;
  std::vector<std::string> order;
  QObject keeper;
  // The first listener replaces the scene mid-frame; the scene's own timer and call must not run.
  driver.on_frame(&keeper, [&](double) {
    // The scene dies while the driver is still going through its listeners, and the scene's own
    // listener is next in line. The driver has to notice this within the same pass, not just
    // between frames.
    delete scene;
    scene = nullptr;
    order.push_back("replaced");
  });
  driver.on_frame(scene, [&](double) { order.push_back("scene listener"); });
  driver.start_timer(scene, 0.0, [&] { order.push_back("scene timer"); });
  driver.call_deferred(scene, [&] { order.push_back("scene call"); });
  driver.step();
  EXPECT_EQ(order, (std::vector<std::string>{"replaced"}));
  // What remains is the keeper's listener; the scene's listener, timer and call are gone.
  EXPECT_EQ(driver.pending_count(), 1u);
}

TEST(FrameDriverTest, DeferredCallDestroyingALaterOwnerSkipsItsCall) {
  FakeFrameDriver driver;
  QObject keeper;
  auto* victim = new QObject;
  int victim_calls = 0;
  // Both calls are already queued when the frame starts, so the queue must check the second owner
  // again after running the first call.
  driver.call_deferred(&keeper, [&] { delete victim; });
  driver.call_deferred(victim, [&] { ++victim_calls; });
  driver.step();
  EXPECT_EQ(victim_calls, 0);
  EXPECT_EQ(driver.pending_count(), 0u);
}

TEST(FrameDriverTest, TimersFireOnFrameTime) {
  struct Case {
    const char* name;
    double seconds;
    bool repeating;
    double step;
    int frames;
    int expected;
  };
  // Twelve frames of 0.25 make 3 seconds, so a repeating one-second timer fires 3 times. A quarter
  // is exact in binary, so the due times are met without rounding. One frame of 5 seconds fires it
  // once, not 5 times.
  const Case cases[] = {
      {"one-shot fires once when due", 1.0, false, 0.25, 12, 1},
      {"one-shot not yet due", 1.0, false, 0.25, 3, 0},
      {"repeating every second over three seconds", 1.0, true, 0.25, 12, 3},
      // A long frame skips the periods it missed instead of firing a burst.
      {"repeating after one long frame", 1.0, true, 5.0, 1, 1},
      {"zero seconds fires at the next frame", 0.0, false, 0.01, 5, 1},
  };
  for (const Case& c : cases) {
    FakeFrameDriver driver;
    QObject owner;
    int fired = 0;
    driver.start_timer(
        &owner, c.seconds, [&] { ++fired; }, c.repeating);
    driver.step_frames(c.frames, c.step);
    EXPECT_EQ(fired, c.expected) << c.name;
  }
}

TEST(FrameDriverTest, CancelAndSelfCancellingRepeatingTimer) {
  FakeFrameDriver driver;
  QObject owner;
  int fired = 0;
  // The handle is declared first because the callback captures it by reference. It is read only
  // when the timer fires, by which time start_timer has returned the real value.
  FrameDriver::Handle timer = 0;
  timer = driver.start_timer(
      &owner, 0.1,
      [&] {
        // The timer cancels itself from inside its own callback, so the driver must cope with an
        // entry removed while it is running. Ten frames of 0.1 would otherwise keep firing it past
        // 2.
        if (++fired == 2) driver.cancel(timer);
      },
      true);
  // Adding 100 keeps a call that ran despite being cancelled from being mistaken for a timer
  // firing: the total would be 102.
  FrameDriver::Handle call = driver.call_deferred(&owner, [&] { fired += 100; });
  EXPECT_TRUE(driver.cancel(call));
  EXPECT_FALSE(driver.cancel(call));
  EXPECT_FALSE(driver.active(call));
  driver.step_frames(10, 0.1);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(driver.active(timer));
}

TEST(FrameDriverTest, CallDeferredFromTheQueueWaitsForTheNextFrame) {
  FakeFrameDriver driver;
  QObject owner;
  int runs = 0;
  // The function queues itself again on each run. If the driver also ran calls added while it
  // empties the queue, the first step would never return.
  std::function<void()> again = [&] {
    ++runs;
    driver.call_deferred(&owner, again);
  };
  driver.call_deferred(&owner, again);
  driver.step();
  EXPECT_EQ(runs, 1);
  driver.step();
  EXPECT_EQ(runs, 2);
}

TEST(FrameDriverTest, NestedFrameRequestIsIgnored) {
  FakeFrameDriver driver;
  QObject owner;
  int frames = 0;
  driver.on_frame(&owner, [&](double) {
    ++frames;
    // The inner step must return without running a frame, otherwise this listener would call
    // itself without end.
    driver.step();  // as a nested event loop painting the view would
  });
  driver.step();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(driver.frame_index(), 1u);
}

TEST(FrameDriverTest, StepForCoversTheTimeExactly) {
  FakeFrameDriver driver;
  // Three frames of 0.3 reach 0.9 and a shorter fourth covers the last 0.1. Whole steps alone
  // would overshoot to 1.2.
  driver.step_for(1.0, 0.3);
  EXPECT_EQ(driver.frame_index(), 4u);
  EXPECT_NEAR(driver.elapsed(), 1.0, 1e-12);
}

TEST(FrameDriverTest, DriverDestroyedBeforeOwnerLeavesOwnerUsable) {
  // Declared outside the inner block so that it outlives the driver. There is no value to compare:
  // the test passes if the owner's destruction does not crash or trip the sanitizer.
  QObject owner;
  {
    FakeFrameDriver driver;
    driver.on_frame(&owner, [](double) {});
    driver.start_timer(&owner, 1.0, [] {});
  }
  // The owner's destruction at the end of the test must not reach the dead driver.
  SUCCEED();
}

}  // namespace
}  // namespace brotelia
