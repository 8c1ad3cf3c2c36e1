#pragma once
// The farm's pointer input: one application-wide event filter that sees every mouse, wheel and touch
// event of the game window before any control does, and turns them into the gestures of the world
// (tap, stroke, long press, secondary press, hover, pinch, two-finger pan, orbit, twist).
//
// World or interface is decided at each press by hitting the interface's controls (the HUD sets its
// own hit test) and kept until the release, so hover and presses reach the world through transparent
// parts of the HUD, while a press on any control, a refused one included, never reaches the cell
// behind it. Mouse events still go on to the controls as Qt delivers them, with one exception: the
// world hears a press before the window hands it on, so when the world's answer puts a widget under
// the pointer (a dialog opened by the click), that press, its moves and its release go to no widget
// at all, and nothing in the new widget is pressed by the click that made it.
//
// Touches never reach a control directly: the filter consumes them, Qt's mouse synthesis from
// unhandled touches is off while a window is attached, and the dispatcher here activates the control
// under the finger on release (its "touch_action", an option list as a choice menu, a button press
// or toggle, a slider set from the finger, scrolling by drag, a tooltip on a long hold, repeated
// stock transfers, closing the top dialog on a tap outside it). The points of one touch event are
// handled one by one, by point id.
//
// Timing (long press, stroke delay, held-button repeat) runs on the frame driver.
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "core/signal.h"

class QEventPoint;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

namespace brotelia {

class FrameDriver;
class TouchChoiceMenu;
class TouchTooltip;
class UiScale;

class PointerGestures : public QObject {
 public:
  static constexpr double DRAG_DISTANCE = 12.0;
  static constexpr double TOUCH_DRAG_DP = 10.0;
  static constexpr double TOUCH_STROKE_DELAY = 0.1;
  static constexpr double LONG_PRESS_SECONDS = 0.5;
  static constexpr double TWIST_THRESHOLD = 8.0 * 3.14159265358979323846 / 180.0;
  // One notch of a mouse wheel, in Qt's angle units.
  static constexpr int WHEEL_NOTCH = 120;
  // The position of a secondary request that comes from a button rather than the pointer.
  static constexpr QPointF NO_POSITION{std::numeric_limits<qreal>::infinity(),
                                       std::numeric_limits<qreal>::infinity()};
  static bool is_finite(const QPointF& point);

  // An operation a control carries under the property "touch_action": a touch tap on the control
  // calls it and does nothing else. A text value names an invokable method of the control instead.
  struct TouchAction {
    std::function<void()> run;
  };
  static void set_touch_action(QWidget* control, std::function<void()> action);
  static void clear_touch_action(QWidget* control);
  // Runs the control's touch action; false when it carries none.
  static bool run_touch_action(QWidget* control);

  // The control under a point of the window, or null where the world shows through.
  using HitTest = std::function<QWidget*(const QPointF& window_point)>;

  explicit PointerGestures(FrameDriver& driver, QObject* parent = nullptr);
  ~PointerGestures() override;

  // The game window whose input is read, and its 3D view (the world, never a control). Touch mode
  // starts as whether a touch screen is present.
  void attach(QWidget* window, QWidget* world_view = nullptr);
  QWidget* window() const { return _window.data(); }
  // The UI scale of the HUD root: its density sets the touch drag distance.
  void set_ui_scale(UiScale* scale);
  // The interface's hit test (the HUD's); an empty one restores the default, which searches the
  // window's widgets with `control_at`. A hook answers for the whole interface, dialogs included, and
  // may build on `default_hit_test`.
  void set_hit_test(HitTest test) { _hit_test = std::move(test); }
  QWidget* hit_test(const QPointF& window_point) const;
  QWidget* default_hit_test(const QPointF& window_point) const;
  // The control under the mouse (at `position`), null over the world.
  QWidget* control_under_mouse() const { return hit_test(position); }
  FrameDriver& driver() const { return _driver; }

  float wheel_zoom_factor = 1.12f;
  bool touch_mode = false;
  bool modality_locked = false;
  QPointF position;  // window coordinates; the centre between the fingers during a two-finger gesture
  bool pointer_inside = true;
  bool world_enabled = true;

  Signal<QPointF> tap;
  Signal<QPointF> stroke_begin;
  Signal<QPointF> stroke_move;
  Signal<QPointF> stroke_end;
  Signal<QPointF> long_press;
  Signal<QPointF> secondary;  // NO_POSITION: from a button
  Signal<QPointF> hover;
  Signal<float, QPointF> pinch;  // factor (above 1 = closer), centre
  Signal<QPointF> two_finger_pan;
  Signal<float> orbit;  // minus the horizontal motion in pixels
  Signal<float> twist;  // radians past the threshold
  Signal<bool> navigation_changed;
  Signal<bool> touch_navigation_ended;  // whether twisting had started
  Signal<> contact_started;
  Signal<> navigation_cancelled;
  Signal<bool> modality_changed;  // touch

  double drag_distance() const;
  void set_world_enabled(bool enabled);
  void cancel(bool notify = true);
  void request_secondary(QPointF at = NO_POSITION);
  void consume_secondary() { _secondary_consumed = true; }
  void show_choices(QWidget* control, const QStringList& labels, std::function<void(int)> choose,
                    const std::vector<int>& disabled = {});
  bool close_choices();
  // The hit test over a widget tree; `point` in the root's coordinates.
  static QWidget* control_at(QWidget* root, const QPointF& point);

  // State for the HUD and tests.
  bool stroking() const { return _stroke; }
  bool navigating() const { return _mouse_nav != Qt::NoButton || _touch_nav; }
  int contact_count() const { return int(_contacts.size()); }
  TouchChoiceMenu* open_choices() const;
  TouchTooltip* open_tooltip() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void frame(double dt);
  void touch_frame(double dt);
  void switch_modality(bool touch);

  // True when the event goes to no widget.
  bool handle_mouse(QMouseEvent* event);
  bool handle_press(QMouseEvent* event);
  // The widget Qt hands a mouse event at this window point to.
  QWidget* receiver_at(const QPointF& window_point) const;
  void handle_wheel(QWheelEvent* event);
  void handle_touch(QTouchEvent* event);
  void finger_down(int id, const QPointF& point);
  void finger_up(int id, const QPointF& point);
  void finger_drag(int id, const QPointF& point);
  void stroke_test(const QPointF& point);
  void end_stroke(const QPointF& at);
  void activate(QWidget* control, const QPointF& point);
  void open_tooltip_for(QWidget* control, const QPointF& point);
  void close_tooltip();
  static void set_slider(QWidget* control, const QPointF& window_point);
  static QRectF window_rect(const QWidget* control);

  FrameDriver& _driver;
  QPointer<QWidget> _window;
  QPointer<QWidget> _view;
  QPointer<UiScale> _scale;
  HitTest _hit_test;
  bool _synthesis_was_on = true;
  bool _filtering = false;

  // Mouse.
  QPointF _mouse_position;
  // Buttons whose press went to the world and then to no widget: their moves and release are kept
  // from the widgets too.
  Qt::MouseButtons _withheld;
  Qt::MouseButton _mouse_nav = Qt::NoButton;
  bool _secondary_consumed = false;
  int _wheel_rest = 0;

  // Touch.
  std::map<int, QPointF> _contacts;  // finger id -> last position
  int _first_finger = -1;
  QPointF _origin;
  double _age = 0.0;
  bool _stroke = false;
  bool _multi = false;
  bool _hold_used = false;
  bool _touch_nav = false;
  bool _twisting = false;
  double _twist_total = 0.0;
  QPointer<QWidget> _ui_control;
  bool _ui_gesture = false;  // the first finger (or a later one) went down on a control
  bool _scrolled = false;
  bool _repeated = false;
  double _next_repeat = 0.0;
  QPointer<TouchChoiceMenu> _menu;
  QPointer<TouchTooltip> _tooltip;
};

}  // namespace brotelia

Q_DECLARE_METATYPE(brotelia::PointerGestures::TouchAction)
