#pragma once
// Build and system details for the player's own problem reports: a version line, a one-line summary
// and a copyable block. The facts come from the installed source (the shell installs the platform's).
#include <memory>
#include <string>
#include <string_view>

#include "core/json.h"
#include "features/platform/system_facts.h"

namespace brotelia {

class FarmBuildInfo {
 public:
  FarmBuildInfo() = delete;

  // Replaces the process-wide facts; null restores the default ones.
  static void install(std::shared_ptr<const SystemFacts> facts);
  static const SystemFacts& facts();

  // The handheld is recognised by its environment flag or by its adapter's name.
  static bool deck_detected(std::string_view environment, std::string_view gpu);
  static bool is_steam_deck();

  // {"game_version", "os", "gpu", "renderer", "language", "steam_deck"}
  static Json details();
  static std::string version_line();
  static std::string deck_line(bool detected);
  // An empty info means `details`.
  static std::string short_line(const Json& info = Json::object());
  static std::string copy_block();
};

}  // namespace brotelia
