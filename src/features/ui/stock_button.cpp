/*
 * Turns presses, holds and keys into transfer signals that say whether one unit or everything
 * should move. A press emits at once and arms a countdown, which step runs down on each frame.
 * Releases, leaving, showing, hiding and deactivation disarm it. The companion button follows this
 * button's enabled state and the current input mode.
 */
#include "features/ui/stock_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>

#include "engine/frame_driver.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/input_actions.h"

namespace brotelia {

StockButton::StockButton(FrameDriver& driver, const QString& text, QWidget* parent)
    : QPushButton(text, parent), _driver(driver) {
  setCursor(Qt::PointingHandCursor);
  _driver.on_frame(this, [this](double dt) { step(dt); });
}

void StockButton::mousePressEvent(QMouseEvent* event) {
  // The base class isn't called for mouse presses or releases, so QPushButton's own clicked signal
  // doesn't fire from the mouse; listeners need transfer.
  event->accept();
  if (!isEnabled() || event->button() != Qt::LeftButton) return;
  // The button never keeps the focus ring after a click.
  clearFocus();
  _driver.call_deferred(this, [this] { clearFocus(); });
  bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  _remaining = HOLD_DELAY;
  // A Shift press already moves everything, so there is nothing to repeat.
  _repeating = !shift;
  transfer.emit(shift);
}

void StockButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) stop();
  event->accept();
}

void StockButton::keyPressEvent(QKeyEvent* event) {
  if (InputActions::matches(*event, InputActions::ACCEPT)) {
    event->accept();
    // Auto-repeated key events are swallowed, so a held key moves a single unit.
    if (!event->isAutoRepeat() && isEnabled()) transfer.emit(event->modifiers().testFlag(Qt::ShiftModifier));
    return;
  }
  QPushButton::keyPressEvent(event);
}

void StockButton::leaveEvent(QEvent* event) {
  stop();
  QPushButton::leaveEvent(event);
}

void StockButton::showEvent(QShowEvent* event) {
  stop();
  QPushButton::showEvent(event);
}

void StockButton::hideEvent(QHideEvent* event) {
  stop();
  QPushButton::hideEvent(event);
}

void StockButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) stop();
  if (event->type() == QEvent::EnabledChange) sync_all_button();
  QPushButton::changeEvent(event);
}

void StockButton::step(double dt) {
  if (!_repeating) return;
  // Checked again on each frame, because a transfer may have disabled the button while the pointer
  // is still down.
  if (!isEnabled() || !isVisible()) {
    stop();
    return;
  }
  _remaining -= dt;
  if (_remaining <= 0.0) {
    // The countdown restarts in full, so a frame emits at most once however long it took. At 60
    // frames a second, 0.075 seconds means one unit every fifth frame.
    _remaining = REPEAT_INTERVAL;
    transfer.emit(false);
  }
}

QPushButton* StockButton::add_all_button(QWidget* parent) {
  if (_all) return _all;
  _all = new QPushButton(QString::fromUtf8("Tudo"), parent);
  // The name is derived here once, so this button's own object name has to be set before the call.
  _all->setObjectName(objectName() + QStringLiteral("All"));
  _all->setMinimumSize(48, 48);
  _all->setCursor(Qt::PointingHandCursor);
  if (parent && parent->layout()) parent->layout()->addWidget(_all);
  connect(_all, &QPushButton::clicked, this, [this] {
    if (isEnabled() && isVisible()) transfer.emit(true);
  });
  _mode = FarmInputHints::for_node(this).changed.connect([this] { sync_all_button(); });
  sync_all_button();
  return _all;
}

void StockButton::sync_all_button() {
  if (!_all) return;
  _all->setVisible(FarmInputHints::for_node(this).touch());
  _all->setEnabled(isEnabled());
}

}  // namespace brotelia
