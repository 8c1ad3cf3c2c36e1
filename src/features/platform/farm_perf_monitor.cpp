/*
 * Collects frame times and renderer counters while measuring is on, and turns them into an overlay
 * text and JSON reports. Each frame feeds two stores: the interval, which grows until a report is
 * written, and a short rolling window used for the overlay. A successful write empties the
 * interval but leaves the window alone. Pausing, leaving the scene or switching off writes what
 * has been collected, and timing then restarts so that gaps are not counted as frames.
 */
#include "features/platform/farm_perf_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/text.h"
#include "features/platform/farm_build_info.h"
#include "features/platform/perf_report_context.h"
#include "features/platform/render_statistics.h"
#include "features/platform/service_clock.h"
#include "features/platform/service_files.h"
#include "features/platform/service_preferences.h"

namespace brotelia {
namespace {

std::string date_time_text(const LocalDateTime& t) {
  // The buffer has room for six integers of any value, so odd clock fields cannot truncate the
  // text.
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// Tab-indented with sorted keys, as every report the shell writes.
std::string report_json(const Json& report) {
  return nlohmann::json::parse(report.dump()).dump(1, '\t');
}

double number(const Json& object, std::string_view key) {
  const Json* value = find_field(object, key);
  // A missing or non-numeric field counts as zero.
  return value ? as_number(*value).value_or(0.0) : 0.0;
}

}  // namespace

FarmPerfMonitor::FarmPerfMonitor(const std::string& data_folder, ServiceFiles& files,
                                 const ServiceClock& clock, const ServicePreferences& preferences,
                                 const PerfReportContext& context)
    : directory(data_folder + "/" + std::string(FOLDER)),
      _files(files),
      _clock(clock),
      _preferences(preferences),
      _context(context) {}

void FarmPerfMonitor::set_render_statistics(std::weak_ptr<const RenderStatistics> statistics) {
  _statistics = std::move(statistics);
}

void FarmPerfMonitor::configure(const std::vector<std::string>& arguments) {
  if (std::find(arguments.begin(), arguments.end(), ARGUMENT) != arguments.end()) set_enabled(true);
}

// Starts a new report interval. The rolling window and the overlay timers are left as they are, so
// a report does not disturb the overlay.
void FarmPerfMonitor::reset_interval() {
  _frames.clear();
  _seconds = 0.0;
  _draw_sum = _draw_max = _primitive_sum = _primitive_max = 0.0;
  _static_bytes = _video_bytes = 0.0;
  _next_report = SAVE_INTERVAL;
}

// Forgets the previous frame's time, so the next frame only sets a new starting point and records
// nothing.
void FarmPerfMonitor::restart_timing() {
  _previous_usec.reset();
  _window.clear();
  _window_total = 0.0;
}

void FarmPerfMonitor::set_enabled(bool on) {
  if (on == _enabled) return;
  // The flush must come before the flag changes, because write_report does nothing once measuring
  // is off.
  if (!on) flush();
  _enabled = on;
  restart_timing();
  reset_interval();
  if (on) {
    // The results of an earlier measurement are dropped, so report_text describes the new one
    // until its first report is written.
    last_summary = Json::object();
    last_path.clear();
    _notice_left = NOTICE_SECONDS;
    _overlay_timer = 0.0;
    refresh_overlay(0.0);
  } else {
    _overlay_text.clear();
    overlay_changed.emit();
  }
  enabled_changed.emit(on);
}

void FarmPerfMonitor::process_frame() {
  if (!wants_frames()) return;
  std::int64_t now = _clock.monotonic_usec();
  if (_previous_usec) {
    double ms = static_cast<double>(now - *_previous_usec) / 1000.0;
    // Locking keeps the renderer's statistics alive during the four reads. If the renderer is
    // gone, the frame time is still recorded, with zero counters.
    std::shared_ptr<const RenderStatistics> stats = _statistics.lock();
    if (stats) {
      record_frame(ms, stats->draw_calls(), stats->primitives(), stats->static_memory_bytes(),
                   stats->video_memory_bytes());
    } else {
      record_frame(ms, 0.0, 0.0, 0.0, 0.0);
    }
  }
  _previous_usec = now;
}

void FarmPerfMonitor::record_frame(double ms, double draws, double primitives, double static_bytes,
                                   double video_bytes) {
  // The negated comparison also rejects NaN, which would otherwise spoil the sums and the sorting.
  if (!wants_frames() || !(ms > 0.0) || !std::isfinite(ms)) return;
  _frames.push_back(ms);
  _window.push_back(ms);
  _window_total += ms;
  constexpr double TOLERANCE_MS = 1e-6;
  // The oldest frame goes only if the rest still cover 2000 ms. With 500 ms frames, the fifth
  // makes 2500, and dropping one leaves four frames and exactly 2000. The tolerance absorbs the
  // rounding error that repeated adding and subtracting leaves in the total, and one frame is
  // always kept.
  while (_window.size() > 1 && _window_total - _window.front() >= WINDOW_MS - TOLERANCE_MS) {
    _window_total -= _window.front();
    _window.pop_front();
  }
  _draw_sum += draws;
  _draw_max = std::max(_draw_max, draws);
  _primitive_sum += primitives;
  _primitive_max = std::max(_primitive_max, primitives);
  _static_bytes = static_bytes;
  _video_bytes = video_bytes;
  double seconds = ms / 1000.0;
  _seconds += seconds;
  _overlay_timer += seconds;
  _notice_left = std::max(0.0, _notice_left - seconds);
  if (_overlay_timer >= OVERLAY_REFRESH) {
    _overlay_timer = 0.0;
    refresh_overlay(draws);
  }
  if (_seconds >= _next_report) write_report(true);
}

void FarmPerfMonitor::refresh_overlay(double draws) {
  std::vector<double> samples(_window.begin(), _window.end());
  Json stats = frame_stats(samples);
  double mean = number(stats, "mean");
  // The rate comes from the mean frame time, so a mean of 20 ms shows as 50 FPS; an empty window
  // shows 0.
  double fps = mean > 0.0 ? 1000.0 / mean : 0.0;
  std::string text;
  if (_notice_left > 0.0) text = tr("Medição de desempenho ligada") + "\n";
  text += trf("FPS %.1f · médio %.2f ms · p95 %.2f ms\nDraw calls %.0f · vídeo %.1f MiB", fps, mean,
              number(stats, "p95"), draws, _video_bytes / 1048576.0);
  _overlay_text = text;
  overlay_changed.emit();
}

Json FarmPerfMonitor::frame_stats(const std::vector<double>& samples) {
  Json stats = Json::object();
  std::size_t count = samples.size();
  stats["count"] = count;
  if (count == 0) {
    stats["mean"] = 0.0;
    stats["p95"] = 0.0;
    stats["max"] = 0.0;
    stats["frames_over_33ms"] = 0;
    return stats;
  }
  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  double total = 0.0;
  for (double s : sorted) total += s;
  // This is the nearest-rank percentile, turned into a zero-based index. For 30 samples, 28.5
  // rounds up to rank 29, index 28, which is the second slowest frame. With few samples it is
  // simply the slowest: 10 samples give index 9.
  auto index = static_cast<std::size_t>(std::ceil(static_cast<double>(count) * 0.95));
  index = index == 0 ? 0 : index - 1;
  stats["mean"] = total / static_cast<double>(count);
  stats["p95"] = sorted[std::min(index, count - 1)];
  stats["max"] = sorted.back();
  stats["frames_over_33ms"] =
      std::count_if(sorted.begin(), sorted.end(), [](double s) { return s > SLOW_FRAME_MS; });
  return stats;
}

Json FarmPerfMonitor::summary() const {
  Json report = Json::object();
  report["recorded_at"] = date_time_text(_clock.local_now());
  report["build"] = FarmBuildInfo::details();
  report["engine"] = _context.engine_version();
  report["debug_build"] = _context.is_debug_build();
  report["graphics_preferences"] = {{"shadows", _preferences.graphics_value("shadows")},
                                    {"msaa", _preferences.graphics_value("msaa")},
                                    {"fps", _preferences.graphics_value("fps")},
                                    {"vsync", _preferences.graphics_value("vsync")},
                                    {"battery_saver", _preferences.battery_saver()}};
  report["resolution"] = Json::array({_context.window_width(), _context.window_height()});
  report["effective_graphics"] = {{"msaa_3d", _context.msaa_3d()},
                                  {"scale3d", _context.scale_3d()},
                                  {"vsync", _context.vsync_mode()},
                                  {"max_fps", _context.max_fps()}};
  report["duration_seconds"] = _seconds;
  Json frames = frame_stats(_frames);
  report["frame_ms"] = frames;
  double mean = number(frames, "mean");
  report["fps_mean"] = mean > 0.0 ? 1000.0 / mean : 0.0;
  // At least 1, so a summary taken before the first frame gives zero means instead of dividing by
  // zero.
  double divisor = static_cast<double>(std::max<std::size_t>(1, _frames.size()));
  report["draw_calls"] = {{"mean", _draw_sum / divisor}, {"max", _draw_max}};
  report["primitives"] = {{"mean", _primitive_sum / divisor}, {"max", _primitive_max}};
  // Memory is the reading from the last recorded frame, not a mean or a peak.
  report["memory"] = {{"static_bytes", _static_bytes}, {"video_bytes", _video_bytes}};
  return report;
}

void FarmPerfMonitor::warn(const std::string& line) {
  // One warning per run of failures: a full disk must not fill the log once a minute.
  if (!_write_failing) log_warning(line);
  _write_failing = true;
}

std::string FarmPerfMonitor::flush() {
  return write_report(false);
}

std::string FarmPerfMonitor::write_report(bool periodic) {
  // With no frames there is nothing to report, so flushing twice in a row does not create an empty
  // second file.
  if (!_enabled || _frames.empty()) return "";
  Json report = summary();
  // A failed periodic write is tried again after another interval, not on every frame.
  if (periodic) _next_report = _seconds + SAVE_INTERVAL;
  // On failure the interval's frames are kept, so the next successful report covers them too. A
  // write failing at 60 measured seconds is retried at about 120, or earlier by a flush.
  if (!_files.make_folders(directory)) {
    warn("Could not create performance report directory: " + directory);
    return "";
  }
  std::string stamp = report["recorded_at"].get<std::string>();
  // Windows does not allow colons in file names, so the time 03:04:05 becomes 03-04-05. The
  // monotonic microseconds tell apart reports written within the same second.
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  std::string path = directory + "/perf-" + stamp + "-" + std::to_string(_clock.monotonic_usec()) + ".json";
  if (!_files.write_text(path, report_json(report) + "\n")) {
    warn("Could not write performance report: " + path);
    return "";
  }
  // Success lets the next failure be logged again. The summary is stored before the interval is
  // reset, because the frames it was made from are then gone.
  _write_failing = false;
  last_summary = report;
  last_path = path;
  reset_interval();
  return path;
}

std::string FarmPerfMonitor::report_text() const {
  // The last written report is preferred; until there is one, the text describes the frames
  // gathered so far.
  const Json report = last_summary.empty() ? summary() : last_summary;
  return tr("Medição de desempenho") + "\n" + report_json(report) + "\n";
}

void FarmPerfMonitor::application_paused() {
  if (!_enabled) return;
  // Written before suspending, so the measurements are on disk should the system end the game in
  // the background.
  flush();
  _suspended = true;
}

void FarmPerfMonitor::application_resumed() {
  if (!_suspended) return;
  _suspended = false;
  // Without this, the whole time spent in the background would be recorded as one enormous frame.
  restart_timing();
}

void FarmPerfMonitor::leave_scene() {
  if (_enabled) flush();
  // Measuring stays on for the next scene, but the time taken by the change is not counted as a
  // frame.
  _previous_usec.reset();
}

}  // namespace brotelia
