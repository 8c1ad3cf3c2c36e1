/*
 * Adapts the static FarmPreferences store to the interface the platform services use, converting
 * between UTF-8 standard strings and Qt strings. Reads go straight to the store; settings_path
 * takes part only in writes.
 */
#include "features/platform/shell/farm_service_preferences.h"

#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// The size is passed along because a string_view need not end in a null character.
QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FarmServicePreferences::FarmServicePreferences(QString path) : settings_path(std::move(path)) {}

bool FarmServicePreferences::vibration_enabled() const {
  return FarmPreferences::vibration_enabled();
}

bool FarmServicePreferences::battery_saver() const {
  return FarmPreferences::battery_saver();
}

int FarmServicePreferences::graphics_value(std::string_view key) const {
  return FarmPreferences::graphics_value(q(key));
}

std::optional<std::string> FarmServicePreferences::text(std::string_view section,
                                                        std::string_view key) const {
  std::optional<SettingsDocument::Value> value = FarmPreferences::config().value(q(section), q(key));
  // A value of another type is reported as missing instead of being converted, so callers such as
  // LocalTelemetry::choice apply their own default.
  if (!value || !value->is_text()) return std::nullopt;
  return value->as_text().toStdString();
}

void FarmServicePreferences::store_text(std::string_view section, std::string_view key,
                                        const std::string& value) {
  FarmPreferences::store(q(section), q(key), QString::fromStdString(value), settings_path);
}

}  // namespace brotelia
