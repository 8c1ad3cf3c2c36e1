/*
 * Reduces Qt's application states to one paused and one resumed signal per trip to the background,
 * using a single flag to drop repeats.
 */
#include "features/platform/shell/application_lifecycle.h"

#include <QGuiApplication>

namespace brotelia {

ApplicationLifecycle::ApplicationLifecycle(QObject* parent) : QObject(parent) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { notify(state); });
  }
}

void ApplicationLifecycle::notify(Qt::ApplicationState state) {
  // Inactive matches neither test: Hidden, Suspended, Inactive, Active emits paused once at Hidden
  // and resumed once at Active.
  bool background = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
  bool active = state == Qt::ApplicationActive;
  if (background && !_background) {
    // The flag changes before the signal, so listeners asking in_background see the new state.
    _background = true;
    paused.emit();
  } else if (active && _background) {
    _background = false;
    resumed.emit();
  }
}

}  // namespace brotelia
