#pragma once
// The platform services' preferences, answered from the player's preferences store.
#include <QString>

#include "features/platform/service_preferences.h"

namespace brotelia {

class FarmServicePreferences : public ServicePreferences {
 public:
  // Writes go to this file; empty means the store's own file.
  explicit FarmServicePreferences(QString settings_path = {});

  bool vibration_enabled() const override;
  bool battery_saver() const override;
  int graphics_value(std::string_view key) const override;
  std::optional<std::string> text(std::string_view section, std::string_view key) const override;
  void store_text(std::string_view section, std::string_view key, const std::string& value) override;

  QString settings_path;
};

}  // namespace brotelia
