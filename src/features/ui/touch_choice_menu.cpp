/*
 * Covers the parent with a transparent-to-layout overlay holding a panel of buttons, and reports
 * the pressed button's index to a callback. Opening builds and shows the overlay, then registers a
 * frame callback that either moves the panel after its owner or closes the menu once the owner is
 * hidden or destroyed. A choice, a press outside the buttons, the clear-selection key and a lost
 * owner all end in the same closing method, which hides at once and deletes later.
 */
#include "features/ui/touch_choice_menu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/frame_driver.h"
#include "features/ui/farm_skin.h"
#include "features/ui/input_actions.h"
#include "features/ui/ui_layers.h"
#include "features/ui/ui_scale.h"

namespace brotelia {

TouchChoiceMenu::TouchChoiceMenu(QWidget* parent, QWidget* owner, FrameDriver& driver)
    : QWidget(parent), _owner(owner), _driver(driver) {}

TouchChoiceMenu* TouchChoiceMenu::open(QWidget* parent, QWidget* owner, const QStringList& labels,
                                       std::function<void(int)> choose, FrameDriver& driver,
                                       const std::vector<int>& disabled) {
  if (!parent || !owner) return nullptr;
  auto* menu = new TouchChoiceMenu(parent, owner, driver);
  menu->setObjectName(QStringLiteral("TouchChoiceMenu"));
  menu->setProperty("touch_action", QStringLiteral("close"));
  menu->setGeometry(parent->rect());
  menu->setFocusPolicy(Qt::StrongFocus);
  menu->panel = new QFrame(menu);
  menu->panel->setObjectName(QStringLiteral("Panel"));
  FarmSkin::apply_theme(menu->panel, owner->fontInfo().pixelSize());
  menu->panel->setStyleSheet(
      menu->panel->styleSheet() +
      QStringLiteral("QFrame#Panel { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, 14)));
  double density = UiScale::inherited_number(owner, "ui_density_factor", 1.0);
  auto* column = new QVBoxLayout(menu->panel);
  for (int i = 0; i < labels.size(); ++i) {
    auto* button = new QPushButton(labels[i], menu->panel);
    button->setObjectName(QStringLiteral("TouchChoice%1").arg(i));
    button->setEnabled(std::find(disabled.begin(), disabled.end(), i) == disabled.end());
    button->setMinimumSize(UiScale::round_half_away(180 * density), UiScale::round_half_away(48 * density));
    button->setCursor(Qt::PointingHandCursor);
    column->addWidget(button);
    // The menu is the connection's context object, so the connection ends with it. The callback
    // runs before the menu closes and gets the label's index, counted over disabled entries too.
    QObject::connect(button, &QPushButton::clicked, menu, [menu, choose, i] {
      if (choose) choose(i);
      menu->close_menu();
    });
  }
  // The size must be settled before the first placement, which clamps with the panel's actual
  // size.
  menu->panel->adjustSize();
  UiLayers::set_layer(menu, UiLayers::TOUCH_MENU);
  menu->show();
  menu->position();
  driver.on_frame(menu, [menu](double) { menu->frame(); });
  return menu;
}

// With bounds of 800 x 600 at the origin and a 200 x 150 panel, a wanted point of (700, 500)
// becomes (592, 442). For a panel larger than the bounds the maximum is lifted to the minimum,
// which keeps the clamp range valid and pins the panel to the top-left margin.
QPoint TouchChoiceMenu::place(QPoint wanted, QRectF bounds, QSize panel) {
  int min_x = static_cast<int>(bounds.left()) + 8;
  int min_y = static_cast<int>(bounds.top()) + 8;
  int max_x = std::max(min_x, static_cast<int>(bounds.right()) - panel.width() - 8);
  int max_y = std::max(min_y, static_cast<int>(bounds.bottom()) - panel.height() - 8);
  return {std::clamp(wanted.x(), min_x, max_x), std::clamp(wanted.y(), min_y, max_y)};
}

void TouchChoiceMenu::position() {
  if (!_owner || !parentWidget()) return;
  setGeometry(parentWidget()->rect());
  QRectF bounds = rect();
  // The nearest widget carrying a safe rectangle decides, starting at the owner itself; without
  // one the whole overlay is used.
  for (const QWidget* at = _owner; at; at = at->parentWidget()) {
    QVariant safe = at->property("ui_safe_rect");
    if (safe.isValid()) {
      bounds = safe.toRectF();
      break;
    }
  }
  // The owner's bottom-right corner goes through window coordinates because the owner need not be
  // an ancestor of the menu. Both must stand in the same window for this mapping.
  QPoint corner = _owner->mapTo(window(), QPoint(_owner->width(), _owner->height()));
  corner = mapFrom(window(), corner);
  panel->move(place(corner, bounds, panel->size()));
}

void TouchChoiceMenu::frame() {
  if (_closing) return;
  if (!_owner || !_owner->isVisible()) {
    close_menu();
    return;
  }
  position();
}

void TouchChoiceMenu::close_menu() {
  if (_closing) return;
  // Set before hiding, so repeated calls and later frames do nothing. Deletion is deferred because
  // the caller may be a button's click handler or the frame callback, both still using this
  // object.
  _closing = true;
  hide();
  _driver.call_deferred(this, [this] { deleteLater(); });
}

void TouchChoiceMenu::mousePressEvent(QMouseEvent* event) {
  event->accept();
  close_menu();
}

void TouchChoiceMenu::keyPressEvent(QKeyEvent* event) {
  if (InputActions::matches(*event, InputActions::CLEAR_SELECTION)) {
    event->accept();
    close_menu();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace brotelia
