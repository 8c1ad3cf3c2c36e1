/*
 * Works out the data folder anew on each call, from the override or the platform, and builds paths
 * below it.
 */
#include "engine/user_data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace brotelia {

namespace {
QString& override_path() {
  static QString path;
  return path;
}
}  // namespace

QString UserDataFolder::path() {
  if (!override_path().isEmpty()) return override_path();
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // Without this fallback an empty base would give a folder at the filesystem root.
  if (base.isEmpty()) base = QDir::currentPath();
  return QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(FOLDER_NAME));
}

QString UserDataFolder::file(const QString& relative) {
  QString root = path();
  // Cleaned before the prefix test, so ".." steps are already resolved when it runs.
  QString joined = QDir::cleanPath(root + QLatin1Char('/') + relative);
  // A relative name that climbs out (or an absolute one) is a programmer's slip: keep it inside.
  if (joined != root && !joined.startsWith(root + QLatin1Char('/'))) {
    // Only the last part survives: "../../x.json" becomes "x.json" directly below the root.
    return QDir::cleanPath(root + QLatin1Char('/') + QDir(relative).dirName());
  }
  return joined;
}

bool UserDataFolder::ensure() {
  return QDir().mkpath(path());
}

void UserDataFolder::set_override(const QString& path) {
  override_path() = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

}  // namespace brotelia
