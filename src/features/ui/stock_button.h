#pragma once
// The transfer button of the stock grids: a press moves one unit, holding repeats, Shift moves
// everything; in touch mode a separate "Tudo" button stands in for Shift. The repeat runs on the frame
// driver and never outlives a release, the pointer leaving, a visibility change or the window losing
// focus.
#include <QPointer>
#include <QPushButton>

#include "core/signal.h"

namespace brotelia {

class FrameDriver;

class StockButton : public QPushButton {
 public:
  static constexpr double HOLD_DELAY = 0.36;
  static constexpr double REPEAT_INTERVAL = 0.075;

  StockButton(FrameDriver& driver, const QString& text = {}, QWidget* parent = nullptr);

  Signal<bool> transfer;  // false: one unit; true: everything

  // The "Tudo" button, appended to `parent` (its layout, when it has one); made once.
  QPushButton* add_all_button(QWidget* parent);
  void sync_all_button();
  QPushButton* all_button() const { return _all.data(); }
  bool repeating() const { return _repeating; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void step(double dt);
  void stop() { _repeating = false; }

  FrameDriver& _driver;
  double _remaining = 0.0;
  bool _repeating = false;
  QPointer<QPushButton> _all;
  ScopedConnection _mode;
};

}  // namespace brotelia
