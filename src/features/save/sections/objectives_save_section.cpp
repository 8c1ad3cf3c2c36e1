/*
 * Saves the objective chain and the first-time tips under two keys of one section, leaving their
 * formats and checks to ObjectiveSystem and FirstTimeTips. Missing data is treated differently for
 * the two: a missing chain is validated as null and skipped on restore, while missing tips count
 * as an empty object in both steps.
 */
#include "features/save/sections/objectives_save_section.h"

#include "core/text.h"
#include "features/objectives/first_time_tips.h"
#include "features/objectives/objective_system.h"
#include "features/save/farm_session.h"

namespace brotelia {

ObjectivesSaveSection::ObjectivesSaveSection()
    : SaveSection("objectives", {"objectives", "first_time_tips"}) {}

Json ObjectivesSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  Json out = Json::object({{"objectives", session.objectives.snapshot()}});
  Json tips = session.first_time_tips.snapshot();
  if (!tips.empty()) out["first_time_tips"] = std::move(tips);
  return out;
}

std::string ObjectivesSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_island() || context.schema_version < SaveSchema::OBJECTIVES) return "";
  const Json* objectives = _field(payload, "objectives");
  // A default Json is null, so a missing chain goes through the same check as a saved one and
  // validate_snapshot decides on it.
  const Json absent;
  std::string message = ObjectiveSystem::validate_snapshot(objectives != nullptr ? *objectives : absent);
  if (!message.empty()) return message;
  const Json* tips = _field(payload, "first_time_tips");
  return FirstTimeTips::validate_snapshot(tips != nullptr ? *tips : Json::object());
}

void ObjectivesSaveSection::restore(FarmSession& session, const Json& data) const {
  if (const Json* objectives = _field(data, "objectives")) session.objectives.restore(*objectives);
  const Json* tips = _field(data, "first_time_tips");
  session.first_time_tips.restore(tips != nullptr ? *tips : Json::object());
}

}  // namespace brotelia
