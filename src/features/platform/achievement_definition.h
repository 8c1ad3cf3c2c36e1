#pragma once
// One achievement: a statistic of the ledger and the value at which it unlocks. The identifier is also
// the achievement's name on the storefront's achievement service.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brotelia {

class RecordReader;

struct AchievementDefinition {
  static constexpr std::string_view RECORD_TYPE = "AchievementDefinition";
  static constexpr std::size_t MAX_ID_LENGTH = 64;

  // The statistics the ledger counts, in their fixed order (also the order of the saved record).
  static constexpr std::array<std::string_view, 17> STATISTICS = {
      "harvested",      "order_completed", "level_up",        "placed",     "giant_harvested", "sold",
      "coins_earned",   "gold_harvested",  "reputation",      "mill_built", "bread_made",      "chickens",
      "milk_collected", "lots_owned",      "species_planted", "composted",  "fast_seconds"};

  // Position of a statistic name in STATISTICS, none for an unknown name.
  static std::optional<std::size_t> statistic_index(std::string_view name);

  std::string id;
  // Translation keys of the title and the (possibly multi-line) description.
  std::string display_name;
  std::string description;
  std::string statistic = "harvested";
  std::int64_t target = 1;

  bool is_valid() const;
  static AchievementDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
