/*
 * Checks the easing curves and the tweens built on them, with time fed in by hand so that each
 * value can be worked out exactly. A tween is created by the system, given a chain of steps, and
 * moved by advance(real, game), where its clock decides which of the two amounts it uses. Steps
 * write through lambdas into local variables, so those must outlive the calls to advance. The last
 * test lets a fake frame driver make these calls instead.
 */
#include "engine/tween_system.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QVector3D>
#include <memory>
#include <string>

#include "engine/fake_frame_driver.h"
#include "engine/render/node.h"

namespace brotelia {
namespace {

TEST(Easings, EndsAreExactAndBackOvershoots) {
  for (auto tr :
       {Transition::Linear, Transition::Quad, Transition::Cubic, Transition::Sine, Transition::Back}) {
    for (auto e : {Ease::In, Ease::Out, Ease::InOut}) {
      // The ends are compared exactly, because a tween has to land on its target and not near it.
      // Progress past 1 is held at the end value.
      EXPECT_EQ(Easing::apply(0.0f, tr, e), 0.0f);
      EXPECT_EQ(Easing::apply(1.0f, tr, e), 1.0f);
      EXPECT_EQ(Easing::apply(2.0f, tr, e), 1.0f);
    }
  }
  // Quad out at half time is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(Easing::apply(0.5f, Transition::Quad, Ease::Out), 0.75f, 1e-6);
  EXPECT_NEAR(Easing::apply(0.5f, Transition::Quad, Ease::InOut), 0.5f, 1e-6);
  float peak = 0.0f;
  for (int i = 1; i < 100; ++i) peak = std::max(peak, Easing::apply(i / 100.0f, Transition::Back, Ease::Out));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(Easing::apply(0.2f, Transition::Back, Ease::In), 0.0f);
}

TEST(Tweens, SequenceRunsStepsInOrderCarryingLeftoverTime) {
  TweenSystem tweens;
  QVector3D scale(1, 1, 1);
  std::string log;
  auto t = tweens.create();
  // The second step has no start value and asks its getter. The check at 1.12 below shows that it
  // asks when the step begins: scale.y was still 1 when the chain was built.
  t->step<QVector3D>([&](const QVector3D& v) { scale = v; }, {1.15f, 0.75f, 1.15f}, {0.94f, 1.12f, 0.94f},
                     0.1f, Transition::Quad, Ease::Out)
      .step_from_current<QVector3D>([&] { return scale; }, [&](const QVector3D& v) { scale = v; }, {1, 1, 1},
                                    0.15f)
      .call([&] { log += "done"; });
  // Half of the 0.1 s step, eased to 0.75: y is 0.75 + 0.37 * 0.75 = 1.0275.
  tweens.advance(0.05f, 0.0f);
  EXPECT_NEAR(scale.y(), 0.75f + (1.12f - 0.75f) * 0.75f, 1e-5);
  // One long frame finishes the first step and runs 0.05 s into the second.
  tweens.advance(0.1f, 0.0f);
  // 0.05 s of 0.15 s is a third of the way, so y is 1.12 - 0.04 = 1.08.
  EXPECT_NEAR(scale.y(), 1.12f + (1.0f - 1.12f) * Easing::apply(1.0f / 3.0f, Transition::Linear, Ease::InOut),
              1e-5);
  EXPECT_TRUE(log.empty());
  tweens.advance(1.0f, 0.0f);
  EXPECT_EQ(scale, QVector3D(1, 1, 1));
  EXPECT_EQ(log, "done");
  EXPECT_EQ(tweens.running_count(), 0);
}

TEST(Tweens, GameTimeStandsStillWhilePausedAndRealTimeRuns) {
  TweenSystem tweens;
  float world = 0.0f;
  float ui = 0.0f;
  tweens.create(Tween::Clock::Game)->step<float>([&](const float& v) { world = v; }, 0.0f, 1.0f, 1.0f);
  tweens.create(Tween::Clock::Real)->step<float>([&](const float& v) { ui = v; }, 0.0f, 1.0f, 1.0f);
  tweens.advance(0.5f, 0.0f);
  EXPECT_EQ(world, 0.0f);
  EXPECT_NEAR(ui, 0.5f, 1e-6);
  tweens.advance(0.25f, 0.25f);
  EXPECT_NEAR(world, 0.25f, 1e-6);
  // A wait holds later steps.
  float late = 0.0f;
  // A tween made without a clock runs on real time. After 0.29 + 0.06 = 0.35 s it is 0.05 s past
  // the wait, halfway through a 0.1 s step from 0 to 2, hence 1.
  tweens.create()->wait(0.3f).step<float>([&](const float& v) { late = v; }, 0.0f, 2.0f, 0.1f);
  tweens.advance(0.29f, 0.0f);
  EXPECT_EQ(late, 0.0f);
  tweens.advance(0.06f, 0.0f);
  EXPECT_NEAR(late, 1.0f, 1e-4);
}

TEST(Tweens, StopWithTheirOwnerOrWhenKilled) {
  TweenSystem tweens;
  int calls = 0;
  auto node = std::make_shared<Node>("Crop");
  tweens.create()->bind(node->weak_from_this()).wait(0.1f).call([&] { ++calls; });
  auto* object = new QObject;
  tweens.create()->bind(object).wait(0.1f).call([&] { ++calls; });
  auto killed = tweens.create();
  killed->wait(0.1f).call([&] { ++calls; });
  // Binding does not keep the node alive: this drops the last owner. All three tweens lose their
  // reason to run before their 0.1 s wait is over.
  node.reset();
  delete object;
  killed->kill();
  tweens.advance(1.0f, 1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.running_count(), 0);

  // A step that kills its own tween ends it there.
  auto self = tweens.create();
  // The lambda holds a raw pointer, since a shared one would make the tween own itself. Steps
  // without a duration run even in an advance of zero.
  self->call([&, raw = self.get()] { raw->kill(); }).call([&] { ++calls; });
  tweens.advance(0.0f, 0.0f);
  EXPECT_EQ(calls, 0);
}

TEST(Tweens, TheFrameDriverAdvancesThemWithRealAndGameTime) {
  FakeFrameDriver driver;
  TweenSystem tweens;
  auto owner = std::make_unique<QObject>();
  double speed = 0.0;  // paused
  // The function turns each real frame into game time. It reads speed by reference, so the later
  // change to 2 takes effect: 0.25 s becomes 0.5 s.
  tweens.drive_from(driver, owner.get(), [&](double real) { return real * speed; });
  float world = 0.0f;
  float ui = 0.0f;
  tweens.create(Tween::Clock::Game)->step<float>([&](const float& v) { world = v; }, 0.0f, 1.0f, 1.0f);
  tweens.create(Tween::Clock::Real)->step<float>([&](const float& v) { ui = v; }, 0.0f, 1.0f, 1.0f);
  driver.step(0.25);
  EXPECT_EQ(world, 0.0f);
  EXPECT_NEAR(ui, 0.25f, 1e-6);
  speed = 2.0;
  driver.step(0.25);
  EXPECT_NEAR(world, 0.5f, 1e-6);
  // Without its owner the system is no longer driven.
  owner.reset();
  driver.step(0.25);
  EXPECT_NEAR(ui, 0.5f, 1e-6);
}

}  // namespace
}  // namespace brotelia
