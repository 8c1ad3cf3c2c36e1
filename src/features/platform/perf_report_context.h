#pragma once
// What a performance report says about the running program besides the frame figures: the engine,
// the build kind, the window and the graphics settings in effect.
#include <string>

namespace brotelia {

class PerfReportContext {
 public:
  virtual ~PerfReportContext() = default;
  virtual std::string engine_version() const = 0;
  virtual bool is_debug_build() const = 0;
  virtual int window_width() const = 0;
  virtual int window_height() const = 0;
  // 3D antialiasing level 0 to 3 and resolution scale in effect.
  virtual int msaa_3d() const = 0;
  virtual double scale_3d() const = 0;
  // The window's vertical-sync mode; -1 without a display.
  virtual int vsync_mode() const = 0;
  // The frame-rate cap in effect; 0 for none.
  virtual int max_fps() const = 0;
};

}  // namespace brotelia
