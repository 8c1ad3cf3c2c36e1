#pragma once
// The build's packaged settings ("data/project_settings.json": one flat object of "group/.../name"
// keys). Read once on first use; a missing or damaged file gives every default with one warning.
// Readers give their own default, and a value of another type than asked reads as that default.
#include <QJsonObject>
#include <QSize>
#include <QString>

namespace brotelia {

class ProjectSettings {
 public:
  ProjectSettings() = delete;

  static constexpr const char* VERSION = "application/config/version";
  static constexpr const char* BETA_PREVIEW = "brotelia/content/beta_preview";
  static constexpr const char* PRIVACY_URL = "brotelia/privacy/url";
  static constexpr const char* SERVICES_PROVIDER = "platform/services/provider";
  static constexpr const char* STEAM_APP_ID = "platform/steam/app_id";
  static constexpr const char* MIN_WIDTH = "display/window/size/min_width";
  static constexpr const char* MIN_HEIGHT = "display/window/size/min_height";

  static QString packaged_path();

  static bool has(const QString& key);
  static QString text(const QString& key, const QString& fallback = {});
  static bool boolean(const QString& key, bool fallback = false);
  // Whole numbers only: 2.5 or "2" read as the fallback.
  static qint64 integer(const QString& key, qint64 fallback = 0);

  // The settings with their defaults.
  static QString game_version() { return text(QLatin1String(VERSION), QStringLiteral("dev")); }
  static bool beta_preview() { return boolean(QLatin1String(BETA_PREVIEW), false); }
  static QString privacy_url() { return text(QLatin1String(PRIVACY_URL)).trimmed(); }
  static QString services_provider() {
    return text(QLatin1String(SERVICES_PROVIDER), QStringLiteral("null"));
  }
  static qint64 steam_app_id() { return integer(QLatin1String(STEAM_APP_ID), 0); }
  static QSize min_window_size();

  // Test overrides, for the rest of the process or until reset: a settings file of the same form, or
  // the values themselves. `reset` goes back to the packaged file.
  static void use_file(const QString& path);
  static void use_values(const QJsonObject& values);
  static void reset();
};

}  // namespace brotelia
