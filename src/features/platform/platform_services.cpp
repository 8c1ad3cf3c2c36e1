/*
 * Picks the platform services for a run. An unlisted system or a provider spelled differently,
 * such as "Steam", falls back to the null variant, so callers always receive an object.
 */
#include "features/platform/platform_services.h"

#include "features/platform/null_platform_services.h"
#include "features/platform/steam_platform_services.h"

namespace brotelia {

std::shared_ptr<PlatformServices> PlatformServices::create_default(const Selection& selection) {
  const std::string& os = selection.os_name;
  bool desktop = os == "Windows" || os == "Linux" || os == "macOS";
  if (desktop && selection.provider == "steam")
    return std::make_shared<SteamPlatformServices>(selection.app_id);
  return std::make_shared<NullPlatformServices>();
}

}  // namespace brotelia
