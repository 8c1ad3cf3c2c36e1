#pragma once
// The keys the interaction controller acts on in the game window (cancel, rotate a placement). They
// reach it after the HUD's shortcuts, which look at every event first. The mouse entering and leaving
// the window and its focus reach the controller through the controller's own window watch.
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
