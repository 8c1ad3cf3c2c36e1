#pragma once
// Measures how smoothly the game runs, on request: the time of every frame, draw calls, primitives and
// memory. While on it keeps an overlay text current and writes a JSON report to the folder "perf" of
// the per-user data folder after every minute of measured frames and whenever measuring stops. It runs
// while the game is paused and outlives a scene replacement.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/signal.h"

namespace brotelia {

class PerfReportContext;
class RenderStatistics;
class ServiceClock;
class ServiceFiles;
class ServicePreferences;

class FarmPerfMonitor {
 public:
  static constexpr double SAVE_INTERVAL = 60.0;
  static constexpr double WINDOW_MS = 2000.0;
  static constexpr double OVERLAY_REFRESH = 0.25;
  static constexpr double NOTICE_SECONDS = 5.0;
  static constexpr double SLOW_FRAME_MS = 33.0;
  static constexpr std::string_view ARGUMENT = "--medir-desempenho";
  static constexpr std::string_view FOLDER = "perf";

  // All must outlive the monitor.
  FarmPerfMonitor(const std::string& data_folder, ServiceFiles& files, const ServiceClock& clock,
                  const ServicePreferences& preferences, const PerfReportContext& context);
  FarmPerfMonitor(const FarmPerfMonitor&) = delete;
  FarmPerfMonitor& operator=(const FarmPerfMonitor&) = delete;

  const std::string directory;
  Json last_summary = Json::object();
  std::string last_path;
  Signal<bool> enabled_changed;
  // The overlay's text changed, or it was shown or hidden.
  Signal<> overlay_changed;

  // The renderer whose counters each frame reads; none (zeros) until a 3D view exists.
  void set_render_statistics(std::weak_ptr<const RenderStatistics> statistics);

  // Switches measuring on when the user arguments hold "--medir-desempenho".
  void configure(const std::vector<std::string>& arguments);
  bool enabled() const { return _enabled; }
  void set_enabled(bool on);
  // Whether the owner should call `process_frame` each frame.
  bool wants_frames() const { return _enabled && !_suspended; }
  // Every frame: measures the time since the previous one and records it with the renderer's figures.
  void process_frame();
  void record_frame(double ms, double draws, double primitives, double static_bytes, double video_bytes);
  // Writes a report now; its path, or "" when nothing was written.
  std::string flush();
  Json summary() const;
  std::string report_text() const;
  static Json frame_stats(const std::vector<double>& samples);

  void application_paused();
  void application_resumed();
  // The main scene leaves (quit or hand-over): writes what was measured.
  void leave_scene();

  bool overlay_visible() const { return _enabled; }
  const std::string& overlay_text() const { return _overlay_text; }
  // Frames in the rolling window the overlay shows.
  std::size_t window_size() const { return _window.size(); }

 private:
  void reset_interval();
  void restart_timing();
  void refresh_overlay(double draws);
  std::string write_report(bool periodic);
  void warn(const std::string& line);

  ServiceFiles& _files;
  const ServiceClock& _clock;
  const ServicePreferences& _preferences;
  const PerfReportContext& _context;
  std::weak_ptr<const RenderStatistics> _statistics;

  bool _enabled = false;
  bool _suspended = false;
  std::optional<std::int64_t> _previous_usec;

  std::vector<double> _frames;
  double _seconds = 0.0;
  double _draw_sum = 0.0, _draw_max = 0.0, _primitive_sum = 0.0, _primitive_max = 0.0;
  double _static_bytes = 0.0, _video_bytes = 0.0;
  // The measured seconds at which the next report is due; moves on by an interval after a failed write.
  double _next_report = SAVE_INTERVAL;
  bool _write_failing = false;

  std::deque<double> _window;
  double _window_total = 0.0;
  double _overlay_timer = 0.0;
  double _notice_left = 0.0;
  std::string _overlay_text;
};

}  // namespace brotelia
