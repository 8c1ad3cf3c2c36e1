// The camera rig driven by the gesture recogniser through real mouse, wheel and touch events: zoom
// about the pointer and the pinch centre, pans with and without the touch glide, orbit, twist with its
// snap to a quarter turn, and controls switched off.
#include <cmath>

#include "engine/render/camera.h"
#include "engine/tween_system.h"
#include "features/camera/isometric_camera.h"
#include "features/interaction/gesture_window.h"

namespace brotelia {
namespace {

constexpr GroundRect GRID{-20, -20, 40, 40};
constexpr double DEG = 3.14159265358979323846 / 180.0;

class CameraGestures : public GestureWindow {
 protected:
  void SetUp() override {
    GestureWindow::SetUp();
    rig = std::make_shared<IsometricCamera>();
    rig->camera()->set_viewport(window->size());
    rig->configure(GRID, tweens);
    rig->bind_gestures(*gestures);
    frames = driver.frame.connect([this](double dt) {
      tweens.advance(float(dt), float(dt));
      rig->process_frame(float(dt), {});
    });
  }
  QVector3D ground(QPointF at) const { return rig->ground_point(at).value_or(QVector3D(1e9f, 0, 1e9f)); }
  float yaw_degrees() const { return float(rig->yaw() / DEG); }
  // Both fingers move by `step` on each of `count` frames.
  void pan_frames(QPoint& a, QPoint& b, QPoint step, int count) {
    for (int i = 0; i < count; ++i) {
      a += step;
      b += step;
      touch().move(0, a, handle()).move(1, b, handle());
      driver.step();
    }
  }

  TweenSystem tweens;
  std::shared_ptr<IsometricCamera> rig;
  ScopedConnection frames;
};

TEST_F(CameraGestures, TheWheelZoomsAboutThePointer) {
  mouse_mode();
  const QPointF pointer(650, 150);
  const QVector3D under = ground(pointer);
  wheel(pointer.toPoint(), 120);
  driver.step_for(0.3);
  EXPECT_NEAR(rig->camera()->size, 19.0f / 1.12f, 1e-3f);
  EXPECT_NEAR((ground(pointer) - under).length(), 0.0f, 1e-3f);
  wheel(pointer.toPoint(), -240);
  driver.step_for(0.3);
  EXPECT_NEAR(rig->camera()->size, 19.0f * 1.12f, 1e-3f);
}

TEST_F(CameraGestures, APinchZoomsAboutTheCentreBetweenTheFingers) {
  touch_mode();
  const QPointF centre(200, 100);
  const QVector3D under = ground(centre);
  down(0, {100, 100});
  down(1, {300, 100});
  // Both fingers spread in one event; its points are taken one after the other.
  touch().move(0, {50, 100}, handle()).move(1, {350, 100}, handle());
  EXPECT_NEAR(rig->camera()->size, 19.0f / 1.5f, 1e-3f);  // at once on touch
  // The ground under the centre stays there (a zoom about the screen's middle would move it 3 units).
  EXPECT_LT((ground(centre) - under).length(), 0.1f);
  up(0, {50, 100});
  up(1, {350, 100});
}

TEST_F(CameraGestures, ATwistPastEightDegreesTurnsAndSnapsToAQuarterTurn) {
  for (double degrees : {5.0, 20.0}) {
    rig->reset_view();
    const double turned = twist(degrees);
    if (degrees < 8) {
      EXPECT_FLOAT_EQ(yaw_degrees(), 45.0f);
    } else {
      EXPECT_NEAR(yaw_degrees(), 45.0 - (turned - 8.0), 1e-3);
    }
    up(1, {600, 300});
    up(0, {400, 300});
    driver.step_for(0.3);
    EXPECT_NEAR(yaw_degrees(), degrees < 8 ? 45.0f : 0.0f, 1e-3f) << degrees;
  }
}

TEST_F(CameraGestures, TwoFingerPansGlideOnOnlyWhenLiftedWhileMoving) {
  for (int pause : {0, 1}) {
    rig->reset_view();
    touch_mode();
    QPoint a(300, 300), b(500, 300);
    down(0, a);
    down(1, b);
    const QVector3D start = rig->position();
    pan_frames(a, b, {-10, 0}, 6);
    EXPECT_GT((rig->position() - start).length(), 0.5f);
    if (pause) driver.step_for(0.2);  // held still: the pan's speed is stale
    const QVector3D lifted = rig->position();
    touch().release(0, a, handle()).release(1, b, handle());
    driver.step_for(1.5);
    const float glide = (rig->position() - lifted).length();
    if (pause) {
      EXPECT_EQ(glide, 0.0f);
    } else {
      EXPECT_GT(glide, 0.2f);
      EXPECT_EQ(rig->inertia_velocity(), QVector3D());  // it has come to rest
    }
  }
}

TEST_F(CameraGestures, AFingerTouchingDownStopsTheGlideAndReducedMotionHasNone) {
  touch_mode();
  QPoint a(300, 300), b(500, 300);
  down(0, a);
  down(1, b);
  pan_frames(a, b, {-10, 0}, 6);
  touch().release(0, a, handle()).release(1, b, handle());
  driver.step();
  ASSERT_GT(rig->inertia_velocity().length(), 0.0f);
  down(0, {100, 100});
  EXPECT_EQ(rig->inertia_velocity(), QVector3D());
  up(0, {100, 100});

  rig->reduced_motion = true;
  down(0, a);
  down(1, b);
  pan_frames(a, b, {-10, 0}, 6);
  touch().release(0, a, handle()).release(1, b, handle());
  EXPECT_EQ(rig->inertia_velocity(), QVector3D());
}

TEST_F(CameraGestures, MouseDragsOrbitAndPanAtOnce) {
  mouse_mode();
  press({300, 300}, Qt::RightButton);
  EXPECT_TRUE(rig->is_dragging());
  move({350, 300});
  release({350, 300}, Qt::RightButton);
  EXPECT_FALSE(rig->is_dragging());
  EXPECT_NEAR(rig->yaw(), 45.0 * DEG - 50 * 0.008, 1e-5);

  const QVector3D under = ground({300, 300});
  press({300, 300}, Qt::MiddleButton);
  move({340, 280});
  release({340, 280}, Qt::MiddleButton);
  EXPECT_LT((ground({340, 280}) - under).length(), 1e-3f);  // the ground follows the pointer
  driver.step_for(0.5);
  EXPECT_LT((ground({340, 280}) - under).length(), 1e-3f);  // and stays: no glide with the mouse
}

TEST_F(CameraGestures, GesturesLeaveTheCameraAloneWhileItsControlsAreOff) {
  rig->set_controls_enabled(false);
  mouse_mode();
  wheel({300, 300}, 120);
  press({300, 300}, Qt::RightButton);
  move({380, 300});
  release({380, 300}, Qt::RightButton);
  touch_mode();
  down(0, {300, 300});
  down(1, {500, 300});
  drag(1, {600, 400});
  up(1, {600, 400});
  up(0, {300, 300});
  driver.step_for(0.5);
  EXPECT_FLOAT_EQ(rig->camera()->size, 19.0f);
  EXPECT_FLOAT_EQ(yaw_degrees(), 45.0f);
  EXPECT_EQ(rig->position(), QVector3D());
}

}  // namespace
}  // namespace brotelia
