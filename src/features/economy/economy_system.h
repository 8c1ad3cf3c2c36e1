#pragma once
// The coin wallet: one balance within 0..MAX_COINS. Earning past the ceiling is refused whole, never
// capped, so a reward is either paid in full or not at all.
#include <cstdint>

#include "core/caps.h"
#include "core/signal.h"

namespace brotelia {

class EconomySystem {
 public:
  static constexpr std::int64_t MAX_COINS = MAX_VALUE;

  explicit EconomySystem(std::int64_t initial_balance = 0);
  EconomySystem(const EconomySystem&) = delete;
  EconomySystem& operator=(const EconomySystem&) = delete;

  std::int64_t get_balance() const { return _balance; }
  bool can_spend(std::int64_t amount) const;
  bool can_earn(std::int64_t amount) const;
  bool spend(std::int64_t amount, bool notify = true);
  // counted false for coins that are not income (restoring a save), so statistics skip them.
  bool earn(std::int64_t amount, bool notify = true, bool counted = true);

  Signal<> changed;
  Signal<std::int64_t> earned;

 private:
  std::int64_t _balance = 0;
};

}  // namespace brotelia
