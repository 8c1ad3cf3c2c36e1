#pragma once
// The performance monitor's live figures over everything else: a small label in the top-left corner
// that the pointer passes through. Shown only while measuring is on.
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include "core/signal.h"

namespace brotelia {

class FarmPerfMonitor;

class PerformanceOverlay : public QWidget {
 public:
  static constexpr int MARGIN = 8;
  static constexpr int FONT_SIZE = 14;

  // The monitor must outlive the overlay, or the overlay must go first.
  PerformanceOverlay(QWidget* parent, FarmPerfMonitor& monitor);

  // The safe area's top-left corner on a phone, in interface units.
  void set_safe_offset(QPoint offset);
  QLabel* label() const { return _label; }

 private:
  void refresh();

  FarmPerfMonitor& _monitor;
  QLabel* _label;
  QPoint _safe_offset;
  ScopedConnection _changed;
};

}  // namespace brotelia
