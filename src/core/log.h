#pragma once
// Error and warning logs. Configuration faults go to the error log as English lines; recoverable
// problems go to the warning log and play goes on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brotelia {

enum class LogLevel { WARNING, ERROR };
using LogSink = std::function<void(LogLevel, std::string_view)>;

void log_error(std::string_view line);
void log_warning(std::string_view line);
// Replaces the sink (standard error by default); returns the previous one.
LogSink set_log_sink(LogSink sink);

// Collects log lines while alive (tests use it to check messages without noise on stderr).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  const std::vector<std::string>& errors() const { return _errors; }
  const std::vector<std::string>& warnings() const { return _warnings; }
  bool contains(std::string_view fragment) const;

 private:
  LogSink _previous;
  std::vector<std::string> _errors;
  std::vector<std::string> _warnings;
};

}  // namespace brotelia
