/*
 * Answers typed lookups from one process-wide JSON object, which is loaded by the first lookup and
 * then kept. The readers check the value's JSON type and return the caller's fallback for a
 * missing key or another type. The override calls only change the shared state; the next lookup
 * picks up the result.
 */
#include "engine/project_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>
#include <optional>

#include "core/log.h"

namespace brotelia {

namespace {

struct State {
  std::optional<QJsonObject> values;  // empty until first read
  QString path;                       // the file to read; empty: the packaged one
};

State& state() {
  static State s;
  return s;
}

QJsonObject read_file(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    log_warning("Project settings '" + path.toStdString() + "' could not be read; using defaults.");
    // The empty object is stored like a good one, so later lookups neither open the file again nor
    // repeat the warning.
    return {};
  }
  QJsonParseError error{};
  QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    log_warning("Project settings '" + path.toStdString() + "' are not a JSON object; using defaults.");
    return {};
  }
  return doc.object();
}

// The reference points into the shared state and holds only until use_file, use_values or reset
// replaces the object.
const QJsonObject& values() {
  State& s = state();
  if (!s.values) s.values = read_file(s.path.isEmpty() ? ProjectSettings::packaged_path() : s.path);
  return *s.values;
}

}  // namespace

QString ProjectSettings::packaged_path() {
  return QStringLiteral(BROTELIA_DATA_DIR "/project_settings.json");
}

bool ProjectSettings::has(const QString& key) {
  return values().contains(key);
}

QString ProjectSettings::text(const QString& key, const QString& fallback) {
  QJsonValue v = values().value(key);
  return v.isString() ? v.toString() : fallback;
}

bool ProjectSettings::boolean(const QString& key, bool fallback) {
  QJsonValue v = values().value(key);
  return v.isBool() ? v.toBool() : fallback;
}

qint64 ProjectSettings::integer(const QString& key, qint64 fallback) {
  QJsonValue v = values().value(key);
  if (!v.isDouble()) return fallback;
  double d = v.toDouble();
  // JSON numbers arrive as doubles, which stop telling neighbouring whole numbers apart beyond
  // 2^53. The limit also keeps the cast below in range: 3.0 gives 3, 1e300 gives the fallback.
  if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0) return fallback;
  return static_cast<qint64>(d);
}

QSize ProjectSettings::min_window_size() {
  // A size no screen could hold is a slip in the file: keep the default instead.
  auto side = [](const char* key, int fallback) {
    qint64 v = integer(QLatin1String(key), fallback);
    // Each side falls back on its own: a width of 0 with a height of 700 gives 960 by 700.
    return v >= 1 && v <= 16384 ? static_cast<int>(v) : fallback;
  };
  return QSize(side(MIN_WIDTH, 960), side(MIN_HEIGHT, 640));
}

void ProjectSettings::use_file(const QString& path) {
  state().path = path;
  state().values.reset();
}

void ProjectSettings::use_values(const QJsonObject& values) {
  state().path.clear();
  // Stored values count as already read, so no file is opened until use_file or reset drops them.
  state().values = values;
}

void ProjectSettings::reset() {
  state().path.clear();
  state().values.reset();
}

}  // namespace brotelia
