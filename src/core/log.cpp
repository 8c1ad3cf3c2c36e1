/*
 * Sends each line to one process-wide sink, or to standard error when none is set. Emitting and
 * replacing the sink take the same mutex, so a sink is never swapped in the middle of a line.
 */
#include "core/log.h"

#include <iostream>
#include <mutex>

namespace brotelia {

namespace {
std::mutex& sink_mutex() {
  static std::mutex m;
  return m;
}
// Read or change this only with sink_mutex held.
LogSink& current_sink() {
  static LogSink sink;
  return sink;
}
void emit(LogLevel level, std::string_view line) {
  std::lock_guard lock(sink_mutex());
  if (current_sink()) {
    // The sink runs under the lock, which is not recursive: it must not log or replace the sink
    // itself.
    current_sink()(level, line);
    return;
  }
  std::cerr << (level == LogLevel::ERROR ? "ERROR: " : "WARNING: ") << line << '\n';
}
}  // namespace

void log_error(std::string_view line) {
  emit(LogLevel::ERROR, line);
}
void log_warning(std::string_view line) {
  emit(LogLevel::WARNING, line);
}

LogSink set_log_sink(LogSink sink) {
  std::lock_guard lock(sink_mutex());
  LogSink old = std::move(current_sink());
  current_sink() = std::move(sink);
  return old;
}

ScopedLogCapture::ScopedLogCapture() {
  // The sink keeps `this`, so the object must stay in place until its destructor puts the previous
  // sink back. Nested captures have to end in reverse order.
  _previous = set_log_sink([this](LogLevel level, std::string_view line) {
    (level == LogLevel::ERROR ? _errors : _warnings).emplace_back(line);
  });
}

ScopedLogCapture::~ScopedLogCapture() {
  set_log_sink(std::move(_previous));
}

bool ScopedLogCapture::contains(std::string_view fragment) const {
  for (const auto& l : _errors)
    if (l.find(fragment) != std::string::npos) return true;
  for (const auto& l : _warnings)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace brotelia
