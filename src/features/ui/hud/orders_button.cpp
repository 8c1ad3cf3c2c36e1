#include "features/ui/hud/orders_button.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "core/text.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/hud_label.h"

namespace brotelia {

namespace {

// The drawing surface of the clipboard: it covers the button and lets the pointer through.
class OrdersIcon : public QWidget {
 public:
  explicit OrdersIcon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrdersIcon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    HudOrdersButton::draw_icon(painter, size());
  }
};

// The badge: an enamel box (from its style sheet) under an outlined number.
class OrdersBadge : public HudLabel {
 public:
  explicit OrdersBadge(QWidget* parent) : HudLabel(QString(), parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    HudLabel::paintEvent(event);
  }
};

}  // namespace

HudOrdersButton::HudOrdersButton(QWidget* parent, FarmInputHints& hints)
    : QPushButton(parent), _hints(hints) {
  setObjectName(QStringLiteral("OrdersButton"));
  // Like every HUD button it never takes the keyboard focus from the world.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(60, 60);
  _icon = new OrdersIcon(this);
  // The badge stands out beyond the button's edges, so it is the button's sibling (a child would be
  // clipped to the button's box) and follows the button around.
  auto* badge = new OrdersBadge(parent);
  badge->setObjectName(QStringLiteral("OrdersCounter"));
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  badge->setAlignment(Qt::AlignCenter);
  badge->setMinimumSize(22, 22);
  QFont font = badge->font();
  font.setPixelSize(13);
  badge->setFont(font);
  badge->set_colors(FarmSkin::IVORY, FarmSkin::INK, 3);
  badge->hide();
  _counter = badge;
  show_counts(0, 0);
}

void HudOrdersButton::show_counts(int open, int deliverable) {
  _open = open;
  _deliverable = deliverable;
  _counter->setText(QString::number(open));
  _counter->setStyleSheet(FarmSkin::enamel(deliverable > 0 ? READY : WAITING, FarmSkin::INK, 11) +
                          QStringLiteral(" padding: 0px; margin: 0px;"));
  _counter->setContentsMargins(5, 0, 5, 1);
  _counter->setVisible(open > 0 && !isHidden());
  _hints.bind(this, "toolTip", QStringLiteral("Pedidos · O"));
  setAccessibleName(open > 0 ? QString::fromStdString(brotelia::trf(
                                   "Pedidos · %d abertos, %d prontos para entregar", open, deliverable))
                             : QString::fromStdString(brotelia::tr("Pedidos")));
  place_counter();
}

void HudOrdersButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  _icon->setGeometry(rect());
  place_counter();
}

void HudOrdersButton::moveEvent(QMoveEvent* event) {
  QPushButton::moveEvent(event);
  place_counter();
}

void HudOrdersButton::showEvent(QShowEvent* event) {
  QPushButton::showEvent(event);
  _counter->setVisible(_open > 0);
  place_counter();
}

void HudOrdersButton::hideEvent(QHideEvent* event) {
  QPushButton::hideEvent(event);
  _counter->hide();
}

void HudOrdersButton::place_counter() {
  // At the top-right corner, 4 px beyond the top and the right edge, growing to the left.
  const QSize size = _counter->sizeHint().expandedTo(_counter->minimumSize());
  const QPoint corner = geometry().topRight() + QPoint(1, 0);
  _counter->setGeometry(corner.x() + 4 - size.width(), corner.y() - 4, size.width(), size.height());
  // Just above the button, never above a dialog opened over it.
  _counter->stackUnder(this);
  stackUnder(_counter);
}

void HudOrdersButton::draw_icon(QPainter& painter, QSizeF size) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double side = 0.62 * std::min(size.width(), size.height());
  QRectF board(0, 0, side * 0.8, side);
  board.moveCenter(QPointF(size.width() / 2.0, size.height() / 2.0 + 2.0));
  painter.setBrush(FarmSkin::INK);
  painter.drawRect(board.adjusted(-1.5, -1.5, 1.5, 1.5));
  painter.setBrush(QColor(0xc9, 0x8a, 0x4b));
  painter.drawRect(board);

  QRectF paper = board.adjusted(side * 0.09, side * 0.09, -side * 0.09, -side * 0.09);
  paper.setTop(paper.top() + side * 0.06);
  painter.setBrush(QColor(0xff, 0xf7, 0xdb));
  painter.drawRect(paper);

  QRectF clip(0, 0, side * 0.34, side * 0.16);
  clip.moveLeft(board.center().x() - clip.width() / 2.0);
  clip.moveTop(board.top() - side * 0.07);
  painter.setBrush(FarmSkin::INK);
  painter.drawRect(clip.adjusted(-1, -1, 1, 1));
  painter.setBrush(QColor(0x9a, 0xa3, 0xa8));
  painter.drawRect(clip);

  QPen line(QColor(0xb5, 0x8a, 0x5a));
  line.setWidthF(std::max(1.5, side * 0.05));
  painter.setPen(line);
  for (int i = 0; i < 3; ++i) {
    const double y = paper.top() + paper.height() * (0.28 + 0.24 * i);
    painter.drawLine(QPointF(paper.left() + side * 0.08, y), QPointF(paper.right() - side * 0.08, y));
  }
  painter.restore();
}

}  // namespace brotelia
