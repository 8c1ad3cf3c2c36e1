/*
 * Supplies system facts from the build and the process alone, without asking a window or renderer.
 * What cannot be known here, such as the adapter, comes back as an empty string, which callers
 * must accept.
 */
#include "features/platform/default_system_facts.h"

#include <cstdlib>

namespace brotelia {

std::string DefaultSystemFacts::game_version() const {
  return "dev";
}

std::string DefaultSystemFacts::os_name() const {
#if defined(__ANDROID__)
  return "Android";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(__linux__)
  return "Linux";
#else
  return "";
#endif
}

std::string DefaultSystemFacts::os_version() const {
  return "";
}

std::string DefaultSystemFacts::gpu_name() const {
  return "";
}

std::string DefaultSystemFacts::renderer() const {
  return "";
}

std::string DefaultSystemFacts::locale() const {
  return "pt_BR";
}

std::optional<std::string> DefaultSystemFacts::environment(std::string_view name) const {
  // The view need not end in a null character, so it is copied into a string for getenv.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace brotelia
