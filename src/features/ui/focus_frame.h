#pragma once
// The one keyboard-focus ring of an interface root: an ink rounded frame drawn 3 units outside the
// focused button, above everything under the root and transparent to the pointer, so the ring is never
// clipped by the button's own box or its parent's. Inside a scroll area it moves as the area scrolls,
// is cut at the area's edges and hides while the button is out of sight.
#include <QPointer>
#include <QWidget>
#include <vector>

namespace brotelia {

class FocusFrame : public QWidget {
 public:
  static constexpr int OUTSIDE = 3;
  static constexpr int WIDTH = 2;
  static constexpr int RADIUS = 10;

  explicit FocusFrame(QWidget* root);
  QWidget* target() const { return _target.data(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow(QWidget* focused);
  void place();
  void watch_ancestors();
  QPointer<QWidget> _target;
  // The target's parents up to the root: a scroll area moves its content, not the button.
  std::vector<QPointer<QWidget>> _ancestors;
};

}  // namespace brotelia
