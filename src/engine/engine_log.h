#pragma once
// Where the core's error and warning lines go in the running game: standard error, as before, and the
// session's log file in the per-user data folder, so a player's problem report can include it. Each
// line is written and flushed at once, so a crash loses nothing already logged.
#include <QString>

namespace brotelia {

class EngineLog {
 public:
  EngineLog() = delete;

  // Routes the core's log here. `file_path` empty: standard error only. The file is started afresh
  // for the session; when it cannot be opened the log says so on standard error and goes on.
  static void install(const QString& file_path = {});
  // Back to the core's own sink (standard error).
  static void uninstall();
  static QString file_path();
};

}  // namespace brotelia
