#include "features/save/sections/achievements_save_section.h"

#include "core/text.h"
#include "features/platform/achievements.h"
#include "features/save/farm_session.h"
#include "features/save/sections/saved_level.h"

namespace brotelia {

AchievementsSaveSection::AchievementsSaveSection() : SaveSection("achievements", {"achievements"}) {}

Json AchievementsSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  return Json::object({{"achievements", session.achievements.snapshot()}});
}

std::string AchievementsSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_island() || context.schema_version < SaveSchema::ACHIEVEMENTS) return "";
  const Json* record = _field(payload, "achievements");
  const Json absent;
  std::string message = Achievements::validate_snapshot(record != nullptr ? *record : absent);
  if (!message.empty()) return message;
  // A ledger that counted more level-ups than the player has levels was not saved by this farm.
  const Json* level_ups = _field(*_field(*record, "statistics"), "level_up");
  if (level_ups != nullptr && _as_int(*level_ups) > saved_level(context)) return tr(LEVEL_MISMATCH);
  return "";
}

void AchievementsSaveSection::restore(FarmSession& session, const Json& data) const {
  if (const Json* record = _field(data, "achievements")) session.achievements.restore(*record);
  session.achievements.catch_up("lots_owned", session.lots_owned());
  session.achievements.reconcile();
}

}  // namespace brotelia
