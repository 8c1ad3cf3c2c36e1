#include "features/ui/hud/hud_layer.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>

namespace brotelia {

HudLayer::HudLayer(QWidget* host) : QWidget(host) {
  setObjectName(QStringLiteral("Layout"));
  if (host) {
    setGeometry(host->rect());
    host->installEventFilter(this);
  }
  update_mask();
}

QWidget* HudLayer::stopping_control(QWidget* node, QPoint point) {
  if (!node || node->isHidden()) return nullptr;
  const QRect area(QPoint(0, 0), node->size());
  if (!area.contains(point)) return nullptr;
  const auto children = node->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* child = qobject_cast<QWidget*>(*it);
    if (!child || child->isWindow()) continue;
    if (QWidget* found = stopping_control(child, point - child->pos())) return found;
  }
  if (node->testAttribute(Qt::WA_TransparentForMouseEvents)) return nullptr;
  // A container with no look of its own lets the pointer through its gaps; painted cards and
  // controls stop it, disabled ones included.
  if (node->property("hud_passthrough").toBool()) return nullptr;
  // A painted card that only shows something (the objectives card, the achievement toast) lets the
  // pointer reach the world through its paper; its buttons still stop it.
  if (node->property("hud_pointer_through").toBool()) return nullptr;
  return node;
}

QWidget* HudLayer::control_at(QPoint point) const {
  if (isHidden()) return nullptr;
  const auto children = this->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* child = qobject_cast<QWidget*>(*it);
    if (!child || child->isWindow()) continue;
    if (QWidget* found = stopping_control(child, point - child->pos())) return found;
  }
  return nullptr;
}

namespace {

// A container with no look of its own adds only its children, so the gaps between its buttons stay
// the world's; anything else adds its whole box.
void add_region(QRegion& region, QWidget* node, QPoint origin) {
  if (!node || node->isWindow() || node->isHidden()) return;
  const QRect box(origin + node->pos(), node->size());
  if (!node->property("hud_passthrough").toBool()) {
    region += box;
    return;
  }
  for (QObject* object : node->children()) add_region(region, qobject_cast<QWidget*>(object), box.topLeft());
}

}  // namespace

QRegion HudLayer::cards_region() const {
  QRegion region;
  for (QObject* object : children()) add_region(region, qobject_cast<QWidget*>(object), QPoint(0, 0));
  return region;
}

void HudLayer::update_mask() {
  _mask_queued = false;
  QRegion region = cards_region();
  // An empty mask would mean "no mask" (the whole layer); one pixel off-screen keeps it empty.
  if (region.isEmpty()) region = QRegion(-1, -1, 1, 1);
  if (region != mask()) setMask(region);
}

void HudLayer::watch(QObject* child) {
  // Every control under the layer: a button shown or moved inside a card changes the mask too.
  if (!child || child->property("hud_layer_watched").toBool()) return;
  child->setProperty("hud_layer_watched", true);
  child->installEventFilter(this);
  for (QObject* grandchild : child->children()) watch(grandchild);
}

bool HudLayer::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      watch(static_cast<QChildEvent*>(event)->child());
      update_mask();
      break;
    case QEvent::ChildRemoved:
      update_mask();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
      // Reached here from a child that turned it away (a disabled button) or from a gap: only the
      // first is the HUD's.
      QPointF pos = event->type() == QEvent::Wheel ? static_cast<QWheelEvent*>(event)->position()
                                                   : static_cast<QMouseEvent*>(event)->position();
      if (control_at(pos.toPoint())) {
        event->accept();
        return true;
      }
      event->ignore();
      return false;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

bool HudLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::ChildAdded:
      watch(static_cast<QChildEvent*>(event)->child());
      update_mask();
      break;
    case QEvent::ChildRemoved:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
      update_mask();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace brotelia
