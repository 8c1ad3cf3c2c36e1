/*
 * Lets the tool upgrade system write, check and restore its own record, with the saved player
 * level as an extra input to the check.
 */
#include "features/save/sections/tools_save_section.h"

#include "features/save/farm_session.h"
#include "features/save/sections/saved_level.h"
#include "features/tools/tool_upgrade_system.h"

namespace brotelia {

Json ToolLevelsSnapshot::snapshot(const FarmSession& session) {
  return session.tool_upgrades.snapshot();
}

std::string ToolLevelsSnapshot::validate(const Json& record, const SaveContext& context,
                                         const ContentRegistry& registry) {
  // The level falls back to 1 when the context holds no valid one.
  return ToolUpgradeSystem::validate_snapshot(record, registry, saved_level(context));
}

void ToolLevelsSnapshot::restore(FarmSession& session, const Json& record) {
  session.tool_upgrades.restore(record);
}

}  // namespace brotelia
