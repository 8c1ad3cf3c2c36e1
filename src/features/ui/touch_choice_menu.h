#pragma once
// The pop-up list that stands in for a drop-down list in touch mode: a full-screen catcher on layer
// 100 (a tap or press on it closes the menu) and a column of choices beside the list's button, kept
// inside the safe area. It closes itself when its owner goes away or hides.
#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

namespace brotelia {

class FrameDriver;

class TouchChoiceMenu : public QWidget {
 public:
  static TouchChoiceMenu* open(QWidget* parent, QWidget* owner, const QStringList& labels,
                               std::function<void(int)> choose, FrameDriver& driver,
                               const std::vector<int>& disabled = {});
  void close_menu();
  // The rectangle the panel's top-left is clamped into (bounds, then the panel's size and 8 of margin).
  static QPoint place(QPoint wanted, QRectF bounds, QSize panel);
  QFrame* panel = nullptr;
  bool closing() const { return _closing; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TouchChoiceMenu(QWidget* parent, QWidget* owner, FrameDriver& driver);
  void position();
  void frame();
  QPointer<QWidget> _owner;
  FrameDriver& _driver;
  bool _closing = false;
};

}  // namespace brotelia
