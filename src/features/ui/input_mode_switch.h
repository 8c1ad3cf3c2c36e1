#pragma once
// Follows how the player points: a real touch switches the wording binder and the UI scale to touch,
// a real mouse press or move (not one synthesised from a touch) back to mouse. Watches one window.
// The gesture recogniser, once it decides the mode itself, feeds `set_touch` instead.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "core/signal.h"

namespace brotelia {

class FarmInputHints;
class UiScale;

class InputModeSwitch : public QObject {
 public:
  InputModeSwitch(QWidget* window, FarmInputHints& hints, UiScale* scale = nullptr);
  ~InputModeSwitch() override;
  bool touch_mode() const { return _touch; }
  void set_touch(bool touch);
  Signal<bool> modality_changed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> _window;
  FarmInputHints& _hints;
  QPointer<UiScale> _scale;
  bool _touch;
};

}  // namespace brotelia
