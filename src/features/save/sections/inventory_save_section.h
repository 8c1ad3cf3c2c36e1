#pragma once
// The barn: every stack key with its quantity.
#include "features/save/save_section.h"

namespace brotelia {

class InventorySaveSection : public SaveSection {
 public:
  static constexpr std::string_view BAD_INVENTORY = "Celeiro inválido.";
  static constexpr std::string_view BAD_STACK = "Item ou quantidade inválidos.";

  InventorySaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  // Adds every stack without the change event; runs before crops and market, which may add more.
  void restore(FarmSession& session, const Json& data) const override;
  void restore_old(OldSave& save) const override;
};

}  // namespace brotelia
