#pragma once
// The player's experience and level. Every grant of experience goes through add_xp with a reason
// ("plant", "harvest", "order", "objective", "first_build", "first_expansion"); each level gained pays
// level coins into the wallet (when there is one) and is announced once by level_up.
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/content/unlockable_definition.h"
#include "features/economy/economy_system.h"
#include "features/progression/progression_config.h"

namespace brotelia {

template <typename T>
concept HasIntegerUnlockLevel = requires(const T& d) {
  d.unlock_level;
}
&&std::is_integral_v<decltype(T::unlock_level)> && !std::is_same_v<decltype(T::unlock_level), bool>;

class ProgressionSystem {
 public:
  // The configuration and the registry must be valid and the initial experience within 0 .. the cap.
  // The starting level counts as already paid. Without an economy no level coins are paid.
  ProgressionSystem(Ref<ProgressionConfig> settings, std::shared_ptr<const ContentRegistry> registry,
                    std::int64_t initial_xp = 0, EconomySystem* economy = nullptr);

  Ref<ProgressionConfig> config;

  // (amount actually added, new total)
  Signal<std::int64_t, std::int64_t> xp_gained;
  // (new level, ids of the content this level unlocks); once per level gained, in ascending order.
  Signal<std::int64_t, const std::vector<std::string>&> level_up;

  std::int64_t level() const { return _level; }
  std::int64_t xp() const { return _xp; }
  // Experience since the current level began; 0 at the top level.
  std::int64_t xp_in_level() const;
  bool is_busy() const { return _notifying; }

  // False while notifying, for a non-positive amount, an empty reason, or experience at the cap.
  bool add_xp(std::int64_t amount, std::string_view reason);

  // A record with an integer `unlock_level` from 1 to the current level; records without one never are.
  template <typename T>
  bool is_unlocked(const std::shared_ptr<T>& definition) const {
    if constexpr (HasIntegerUnlockLevel<std::remove_cv_t<T>>) {
      return definition && unlocked_at(definition->unlock_level);
    } else {
      return false;
    }
  }
  bool is_unlocked(const UnlockableDefinition& definition) const {
    return unlocked_at(definition.unlock_level);
  }

  // Experience for the first paid build of a placeable kind; the kind is recorded even when the
  // experience is refused at the cap.
  void reward_first_build(const Ref<PlaceableDefinition>& definition);
  // Experience for the first purchase of a land area.
  void reward_first_expansion(const std::string& id, std::int64_t price);
  // Coins plus every material at its shop buy price (0 without an offer), capped at MAX_VALUE.
  std::int64_t build_cost_value(const PlaceableDefinition& definition) const;
  std::int64_t build_reward(const PlaceableDefinition& definition) const;

  // Save support: set the experience without events or coins, and the reward history as saved
  // ({"level", "buildings", "areas"}; validated by the caller).
  bool restore_xp(std::int64_t value);
  Json reward_history() const;
  void restore_reward_history(const Json& history);

  const std::vector<std::string>& rewarded_buildings() const { return _rewarded_buildings; }
  const std::vector<std::string>& rewarded_areas() const { return _rewarded_areas; }
  std::int64_t rewarded_level() const { return _rewarded_level; }

 private:
  bool unlocked_at(std::int64_t unlock_level) const { return unlock_level >= 1 && unlock_level <= _level; }

  std::shared_ptr<const ContentRegistry> _registry;
  EconomySystem* _economy;
  std::int64_t _xp = 0;
  std::int64_t _level = 1;
  std::int64_t _rewarded_level = 1;
  std::vector<std::string> _rewarded_buildings;
  std::vector<std::string> _rewarded_areas;
  // Unlock level -> ids unlocked there, each once, in the registry's order.
  std::map<std::int64_t, std::vector<std::string>> _unlocks_by_level;
  bool _notifying = false;
};

}  // namespace brotelia
