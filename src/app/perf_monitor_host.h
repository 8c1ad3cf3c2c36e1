#pragma once
// The performance monitor with everything it reads, kept together because the monitor outlives the
// main scene that made it: a replacement scene receives the whole host.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "features/platform/disk_service_files.h"
#include "features/platform/farm_perf_monitor.h"
#include "features/platform/shell/farm_service_preferences.h"
#include "features/platform/shell/qt_perf_report_context.h"
#include "features/platform/system_service_clock.h"

class QWidget;

namespace brotelia {

class PerformanceOverlay;

class PerfMonitorHost {
 public:
  // Reports go to the per-user data folder; the overlay sits over `window` when there is one.
  explicit PerfMonitorHost(QWidget* window);
  ~PerfMonitorHost();
  PerfMonitorHost(const PerfMonitorHost&) = delete;
  PerfMonitorHost& operator=(const PerfMonitorHost&) = delete;

  FarmPerfMonitor& monitor() { return _monitor; }
  // The graphics settings in effect, as the report tells them; set by whoever applies them.
  QtPerfReportContext& context() { return _context; }
  // The frame's share: measures while measuring is on.
  void frame();

 private:
  DiskServiceFiles _files;
  SystemServiceClock _clock;
  FarmServicePreferences _preferences;
  QtPerfReportContext _context;
  FarmPerfMonitor _monitor;
  QPointer<PerformanceOverlay> _overlay;
};

}  // namespace brotelia
