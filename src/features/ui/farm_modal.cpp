/*
 * Keeps a shared stack of dialogs and runs their opening, closing, keyboard focus and sizing.
 * open_shop pushes a dialog on the stack; close_shop takes it off at once, while its picture still
 * fades out. Only the last entry is enabled, and one application-wide key filter directs the
 * closing key and the arrows to it. build creates the widgets and must come before a dialog is
 * filled. Parent resizes and layout requests from the rows are gathered into one deferred
 * resize_panel, which moves the rows between a plain column and a scroll area.
 */
#include "features/ui/farm_modal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

#include "engine/frame_driver.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/flow_layout.h"
#include "features/ui/input_actions.h"
#include "features/ui/ui_layers.h"

namespace brotelia {

namespace {

// The stack shared by every dialog, in opening order with the top one last. It holds plain
// pointers and owns nothing, which is why the destructor must remove a dialog that is still open.
std::vector<FarmModal*>& open_dialogs() {
  static std::vector<FarmModal*> dialogs;
  return dialogs;
}

const QColor SHADE_COLOR = QColor::fromRgbF(0.09f, 0.13f, 0.06f, 1.0f);

// The darkening behind the panel; a left press on the top dialog's shade closes it.
class ModalShade : public QWidget {
 public:
  ModalShade(FarmModal* dialog) : QWidget(dialog), _dialog(dialog) { setObjectName(QStringLiteral("Shade")); }
  double alpha = FarmModal::SHADE_ALPHA;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor color = SHADE_COLOR;
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    painter.fillRect(rect(), color);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The press is accepted whatever the button, so it ends at the shade; only a left press on the
    // top dialog goes on to close it.
    event->accept();
    if (event->button() == Qt::LeftButton && FarmModal::top() == _dialog) _dialog->close_shop();
  }

 private:
  FarmModal* _dialog;
};

// The panel's pop: its picture drawn with the fade's opacity and scaled about its centre. Present only
// while a fade runs, so an open dialog draws exactly as its plain widgets.
class ModalPopEffect : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;
  double opacity = 1.0;
  double scale = 1.0;
  void set(double new_opacity, double new_scale) {
    opacity = new_opacity;
    scale = new_scale;
    update();
  }

 protected:
  void draw(QPainter* painter) override {
    QPoint offset;
    QPixmap pixmap =
        sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull()) return;
    QSizeF size = pixmap.deviceIndependentSize();
    QPointF centre = QPointF(offset) + QPointF(size.width() / 2.0, size.height() / 2.0);
    painter->save();
    painter->setOpacity(std::clamp(opacity, 0.0, 1.0));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the centre to the origin and back makes the scaling grow from the middle. With the
    // centre at x = 100 and a scale of 0.95, the left edge at 0 lands on 5.
    painter->translate(centre);
    painter->scale(scale, scale);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
  }
};

bool is_button(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

// Every widget under `root` in tree order (parents before children, children in their order).
void walk(QWidget* root, std::vector<QWidget*>& out) {
  for (QObject* child : root->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child)) {
      out.push_back(widget);
      walk(widget, out);
    }
  }
}

// Closes the top dialog on "clear_selection", wherever keyboard focus is in its window.
class ModalKeys : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An application filter sees the events of every object, including ones that are not widgets;
    // this test is what makes the cast to QWidget below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    FarmModal* top = FarmModal::top();
    if (!top || !top->isVisible()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Keys typed in another window must not close a dialog in this one.
    if (widget->window() != top->window()) return false;
    if (InputActions::matches(*key, InputActions::CLEAR_SELECTION)) {
      if (key->isAutoRepeat()) return false;  // a held Esc closes one dialog, not the whole stack
      top->close_shop();
      return true;
    }
    return arrow_focus(top, widget, *key);
  }

 private:
  // The arrow keys walk the top dialog's focus ring: up and left to the previous control, down and
  // right to the next. Controls that use the arrows themselves (text and number fields, sliders,
  // lists) keep them.
  static bool arrow_focus(FarmModal* top, QWidget* widget, const QKeyEvent& key) {
    const int code = key.key();
    const bool back = code == Qt::Key_Up || code == Qt::Key_Left;
    const bool forth = code == Qt::Key_Down || code == Qt::Key_Right;
    // Some platforms mark arrow keys as keypad keys, so that modifier is ignored; Shift, Ctrl and
    // the others leave the key to the control.
    if ((!back && !forth) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // An ignored key travels up through the parents and passes this filter at each one. Acting
    // only at the focused widget keeps one press from being handled again further up.
    if (widget != QApplication::focusWidget() || !top->isAncestorOf(widget)) return false;
    if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
        qobject_cast<QComboBox*>(widget)) {
      return false;
    }
    return top->move_focus(forth);
  }
};

void install_keys() {
  // The guarded pointer turns null when the application object deletes the filter, so a later
  // application gets a new one. While it lives, further dialogs reuse it and a key is handled
  // once.
  static QPointer<ModalKeys> keys;
  if (!keys && qApp) {
    keys = new ModalKeys(qApp);
    qApp->installEventFilter(keys);
  }
}

}  // namespace

const std::vector<FarmModal*>& FarmModal::stack() {
  return open_dialogs();
}

FarmModal* FarmModal::top() {
  return open_dialogs().empty() ? nullptr : open_dialogs().back();
}

// Lets code that works with action names close the top dialog. The result tells the caller whether
// the action was used up here.
bool FarmModal::handle_action(const QString& action) {
  FarmModal* dialog = top();
  if (!dialog || !dialog->isVisible() || action != QLatin1String(InputActions::CLEAR_SELECTION)) return false;
  dialog->close_shop();
  return true;
}

FarmModal::FarmModal(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : QWidget(parent), _driver(driver), _tweens(tweens) {
  install_keys();
  hide();
}

FarmModal::~FarmModal() {
  // The running tween's callbacks hold this dialog, so it is stopped before anything is torn down.
  stop_transition();
  // The leave handler: a dialog freed while open leaves the stack; `opened_changed` stays quiet.
  if (is_open()) {
    // The dialog must leave the stack before input is applied, so that the one below becomes the
    // top and is enabled again.
    leave_stack();
    apply_stack_input();
    events.changed.emit();
  }
}

FarmInputHints& FarmModal::hints() {
  return FarmInputHints::for_node(this);
}

void FarmModal::add_to_layout(QWidget* parent, QWidget* child) {
  // Without a layout on the parent nothing is added; the child is then placed by whoever made it.
  if (parent && parent->layout()) parent->layout()->addWidget(child);
}

void FarmModal::build(const QString& title, int width, const QString& close_name) {
  // A second call returns early, keeping the first title, width and close button name.
  if (_built) return;
  _built = true;
  // Mouse events that nothing in the dialog accepts stop here instead of travelling on to the
  // parent widget behind it.
  setAttribute(Qt::WA_NoMousePropagation);
  if (parentWidget()) {
    setGeometry(parentWidget()->rect());
    _watched_parent = parentWidget();
    // The dialog covers its parent without being in a layout, so it has to watch the parent's size
    // itself.
    parentWidget()->installEventFilter(this);
  }
  // The shade is created before the panel, so the panel is stacked above it and receives the
  // clicks made on it.
  shade = new ModalShade(this);
  shade->setGeometry(rect());

  _preferred_width = width;
  panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel"));
  panel->setProperty("skin_panel", true);
  panel->setStyleSheet(
      QStringLiteral("QFrame#Panel { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, 20)));
  panel->setMinimumWidth(width);
  auto* panel_box = new QVBoxLayout(panel);
  panel_box->setContentsMargins(0, 0, 0, 0);
  // The layout may not impose a minimum size on the panel, because resize_panel sets its size by
  // hand and may cap it at the window's height.
  panel_box->setSizeConstraint(QLayout::SetNoConstraint);

  content = new QWidget(panel);
  content->setObjectName(QStringLiteral("Content"));
  auto* content_box = new QVBoxLayout(content);
  content_box->setContentsMargins(0, 0, 0, 0);
  content_box->setSpacing(12);
  panel_box->addWidget(content);

  header = new QWidget(content);
  header->setObjectName(QStringLiteral("Header"));
  auto* header_box = new QHBoxLayout(header);
  header_box->setContentsMargins(0, 0, 0, 0);
  content_box->addWidget(header);

  compact_scroll = new QScrollArea(content);
  compact_scroll->setObjectName(QStringLiteral("CompactScroll"));
  compact_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  compact_scroll->setWidgetResizable(true);
  compact_scroll->setFrameShape(QFrame::NoFrame);
  compact_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll_body = new QWidget();
  scroll_body->setObjectName(QStringLiteral("ScrollBody"));
  auto* body_box = new QVBoxLayout(scroll_body);
  body_box->setContentsMargins(0, 0, 0, 0);
  body_box->setSpacing(12);
  compact_scroll->setWidget(scroll_body);
  compact_scroll->viewport()->setAutoFillBackground(false);
  scroll_body->setAutoFillBackground(false);
  content_box->addWidget(compact_scroll);
  // The scroll area stays empty and hidden until resize_panel finds that the rows need it.
  compact_scroll->hide();

  title_sign = FarmSkin::sign(header, title);
  header_box->setStretchFactor(title_sign, 1);
  close_button = new QPushButton(QStringLiteral("×"), header);
  close_button->setObjectName(close_name);
  close_button->setMinimumSize(40, 38);
  close_button->setCursor(Qt::PointingHandCursor);
  hints().bind(close_button, "toolTip", QStringLiteral("Fechar · Esc"));
  header_box->addWidget(close_button);
  connect(close_button, &QPushButton::clicked, this, [this] { close_shop(); });

  // Rows can live in either container, so both are watched for layout requests.
  content->installEventFilter(this);
  scroll_body->installEventFilter(this);
  hide();
}

bool FarmModal::is_open() const {
  const auto& dialogs = open_dialogs();
  return std::find(dialogs.begin(), dialogs.end(), this) != dialogs.end();
}

void FarmModal::apply_stack_input() {
  const auto& dialogs = open_dialogs();
  // Disabling a dialog disables all its children, so the covered ones take neither clicks nor
  // keys.
  for (FarmModal* dialog : dialogs) dialog->setEnabled(dialog == dialogs.back());
}

void FarmModal::stop_transition() {
  if (_transition) _transition->kill();
  _transition.reset();
}

void FarmModal::ensure_effect() {
  if (!panel) return;
  if (!_effect) {
    _effect = new ModalPopEffect(panel);
    panel->setGraphicsEffect(_effect);
  }
}

void FarmModal::end_effect() {
  if (panel && _effect) panel->setGraphicsEffect(nullptr);  // deletes it; plain drawing again
}

// Sets the look of one moment of a fade and remembers it, so that a closing can start from
// wherever an opening had got to. The shade value is a fraction of SHADE_ALPHA, not an opacity of
// its own.
void FarmModal::set_fade(double shade_value, double alpha, double scale) {
  _shade_alpha = shade_value;
  _panel_alpha = alpha;
  _panel_scale = scale;
  if (auto* s = static_cast<ModalShade*>(shade)) {
    s->alpha = SHADE_ALPHA * shade_value;
    s->update();
  }
  if (auto* effect = static_cast<ModalPopEffect*>(_effect.data())) effect->set(alpha, scale);
}

void FarmModal::open_shop() {
  if (is_open()) return;
  // The dialog may still be fading out from a close. Left running, that tween would hide it again
  // at its end.
  stop_transition();
  // The dialog goes on the stack and is shown before the focus calls below, because focus_first
  // does nothing for a dialog that is hidden or not on top.
  open_dialogs().push_back(this);
  UiLayers::raise(this);
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  resize_panel();
  apply_stack_input();

  // Reduced motion drops the scaling but keeps the short fade.
  bool still = FarmPreferences::reduced_motion();
  double start_scale = still ? 1.0 : 0.95;
  ensure_effect();
  set_fade(0.0, 0.0, start_scale);
  auto tween = _tweens.create(Tween::Clock::Real);
  tween->bind(this);
  // Three parallel tracks as one tween: progress over 0.18 s drives each by its own length.
  tween->step<float>(
      [this, still, start_scale](const float& t) {
        // The shade runs for 0.15 s of the 0.18 s. At t = 0.5, 0.09 s have passed and the shade is
        // at 0.6 of its track; from about t = 0.83 it stays at 1.
        double shade_t = std::min(1.0, t * 0.18 / 0.15);
        double shade_k = Easing::apply(static_cast<float>(shade_t), Transition::Quad, Ease::Out);
        double k = Easing::apply(t, Transition::Quad, Ease::Out);
        double scale = still ? 1.0 : start_scale + (1.0 - start_scale) * k;
        set_fade(shade_k, k, scale);
      },
      0.0f, 1.0f, 0.18f);
  tween->call([this] {
    // The exact end values are set before the effect goes, so the change to plain drawing causes
    // no jump.
    set_fade(1.0, 1.0, 1.0);
    end_effect();
    _transition.reset();
  });
  _transition = tween;

  focus_first();
  events.changed.emit();
  opened_changed.emit(true);
  // A second, deferred pass covers controls that were added or shown after the first one.
  _driver.call_deferred(this, [this] { focus_first(); });
}

void FarmModal::close_shop() {
  if (!is_open()) return;
  stop_transition();
  // From here is_open is false although the dialog is visible for another 0.12 s, so a repeated
  // close returns early and open_shop can bring it back mid-fade.
  leave_stack();
  // apply_stack_input only reaches dialogs on the stack, so this one is disabled by hand to keep
  // clicks out during the fade.
  setEnabled(false);
  apply_stack_input();

  bool still = FarmPreferences::reduced_motion();
  // Closing halfway through an opening, at t = 0.5, starts from a panel opacity of 0.75 and a
  // scale of 0.9875 instead of jumping to full first.
  double from_shade = _shade_alpha;
  double from_alpha = _panel_alpha;
  double from_scale = _panel_scale;
  double to_scale = still ? 1.0 : 0.95;
  ensure_effect();
  // A finished opening removed the effect, and a new one starts with its own defaults, so the
  // current values are written into it.
  set_fade(from_shade, from_alpha, from_scale);
  auto tween = _tweens.create(Tween::Clock::Real);
  tween->bind(this);
  tween->step<float>(
      [=, this](const float& t) {
        double k = Easing::apply(t, Transition::Quad, Ease::In);
        set_fade(from_shade * (1.0 - k), from_alpha * (1.0 - k), from_scale + (to_scale - from_scale) * k);
      },
      0.0f, 1.0f, 0.12f);
  tween->call([this] {
    // Hiding comes first; removing the effect while still visible could show the panel at full
    // opacity again.
    hide();
    end_effect();
    set_fade(1.0, 1.0, 1.0);
    setEnabled(true);
    _transition.reset();
  });
  _transition = tween;

  events.changed.emit();
  opened_changed.emit(false);
  // The dialog below was enabled by apply_stack_input above; before that its buttons would have
  // been skipped as disabled.
  if (FarmModal* below = top()) below->focus_first();
}

void FarmModal::leave_stack() {
  auto& dialogs = open_dialogs();
  auto it = std::find(dialogs.begin(), dialogs.end(), this);
  if (it != dialogs.end()) dialogs.erase(it);
}

// Lists the controls that Tab and the arrows visit, in tree order. Only widgets with exactly the
// StrongFocus policy count, and disabled buttons are left out. Visibility is judged relative to
// the dialog, so rows hidden inside it drop out.
std::vector<QWidget*> FarmModal::focus_ring() const {
  std::vector<QWidget*> all, ring;
  if (!content) return ring;
  walk(content, all);
  for (QWidget* widget : all) {
    if (!widget->isVisibleTo(const_cast<FarmModal*>(this)) || widget->focusPolicy() != Qt::StrongFocus)
      continue;
    if (is_button(widget) && !widget->isEnabled()) continue;
    ring.push_back(widget);
  }
  return ring;
}

void FarmModal::trap_focus() {
  if (!isVisible() || top() != this) return;
  std::vector<QWidget*> ring = focus_ring();
  // Writing i + 1 < size, not i < size - 1, keeps an empty ring from wrapping around to a huge
  // unsigned number. The step from last to first is made in focusNextPrevChild.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) QWidget::setTabOrder(ring[i], ring[i + 1]);
}

bool FarmModal::move_focus(bool next) {
  if (!isVisible() || top() != this) return false;
  return focusNextPrevChild(next);
}

bool FarmModal::focusNextPrevChild(bool next) {
  if (top() != this) return QWidget::focusNextPrevChild(next);
  std::vector<QWidget*> ring = focus_ring();
  // Returning true reports the key as handled, so focus stays in the dialog even when it has
  // nothing to focus.
  if (ring.empty()) return true;
  QWidget* focused = QApplication::focusWidget();
  auto it = std::find(ring.begin(), ring.end(), focused);
  std::size_t n = ring.size();
  std::size_t index = 0;
  if (it != ring.end()) {
    std::size_t at = static_cast<std::size_t>(it - ring.begin());
    // Adding n before subtracting 1 avoids going below zero in unsigned arithmetic: with 3
    // controls, going back from index 0 gives (0 + 2) % 3 = 2. When the focus is outside the ring,
    // index 0 is used in both directions.
    index = next ? (at + 1) % n : (at + n - 1) % n;
  }
  ring[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void FarmModal::focus_first() {
  if (!isVisible() || top() != this) return;
  trap_focus();
  std::vector<QWidget*> all;
  if (!content) return;
  walk(content, all);
  // The header is the first widget in the content, so its buttons are tried before those of the
  // rows.
  for (QWidget* widget : all) {
    if (is_button(widget) && widget->isVisibleTo(this) && widget->isEnabled() &&
        widget->focusPolicy() != Qt::NoFocus) {
      widget->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void FarmModal::queue_layout() {
  // A burst of layout requests leads to a single pass; the flag is cleared when resize_panel
  // starts.
  if (_layout_requested) return;
  _layout_requested = true;
  _driver.call_deferred(this, [this] { resize_panel(); });
}

// A hook for dialogs that arrange their rows by width. It runs before anything is measured and
// gets the usable width with the interface scale divided out, plus whether the window is narrow.
void FarmModal::adapt_layout(double, bool) {}

// Fits the dialog to its parent: picks a width, lets the dialog adapt, measures the rows, decides
// where they live and centres the panel. The order matters, since each height depends on the width
// chosen before it.
void FarmModal::resize_panel() {
  _layout_requested = false;
  if (!_built || !parentWidget()) return;
  setGeometry(parentWidget()->rect());
  shade->setGeometry(rect());
  double s = property("ui_scale").isValid() ? property("ui_scale").toDouble() : 1.0;
  int W = width();
  int H = height();
  _compact = W < COMPACT_WIDTH * s;
  double phone = FarmPreferences::is_mobile() ? s : 1.0;
  // At least 16 pixels stay free on each side: a preferred width of 580 in a window 400 wide
  // becomes 368. On a phone the preferred width grows with the scale before this limit.
  int panel_width = std::max(1, std::min(static_cast<int>(std::lround(_preferred_width * phone)), W - 32));
  adapt_layout((panel_width - 40) / s, _compact);

  auto* content_box = static_cast<QVBoxLayout*>(content->layout());
  auto* body_box = static_cast<QVBoxLayout*>(scroll_body->layout());
  QMargins margins = panel->contentsMargins();
  int inner_width = std::max(1, panel_width - margins.left() - margins.right());
  auto height_at = [inner_width](QLayout* layout) {
    // Activating the layout first makes it take in recent changes to its rows before it is
    // measured.
    layout->activate();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(inner_width)
                                       : layout->totalMinimumSize().height();
  };
  int header_height = header->minimumSizeHint().height();
  // The scroll area's own hidden flag tells where the rows are now. In the plain column the header
  // and the 12-pixel gap below it are taken off, so both cases measure the rows alone.
  int body_height =
      !compact_scroll->isHidden() ? height_at(body_box) : height_at(content_box) - header_height - 12;
  // A window 600 high with a header of 38 leaves 478 for the rows; the result never drops below
  // 100.
  int available = std::max(100, H - header_height - 84);

  // Moving a widget to another parent can take its focus away, so the focused one is noted here
  // and restored at the end.
  QWidget* focused = QApplication::focusWidget();
  if (_compact || body_height > available) {
    // The rows are collected before any is moved, because each removal shifts the layout's
    // indexes.
    std::vector<QWidget*> moving;
    for (int i = 0; i < content_box->count(); ++i) {
      QWidget* widget = content_box->itemAt(i)->widget();
      if (widget && widget != header && widget != compact_scroll) moving.push_back(widget);
    }
    for (QWidget* widget : moving) {
      // A new parent hides a widget until the event loop shows it again: show it now, so the layout
      // step is complete when it returns.
      const bool shown = !widget->isHidden();
      content_box->removeWidget(widget);
      body_box->addWidget(widget);
      if (shown) widget->show();
    }
    compact_scroll->show();
    // The scroll area sizes its body by the body's minimum height, which knows nothing of wrapped
    // text: give the body the height its wrapped lines need beside the scroll bar.
    const int bar = compact_scroll->verticalScrollBar()->sizeHint().width();
    const int body_width = std::max(1, inner_width - bar);
    body_box->activate();
    const int wrapped = body_box->hasHeightForWidth() ? body_box->totalHeightForWidth(body_width)
                                                      : body_box->totalMinimumSize().height();
    scroll_body->setMinimumHeight(wrapped);
    // Rows that fit get their full height; taller ones stop at the available height and scroll.
    compact_scroll->setMinimumHeight(std::min(std::max(wrapped, height_at(body_box)), available));
  } else {
    // The way back for when everything fits again: the rows return in the same order, after the
    // header.
    std::vector<QWidget*> moving;
    for (int i = 0; i < body_box->count(); ++i) {
      if (QWidget* widget = body_box->itemAt(i)->widget()) moving.push_back(widget);
    }
    for (QWidget* widget : moving) {
      const bool shown = !widget->isHidden();
      body_box->removeWidget(widget);
      content_box->addWidget(widget);
      if (shown) widget->show();
    }
    // The minimum heights from the scrolling state are cleared so they do not linger after the
    // rows have left.
    compact_scroll->setMinimumHeight(0);
    scroll_body->setMinimumHeight(0);
    compact_scroll->hide();
  }

  panel->setMinimumWidth(panel_width);
  panel->layout()->activate();
  int panel_height = panel->layout()->hasHeightForWidth() ? panel->layout()->totalHeightForWidth(panel_width)
                                                          : panel->layout()->totalMinimumSize().height();
  // The height never exceeds the window, so the centred panel does not start above its top edge.
  panel_height = std::min(panel_height, std::max(1, H));
  panel->setGeometry((W - panel_width) / 2, (H - panel_height) / 2, panel_width, panel_height);

  if (focused && isAncestorOf(focused) && focused->isVisible()) {
    // Moving rows changes the widget tree, so the Tab order is linked again before the focus is
    // given back.
    trap_focus();
    focused->setFocus(Qt::OtherFocusReason);
  }
}

void FarmModal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (shade) shade->setGeometry(rect());
  if (_built) queue_layout();
}

bool FarmModal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watched_parent && event->type() == QEvent::Resize) {
    setGeometry(_watched_parent->rect());
    queue_layout();
  } else if ((watched == content || watched == scroll_body) && event->type() == QEvent::LayoutRequest) {
    // A layout request means that a row was added, hidden or changed size, so the panel has to be
    // measured again.
    queue_layout();
  }
  return QWidget::eventFilter(watched, event);
}

QLabel* FarmModal::caption(QWidget* parent, const QString& value, int font_size) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setPixelSize(font_size);
  label->setFont(font);
  label->setWordWrap(true);
  // Captions go through the hints, so table texts follow the input mode. Those starting with
  // "Shift+" may have an empty touch wording; their label is then hidden instead of leaving a
  // blank.
  hints().bind(label, "text", value, value.startsWith(QStringLiteral("Shift+")));
  add_to_layout(parent, label);
  return label;
}

// Returns the layout inside the new frame, so callers add their rows to the card and not to the
// parent.
QVBoxLayout* FarmModal::card(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("Card"));
  frame->setStyleSheet(QStringLiteral("QFrame#Card { %1 }")
                           .arg(FarmSkin::enamel(QColor(0xff, 0xf0, 0xcc), QColor(0xdc, 0xa7, 0x67), 14)));
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* box = new QVBoxLayout(frame);
  box->setSpacing(8);
  add_to_layout(parent, frame);
  return box;
}

QLabel* FarmModal::picture(QWidget* parent, const QPixmap& texture, int height) {
  auto* label = new QLabel(parent);
  label->setProperty("ui_picture", true);
  // The square minimum keeps the place even when the picture is missing, so neighbouring texts
  // stay aligned.
  label->setMinimumSize(height, height);
  label->setAlignment(Qt::AlignCenter);
  if (!texture.isNull()) {
    label->setPixmap(texture.scaled(height, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  add_to_layout(parent, label);
  return label;
}

QLabel* FarmModal::wallet() {
  if (!header) return nullptr;
  auto* row = new QWidget(header);
  row->setObjectName(QStringLiteral("Wallet"));
  auto* box = new QHBoxLayout(row);
  box->setContentsMargins(0, 0, 0, 0);
  box->setAlignment(Qt::AlignCenter);
  picture(row, QPixmap(FarmSkin::asset(QString::fromUtf8(FarmSkin::COIN))), 25);
  // The empty text is outside the hints table, so no binding is kept, and an amount the caller
  // sets later is not overwritten by a refresh.
  QLabel* balance = caption(row, QString(), 20);
  balance->setWordWrap(false);
  auto* header_box = static_cast<QHBoxLayout*>(header->layout());
  // The row goes in just before the close button, which therefore stays last. The caller gets the
  // label and fills in the amount.
  header_box->insertWidget(header_box->indexOf(close_button), row);
  return balance;
}

QWidget* FarmModal::transfer_help(QWidget* parent, bool buying) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("TransferHelp"));
  // The key caps wrap onto a second row in a narrow window instead of widening the dialog past it.
  auto* box = new FlowLayout(row, 10, 6);
  box->setContentsMargins(0, 0, 0, 0);
  QString cap = FarmSkin::enamel(QColor(0xff, 0xe3, 0xac), QColor(0xde, 0xba, 0x86), 5);
  // These texts are keys of the hints table, so the first two change wording in touch mode and the
  // Shift one disappears.
  for (const char* text : {"Clique: 1", "Mantenha pressionado: repete",
                           buying ? "Shift+clique: máximo" : "Shift+clique: pilha"}) {
    QLabel* key = caption(row, QString::fromUtf8(text), 13);
    key->setWordWrap(false);
    key->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(cap));
  }
  add_to_layout(parent, row);
  return row;
}

}  // namespace brotelia
