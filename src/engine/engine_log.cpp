#include "engine/engine_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <memory>
#include <string>

#include "core/log.h"

namespace brotelia {

namespace {
// Owned by the installed sink; shared so an uninstall while a line is written stays safe.
std::shared_ptr<QFile>& current_file() {
  static std::shared_ptr<QFile> file;
  return file;
}
}  // namespace

void EngineLog::install(const QString& path) {
  std::shared_ptr<QFile> file;
  if (!path.isEmpty()) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
      std::cerr << "WARNING: the log file '" << path.toStdString() << "' could not be opened\n";
      file.reset();
    }
  }
  current_file() = file;
  // The core calls the sink under its own lock, so lines from the save writer thread do not interleave.
  set_log_sink([file](LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::ERROR ? "ERROR: " : "WARNING: ";
    std::cerr << tag << line << '\n';
    if (file) {
      std::string stamped = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString() + ' ' +
                            tag + std::string(line) + '\n';
      file->write(stamped.data(), static_cast<qint64>(stamped.size()));
      file->flush();
    }
  });
}

void EngineLog::uninstall() {
  set_log_sink({});
  current_file().reset();
}

QString EngineLog::file_path() {
  return current_file() ? current_file()->fileName() : QString();
}

}  // namespace brotelia
