#pragma once
// The tooltip bubble of a long press in touch mode, on layer 110: above and to the right of the
// finger (below it near the top), inside the safe area, gone after four seconds or with its source.
#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace brotelia {

class FrameDriver;

class TouchTooltip : public QWidget {
 public:
  static constexpr double LIFETIME = 4.0;

  static TouchTooltip* open(QWidget* parent, QWidget* source, QPoint finger, FrameDriver& driver);
  void close_tip();
  // The visible view, within the "ui_safe_rect" of the nearest ancestor of the source carrying one.
  QRectF bounds() const;
  // The bubble's top-left for a finger, a bubble size and the bounds.
  static QPoint place(QPoint finger, QSize bubble, QRectF bounds);
  QFrame* panel = nullptr;
  QLabel* label = nullptr;
  bool closing() const { return _closing; }

 private:
  TouchTooltip(QWidget* parent, QWidget* source, QPoint finger, FrameDriver& driver);
  void position();
  void frame(double dt);
  QPointer<QWidget> _source;
  QPoint _finger;
  FrameDriver& _driver;
  double _elapsed = 0.0;
  bool _closing = false;
};

}  // namespace brotelia
