#pragma once
// The platform's notifications that the application went to the background and came back. Qt's
// application state feeds it; tests and other platforms call `notify` themselves.
#include <QObject>

#include "core/signal.h"

namespace brotelia {

class ApplicationLifecycle : public QObject {
 public:
  // Listens to the running application's state when there is one.
  explicit ApplicationLifecycle(QObject* parent = nullptr);

  Signal<> paused;
  Signal<> resumed;

  // Suspended or hidden counts as the background, active as the return; each change is told once.
  void notify(Qt::ApplicationState state);
  bool in_background() const { return _background; }

 private:
  bool _background = false;
};

}  // namespace brotelia
