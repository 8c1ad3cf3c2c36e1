#pragma once
// Player-facing text: Portuguese source texts go through the translation lookup first and are filled
// with their values afterwards. Number formatting never depends on the locale.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace brotelia {

// The translation lookup: identity until a catalogue is installed.
std::string tr(std::string_view source);
using Translator = std::function<std::string(std::string_view)>;
void set_translator(Translator translator);  // an empty function restores the identity

class FormatArg {
 public:
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
      : _v(static_cast<std::int64_t>(v)) {}  // NOLINT: implicit on purpose
  FormatArg(double v) : _v(v) {}
  FormatArg(float v) : _v(static_cast<double>(v)) {}
  FormatArg(std::string v) : _v(std::move(v)) {}
  FormatArg(std::string_view v) : _v(std::string(v)) {}
  FormatArg(const char* v) : _v(std::string(v)) {}
  const std::variant<std::int64_t, double, std::string>& value() const { return _v; }

 private:
  std::variant<std::int64_t, double, std::string> _v;
};

// printf-style filling: %s, %d, %i, %f, %.Nf, %%, with optional '0' flag and width. A placeholder
// without a value is left as it stands; surplus values are ignored. Numbers are filled with a '.'
// decimal point whatever the locale.
std::string format_text(std::string_view pattern, const std::vector<FormatArg>& args);

template <typename... Args>
std::string fill(std::string_view pattern, Args&&... args) {
  return format_text(pattern, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}
// Looks the pattern up, then fills it.
template <typename... Args>
std::string trf(std::string_view pattern, Args&&... args) {
  return format_text(tr(pattern), std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

// Fixed-point text with the given decimals and a '.' point.
std::string format_fixed(double value, int decimals);
// Shortest text that reads back as the same double ("1.5", "2", "0.1").
std::string format_number(double value);

// Lower case for UTF-8 text: ASCII and the Latin letters used by Portuguese and its neighbours.
std::string utf8_lower(std::string_view text);
// The length of a UTF-8 text in code points, as the player reads it, not in bytes.
std::size_t utf8_length(std::string_view text);
// Removes leading and trailing ASCII white space.
std::string trim(std::string_view text);
bool is_blank(std::string_view text);

}  // namespace brotelia
