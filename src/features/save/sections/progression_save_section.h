#pragma once
// The player's experience ("progression") and which first builds, first purchases and level coins have
// already been paid ("rewards"), so that a loaded farm never pays a reward twice.
#include "features/save/save_section.h"

namespace brotelia {

class ProgressionSaveSection : public SaveSection {
 public:
  static constexpr std::string_view BAD_PROGRESSION = "Progressão inválida.";
  static constexpr std::string_view LEVEL_MISMATCH = "Nível incompatível com a experiência.";
  static constexpr std::string_view BAD_REWARDS = "Histórico de recompensas inválido.";

  ProgressionSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  void restore(FarmSession& session, const Json& data) const override;
  // The reward history, rebuilt from what the farm owns for saves that kept none.
  void restore_old(OldSave& save) const override;

 private:
  std::string validate_rewards(const Json* rewards, std::int64_t level, const Json& unlocked_areas) const;
};

}  // namespace brotelia
