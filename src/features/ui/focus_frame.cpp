#include "features/ui/focus_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>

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
  if (_target) _target->removeEventFilter(this);
  _target = nullptr;
  QWidget* root = parentWidget();
  if (focused && root && root->isAncestorOf(focused) && qobject_cast<QAbstractButton*>(focused)) {
    _target = focused;
    _target->installEventFilter(this);
  }
  place();
}

void FocusFrame::place() {
  if (!_target || !_target->isVisible() || !_target->hasFocus() || !parentWidget()) {
    hide();
    return;
  }
  int grow = OUTSIDE + WIDTH;
  QRect area(_target->mapTo(parentWidget(), QPoint(0, 0)), _target->size());
  setGeometry(area.adjusted(-grow, -grow, grow, grow));
  show();
  raise();
  update();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _target) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::FocusOut:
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
  qreal half = WIDTH / 2.0;
  painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), RADIUS, RADIUS);
}

}  // namespace brotelia
