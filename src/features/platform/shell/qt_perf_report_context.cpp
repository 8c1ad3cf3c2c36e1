/*
 * Answers the performance report's questions from Qt, the build flags and values set from outside.
 */
#include "features/platform/shell/qt_perf_report_context.h"

#include <QtGlobal>

namespace brotelia {

std::string QtPerfReportContext::engine_version() const {
  // qVersion gives the version of the Qt library loaded at run time.
  return std::string("Qt ") + qVersion();
}

bool QtPerfReportContext::is_debug_build() const {
#if defined(NDEBUG)
  return false;
#else
  return true;
#endif
}

int QtPerfReportContext::window_width() const {
  // The guarded pointer turns null when the window is destroyed, so the size then reads as 0.
  return _window ? _window->width() : 0;
}

int QtPerfReportContext::window_height() const {
  return _window ? _window->height() : 0;
}

int QtPerfReportContext::vsync_mode() const {
  return vsync;
}

}  // namespace brotelia
