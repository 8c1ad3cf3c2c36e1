/*
 * Keeps one rounded ring around the focused button of a root widget. The application's focus
 * signal goes to follow(), which picks the target and has its parents watched; place() then works
 * out position, visibility and mask. Later moves, resizes and reparenting reach place() through
 * the event filter, so the filters must match the current target and its parent chain.
 */
#include "features/ui/focus_frame.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "features/ui/farm_skin.h"

namespace brotelia {

FocusFrame::FocusFrame(QWidget* root) : QWidget(root) {
  setObjectName(QStringLiteral("FocusFrame"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusFrame::follow(QWidget* focused) {
  // The old target loses its filter first, so events of an earlier button no longer move the ring.
  if (_target) _target->removeEventFilter(this);
  _target = nullptr;
  QWidget* root = parentWidget();
  // Focus on something other than a button, or outside this root, leaves no target, and place()
  // hides the ring.
  if (focused && root && root->isAncestorOf(focused) && qobject_cast<QAbstractButton*>(focused)) {
    _target = focused;
    _target->installEventFilter(this);
  }
  watch_ancestors();
  place();
}

void FocusFrame::watch_ancestors() {
  for (const QPointer<QWidget>& a : _ancestors)
    if (a) a->removeEventFilter(this);
  _ancestors.clear();
  QWidget* root = parentWidget();
  if (!_target || !root) return;
  // The walk stops below the root, whose own moves do not shift the button within it.
  for (QWidget* at = _target->parentWidget(); at && at != root; at = at->parentWidget()) {
    at->installEventFilter(this);
    _ancestors.emplace_back(at);
  }
}

void FocusFrame::place() {
  QWidget* root = parentWidget();
  if (!_target || !_target->isVisible() || !_target->hasFocus() || !root) {
    hide();
    return;
  }
  // 3 + 2 = 5 units on each side: a 100 by 40 button gets a 110 by 50 ring.
  const int grow = OUTSIDE + WIDTH;
  const QRect area(_target->mapTo(root, QPoint(0, 0)), _target->size());
  // The views of the scroll areas around the button (grown by the ring's margin) are all of it that
  // shows: the ring is cut there, and hidden with a button scrolled out of sight.
  QRect seen = area.adjusted(-grow, -grow, grow, grow);
  for (const QPointer<QWidget>& a : _ancestors) {
    auto* scroll = a ? qobject_cast<QAbstractScrollArea*>(a->parentWidget()) : nullptr;
    if (!scroll || scroll->viewport() != a) continue;
    seen &= QRect(a->mapTo(root, QPoint(0, 0)), a->size()).adjusted(-grow, -grow, grow, grow);
  }
  if (!seen.intersects(area)) {
    hide();
    return;
  }
  setGeometry(area.adjusted(-grow, -grow, grow, grow));
  // A mask is in the widget's own coordinates, so pos() is taken off; this has to come after
  // setGeometry().
  const QRegion shown(seen.translated(-pos()));
  if (shown.boundingRect() == rect())
    clearMask();
  else
    setMask(shown);
  show();
  raise();
  update();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
  // Worked out before the switch, because watch_ancestors() rebuilds the list.
  const bool ancestor = std::any_of(_ancestors.begin(), _ancestors.end(),
                                    [watched](const QPointer<QWidget>& a) { return a == watched; });
  if (watched == _target || ancestor) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        place();
        break;
      case QEvent::FocusOut:
        if (watched == _target) place();
        break;
      case QEvent::ParentChange:
        // Moved into another box (a dialog's compact scroll area): its new parents are watched.
        watch_ancestors();
        place();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(FarmSkin::INK, WIDTH));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on its path, so the path is drawn half a pen width inwards to keep the
  // whole line inside the widget.
  qreal half = WIDTH / 2.0;
  painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), RADIUS, RADIUS);
}

}  // namespace brotelia
