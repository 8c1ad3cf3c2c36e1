/*
 * Turns raw Qt events into world signals and control activations through one event filter on the
 * application. Mouse events update position and the held-button state, touch events update the map
 * of fingers, and the frame callback adds what depends on time: hover, strokes begun late, long
 * presses and repeats. hit_test decides between interface and world for both inputs, and cancel is
 * the common reset that brings a gesture back to idle. Signals run listeners in the middle of a
 * handler, and these may cancel the gesture, disable the world or delete widgets, so state is set
 * before an emit and checked again after it.
 */
#include "features/interaction/pointer_gestures.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "engine/frame_driver.h"
#include "features/ui/farm_modal.h"
#include "features/ui/stock_button.h"
#include "features/ui/touch_choice_menu.h"
#include "features/ui/touch_tooltip.h"
#include "features/ui/ui_scale.h"

namespace brotelia {

namespace {

constexpr const char* TOUCH_ACTION = "touch_action";

// Qt's mouse synthesis from touches is one application-wide switch: off while any recogniser is
// attached, back to what it was when the last one goes.
int attached_count = 0;
bool synthesis_before = true;

double distance(const QPointF& a, const QPointF& b) {
  return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool touch_screen_present() {
  for (const QInputDevice* device : QInputDevice::devices()) {
    if (device->type() == QInputDevice::DeviceType::TouchScreen) return true;
  }
  return false;
}

// Recognises mouse events that really come from a finger, by their source flag or by the device
// that sent them. handle_mouse drops these at once; otherwise a touch would switch the input mode
// back to mouse and cancel its own gesture.
bool synthesised(const QMouseEvent* event) {
  if (event->source() != Qt::MouseEventNotSynthesized) return true;
  return event->device() && event->device()->type() == QInputDevice::DeviceType::TouchScreen;
}

}  // namespace

bool PointerGestures::is_finite(const QPointF& point) {
  return std::isfinite(point.x()) && std::isfinite(point.y());
}

// The action is stored as a typed TouchAction in a dynamic property, so setting a new one replaces
// the old. run_touch_action tells it from a text value by the metatype.
void PointerGestures::set_touch_action(QWidget* control, std::function<void()> action) {
  if (!control) return;
  control->setProperty(TOUCH_ACTION, QVariant::fromValue(TouchAction{std::move(action)}));
}

// Setting an invalid QVariant removes a dynamic property, so run_touch_action then finds nothing
// and returns false.
void PointerGestures::clear_touch_action(QWidget* control) {
  if (control) control->setProperty(TOUCH_ACTION, QVariant());
}

bool PointerGestures::run_touch_action(QWidget* control) {
  if (!control) return false;
  const QVariant value = control->property(TOUCH_ACTION);
  if (!value.isValid()) return false;
  if (value.metaType() == QMetaType::fromType<TouchAction>()) {
    // A copy: the action may replace the property or delete the control.
    const TouchAction action = value.value<TouchAction>();
    if (action.run) action.run();
    return true;
  }
  // The choice menu's background names "close": it has to go through its own closing.
  if (auto* menu = dynamic_cast<TouchChoiceMenu*>(control)) {
    menu->close_menu();
    return true;
  }
  // An empty text still counts as an action: nothing is invoked, but the result is true, so
  // activate goes no further with this control.
  const QByteArray method = value.toString().toLatin1();
  if (!method.isEmpty()) QMetaObject::invokeMethod(control, method.constData());
  return true;
}

PointerGestures::PointerGestures(FrameDriver& driver, QObject* parent) : QObject(parent), _driver(driver) {
  setObjectName(QStringLiteral("PointerGestures"));
  _driver.on_frame(this, [this](double dt) { frame(dt); });
}

PointerGestures::~PointerGestures() {
  if (_filtering && qApp) {
    qApp->removeEventFilter(this);
    // Only the last recogniser to go restores the switch; an earlier one would turn synthesis back
    // on while others still consume touches.
    if (--attached_count == 0)
      QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, synthesis_before);
  }
  if (_menu) _menu->close_menu();
  if (_tooltip) _tooltip->close_tip();
}

// May be called again with another window: the filter is installed and the count raised once per
// recogniser, which _filtering remembers for the destructor.
void PointerGestures::attach(QWidget* window, QWidget* world_view) {
  _window = window;
  _view = world_view;
  if (!_filtering && qApp) {
    _filtering = true;
    // Only the step from 0 to 1 saves the setting, and it does so before the switch is turned off.
    // A second recogniser would save the false that the first one wrote, and the old value would
    // be lost.
    if (attached_count++ == 0)
      synthesis_before = QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents);
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    qApp->installEventFilter(this);
  }
  if (window) window->setAttribute(Qt::WA_AcceptTouchEvents);
  touch_mode = touch_screen_present();
}

void PointerGestures::set_ui_scale(UiScale* scale) {
  _scale = scale;
}

QWidget* PointerGestures::hit_test(const QPointF& window_point) const {
  if (!_window || !is_finite(window_point)) return nullptr;
  // An open choice menu covers the whole interface and is hit before anything under it.
  if (_menu && !_menu->closing() && _menu->isVisible()) {
    if (QWidget* hit = control_at(_menu, _menu->mapFrom(_window, window_point))) return hit;
  }
  return _hit_test ? _hit_test(window_point) : default_hit_test(window_point);
}

// The bare window and everything inside the 3D view count as world, so both give null; any other
// widget found is a control.
QWidget* PointerGestures::default_hit_test(const QPointF& window_point) const {
  if (!_window) return nullptr;
  QWidget* hit = control_at(_window, window_point);
  if (hit == _window.data()) return nullptr;
  if (_view && (hit == _view.data() || _view->isAncestorOf(hit))) return nullptr;
  return hit;
}

// Searches depth first and returns the innermost widget under the point. Children are walked
// backwards because Qt keeps later siblings on top. Child windows are skipped, since their
// position is not relative to this parent.
QWidget* PointerGestures::control_at(QWidget* root, const QPointF& point) {
  if (!root || !root->isVisible()) return nullptr;
  // Rounding down keeps points just outside the edge outside: x = -0.5 becomes -1 and misses,
  // where a plain cast to int would give 0 and hit.
  const QPoint at(int(std::floor(point.x())), int(std::floor(point.y())));
  // Every widget clips its children: outside it (or outside its mask) nothing of it is hit.
  if (!root->rect().contains(at)) return nullptr;
  const QRegion mask = root->mask();
  if (!mask.isEmpty() && !mask.contains(at)) return nullptr;
  const QObjectList& children = root->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* child = qobject_cast<QWidget*>(*it);
    if (!child || child->isWindow() || child->isHidden()) continue;
    if (QWidget* hit = control_at(child, point - QPointF(child->pos()))) return hit;
  }
  // A control that ignores the mouse is transparent, though its children are still found.
  if (root->testAttribute(Qt::WA_TransparentForMouseEvents)) return nullptr;
  return root;
}

// The control's rectangle in the coordinates of its top-level window, the same space as the points
// handed to the finger methods, so the two can be compared directly.
QRectF PointerGestures::window_rect(const QWidget* control) {
  const QWidget* top = control->window();
  return QRectF(QPointF(control->mapTo(top, QPoint(0, 0))), QSizeF(control->size()));
}

// A mouse uses a fixed 12 pixels. Touch scales with the density: at density 2.0 a finger must
// travel 20 pixels, and without a scale 10.
double PointerGestures::drag_distance() const {
  if (!touch_mode) return DRAG_DISTANCE;
  return TOUCH_DRAG_DP * (_scale ? _scale->density : 1.0);
}

// Disabling ends the running gesture at once. Listeners may call this during a press, which is why
// handle_press looks at world_enabled again after the secondary signal.
void PointerGestures::set_world_enabled(bool enabled) {
  world_enabled = enabled;
  if (!enabled) cancel();
}

// The flag is cleared before the emit, so a consume_secondary call made by a listener during the
// signal is what handle_press reads afterwards.
void PointerGestures::request_secondary(QPointF at) {
  _secondary_consumed = false;
  secondary.emit(at);
}

// An open menu is closed first, even when the control is null and no new one follows.
void PointerGestures::show_choices(QWidget* control, const QStringList& labels,
                                   std::function<void(int)> choose, const std::vector<int>& disabled) {
  close_choices();
  if (!control) return;
  QWidget* parent = _window ? _window.data() : control->window();
  _menu = TouchChoiceMenu::open(parent, control, labels, std::move(choose), _driver, disabled);
}

bool PointerGestures::close_choices() {
  if (!_menu || _menu->closing()) return false;
  _menu->close_menu();
  return true;
}

TouchChoiceMenu* PointerGestures::open_choices() const {
  return _menu && !_menu->closing() ? _menu.data() : nullptr;
}

TouchTooltip* PointerGestures::open_tooltip() const {
  return _tooltip && !_tooltip->closing() ? _tooltip.data() : nullptr;
}

void PointerGestures::close_tooltip() {
  if (_tooltip && !_tooltip->closing()) _tooltip->close_tip();
  _tooltip = nullptr;
}

// The flag drops before the signal goes out, so a listener that calls cancel does not cause a
// second stroke_end.
void PointerGestures::end_stroke(const QPointF& at) {
  if (!_stroke) return;
  _stroke = false;
  stroke_end.emit(at);
}

// Safe to call while idle, though navigation_changed(false) is emitted even then. A running stroke
// ends at the last known position. The choice menu and _withheld stay as they are: a button
// already withheld must still have its release kept from the widgets. With notify false, used when
// the last finger lifts, navigation_cancelled is not sent.
void PointerGestures::cancel(bool notify) {
  if (notify) navigation_cancelled.emit();
  close_tooltip();
  end_stroke(position);
  _contacts.clear();
  _first_finger = -1;
  _multi = false;
  _hold_used = false;
  _ui_control = nullptr;
  _ui_gesture = false;
  _scrolled = false;
  _repeated = false;
  _mouse_nav = Qt::NoButton;
  _touch_nav = false;
  _twisting = false;
  _twist_total = 0.0;
  navigation_changed.emit(false);
}

// The old gesture is cancelled before touch_mode changes, so its closing signals still arrive
// under the old mode, and modality_changed comes last. While modality_locked is set the mode
// stays, but events are still handled.
void PointerGestures::switch_modality(bool touch) {
  if (modality_locked || touch == touch_mode) return;
  cancel();
  touch_mode = touch;
  close_choices();
  modality_changed.emit(touch);
}

// ---- events ----

bool PointerGestures::eventFilter(QObject* watched, QEvent* event) {
  if (!_window) return false;
  // The filter sits on the application, so it sees the same input first for the native window and
  // again for the widgets Qt passes it on to. Matching the window handle handles each event once,
  // before any widget has it.
  const QObject* handle = _window->windowHandle();
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      // Touches reach the window before any control; none goes further.
      if (watched != handle) return false;
      handle_touch(static_cast<QTouchEvent*>(event));
      event->accept();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return watched == handle && handle_mouse(static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
      // Returning false lets the wheel go on to the controls, so lists still scroll; handle_wheel
      // itself does nothing over a control.
      if (watched == handle) handle_wheel(static_cast<QWheelEvent*>(event));
      return false;
    case QEvent::Enter:
      if (watched == handle) pointer_inside = true;
      return false;
    case QEvent::Leave:
      if (watched == handle) {
        pointer_inside = false;
        // In touch mode a Leave event does not end the gesture of fingers that are still down.
        if (!touch_mode) cancel();
      }
      return false;
    case QEvent::WindowDeactivate:
      // Qt sends this event to the widget, not to its native window, so the comparison here is
      // with _window.
      if (watched == _window.data()) cancel();
      return false;
    default:
      return false;
  }
}

QWidget* PointerGestures::receiver_at(const QPointF& window_point) const {
  if (!_window) return nullptr;
  QWidget* child = _window->childAt(window_point.toPoint());
  return child ? child : _window.data();
}

bool PointerGestures::handle_mouse(QMouseEvent* event) {
  if (synthesised(event)) return false;
  switch_modality(false);
  const QPointF previous = _mouse_position;
  _mouse_position = event->position();
  position = _mouse_position;
  const QEvent::Type type = event->type();
  // A release that never came here (it went to another window) frees its button as well; so does a
  // new press of that button.
  if (type == QEvent::MouseButtonPress) _withheld &= ~Qt::MouseButtons(event->button());
  if (type != QEvent::MouseButtonRelease) _withheld &= event->buttons();

  // Before any control: releases end what their button drove, and a stroke never runs over a control.
  if (type == QEvent::MouseButtonRelease) {
    if (event->button() == Qt::LeftButton) end_stroke(position);
    if (_mouse_nav != Qt::NoButton && event->button() == _mouse_nav) {
      _mouse_nav = Qt::NoButton;
      navigation_changed.emit(false);
    }
    // Read before the bit is cleared, so the release of a withheld button is itself still kept
    // from the widgets.
    const bool withheld = _withheld.testFlag(event->button());
    _withheld &= ~Qt::MouseButtons(event->button());
    return withheld;
  }
  // The second press of a double click comes again as its own event, after the press.
  if (type == QEvent::MouseButtonDblClick) return _withheld.testFlag(event->button());
  if (type == QEvent::MouseMove && _stroke &&
      (!event->buttons().testFlag(Qt::LeftButton) || hit_test(position) != nullptr)) {
    end_stroke(position);
  }
  // A new press is the player's own: it is withheld only when the world's answer to it calls for it.
  if (type == QEvent::MouseButtonPress) return world_enabled && handle_press(event);
  // With the world disabled no gesture follows, but moves of a withheld button must still not
  // reach a widget.
  if (!world_enabled) return _withheld != Qt::NoButton;
  if (type == QEvent::MouseMove) {
    const QPointF motion = _mouse_position - previous;
    if (_mouse_nav == Qt::RightButton) {
      orbit.emit(float(-motion.x()));
    } else if (_mouse_nav == Qt::MiddleButton) {
      two_finger_pan.emit(motion);
    } else if (_stroke) {
      stroke_move.emit(position);
    }
  }
  return _withheld != Qt::NoButton;
}

// Returns true only when the press should go to no widget. With a mouse, tap fires on the press
// and a stroke begins right after it at the same point, without the delay and distance a finger
// needs.
bool PointerGestures::handle_press(QMouseEvent* event) {
  if (hit_test(position)) return false;  // the control under the press takes it
  const QPointF at = position;
  // Listeners may open a dialog or delete widgets: the widget the press was meant for is kept to
  // see whether the window would now hand the press to another one.
  QWidget* meant_for = receiver_at(at);
  QPointer<QWidget> meant_guard(meant_for);
  switch (event->button()) {
    case Qt::LeftButton:
      // During an orbit or pan drag a left press does nothing in the world.
      if (_mouse_nav != Qt::NoButton) return false;
      // Set before tap is emitted, so a listener that cancels during the tap finds the stroke and
      // ends it; the check below then skips stroke_begin.
      _stroke = true;
      tap.emit(at);
      // A listener may have cancelled the stroke already.
      if (_stroke) stroke_begin.emit(at);
      break;
    case Qt::RightButton:
      request_secondary(at);
      // The drag starts only if no listener consumed the request or disabled the world while
      // handling it.
      if (!_secondary_consumed && world_enabled) {
        _mouse_nav = Qt::RightButton;
        navigation_changed.emit(true);
      }
      break;
    case Qt::MiddleButton:
      _mouse_nav = Qt::MiddleButton;
      navigation_changed.emit(true);
      break;
    default:
      return false;
  }
  if (!_window) return false;
  // Nothing new under the pointer: the press goes on to the view (or the HUD's transparent parts) as
  // usual, and the window keeps its release and moves there.
  if (meant_guard && receiver_at(at) == meant_for && !hit_test(at)) return false;
  _withheld |= event->button();
  return true;
}

void PointerGestures::handle_wheel(QWheelEvent* event) {
  switch_modality(false);
  _mouse_position = event->position();
  position = _mouse_position;
  if (!world_enabled || hit_test(position)) return;
  const int dy = event->angleDelta().y();
  // Parts of a notch add up in _wheel_rest: three events of 40 make one step, and one of 240 makes
  // two. Changing direction drops the remainder, so 80 followed by -40 leaves -40. A step down
  // uses the inverse factor, so one up and one down cancel out.
  if (dy == 0) return;
  // Fine-grained wheels send parts of a notch: a step is one whole notch.
  if ((dy > 0) != (_wheel_rest > 0)) _wheel_rest = 0;
  _wheel_rest += dy;
  while (std::abs(_wheel_rest) >= WHEEL_NOTCH) {
    const bool up = _wheel_rest > 0;
    _wheel_rest += up ? -WHEEL_NOTCH : WHEEL_NOTCH;
    pinch.emit(up ? wheel_zoom_factor : 1.0f / wheel_zoom_factor, position);
  }
}

void PointerGestures::handle_touch(QTouchEvent* event) {
  switch_modality(true);
  if (event->type() == QEvent::TouchCancel) {
    cancel();
    return;
  }
  std::vector<const QEventPoint*> points;
  for (const QEventPoint& point : event->points()) points.push_back(&point);
  std::stable_sort(points.begin(), points.end(),
                   [](const QEventPoint* a, const QEventPoint* b) { return a->id() < b->id(); });
  for (const QEventPoint* point : points) {
    const QPointF at = point->position();
    switch (point->state()) {
      case QEventPoint::State::Pressed:
        finger_down(point->id(), at);
        break;
      case QEventPoint::State::Updated:
        finger_drag(point->id(), at);
        break;
      case QEventPoint::State::Released:
        finger_up(point->id(), at);
        break;
      default:
        break;
    }
  }
}

// The first finger records where and when the gesture began and whether it belongs to the
// interface. A later finger landing on a control turns the whole gesture into an interface one,
// and only cancel turns it back.
void PointerGestures::finger_down(int id, const QPointF& point) {
  contact_started.emit();
  if (_contacts.empty()) {
    _first_finger = id;
    _origin = point;
    _age = 0.0;
    _hold_used = false;
    _scrolled = false;
    _repeated = false;
    _next_repeat = StockButton::HOLD_DELAY;
    position = point;
    _ui_control = hit_test(point);
    _ui_gesture = _ui_control != nullptr;
    if (_ui_control) set_slider(_ui_control, point);
  } else if (QWidget* control = hit_test(point)) {
    _ui_control = control;
    _ui_gesture = true;
  }
  _contacts[id] = point;
  if (_contacts.size() < 2) return;
  close_tooltip();
  // Stays set until cancel, so when two fingers become one, the remaining finger neither taps nor
  // draws.
  _multi = true;
  end_stroke(position);
  const bool world = !_ui_gesture && world_enabled;
  // True only when this finger makes exactly two over the world. A third finger turns it off, and
  // lifting that finger again does not bring it back.
  _touch_nav = _contacts.size() == 2 && world;
  _twist_total = 0.0;
  _twisting = false;
  if (world) navigation_changed.emit(true);
}

void PointerGestures::finger_up(int id, const QPointF& point) {
  if (!_contacts.count(id)) return;
  // Checked while the lifted finger is still in the map, so the count of two means the pair is
  // breaking up now.
  if (_touch_nav && _contacts.size() == 2) {
    _touch_nav = false;
    touch_navigation_ended.emit(_twisting);
    navigation_changed.emit(false);
  }
  if (_contacts.size() == 1 && !_multi) {
    position = point;
    if (_ui_gesture) {
      QWidget* control = _ui_control.data();
      // A control is activated only by a plain tap: no tooltip shown, no scrolling, no repeated
      // transfer, and the finger still inside it on release.
      if (control && !_hold_used && !_scrolled && !_repeated && control->isVisible() &&
          window_rect(control).contains(point)) {
        activate(control, point);
      }
    } else if (!_hold_used && !_stroke && world_enabled && distance(point, _origin) < drag_distance() &&
               hit_test(point) == nullptr) {
      // A touch tap is followed by stroke_end although no stroke_begin came before it, so
      // listeners must accept an end on its own.
      tap.emit(point);
      stroke_end.emit(point);
    }
  }
  end_stroke(point);
  // A listener or an activated control may have emptied the map through cancel already; erasing by
  // id is then harmless.
  _contacts.erase(id);
  if (_contacts.empty()) cancel(false);
}

void PointerGestures::finger_drag(int id, const QPointF& point) {
  auto found = _contacts.find(id);
  if (found == _contacts.end()) return;
  const QPointF previous = found->second;
  if (_multi) {
    // Stored even when no navigation runs, so the next motion of this or another finger is
    // measured from current positions.
    found->second = point;
    if (!_touch_nav || _contacts.size() != 2 || _ui_gesture || !world_enabled) return;
    QPointF other;
    for (const auto& [finger, at] : _contacts) {
      if (finger != id) other = at;
    }
    // Fingers are handled one at a time, with the other one taken as fixed. If it rests at (0,0)
    // and this one goes from (100,0) to (110,0), the pinch factor is 1.1, the centre (55,0) and
    // the pan (5,0): the centre moves half as far as the finger.
    const QPointF from = previous - other;
    const QPointF to = point - other;
    const double old_distance = std::hypot(from.x(), from.y());
    const double new_distance = std::hypot(to.x(), to.y());
    const QPointF centre = (point + other) / 2.0;
    double angle = 0.0;
    // With the fingers a pixel or less apart, the ratio and angle would be erratic or divide by
    // zero, so both are left out.
    if (old_distance > 1.0) {
      // The signed angle from cross and dot product. From (100,0) to (0,100) they are 10000 and 0,
      // giving a quarter turn, positive for clockwise because y grows downwards.
      angle = std::atan2(from.x() * to.y() - from.y() * to.x(), from.x() * to.x() + from.y() * to.y());
    }
    position = centre;
    if (old_distance > 1.0) {
      const double factor = new_distance / old_distance;
      if (std::abs(factor - 1.0) > 1e-5) pinch.emit(float(factor), centre);
    }
    two_finger_pan.emit((point - previous) / 2.0);
    _twist_total += angle;
    if (_twisting) {
      twist.emit(float(angle));
    } else if (std::abs(_twist_total) > TWIST_THRESHOLD) {
      // The first degrees of rotation are swallowed, so a pinch never turns the view by accident.
      _twisting = true;
      // Only the part beyond the threshold is sent: a total of 10 degrees against 8 gives a first
      // twist of 2. The total is signed, so small turns back and forth cancel out.
      const double past = std::abs(_twist_total) - TWIST_THRESHOLD;
      twist.emit(float(_twist_total < 0 ? -past : past));
    }
    return;
  }
  found->second = point;
  position = point;
  if (_ui_gesture) {
    QWidget* control = _ui_control.data();
    if (!control) return;
    // A slider follows the finger even outside its own rectangle, where set_slider clamps to the
    // ends.
    if (qobject_cast<QAbstractSlider*>(control)) {
      set_slider(control, point);
      return;
    }
    // Scrolling starts once the finger passes the drag distance or leaves the control, and then
    // stays on, so coming back and releasing does not activate the control.
    if (_scrolled || distance(point, _origin) >= drag_distance() || !window_rect(control).contains(point)) {
      if (!_scrolled) {
        _scrolled = true;
        close_tooltip();
      }
      for (QWidget* at = control; at; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) {
          QScrollBar* bar = area->verticalScrollBar();
          // The content follows the finger: moving up by 10 pixels raises the value by 10. Only
          // the nearest enclosing scroll area moves, even when it is already at its end.
          bar->setValue(bar->value() - int(std::lround(point.y() - previous.y())));
          break;
        }
      }
    }
    return;
  }
  if (_hold_used || !world_enabled) return;
  if (hit_test(point)) {
    // Sliding onto a control ends what the finger did on the world, and it does nothing more.
    _hold_used = true;
    end_stroke(point);
    return;
  }
  if (_stroke) {
    stroke_move.emit(point);
  } else {
    stroke_test(point);
  }
}

// Needs both the delay and the distance, so a quick flick released too early gives neither stroke
// nor tap. It is called from drags and from frames, because a finger that moves at once and then
// rests may send no further event. The stroke begins at the first touch point, so the stretch
// already covered is included.
void PointerGestures::stroke_test(const QPointF& point) {
  if (_stroke || _age < TOUCH_STROKE_DELAY || distance(point, _origin) < drag_distance()) return;
  _stroke = true;
  stroke_begin.emit(_origin);
  if (_stroke) stroke_move.emit(point);
}

void PointerGestures::frame(double dt) {
  if (!touch_mode) {
    position = _mouse_position;
    // Sent on every frame and not just on motion, so listeners can react when the world changes
    // under a resting mouse.
    hover.emit(position);
    return;
  }
  touch_frame(dt);
}

void PointerGestures::touch_frame(double dt) {
  if (_contacts.size() != 1 || _multi || _hold_used || _scrolled) return;
  _age += dt;
  const QPointF finger = _contacts.begin()->second;
  if (_ui_gesture) {
    QWidget* control = _ui_control.data();
    if (!control || !control->isVisible()) {
      cancel();
      return;
    }
    auto* stock = dynamic_cast<StockButton*>(control);
    if (stock && stock->isEnabled() && _age >= _next_repeat) {
      _repeated = true;
      // The next repeat is counted from the current age, so a long frame gives one transfer and
      // not a burst. _repeated also keeps the tooltip away and stops the release from adding one
      // more transfer.
      _next_repeat = _age + StockButton::REPEAT_INTERVAL;
      stock->transfer.emit(false);
    } else if (!_repeated && _age >= LONG_PRESS_SECONDS) {
      open_tooltip_for(control, finger);
    }
    return;
  }
  if (_stroke || !world_enabled) return;
  // Tried before the long press, so a finger that has already moved far enough draws instead of
  // counting as held.
  stroke_test(finger);
  if (!_stroke && _age >= LONG_PRESS_SECONDS) {
    _hold_used = true;
    long_press.emit(finger);
  }
}

void PointerGestures::open_tooltip_for(QWidget* control, const QPointF& point) {
  // Takes the nearest ancestor with a tooltip text. When there is none, _hold_used stays false and
  // the release still activates the control, however long it was held.
  QWidget* source = control;
  while (source && source->toolTip().trimmed().isEmpty()) source = source->parentWidget();
  if (!source) return;
  _hold_used = true;
  close_tooltip();
  QWidget* parent = _window ? _window.data() : control->window();
  _tooltip = TouchTooltip::open(parent, source, point.toPoint(), _driver);
}

// ---- activation ----

void PointerGestures::set_slider(QWidget* control, const QPointF& window_point) {
  auto* slider = qobject_cast<QAbstractSlider*>(control);
  if (!slider || !slider->isEnabled()) return;
  const QPointF local = window_point - window_rect(slider).topLeft();
  // A horizontal slider 200 wide, touched at x = 50 with range 0 to 100, gets 0.25 and so 25.
  // Vertical sliders have their maximum at the top, hence the 1.0 minus. The lower bound of 1
  // avoids dividing by a zero size.
  double ratio = slider->orientation() == Qt::Horizontal ? local.x() / std::max(1, slider->width())
                                                         : 1.0 - local.y() / std::max(1, slider->height());
  ratio = std::clamp(ratio, 0.0, 1.0);
  slider->setValue(slider->minimum() + int(std::lround(ratio * (slider->maximum() - slider->minimum()))));
}

// The order decides: an own touch action comes before anything the widget type would do. A
// disabled combo box stops here, while a disabled button falls through to the dialog check at the
// end.
void PointerGestures::activate(QWidget* control, const QPointF& point) {
  if (run_touch_action(control)) return;
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    if (!list->isEnabled()) return;
    QStringList labels;
    std::vector<int> disabled;
    // Disabled entries are read only from a standard item model; with another model every entry is
    // offered as enabled.
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    for (int i = 0; i < list->count(); ++i) {
      labels << list->itemText(i);
      if (model && model->item(i) && !model->item(i)->isEnabled()) disabled.push_back(i);
    }
    // The menu outlives this call, so the list may be gone by the time a choice is made.
    QPointer<QComboBox> guard(list);
    show_choices(
        list, labels,
        [guard](int index) {
          if (!guard) return;
          guard->setCurrentIndex(index);
          // Reported as the list reports a choice of the player's.
          Q_EMIT guard->activated(index);
          Q_EMIT guard->textActivated(guard->itemText(index));
        },
        disabled);
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isEnabled()) {
    if (auto* stock = dynamic_cast<StockButton*>(button)) {
      stock->transfer.emit(false);
    } else {
      button->click();  // a toggle flips first, then the press is reported
    }
    return;
  }
  FarmModal* top = FarmModal::top();
  if (top && top->panel && !window_rect(top->panel).contains(point)) top->close_shop();
}

}  // namespace brotelia
