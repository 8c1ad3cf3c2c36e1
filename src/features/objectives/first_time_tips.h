#pragma once
// Decides when a mechanic is explained the first time the player meets it: the first silver or gold
// harvest ("quality"), reaching level 3 ("orders") and each new reputation tier ("reputation"). Tips wait
// in a queue, first come first shown, until the player dismisses them; a dismissed tip is seen and only
// comes back when the player asks to see it again.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/signal.h"

namespace brotelia {

class FirstTimeTips {
 public:
  static constexpr std::array<std::string_view, 3> IDS = {"quality", "orders", "reputation"};
  static constexpr int ORDERS_LEVEL = 3;
  static constexpr std::int64_t MAX_TIER = 3;

  FirstTimeTips() = default;
  FirstTimeTips(const FirstTimeTips&) = delete;
  FirstTimeTips& operator=(const FirstTimeTips&) = delete;

  // After every change of the queue or the seen list.
  Signal<> changed;

  void harvest(std::int64_t quality);
  // Shaped like ProgressionSystem::level_up so it can be connected directly.
  void level_up(std::int64_t level, const std::vector<std::string>& ids = {});
  void reputation_up(std::int64_t tier);
  // The orders screen's help button: both order tips again, as replays.
  void reopen_orders(std::int64_t tier);

  // A copy of the first waiting entry {"id", "value", "replay"}, or an empty dictionary.
  Json current() const;
  void acknowledge();

  const std::vector<std::string>& seen() const { return _seen; }
  const std::vector<Json>& pending() const { return _pending; }

  // An empty dictionary when nothing is seen or pending, else {"seen", "pending"}.
  Json snapshot() const;
  // Takes a record its save section has validated; refuses (false, nothing changed) anything else.
  // Emits nothing.
  bool restore(const Json& data);
  static std::string validate_snapshot(const Json& data);

 private:
  void queue(std::string_view id, std::int64_t value, bool replay = false);
  bool is_seen(std::string_view id) const;

  std::vector<std::string> _seen;
  std::vector<Json> _pending;
};

}  // namespace brotelia
