#pragma once
// The four hotbar slots: which seed or consumable tool sits where.
#include "features/save/save_section.h"

namespace brotelia {

class HotbarSaveSection : public SaveSection {
 public:
  static constexpr std::string_view BAD_HOTBAR = "Barra de sementes inválida.";
  static constexpr std::size_t SLOTS = 4;

  HotbarSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  // Runs after the inventory, progression and tool levels, so the refill sees the loaded stock and unlocks.
  void restore(FarmSession& session, const Json& data) const override;
  void restore_old(OldSave& save) const override;

 private:
  bool accepted(std::string_view id, std::int64_t schema) const;
};

}  // namespace brotelia
