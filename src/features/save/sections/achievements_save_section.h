#pragma once
// The achievement ledger: statistics and unlocked achievements.
#include "features/save/sections/snapshot_save_section.h"

namespace brotelia {

struct AchievementsSnapshot {
  static constexpr std::string_view LEVEL_MISMATCH = "Conquista de nível incompatível com a progressão.";
  static constexpr std::string_view KEY = "achievements";
  static constexpr std::int64_t SINCE = SaveSchema::ACHIEVEMENTS;

  static Json snapshot(const FarmSession& session);
  static std::string validate(const Json& record, const SaveContext& context,
                              const ContentRegistry& registry);
  static void restore(FarmSession& session, const Json& record);
  // After the ledger, the land bought so far is counted again and every target already reached is
  // unlocked, quietly: a farm saved before an achievement existed gets it on load.
  static void settle(FarmSession& session);
};

using AchievementsSaveSection = SnapshotSaveSection<AchievementsSnapshot>;

}  // namespace brotelia
