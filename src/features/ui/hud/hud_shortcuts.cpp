#include "features/ui/hud/hud_shortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <array>

#include "features/ui/farm_modal.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/first_time_tip_card.h"
#include "features/ui/hud/hud_hotbar.h"
#include "features/ui/hud/orders_button.h"
#include "features/ui/input_actions.h"

namespace brotelia {

namespace {

// The top row's digits 1..9, 0 by the key's position: X keycodes (evdev + 8) and PC set-1 scan codes.
constexpr std::array<quint32, 10> X11_ROW = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
constexpr std::array<quint32, 10> PC_ROW = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b};

int row_slot(quint32 code, const std::array<quint32, 10>& row) {
  for (std::size_t i = 0; i < row.size(); ++i)
    if (row[i] == code) return static_cast<int>(i) + 1;  // the tenth key, 0, is slot 10
  return 0;
}

int key_slot(int key) {
  if (key >= Qt::Key_1 && key <= Qt::Key_9) return key - Qt::Key_1 + 1;
  if (key == Qt::Key_0) return 10;
  return 0;
}

const char* const ACTIONS[] = {InputActions::TOGGLE_PAUSE, InputActions::OPEN_SHOP, InputActions::OPEN_BUILD,
                               InputActions::OPEN_ORDERS};

}  // namespace

HudShortcuts::HudShortcuts(FarmHUD& hud) : QObject(nullptr), _hud(hud) {
  setObjectName(QStringLiteral("HudShortcuts"));
  if (qApp) qApp->installEventFilter(this);
}

HudShortcuts::~HudShortcuts() {
  if (qApp) qApp->removeEventFilter(this);
}

void HudShortcuts::reinstall() {
  if (!qApp) return;
  qApp->removeEventFilter(this);
  qApp->installEventFilter(this);
}

int HudShortcuts::digit_slot(const QKeyEvent& event, const QString& platform) {
  // Keypad digits come with the keypad flag whatever the layout; they are read by their key, so the
  // keypad's navigation keys (without Num Lock) stay navigation keys.
  if (event.modifiers() & Qt::KeypadModifier) return key_slot(event.key());
  const quint32 code = event.nativeScanCode();
  if (code != 0) {
    if (platform == QLatin1String("xcb") || platform == QLatin1String("wayland"))
      return row_slot(code, X11_ROW);
    if (platform == QLatin1String("windows")) return row_slot(code, PC_ROW);
  }
  return key_slot(event.key());
}

int HudShortcuts::digit_slot(const QKeyEvent& event) {
  return digit_slot(event, QGuiApplication::platformName());
}

bool HudShortcuts::is_text_field(const QObject* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool HudShortcuts::active() const {
  if (!_hud.is_configured() || !_hud.is_visible()) return false;
  if (!FarmModal::stack().empty()) return false;
  return !is_text_field(QApplication::focusWidget());
}

bool HudShortcuts::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::Wheel) return false;
  // Every event reaches the window first, then the controls: acting there runs before them, once.
  QWidget* host = _hud.host();
  if (!host || !host->window() || watched != host->window()->windowHandle()) return false;
  return handle(event);
}

bool HudShortcuts::handle(QEvent* event) {
  if (!active()) return false;
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    QWidget* toolbar = _hud.toolbar;
    const int dy = wheel->angleDelta().y();
    if (!toolbar || toolbar->isHidden() || dy == 0) return false;
    const QPoint global = wheel->globalPosition().toPoint();
    if (!QRect(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size()).contains(global)) return false;
    _hud.cycle_seed(dy > 0 ? -1 : 1);
    return true;
  }
  return key_press(*static_cast<QKeyEvent*>(event));
}

bool HudShortcuts::key_press(QKeyEvent& event) {
  const bool digit = digit_slot(event) > 0 && _hud.hotkeys.count(digit_slot(event));
  if (event.isAutoRepeat()) {
    // A held key acts once: its repeats are the HUD's and do nothing.
    if (digit) return true;
    if (InputActions::matches(event, InputActions::CLEAR_SELECTION) && _hud.help_card &&
        !_hud.help_card->isHidden())
      return true;
    for (const char* action : ACTIONS)
      if (InputActions::matches(event, action)) return true;
    return false;
  }
  if (InputActions::matches(event, InputActions::CLEAR_SELECTION)) {
    // The first-time tip card takes Esc before the help card.
    if (_hud.tip_card && !_hud.tip_card->isHidden()) {
      _hud.tip_card->acknowledge();
      return true;
    }
    if (_hud.help_card && !_hud.help_card->isHidden()) {
      _hud.show_help_card(false);
      return true;
    }
  }
  const Qt::KeyboardModifiers held =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held) return false;
  if (InputActions::matches(event, InputActions::TOGGLE_PAUSE)) {
    _hud.pause_requested.emit();
    return true;
  }
  if (_hud.open_dialog_shortcut(event)) return true;
  if (InputActions::matches(event, InputActions::OPEN_ORDERS)) {
    // The orders button stays hidden until orders exist; the key is used up all the same.
    if (_hud.orders_button && !_hud.orders_button->isHidden()) _hud.open_orders();
    return true;
  }
  const int slot = digit_slot(event);
  if (slot > 0) return _hud.hotbar->press_hotkey(slot);
  return false;
}

}  // namespace brotelia
