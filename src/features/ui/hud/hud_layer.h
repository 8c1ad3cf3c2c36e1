#pragma once
// The HUD's root control "Layout": it covers its host, but only the cards it holds take part in the
// window: its mask follows its visible children, so the world under the empty screen keeps its clicks,
// hover and wheel. A press that a disabled child turns away stops here instead of reaching the world.
#include <QRegion>
#include <QWidget>

namespace brotelia {

class HudLayer : public QWidget {
 public:
  explicit HudLayer(QWidget* host);

  // The control that stops the pointer at `point` (in this widget's coordinates), or null: hidden
  // controls and controls that let the mouse through are skipped, their children are still found.
  QWidget* control_at(QPoint point) const;
  static QWidget* stopping_control(QWidget* node, QPoint point);
  // The union of the visible children's rectangles.
  QRegion cards_region() const;
  void update_mask();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QObject* child);
  bool _mask_queued = false;
};

}  // namespace brotelia
