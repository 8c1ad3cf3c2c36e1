#pragma once
// The farm's camera rig: a pivot that moves on the ground and turns about the vertical axis, carrying
// an orthographic camera on a tilt arc 30 units away that always looks at the pivot. Keys pan and turn
// it, zoom keeps the ground under the pointer still, quarter turns and glides animate, and the pivot
// never leaves the farm's bounds plus a margin. Its near and far planes always hold the whole grid.
#include <QPointF>
#include <QVector3D>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/signal.h"
#include "engine/render/node.h"
#include "features/grid/world_point.h"

namespace brotelia {

class Camera;
class PointerGestures;
class Tween;
class TweenSystem;

class IsometricCamera : public Node {
 public:
  static constexpr float DEFAULT_TILT = 35.2643897f;
  static constexpr float PAN_STOP_SPEED = 0.05f;
  static constexpr float ARM_LENGTH = 30.0f;
  // Headroom above the ground for the tallest model at its largest size, and the terrain's deepest band.
  static constexpr float MAX_OBJECT_HEIGHT = 12.0f;
  static constexpr float GROUND_DEPTH = 1.22f;

  // The keyboard's camera actions this frame, each 0 to 1.
  struct Input {
    float left = 0, right = 0, forward = 0, back = 0;
    float rotate_left = 0, rotate_right = 0;
  };

  explicit IsometricCamera(std::string name = "CameraRig");

  float default_size = 19.0f;
  float minimum_size = 3.5f;
  float maximum_size = 36.0f;
  float pan_speed = 9.0f;
  float rotation_speed = 1.7f;
  float drag_rotation_speed = 0.008f;
  float zoom_factor = 1.12f;
  float pan_margin = 2.0f;
  bool reduced_motion = false;
  bool window_focused = true;
  // Microseconds, for the spacing of two-finger pans.
  std::function<std::int64_t()> usec_clock;

  Camera* camera() const { return _camera; }
  float tilt_degrees() const { return _tilt; }
  float yaw() const { return _yaw; }
  void set_yaw(float radians);
  bool configured() const { return _configured; }
  bool controls_enabled() const { return _controls; }

  void configure(const GroundRect& bounds, TweenSystem& tweens);
  void set_controls_enabled(bool enabled);
  void reset_view(bool animate = false);
  void set_tilt(float degrees);
  void rotate_quarter();
  void focus_on(const QVector3D& point);
  void zoom(float steps, std::optional<QPointF> pointer = std::nullopt, bool animate = false);
  void pan_world(const QVector3D& displacement);
  void advance_navigation(float seconds, QVector2D movement = {});
  void record_touch_pan(const QVector3D& displacement, float seconds);
  void finish_touch_navigation(bool twisted);
  void cancel_navigation();
  void cancel_pan_inertia();
  std::optional<QVector3D> ground_point(const QPointF& screen) const;
  bool is_dragging() const { return _dragging; }

  // Every frame: keys pan and turn (nothing while unconfigured, disabled or unfocused).
  void process_frame(float seconds, const Input& input);
  // The "camera_reset" action; true when it was used.
  bool reset_action();

  // Connects the gesture recogniser: touches, taps and strokes stop the camera's motion; pinches zoom
  // about their centre, two-finger and middle-button drags pan (touch pans glide on), right drags orbit
  // and twists turn, snapping to a quarter turn when the fingers lift. Two-finger pans are timed on
  // the recogniser's frame driver. Binding again replaces the previous binding.
  void bind_gestures(PointerGestures& gestures);

  // Gesture handlers (the gesture recogniser binds to these).
  void on_navigation_changed(bool dragging) { _dragging = dragging; }
  void on_pinch(float factor, const QPointF& centre, bool mouse_mode);
  void on_two_finger_pan(const QPointF& position, const QPointF& movement, bool touch_mode);
  void on_orbit(float amount);
  void on_twist(float radians);

  QVector3D inertia_velocity() const { return _inertia; }
  QVector3D keyboard_velocity() const { return _keyboard; }
  const GroundRect& pan_bounds() const { return _bounds; }

 private:
  bool can_navigate() const { return _configured && _controls; }
  void apply_size(float size, std::optional<QPointF> pointer);
  void turn_to(float yaw);
  void stop_motion();
  void fit_depth_range();
  QVector3D right_axis() const;
  QVector3D back_axis() const;

  Camera* _camera = nullptr;
  TweenSystem* _tweens = nullptr;
  GroundRect _bounds;
  bool _configured = false;
  bool _controls = true;
  bool _dragging = false;
  float _tilt = DEFAULT_TILT;
  float _yaw = 0.0f;
  std::shared_ptr<Tween> _motion;
  float _zoom_target = 0.0f;
  std::shared_ptr<Tween> _turn;
  std::vector<QVector3D> _samples;
  QVector3D _inertia;
  QVector3D _keyboard;
  float _sample_age = 0.0f;
  std::int64_t _last_pan_usec = 0;
  std::vector<ScopedConnection> _gesture_links;
};

}  // namespace brotelia
