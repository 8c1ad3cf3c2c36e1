/*
 * Connects the achievement ledger to the save by handing its record to session.achievements and
 * back. Validation lets the ledger check its own shape first, then compares it with the level
 * already gathered in the context, so progression has to be validated earlier.
 */
#include "features/save/sections/achievements_save_section.h"

#include "core/text.h"
#include "features/platform/achievements.h"
#include "features/save/farm_session.h"
#include "features/save/sections/saved_level.h"

namespace brotelia {

Json AchievementsSnapshot::snapshot(const FarmSession& session) {
  return session.achievements.snapshot();
}

std::string AchievementsSnapshot::validate(const Json& record, const SaveContext& context,
                                           const ContentRegistry&) {
  std::string message = Achievements::validate_snapshot(record);
  if (!message.empty()) return message;
  // A ledger that counted more level-ups than the player has levels was not saved by this farm.
  const Json* statistics = find_field(record, "statistics");
  const Json* level_ups = statistics != nullptr ? find_field(*statistics, "level_up") : nullptr;
  // With a saved level of 5, a count of 5 passes and 6 is refused. A count with no whole value is
  // taken as 0.
  if (level_ups != nullptr && as_integer(*level_ups).value_or(0) > saved_level(context)) {
    return tr(LEVEL_MISMATCH);
  }
  return "";
}

void AchievementsSnapshot::restore(FarmSession& session, const Json& record) {
  session.achievements.restore(record);
}

void AchievementsSnapshot::settle(FarmSession& session) {
  // The land count is brought up to date first so that reconcile already sees it.
  session.achievements.catch_up("lots_owned", session.lots_owned());
  session.achievements.reconcile();
}

}  // namespace brotelia
