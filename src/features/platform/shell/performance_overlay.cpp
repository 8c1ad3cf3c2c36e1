/*
 * Shows the performance monitor's text in a label that is redrawn whenever the monitor announces a
 * change. All updates, including a new safe offset, pass through refresh, which also decides
 * whether the widget is visible.
 */
#include "features/platform/shell/performance_overlay.h"

#include "features/platform/farm_perf_monitor.h"

namespace brotelia {

PerformanceOverlay::PerformanceOverlay(QWidget* parent, FarmPerfMonitor& monitor)
    : QWidget(parent), _monitor(monitor), _label(new QLabel(this)) {
  setObjectName(QStringLiteral("PerformanceOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  _label->setObjectName(QStringLiteral("PerformanceLabel"));
  _label->setAttribute(Qt::WA_TransparentForMouseEvents);
  _label->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: %1px; padding: %2px; "
                                       "background-color: rgba(10, 15, 10, 217); }")
                            .arg(FONT_SIZE)
                            .arg(MARGIN));
  _changed = _monitor.overlay_changed.connect([this] { refresh(); });
  // Brings the widget in line with a monitor that may already be measuring, before any change is
  // announced.
  refresh();
}

void PerformanceOverlay::set_safe_offset(QPoint offset) {
  _safe_offset = offset;
  refresh();
}

void PerformanceOverlay::refresh() {
  if (!_monitor.overlay_visible()) {
    hide();
    return;
  }
  _label->setText(QString::fromStdString(_monitor.overlay_text()));
  // The label must take its new text's size first, because the overlay then copies that size.
  _label->adjustSize();
  resize(_label->size());
  move(QPoint(MARGIN, MARGIN) + _safe_offset);
  show();
  // Raised on each refresh to stay above sibling widgets added since.
  raise();
}

}  // namespace brotelia
