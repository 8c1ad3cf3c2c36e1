// The camera rig: its standard view, zoom about the pointer, keyboard pan and inertia, reduced motion,
// and depth planes that hold the whole grid at every tilt.
#include "features/camera/isometric_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/tween_system.h"

namespace brotelia {
namespace {

// Spans -20 to 20 on both ground axes, so the pivot at the origin is the grid's centre.
constexpr GroundRect GRID{-20, -20, 40, 40};

// The tween system is declared before the rig that is configured with it, so it is destroyed after
// the rig.
class CameraRig : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_shared<IsometricCamera>();
    rig->camera()->set_viewport({1200, 680});
    rig->configure(GRID, tweens);
  }
  // Advances the tweens alone, in steps of 1/60 second, until at least the given time has passed.
  // Keyboard pan and touch glide do not move here; those need process_frame or advance_navigation.
  void run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) tweens.advance(1.0f / 60, 1.0f / 60);
  }
  TweenSystem tweens;
  std::shared_ptr<IsometricCamera> rig;
};

TEST_F(CameraRig, StartsAtTheStandardView) {
  EXPECT_EQ(rig->position(), QVector3D());
  EXPECT_NEAR(rig->yaw(), M_PI / 4, 1e-6);
  EXPECT_FLOAT_EQ(rig->tilt_degrees(), IsometricCamera::DEFAULT_TILT);
  EXPECT_FLOAT_EQ(rig->camera()->size, 19.0f);
  // The camera looks at the pivot from 30 units away.
  const QVector3D eye = rig->camera()->global_transform().map(QVector3D());
  EXPECT_NEAR(eye.length(), 30.0f, 1e-4f);
  EXPECT_NEAR(QVector3D::dotProduct(rig->camera()->forward(), -eye.normalized()), 1.0f, 1e-5f);
}

TEST_F(CameraRig, DepthPlanesHoldTheGridAtEveryTilt) {
  // Bounds of the volume to keep visible: the tallest object above the ground and the ground's own
  // thickness below it.
  const float top = IsometricCamera::MAX_OBJECT_HEIGHT, bottom = -IsometricCamera::GROUND_DEPTH;
  for (float tilt = 10; tilt <= 80; tilt += 5) {
    rig->set_tilt(tilt);
    for (float yaw : {0.0f, 0.7f, 2.0f, 4.0f}) {
      rig->set_yaw(yaw);
      // The pivots lie at 22, the furthest the rig may go: the grid's edge at 20 plus a margin of
      // 2. There the far corners of the grid are at their most distant and the near ones closest
      // to the eye.
      for (QVector3D pivot : {QVector3D(-22, 0, -22), QVector3D(22, 0, 22), QVector3D(-22, 0, 22)}) {
        rig->set_position(pivot);
        const QMatrix4x4 view = rig->camera()->view_matrix();
        for (float x : {-20.0f, 20.0f})
          for (float z : {-20.0f, 20.0f})
            for (float y : {bottom, top}) {
              // View space looks along negative z, so the sign is turned to get a positive
              // distance in front of the eye.
              const float depth = -view.map(QVector3D(x, y, z)).z();
              EXPECT_GT(depth, rig->camera()->near_plane) << tilt << " " << yaw;
              EXPECT_LT(depth, rig->camera()->far_plane) << tilt << " " << yaw;
            }
      }
    }
  }
}

TEST_F(CameraRig, QuickZoomStepsAccumulateAndKeepTheGroundUnderThePointer) {
  const QPointF pointer(900, 200);
  rig->zoom(1, pointer, true);
  run(0.05f);
  // Comes while the first step is still animating. Both steps must count in full, 19 * 1.12 * 1.12
  // = 23.83; a step taken from the half-way size would end lower.
  rig->zoom(1, pointer, true);
  run(0.5f);
  EXPECT_NEAR(rig->camera()->size, 19.0f * 1.12f * 1.12f, 1e-3f);
  const auto before = rig->ground_point(pointer);
  // Without the animation flag the size changes at once, so the ground point can be compared right
  // away with no tween run in between.
  rig->zoom(-3, pointer);
  const auto after = rig->ground_point(pointer);
  ASSERT_TRUE(before && after);
  EXPECT_NEAR((*before - *after).length(), 0.0f, 1e-3f);
  // Fifty steps would enlarge the view by 1.12 to the 50th, about 289 times, so the result has to
  // stop at the limit.
  rig->zoom(50);
  EXPECT_FLOAT_EQ(rig->camera()->size, rig->maximum_size);
}

TEST_F(CameraRig, KeyboardPanScalesWithZoomAndInertiaDecays) {
  rig->reduced_motion = true;  // no smoothing: the speed is the target at once
  IsometricCamera::Input right;
  right.right = 1;
  rig->process_frame(0.1f, right);
  // The rig started at the origin, so its distance from there over the frame's 0.1 seconds is its
  // speed.
  const float near_speed = rig->position().length() / 0.1f;
  rig->reset_view();
  // Twice the standard size of 19. The view shows twice as much ground, so a held key must cover
  // twice the distance to look equally fast on screen. The reset before it puts the pivot back at
  // the origin, which keeps the length a distance of one frame.
  rig->camera()->size = 38;
  rig->process_frame(0.1f, right);
  EXPECT_NEAR(rig->position().length() / 0.1f, 2 * near_speed, 1e-3f);
  EXPECT_NEAR(near_speed, rig->pan_speed, 1e-3f);

  // Touch glide: one unit per second stops after ln(20) / 5 seconds.
  rig->reduced_motion = false;
  rig->reset_view();
  // 0.01 units in 0.01 seconds gives the speed of one unit per second checked below.
  rig->record_touch_pan({0.01f, 0, 0}, 0.01f);
  rig->finish_touch_navigation(false);
  EXPECT_NEAR(rig->inertia_velocity().length(), 1.0f, 1e-4f);
  float t = 0;
  // The expected time fits a decay of e^(-5t) that is cut to zero at 0.05 units per second: ln(20)
  // / 5 is about 0.599. The tolerance allows for one step of 0.01, and the limit of 2 seconds ends
  // the loop if the glide never stops.
  while (rig->inertia_velocity().length() > 0 && t < 2) {
    rig->advance_navigation(0.01f);
    t += 0.01f;
  }
  EXPECT_NEAR(t, std::log(20.0f) / 5.0f, 0.011f);
  // After a pause no glide; after a twist a snap to a quarter turn.
  rig->record_touch_pan({0.01f, 0, 0}, 0.01f);
  // Lets 0.2 seconds pass between the last recorded movement and the lift, which makes the
  // recorded speed too old to glide on.
  rig->advance_navigation(0.2f);
  rig->finish_touch_navigation(false);
  EXPECT_EQ(rig->inertia_velocity(), QVector3D());
  rig->on_twist(0.3f);
  rig->finish_touch_navigation(true);
  run(0.3f);
  // Adding 100 pi, which is 200 quarter turns, keeps the dividend positive without changing the
  // remainder.
  EXPECT_NEAR(std::fmod(rig->yaw() + 100 * M_PI, M_PI / 2), 0.0, 1e-4);
}

TEST_F(CameraRig, ResetsTurnsAndIgnoresKeysWhenUnfocusedOrDisabled) {
  rig->set_tilt(60);
  rig->reset_view(true);
  run(0.3f);
  EXPECT_FLOAT_EQ(rig->tilt_degrees(), 60.0f);  // an animated reset keeps the tilt
  rig->reset_view(false);
  EXPECT_FLOAT_EQ(rig->tilt_degrees(), IsometricCamera::DEFAULT_TILT);
  // Goes from the standard 45 degrees to 135; the second quarter below ends at 225 and needs no
  // tween time, as motion is reduced by then.
  rig->rotate_quarter();
  run(0.3f);
  EXPECT_NEAR(rig->yaw(), 3 * M_PI / 4, 1e-4);
  rig->reduced_motion = true;
  rig->rotate_quarter();
  EXPECT_NEAR(rig->yaw(), 5 * M_PI / 4, 1e-4);

  IsometricCamera::Input keys;
  keys.forward = 1;
  keys.rotate_left = 1;
  rig->window_focused = false;
  rig->process_frame(0.5f, keys);
  EXPECT_EQ(rig->position(), QVector3D());
  rig->window_focused = true;
  rig->set_controls_enabled(false);
  rig->process_frame(0.5f, keys);
  // Ignored like the keys while the controls are off: the yaw checked below is still the 225
  // degrees from before, which also shows that the rotate key had no effect in either frame.
  rig->rotate_quarter();
  EXPECT_FALSE(rig->reset_action());
  EXPECT_EQ(rig->position(), QVector3D());
  EXPECT_NEAR(rig->yaw(), 5 * M_PI / 4, 1e-4);
  // Code may still move a disabled rig, but never out of the bounds plus the margin.
  rig->pan_world({100, 5, -100});
  // The height of 5 is dropped, and 100 and -100 are held at 22 and -22, the grid's edge plus 2.
  EXPECT_EQ(rig->position(), QVector3D(22, 0, -22));
}

// Each motion of the rig right after it was asked for: under reduced motion it has already arrived,
// otherwise it is under way (and arrives later, where it ends at all).
TEST_F(CameraRig, ReducedMotionMovesAtOnceAndKeepsNoInertia) {
  // One motion to start and a test for its end state. The test is asked right after the start and,
  // for motions that end, once more after the tweens have run.
  struct Case {
    const char* name;
    std::function<void(IsometricCamera&)> act;
    std::function<bool(const IsometricCamera&)> arrived;
    bool ends = true;  // false: only ever "arrives" at once (no inertia, full speed)
  };
  auto near = [](float a, double b) { return std::abs(a - float(b)) < 1e-4f; };
  const std::vector<Case> cases = {
      {"animated reset",
       [](IsometricCamera& r) {
         // Moves the pivot, yaw and size away from the standard view first, so that the reset has
         // a distance to cover and cannot count as arrived before it starts.
         r.pan_world({5, 0, -3});
         r.set_yaw(0);
         r.camera()->size = 30;
         r.reset_view(true);
       },
       [&](const IsometricCamera& r) {
         return r.position().length() < 1e-4f && near(r.yaw(), M_PI / 4) && near(r.camera()->size, 19);
       }},
      {"focus",
       [](IsometricCamera& r) {
         r.focus_on({6, 0, -4});
       },
       [](const IsometricCamera& r) { return (r.position() - QVector3D(6, 0, -4)).length() < 1e-4f; }},
      {"animated zoom", [](IsometricCamera& r) { r.zoom(2, std::nullopt, true); },
       [&](const IsometricCamera& r) { return near(r.camera()->size, 19 * 1.12 * 1.12); }},
      {"quarter turn", [](IsometricCamera& r) { r.rotate_quarter(); },
       [&](const IsometricCamera& r) { return near(r.yaw(), 3 * M_PI / 4); }},
      {"twist snapping to a quarter",
       [](IsometricCamera& r) {
         // The yaw goes from 0.785 to 0.485 radians, about 28 degrees. That is less than half a
         // quarter turn, so it snaps to 0 and not back up to 90.
         r.on_twist(0.3f);
         r.finish_touch_navigation(true);
       },
       [&](const IsometricCamera& r) { return near(r.yaw(), 0); }},
      {"touch pan glide",
       [](IsometricCamera& r) {
         r.record_touch_pan({0.05f, 0, 0}, 0.01f);
         r.finish_touch_navigation(false);
       },
       [](const IsometricCamera& r) { return r.inertia_velocity().isNull(); }, false},
      {"keyboard pan",
       [](IsometricCamera& r) {
         // A single step of 0.05 seconds is too short for the smoothed speed to reach pan_speed;
         // with reduced motion it is there at once.
         r.advance_navigation(0.05f, {1, 0});
       },
       [](const IsometricCamera& r) {
         return std::abs(r.keyboard_velocity().length() - r.pan_speed) < 1e-4f;
       },
       false},
  };
  for (bool reduced : {false, true}) {
    for (const Case& c : cases) {
      // A new clock and rig for each case, so a tween still running from one motion cannot disturb
      // the next.
      TweenSystem clock;
      auto fresh = std::make_shared<IsometricCamera>();
      fresh->camera()->set_viewport({1200, 680});
      fresh->configure(GRID, clock);
      fresh->reduced_motion = reduced;
      c.act(*fresh);
      // Checks both directions: with reduced motion the end state must hold already, and without
      // it the motion must not have finished yet.
      EXPECT_EQ(c.arrived(*fresh), reduced) << c.name << (reduced ? ", reduced" : "");
      if (!c.ends) continue;
      // Thirty frames make half a second of tween time, enough for the animated motions to end.
      for (int frame = 0; frame < 30; ++frame) clock.advance(1.0f / 60, 1.0f / 60);
      EXPECT_TRUE(c.arrived(*fresh)) << c.name << (reduced ? ", reduced" : "");
    }
  }
}

}  // namespace
}  // namespace brotelia
