#pragma once
// The one keyboard-focus ring of an interface root: an ink rounded frame drawn 3 units outside the
// focused button, above everything under the root and transparent to the pointer, so the ring is never
// clipped by the button's own box or its parent's.
#include <QPointer>
#include <QWidget>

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
  QPointer<QWidget> _target;
};

}  // namespace brotelia
