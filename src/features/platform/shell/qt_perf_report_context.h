#pragma once
// The performance report's view of the running program: Qt's version as the engine text, the build
// kind and the window's size. The graphics settings in effect are set by whoever applies them.
#include <QPointer>
#include <QWidget>

#include "features/platform/perf_report_context.h"

namespace brotelia {

class QtPerfReportContext : public PerfReportContext {
 public:
  explicit QtPerfReportContext(QWidget* window = nullptr) : _window(window) {}
  void set_window(QWidget* window) { _window = window; }

  std::string engine_version() const override;
  bool is_debug_build() const override;
  int window_width() const override;
  int window_height() const override;
  int msaa_3d() const override { return msaa; }
  double scale_3d() const override { return scale; }
  int vsync_mode() const override;
  int max_fps() const override { return fps_cap; }

  int msaa = 0;
  double scale = 1.0;
  int fps_cap = 0;
  // -1 when there is no display.
  int vsync = -1;

 private:
  QPointer<QWidget> _window;
};

}  // namespace brotelia
