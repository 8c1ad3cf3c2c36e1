/*
 * Mirrors the achievements ledger to the platform services, in that direction only. The
 * constructor first subscribes to the ledger's changes, then sends the statistics and unlocks it
 * already holds.
 */
#include "features/platform/platform_achievement_bridge.h"

#include <string>

#include "features/platform/achievements.h"
#include "features/platform/platform_services.h"

namespace brotelia {

PlatformAchievementBridge::PlatformAchievementBridge(std::shared_ptr<PlatformServices> platform,
                                                     Achievements& achievements)
    : services(std::move(platform)), ledger(achievements) {
  // The handlers hold a plain reference; the services member keeps the target alive, and being
  // declared before the connections it is destroyed after them.
  PlatformServices& target = *services;
  _statistic_changed = ledger.statistic_changed.connect(
      [&target](const std::string& id, std::int64_t value) { target.set_stat(id, value); });
  _unlocked = ledger.unlocked.connect([&target](const Ref<AchievementDefinition>& definition) {
    if (definition) target.unlock_achievement(definition->id);
  });
  // This replay runs for every new bridge, so a platform can be told the same values and unlocks
  // again.
  for (std::string_view statistic : Achievements::STATISTICS)
    target.set_stat(std::string(statistic), ledger.value(statistic));
  Json snapshot = ledger.snapshot();
  if (const Json* unlocked = find_field(snapshot, "unlocked"); unlocked != nullptr && unlocked->is_array()) {
    for (const Json& id : *unlocked)
      if (id.is_string()) target.unlock_achievement(id.get<std::string>());
  }
}

void PlatformAchievementBridge::detach() {
  _statistic_changed.disconnect();
  _unlocked.disconnect();
}

}  // namespace brotelia
