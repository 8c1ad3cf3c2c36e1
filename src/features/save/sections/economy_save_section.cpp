/*
 * Saves the wallet as the single key `coins` and restores it by moving the session's balance to
 * the saved amount. Validation keeps that amount a whole number from 0 to the economy's maximum.
 */
#include "features/save/sections/economy_save_section.h"

#include "core/text.h"
#include "features/economy/economy_system.h"
#include "features/save/farm_session.h"

namespace brotelia {

EconomySaveSection::EconomySaveSection() : SaveSection("economy", {"coins"}) {}

std::string EconomySaveSection::validate(const Json& payload, SaveContext&) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (!_integer(_field(payload, "coins"), 0, EconomySystem::MAX_COINS)) return tr("Saldo inválido.");
  return "";
}

Json EconomySaveSection::capture(const FarmSession& session) const {
  return {{"coins", session.economy.get_balance()}};
}

void EconomySaveSection::restore(FarmSession& session, const Json& data) const {
  // Restored coins are no income: no event, no statistic.
  const std::int64_t difference = _as_int(data["coins"]) - session.economy.get_balance();
  if (difference > 0) session.economy.earn(difference, false, false);
  if (difference < 0) session.economy.spend(-difference, false);
}

}  // namespace brotelia
