/*
 * Tests each amount in full before touching the balance, so a refused call returns false and emits
 * nothing.
 */
#include "features/economy/economy_system.h"

#include <cassert>

namespace brotelia {

EconomySystem::EconomySystem(std::int64_t initial_balance) : _balance(initial_balance) {
  assert(initial_balance >= 0 && initial_balance <= MAX_COINS && "Invalid initial balance");
}

bool EconomySystem::can_spend(std::int64_t amount) const {
  return amount > 0 && amount <= _balance;
}

bool EconomySystem::can_earn(std::int64_t amount) const {
  return amount > 0 && checked_add(_balance, amount).has_value();
}

// With notify false the caller has to emit changed itself, as ExpansionSystem::purchase does.
bool EconomySystem::spend(std::int64_t amount, bool notify) {
  if (!can_spend(amount)) return false;
  _balance -= amount;
  if (notify) changed.emit();
  return true;
}

// Both signals follow the update, so listeners read the new balance.
bool EconomySystem::earn(std::int64_t amount, bool notify, bool counted) {
  if (!can_earn(amount)) return false;
  _balance += amount;
  if (notify) changed.emit();
  if (counted) earned.emit(amount);
  return true;
}

}  // namespace brotelia
