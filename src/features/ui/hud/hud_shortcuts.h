#pragma once
// The HUD's keys and wheel: one application-wide filter that looks at every input event of the game
// window before the controls and the world do. It stays quiet until the HUD is configured, while the
// HUD is hidden, while a dialog is open, while a text field has the keyboard focus, and for keyboard
// auto-repeat (holding Space must not flip the pause on and off).
#include <QObject>
#include <QString>

class QKeyEvent;

namespace brotelia {

class FarmHUD;

class HudShortcuts : public QObject {
 public:
  explicit HudShortcuts(FarmHUD& hud);
  ~HudShortcuts() override;

  // Hotbar slot 1..10 of a digit key, 0 for any other key. The digits follow the physical key
  // position where the platform reports one (so the top row works on any keyboard layout); keypad
  // digits are recognised apart, by their key with the keypad flag.
  static int digit_slot(const QKeyEvent& event, const QString& platform);
  static int digit_slot(const QKeyEvent& event);
  // Whether a widget is a text field that keeps its typed keys.
  static bool is_text_field(const QObject* widget);

  // Puts the filter in front of every filter installed before (Qt runs the newest first), so the
  // wheel over the toolbar turns the seeds and never reaches the gesture recogniser's zoom.
  void reinstall();
  // Whether shortcuts may act now.
  bool active() const;
  // Handles a key press or a wheel event; true when it is used up.
  bool handle(QEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool key_press(QKeyEvent& event);
  FarmHUD& _hud;
};

}  // namespace brotelia
