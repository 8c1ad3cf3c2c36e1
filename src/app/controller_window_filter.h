#pragma once
// What the interaction controller learns from the game window itself: the mouse entering and leaving
// it, the window gaining and losing the focus, and the keys it acts on (cancel, rotate a placement).
// Keys reach it after the HUD's shortcuts, which look at every event first.
#include <QObject>
#include <QPointer>

class QWidget;

namespace brotelia {

class InteractionController;

class ControllerWindowFilter : public QObject {
 public:
  ControllerWindowFilter(QWidget* window, InteractionController& controller);
  ~ControllerWindowFilter() override;
  ControllerWindowFilter(const ControllerWindowFilter&) = delete;
  ControllerWindowFilter& operator=(const ControllerWindowFilter&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> _window;
  InteractionController& _controller;
};

}  // namespace brotelia
