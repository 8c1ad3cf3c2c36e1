#pragma once
// The achievement ledger: statistics and unlocked achievements.
#include "features/save/save_section.h"

namespace brotelia {

class AchievementsSaveSection : public SaveSection {
 public:
  static constexpr std::string_view LEVEL_MISMATCH = "Conquista de nível incompatível com a progressão.";
  AchievementsSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  // After the ledger, the land bought so far is counted again and every target already reached is
  // unlocked, quietly: a farm saved before an achievement existed gets it on load.
  void restore(FarmSession& session, const Json& data) const override;
};

}  // namespace brotelia
