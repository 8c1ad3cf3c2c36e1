#pragma once
// The square HUD button that opens the order board dialog: a drawn clipboard with a badge counting the
// open orders, green when one can be delivered and orange otherwise.
#include <QPushButton>

class QLabel;

namespace brotelia {

class FarmInputHints;

class HudOrdersButton : public QPushButton {
 public:
  static inline const QColor READY{0x5f, 0x9d, 0x33};
  static inline const QColor WAITING{0xc9, 0x7a, 0x2b};

  // The badge is a sibling of the button under `parent`.
  explicit HudOrdersButton(QWidget* parent, FarmInputHints& hints);

  // Remembers both counts and redraws the badge, the tooltip and the accessible name.
  void show_counts(int open, int deliverable);
  int open_count() const { return _open; }
  int deliverable_count() const { return _deliverable; }
  QLabel* counter() const { return _counter; }

  // The clipboard, drawn into a surface of `size` (also used by tests and the objective pointer).
  static void draw_icon(QPainter& painter, QSizeF size);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void place_counter();

  FarmInputHints& _hints;
  QWidget* _icon = nullptr;
  QLabel* _counter = nullptr;
  int _open = 0;
  int _deliverable = 0;
};

}  // namespace brotelia
