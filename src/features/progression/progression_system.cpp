/*
 * Holds the experience total with the level derived from it, pays coins for new levels and tells
 * listeners. add_xp settles the total, the level and the wallet before it emits anything, and
 * refuses further grants while its events run. The first-time rewards note an id and then go
 * through add_xp. When loading, restore_xp must come before restore_reward_history, because it
 * resets the paid level that the history then overwrites.
 */
#include "features/progression/progression_system.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "core/caps.h"

namespace brotelia {

namespace {

// Sets the flag for the lifetime of a scope, so listeners that call back are refused.
class NotifyingScope {
 public:
  explicit NotifyingScope(bool& flag) : _flag(flag) { _flag = true; }
  // Clearing in the destructor also covers a listener that throws; otherwise the system would stay
  // busy and refuse every later grant.
  ~NotifyingScope() { _flag = false; }
  // A copy would clear the flag when it ended, while the first scope was still notifying.
  NotifyingScope(const NotifyingScope&) = delete;
  NotifyingScope& operator=(const NotifyingScope&) = delete;

 private:
  bool& _flag;
};

}  // namespace

ProgressionSystem::ProgressionSystem(Ref<ProgressionConfig> settings,
                                     std::shared_ptr<const ContentRegistry> registry, std::int64_t initial_xp,
                                     EconomySystem* economy)
    : config(std::move(settings)), _registry(std::move(registry)), _economy(economy) {
  assert(config && config->is_valid() && "Progression requires a valid configuration");
  assert(_registry && _registry->is_valid() && "Progression requires valid content");
  assert(initial_xp >= 0 && initial_xp <= config->xp_cap() && "Initial experience out of range");
  _xp = initial_xp;
  _level = config->level_for_xp(_xp);
  _rewarded_level = _level;

  std::map<std::int64_t, std::unordered_set<std::string>> seen;
  for (const UnlockableDefinition& d : _registry->get_unlockable_definitions()) {
    // A crop and its item may share an id; announce it once.
    if (seen[d.unlock_level].insert(d.id).second) _unlocks_by_level[d.unlock_level].push_back(d.id);
  }
}

std::int64_t ProgressionSystem::xp_in_level() const {
  if (_level >= config->max_level) return 0;
  // On the plain curve a total of 175 is level 3, which begins at 150, so this gives 25.
  return _xp - config->total_xp_for_level(_level);
}

bool ProgressionSystem::add_xp(std::int64_t amount, std::string_view reason) {
  if (_notifying || amount <= 0 || reason.empty()) return false;
  // Only the room below the cap is granted, so `xp_gained` may report less than was asked for.
  const std::int64_t gain = std::min(amount, config->xp_cap() - _xp);
  if (gain <= 0) return false;

  const std::int64_t previous_level = _level;
  _xp += gain;
  _level = config->level_for_xp(_xp);

  // Many levels at a large reward can pass 2^31 before the wallet's headroom is applied.
  std::int64_t coins =
      capped_mul(std::max<std::int64_t>(_level - _rewarded_level, 0), config->level_reward_coins);
  // Raised even without a wallet or when the wallet is full, so coins missed here are not paid
  // later.
  _rewarded_level = std::max(_rewarded_level, _level);
  bool paid = false;
  if (_economy) {
    coins = std::min(coins, EconomySystem::MAX_COINS - _economy->get_balance());
    // Counted as earnings at once; the wallet's change is announced with our own events below.
    if (coins > 0) paid = _economy->earn(coins, false, true);
  }

  NotifyingScope scope(_notifying);
  if (paid) _economy->changed.emit();
  xp_gained.emit(gain, _xp);
  // A level that unlocks nothing is still announced, with this empty list.
  static const std::vector<std::string> NOTHING;
  // In a jump from 2 to 5, listeners get 3, 4 and 5 in turn, but level() already returns 5 during
  // each call.
  for (std::int64_t level = previous_level + 1; level <= _level; ++level) {
    auto it = _unlocks_by_level.find(level);
    level_up.emit(level, it == _unlocks_by_level.end() ? NOTHING : it->second);
  }
  return true;
}

std::int64_t ProgressionSystem::build_cost_value(const PlaceableDefinition& definition) const {
  return definition.build_cost_value([this](const std::string& item_id) -> std::int64_t {
    auto offer = _registry->get_offer(item_id);
    // An item without an offer adds nothing to the cost.
    return offer ? offer->buy_price : 0;
  });
}

std::int64_t ProgressionSystem::build_reward(const PlaceableDefinition& definition) const {
  return config->build_xp(build_cost_value(definition));
}

void ProgressionSystem::reward_first_build(const Ref<PlaceableDefinition>& definition) {
  // Leaving before the kind is recorded matters: add_xp would refuse during a notification, and
  // the kind would be marked as rewarded without its experience.
  if (_notifying || !definition) return;
  // A free kind is neither rewarded nor recorded.
  if (definition->cost_coins <= 0 && definition->cost_materials.empty()) return;
  const std::string& id = definition->id;
  if (std::find(_rewarded_buildings.begin(), _rewarded_buildings.end(), id) != _rewarded_buildings.end())
    return;
  // Recorded before the grant, so listeners called from add_xp already find it in the list.
  _rewarded_buildings.push_back(id);
  add_xp(build_reward(*definition), "first_build");
}

void ProgressionSystem::reward_first_expansion(const std::string& id, std::int64_t price) {
  // As with buildings, a call during a notification must not use up the area's only reward.
  if (_notifying) return;
  if (std::find(_rewarded_areas.begin(), _rewarded_areas.end(), id) != _rewarded_areas.end()) return;
  _rewarded_areas.push_back(id);
  add_xp(config->expansion_xp(price), "first_expansion");
}

bool ProgressionSystem::restore_xp(std::int64_t value) {
  // A refused value leaves total, level and paid level untouched.
  if (_notifying || value < 0 || value > config->xp_cap()) return false;
  _xp = value;
  _level = config->level_for_xp(_xp);
  _rewarded_level = _level;
  return true;
}

Json ProgressionSystem::reward_history() const {
  Json history = Json::object();
  history["level"] = _rewarded_level;
  history["buildings"] = _rewarded_buildings;
  history["areas"] = _rewarded_areas;
  return history;
}

void ProgressionSystem::restore_reward_history(const Json& history) {
  // The save section validated the record; read it defensively all the same.
  if (const Json* level = find_field(history, "level")) {
    // A missing or non-integer level keeps the paid level that is already set.
    if (auto value = as_integer(*level)) _rewarded_level = *value;
  }
  auto texts = [&](std::string_view key) {
    std::vector<std::string> out;
    const Json* list = find_field(history, key);
    if (list && list->is_array())
      for (const Json& entry : *list)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
  };
  // Unlike the level, a missing list empties what was held; entries that are not text are dropped.
  _rewarded_buildings = texts("buildings");
  _rewarded_areas = texts("areas");
}

}  // namespace brotelia
