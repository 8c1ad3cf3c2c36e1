#pragma once
// The achievements ledger: 17 named statistics of what the player has done, the achievements they
// unlocked and the crops ever planted. Statistics only rise; an unlocked achievement stays unlocked.
// The ledger never talks to the platform: a bridge listens to its events.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/ref.h"
#include "core/signal.h"
#include "features/platform/achievement_catalog.h"
#include "features/platform/achievement_definition.h"

namespace brotelia {

class Achievements {
 public:
  static constexpr std::int64_t MAX_VALUE = 2147483647;
  static constexpr std::size_t MAX_PLANTED = 64;
  static constexpr std::array<std::string_view, 17> STATISTICS = AchievementDefinition::STATISTICS;
  // Must be present in a saved record.
  static constexpr std::array<std::string_view, 4> REQUIRED_STATISTICS = {"harvested", "order_completed",
                                                                          "level_up", "placed"};
  // Keep the highest value reported instead of adding it up.
  static constexpr std::array<std::string_view, 4> PEAK_STATISTICS = {"level_up", "reputation", "lots_owned",
                                                                      "species_planted"};
  // Left out of the saved record while 0.
  static constexpr std::array<std::string_view, 10> SPARSE_STATISTICS = {
      "sold",       "coins_earned", "gold_harvested", "reputation", "mill_built",
      "bread_made", "chickens",     "milk_collected", "composted",  "fast_seconds"};
  // Never saved: rebuilt from other state at load.
  static constexpr std::array<std::string_view, 2> DERIVED_STATISTICS = {"lots_owned", "species_planted"};

  // The packaged catalog ("features/platform/default_achievements"), or an empty catalog with an error
  // line when it cannot be loaded.
  static Ref<AchievementCatalog> default_catalog();

  // The catalog must be valid.
  explicit Achievements(Ref<AchievementCatalog> definitions = default_catalog());
  Achievements(const Achievements&) = delete;
  Achievements& operator=(const Achievements&) = delete;

  Ref<AchievementCatalog> catalog;

  Signal<> changed;
  // (statistic name, new value)
  Signal<const std::string&, std::int64_t> statistic_changed;
  Signal<Ref<AchievementDefinition>> unlocked;

  static bool is_peak(std::string_view statistic);
  static bool is_derived(std::string_view statistic);

  // Adds value (or, for a peak statistic, keeps the larger of the two). False while publishing, for an
  // unknown name, a value outside 1 .. MAX_VALUE, or when the statistic would not change.
  bool record(std::string_view statistic, std::int64_t value = 1);
  // Notes a crop planted for the first time and raises "species_planted".
  bool plant(std::string_view crop_id);
  // Raises a peak statistic and unlocks what it reaches, without events (used at load).
  void catch_up(std::string_view statistic, std::int64_t value);
  // Unlocks, without events, what the statistics already reach.
  void reconcile();

  bool is_unlocked(std::string_view id) const;
  // 0 for a name that has no value.
  std::int64_t value(std::string_view statistic) const;
  // Identifiers in unlock order.
  const std::vector<std::string>& unlocked_ids() const { return _unlocked; }
  // Crop identifiers in first-planting order.
  const std::vector<std::string>& planted() const { return _planted; }
  bool is_publishing() const { return _publishing; }

  // {"statistics": every saved statistic at 0, "unlocked": []}
  static Json empty_snapshot();
  Json snapshot() const;
  // Refused while publishing or when the record does not validate against this ledger's catalog.
  bool restore(const Json& data);
  // "" or the Portuguese reason the record is refused.
  static std::string validate_snapshot(const Json& data,
                                       const Ref<AchievementCatalog>& definitions = default_catalog());

 private:
  // Stores the new value of statistic `index` and appends, in catalog order, the definitions of that
  // statistic it reaches; returns them.
  std::vector<Ref<AchievementDefinition>> store(std::size_t index, std::int64_t value);
  std::size_t catalog_index(std::string_view id) const;

  std::array<std::int64_t, 17> _values{};
  std::vector<std::string> _unlocked;
  // Parallel to the catalog's definitions.
  std::vector<bool> _unlocked_flags;
  std::vector<std::string> _planted;
  bool _publishing = false;
};

}  // namespace brotelia
