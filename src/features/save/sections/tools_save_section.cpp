#include "features/save/sections/tools_save_section.h"

#include "core/text.h"
#include "features/save/farm_session.h"
#include "features/save/sections/saved_level.h"
#include "features/tools/tool_upgrade_system.h"

namespace brotelia {

ToolsSaveSection::ToolsSaveSection() : SaveSection("tool_levels", {"tool_levels"}) {}

Json ToolsSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  return Json::object({{"tool_levels", session.tool_upgrades.snapshot()}});
}

std::string ToolsSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_island() || context.schema_version < SaveSchema::TOOL_LEVELS) return "";
  const Json* record = _field(payload, "tool_levels");
  const Json absent;
  return ToolUpgradeSystem::validate_snapshot(record != nullptr ? *record : absent, *_registry,
                                              saved_level(context));
}

void ToolsSaveSection::restore(FarmSession& session, const Json& data) const {
  // A record the system refuses leaves it as a new farm has it.
  if (const Json* record = _field(data, "tool_levels")) session.tool_upgrades.restore(*record);
}

}  // namespace brotelia
