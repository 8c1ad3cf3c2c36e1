/*
 * Steers a pivot on the ground that carries a camera on an arm of fixed length: panning moves the
 * pivot, turning changes its yaw and zooming changes the camera's size. Motion comes from two
 * sources: the keyboard and inertia velocities, advanced by `process_frame`, and tweens, with
 * `_motion` for pans, zooms and resets and `_turn` for yaw. Gestures and keys stop motion that
 * would compete with them before they apply their own. `configure` must come first, since it
 * supplies the pan bounds and the tween system and `process_frame` moves nothing without it.
 */
#include "features/camera/isometric_camera.h"

#include <QtMath>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include "engine/frame_driver.h"
#include "engine/render/camera.h"
#include "engine/render/ray_test.h"
#include "engine/tween_system.h"
#include "features/interaction/pointer_gestures.h"

namespace brotelia {

namespace {

constexpr float PI = 3.14159265358979f;

// Brings an angle into -180 up to but not including 180. std::fmod keeps the sign of its first
// argument, hence the correction: -200 gives -20, then 340, then 160.
float wrap_degrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

std::int64_t steady_usec() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

IsometricCamera::IsometricCamera(std::string name) : Node(std::move(name)) {
  // The camera must exist before `set_tilt`, which places it and sets its depth planes.
  _camera = &add<Camera>("Camera");
  usec_clock = steady_usec;
  set_tilt(DEFAULT_TILT);
}

void IsometricCamera::set_yaw(float radians) {
  _yaw = radians;
  set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, qRadiansToDegrees(radians)));
}

// The pivot's own x and z axes after the yaw, so movement follows the view: at a yaw of 90
// degrees, right is (0, 0, -1) and back is (1, 0, 0).
QVector3D IsometricCamera::right_axis() const {
  return {std::cos(_yaw), 0.0f, -std::sin(_yaw)};
}
QVector3D IsometricCamera::back_axis() const {
  return {std::sin(_yaw), 0.0f, std::cos(_yaw)};
}

void IsometricCamera::configure(const GroundRect& bounds, TweenSystem& tweens) {
  _tweens = &tweens;
  _bounds = {bounds.x - pan_margin, bounds.z - pan_margin, bounds.width + 2 * pan_margin,
             bounds.depth + 2 * pan_margin};
  _configured = true;
  // Run after the bounds are stored, this clamps the pivot into them and, through `set_tilt`,
  // refits the depth planes to their size.
  reset_view(false);
}

void IsometricCamera::fit_depth_range() {
  // The pivot may stand at one corner of the pan bounds and a model at the opposite one; the view
  // depth of any point is 30 minus its offset along the arm, so the planes take the extremes of that.
  const float t = qDegreesToRadians(_tilt);
  const float reach = float(std::hypot(_bounds.width, _bounds.depth));
  // Height above the ground brings a point nearer and depth below it takes a point farther, so
  // each plane has its own vertical term.
  _camera->near_plane = ARM_LENGTH - reach * std::cos(t) - MAX_OBJECT_HEIGHT * std::sin(t) - 1.0f;
  _camera->far_plane = ARM_LENGTH + reach * std::cos(t) + GROUND_DEPTH * std::sin(t) + 1.0f;
}

void IsometricCamera::set_tilt(float degrees) {
  _tilt = std::clamp(degrees, 10.0f, 80.0f);
  const float t = qDegreesToRadians(_tilt);
  // The offset along the arm and the opposite pitch belong together: they keep the pivot in the
  // centre of the view at any tilt.
  _camera->set_position(QVector3D(0, std::sin(t), std::cos(t)) * ARM_LENGTH);
  _camera->set_rotation(QQuaternion::fromAxisAndAngle(1, 0, 0, -_tilt));
  fit_depth_range();
}

void IsometricCamera::set_controls_enabled(bool enabled) {
  _controls = enabled;
  if (!enabled) cancel_navigation();
  _dragging = false;
}

// Leaves a running `_turn` alone. Clearing the zoom target makes the next zoom start from the size
// actually reached.
void IsometricCamera::stop_motion() {
  if (_motion) _motion->kill();
  _motion.reset();
  _zoom_target = 0.0f;
}

void IsometricCamera::reset_view(bool animate) {
  cancel_navigation();
  const float size = std::clamp(default_size, minimum_size, maximum_size);
  if (animate && !reduced_motion && _tweens) {
    const QVector3D start = position();
    const float yaw_from = _yaw;
    // Takes the shorter way round: from 300 degrees the difference of -255 wraps to 105, so the
    // turn ends at 405, the same heading as 45.
    const float yaw_to = _yaw + qDegreesToRadians(wrap_degrees(45.0f - qRadiansToDegrees(_yaw)));
    const float size_from = _camera->size;
    auto tween = _tweens->create(Tween::Clock::Real);
    tween->bind(weak_from_this());
    tween->step<float>(
        [this, start, yaw_from, yaw_to, size_from, size](const float& k) {
          const QVector3D target = start * (1.0f - k);
          // `pan_world` takes a displacement, so each step passes what is still missing to its
          // target instead of adding up increments.
          pan_world(target - position());
          set_yaw(yaw_from + (yaw_to - yaw_from) * k);
          _camera->size = size_from + (size - size_from) * k;
        },
        0.0f, 1.0f, 0.25f, Transition::Cubic, Ease::Out);
    _motion = tween;
    return;
  }
  set_position({});
  // An empty displacement still clamps, which matters when the origin lies outside the bounds.
  pan_world({});
  set_yaw(qDegreesToRadians(45.0f));
  set_tilt(DEFAULT_TILT);
  _camera->size = size;
  _dragging = false;
}

// Replaces a turn in progress but not a pan or zoom. The yaw is not wrapped, so the tween runs
// straight from the present value to the given one.
void IsometricCamera::turn_to(float yaw) {
  if (_turn) _turn->kill();
  _turn.reset();
  if (reduced_motion || !_tweens) {
    set_yaw(yaw);
    return;
  }
  auto tween = _tweens->create(Tween::Clock::Real);
  tween->bind(weak_from_this());
  tween->step<float>([this](const float& v) { set_yaw(v); }, _yaw, yaw, 0.2f, Transition::Cubic, Ease::Out);
  _turn = tween;
}

void IsometricCamera::rotate_quarter() {
  if (!can_navigate()) return;
  cancel_navigation();
  turn_to(_yaw + PI / 2.0f);
}

void IsometricCamera::focus_on(const QVector3D& point) {
  cancel_navigation();
  const QVector3D target(point.x(), 0.0f, point.z());
  if (reduced_motion || !_tweens) {
    pan_world(target - position());
    return;
  }
  const QVector3D start = position();
  auto tween = _tweens->create(Tween::Clock::Real);
  tween->bind(weak_from_this());
  tween->step<float>(
      [this, start, target](const float& k) { pan_world(start + (target - start) * k - position()); }, 0.0f,
      1.0f, 0.35f, Transition::Cubic, Ease::Out);
  _motion = tween;
}

// Keeps the ground point under the pointer in place: it is looked up before and after the size
// change, and the pivot moves by the difference. If the pointer meets no ground, only the size
// changes.
void IsometricCamera::apply_size(float size, std::optional<QPointF> pointer) {
  std::optional<QVector3D> before;
  if (pointer) before = ground_point(*pointer);
  _camera->size = size;
  if (!before) return;
  if (auto after = ground_point(*pointer)) pan_world(*before - *after);
}

void IsometricCamera::zoom(float steps, std::optional<QPointF> pointer, bool animate) {
  // Read before the running tween is killed, so quick steps add up: with a factor of 0.9 and size
  // 10, a second step during the first aims at 8.1, not at 0.9 times the size reached so far.
  const float base = (_motion && _motion->is_running() && _zoom_target > 0.0f) ? _zoom_target : _camera->size;
  const float target = std::clamp(base * std::pow(zoom_factor, steps), minimum_size, maximum_size);
  if (_motion) _motion->kill();
  _motion.reset();
  _zoom_target = target;
  if (!animate || reduced_motion || !_tweens) {
    apply_size(target, pointer);
    return;
  }
  auto tween = _tweens->create(Tween::Clock::Real);
  tween->bind(weak_from_this());
  tween->step<float>([this, pointer](const float& s) { apply_size(s, pointer); }, _camera->size, target,
                     0.15f, Transition::Cubic, Ease::Out);
  _motion = tween;
}

void IsometricCamera::pan_world(const QVector3D& displacement) {
  const QVector3D p = position() + QVector3D(displacement.x(), 0.0f, displacement.z());
  set_position({std::clamp(p.x(), float(_bounds.x), float(_bounds.x + _bounds.width)), position().y(),
                std::clamp(p.z(), float(_bounds.z), float(_bounds.z + _bounds.depth))});
}

void IsometricCamera::advance_navigation(float seconds, QVector2D movement) {
  _sample_age += seconds;
  const QVector3D target =
      (right_axis() * movement.x() + back_axis() * movement.y()) * pan_speed * (_camera->size / default_size);
  if (!movement.isNull()) {
    _inertia = {};
    stop_motion();
  }
  if (reduced_motion) {
    _keyboard = target;
  } else {
    // The exponential makes the easing independent of the frame rate: a 1/60 s frame closes about
    // 18% of the gap, and two half frames close the same share.
    _keyboard += (target - _keyboard) * (1.0f - std::exp(-12.0f * seconds));
  }
  if (_keyboard.length() < 0.001f) _keyboard = {};
  pan_world(_keyboard * seconds);
  if (reduced_motion) cancel_pan_inertia();
  const float speed = _inertia.length();
  if (speed > 0.0f) {
    // Inertia decays as exp(-5t), so this is the time until it falls to the stop speed. At e times
    // that speed 0.2 s are left, and a longer frame is cut to that.
    const float left = std::max(std::log(speed / PAN_STOP_SPEED) / 5.0f, 0.0f);
    const float d = std::exp(-5.0f * std::min(seconds, left));
    const QVector3D before = position();
    // The distance covered during the decay, integrated over the frame, so it does not depend on
    // how time is split into frames.
    pan_world(_inertia * (1.0f - d) / 5.0f);
    _inertia *= d;
    // A pivot held by the bounds ends the glide; if only one axis is blocked, it slides on along
    // the other.
    if ((position() - before).lengthSquared() == 0.0f || seconds >= left) _inertia = {};
  }
}

void IsometricCamera::record_touch_pan(const QVector3D& displacement, float seconds) {
  stop_motion();
  _keyboard = {};
  pan_world(displacement);
  _sample_age = 0.0f;
  if (reduced_motion) return;
  // Stores a velocity. The floor on the interval avoids dividing by zero when two pans carry the
  // same time.
  _samples.push_back(QVector3D(displacement.x(), 0.0f, displacement.z()) / std::max(seconds, 1.0f / 120.0f));
  if (_samples.size() > 3) _samples.erase(_samples.begin());
}

void IsometricCamera::finish_touch_navigation(bool twisted) {
  if (!can_navigate()) return;
  // Fingers that rest for 0.12 s before lifting start no glide. The check for samples also guards
  // the division by their number.
  if (!reduced_motion && _sample_age < 0.12f && !_samples.empty() && !twisted) {
    _inertia = std::accumulate(_samples.begin(), _samples.end(), QVector3D()) / float(_samples.size());
  }
  _samples.clear();
  if (twisted) {
    const float quarter = PI / 2.0f;
    turn_to(std::round(_yaw / quarter) * quarter);
  }
}

void IsometricCamera::cancel_pan_inertia() {
  _inertia = {};
  _samples.clear();
  // 0 marks that there is no earlier pan, so the next one assumes an interval of 1/60 s.
  _last_pan_usec = 0;
}

void IsometricCamera::cancel_navigation() {
  cancel_pan_inertia();
  _keyboard = {};
  stop_motion();
  if (_turn) _turn->kill();
  _turn.reset();
}

std::optional<QVector3D> IsometricCamera::ground_point(const QPointF& screen) const {
  if (!std::isfinite(screen.x()) || !std::isfinite(screen.y())) return std::nullopt;
  auto hit = RayTest::horizontal_plane(_camera->ray_through(screen), 0.0f);
  if (!hit) return std::nullopt;
  return hit->point;
}

void IsometricCamera::process_frame(float seconds, const Input& input) {
  // Velocities are dropped, not paused, so nothing glides on when control returns. Tweens are not
  // touched here.
  if (!_configured || !_controls || !window_focused) {
    _inertia = {};
    _samples.clear();
    _keyboard = {};
    return;
  }
  QVector2D movement(input.right - input.left, input.back - input.forward);
  // Two directions at once would otherwise move about 1.41 times as fast as one.
  if (movement.length() > 1.0f) movement.normalize();
  advance_navigation(seconds, movement);
  const float turn = input.rotate_left - input.rotate_right;
  if (turn != 0.0f) {
    // A turn tween left running would overwrite the yaw set on the next line.
    cancel_navigation();
    set_yaw(_yaw + turn * rotation_speed * seconds);
  }
}

bool IsometricCamera::reset_action() {
  if (!can_navigate()) return false;
  reset_view(true);
  return true;
}

void IsometricCamera::bind_gestures(PointerGestures& gestures) {
  _gesture_links.clear();
  auto stop = [this] { cancel_navigation(); };
  auto stop_at = [this](const QPointF&) { cancel_navigation(); };
  _gesture_links.emplace_back(gestures.contact_started.connect(stop));
  _gesture_links.emplace_back(gestures.navigation_cancelled.connect(stop));
  _gesture_links.emplace_back(gestures.tap.connect(stop_at));
  _gesture_links.emplace_back(gestures.stroke_begin.connect(stop_at));
  _gesture_links.emplace_back(
      gestures.touch_navigation_ended.connect([this](bool twisted) { finish_touch_navigation(twisted); }));
  _gesture_links.emplace_back(
      gestures.navigation_changed.connect([this](bool active) { on_navigation_changed(active); }));
  PointerGestures* g = &gestures;
  _gesture_links.emplace_back(gestures.pinch.connect(
      [this, g](float factor, const QPointF& centre) { on_pinch(factor, centre, !g->touch_mode); }));
  _gesture_links.emplace_back(gestures.two_finger_pan.connect(
      [this, g](const QPointF& movement) { on_two_finger_pan(g->position, movement, g->touch_mode); }));
  _gesture_links.emplace_back(gestures.orbit.connect([this](float amount) { on_orbit(amount); }));
  _gesture_links.emplace_back(gestures.twist.connect([this](float radians) { on_twist(radians); }));
  // Pans arrive between frames; their spacing is measured in frame time, like every other timing.
  QPointer<PointerGestures> guard(g);
  // The clock stays in this object and may be called after `gestures` is gone; the guarded pointer
  // is then null and the time reads 0. The gesture handlers above can use the plain pointer
  // because `gestures` itself calls them.
  usec_clock = [guard]() -> std::int64_t {
    return guard ? std::int64_t(std::llround(guard->driver().elapsed() * 1e6)) : 0;
  };
}

void IsometricCamera::on_pinch(float factor, const QPointF& centre, bool mouse_mode) {
  if (!can_navigate() || !std::isfinite(factor) || factor <= 0.0f) return;
  _inertia = {};
  // Converts the pinch ratio into zoom steps, so that `zoom` ends up dividing the size by
  // `factor`: a factor of 2 halves it, within the size limits. Touch applies this at once to stay
  // with the fingers, while mouse mode animates.
  zoom(-std::log(factor) / std::log(zoom_factor), centre, mouse_mode);
}

void IsometricCamera::on_two_finger_pan(const QPointF& position, const QPointF& movement, bool touch_mode) {
  if (!can_navigate()) return;
  auto from = ground_point(position - movement);
  auto to = ground_point(position);
  if (!from || !to) return;
  // Start minus end, since the ground should follow the fingers: a drag from x 3 to x 5 moves the
  // pivot by -2. Both points are taken before the pivot moves, so they refer to the same view.
  const QVector3D displacement = *from - *to;
  if (touch_mode) {
    const std::int64_t now = usec_clock();
    const float seconds = _last_pan_usec == 0 ? 1.0f / 60.0f : float(now - _last_pan_usec) / 1e6f;
    _last_pan_usec = now;
    record_touch_pan(displacement, seconds);
  } else {
    // Outside touch mode no samples are recorded, so the pan stops with the gesture.
    cancel_navigation();
    pan_world(displacement);
  }
}

void IsometricCamera::on_orbit(float amount) {
  if (!can_navigate()) return;
  cancel_navigation();
  set_yaw(_yaw + amount * drag_rotation_speed);
}

void IsometricCamera::on_twist(float radians) {
  if (!can_navigate()) return;
  cancel_navigation();
  set_yaw(_yaw - radians);
}

}  // namespace brotelia
