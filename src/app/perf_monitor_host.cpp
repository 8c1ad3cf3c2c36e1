#include "app/perf_monitor_host.h"

#include <QWidget>

#include "engine/user_data_folder.h"
#include "features/platform/shell/performance_overlay.h"

namespace brotelia {

PerfMonitorHost::PerfMonitorHost(QWidget* window)
    : _context(window),
      _monitor(UserDataFolder::path().toStdString(), _files, _clock, _preferences, _context) {
  if (window) _overlay = new PerformanceOverlay(window, _monitor);
}

PerfMonitorHost::~PerfMonitorHost() {
  // The overlay reads the monitor: it goes first (unless its window already took it along).
  delete _overlay.data();
}

void PerfMonitorHost::frame() {
  if (_monitor.wants_frames()) _monitor.process_frame();
}

}  // namespace brotelia
