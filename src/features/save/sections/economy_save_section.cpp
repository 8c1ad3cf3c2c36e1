#include "features/save/sections/economy_save_section.h"

#include "features/economy/economy_system.h"

namespace brotelia {

EconomySaveSection::EconomySaveSection() : SaveSection("economy", {"coins"}) {}

std::string EconomySaveSection::validate(const Json& payload, SaveContext&) const {
  if (!payload.is_object()) return std::string(INVALID_SECTION);
  if (!_integer(_field(payload, "coins"), 0, EconomySystem::MAX_COINS)) return "Saldo inválido.";
  return "";
}

}  // namespace brotelia
