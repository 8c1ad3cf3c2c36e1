// The running game's driver, with its clock injected and its timer's work called by hand.
#include "engine/real_frame_driver.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdint>
#include <vector>

namespace brotelia {
namespace {

struct RealFrameDriverTest : ::testing::Test {
  std::int64_t now_ns = 1'000'000'000;
  RealFrameDriver driver{nullptr, [this] { return now_ns; }};
  QObject owner;
  std::vector<double> deltas;
  void SetUp() override {
    driver.on_frame(&owner, [this](double dt) { deltas.push_back(dt); });
  }
  void advance(double seconds) { now_ns += static_cast<std::int64_t>(seconds * 1e9); }
};

TEST_F(RealFrameDriverTest, TimerRunsFramesWithTheMeasuredDeltaWithoutAView) {
  advance(0.02);
  driver.tick();
  advance(0.5);
  driver.tick();
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_NEAR(deltas[0], 0.02, 1e-9);
  EXPECT_NEAR(deltas[1], 0.5, 1e-9);
}

TEST_F(RealFrameDriverTest, APaintingViewOwnsTheFramesUntilItStalls) {
  QWidget view;
  driver.attach_view(&view);
  advance(0.016);
  driver.view_painted();
  advance(0.016);
  driver.tick();  // the view is drawing: the timer only asks it for a paint
  EXPECT_EQ(deltas.size(), 1u);
  advance(0.016);
  driver.view_painted();
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_NEAR(deltas[1], 0.032, 1e-9);
  // Hidden or minimised: no paints come, and the timer keeps the game ticking.
  advance(RealFrameDriver::VIEW_STALL_SECONDS + 0.01);
  driver.tick();
  EXPECT_EQ(deltas.size(), 3u);
}

TEST_F(RealFrameDriverTest, ADestroyedViewHandsTheFramesBackToTheTimer) {
  {
    QWidget view;
    driver.attach_view(&view);
    driver.view_painted();
  }
  advance(0.01);
  driver.tick();
  EXPECT_EQ(deltas.size(), 2u);
}

}  // namespace
}  // namespace brotelia
