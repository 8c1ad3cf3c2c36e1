#pragma once
// The few player preferences the platform services read or write, so they need not know the
// preferences store itself. The shell answers them from the store.
#include <optional>
#include <string>
#include <string_view>

namespace brotelia {

class ServicePreferences {
 public:
  virtual ~ServicePreferences() = default;
  virtual bool vibration_enabled() const = 0;
  virtual bool battery_saver() const = 0;
  // The accepted value of "shadows", "msaa", "fps" or "vsync", else its default.
  virtual int graphics_value(std::string_view key) const = 0;
  // The stored text of a key; none when it is missing or not a text.
  virtual std::optional<std::string> text(std::string_view section, std::string_view key) const = 0;
  // Stores a text; the store writes its file and announces the change.
  virtual void store_text(std::string_view section, std::string_view key, const std::string& value) = 0;
};

}  // namespace brotelia
