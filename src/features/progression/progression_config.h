#pragma once
// The experience rules and the level curve. One packaged record is the game's configuration; rule
// systems read it through ProgressionSystem. Every sum of experience is done in 64 bits and capped,
// so a long curve or a large table can never wrap.
#include <cstdint>
#include <map>
#include <string_view>

#include "features/content/record_loader.h"

namespace brotelia {

class ContentRegistry;

struct ProgressionConfig {
  static constexpr std::string_view RECORD_TYPE = "ProgressionConfig";
  static constexpr std::int64_t MAX_XP = 2147483647;
  static constexpr std::int64_t MAX_LEVEL_LIMIT = 1000;

  std::int64_t xp_plant = 1;
  std::int64_t xp_harvest_divisor = 4;
  bool xp_harvest_round_up = false;
  std::int64_t level_reward_coins = 10;
  std::int64_t build_xp_min = 25;
  std::int64_t build_xp_max = 200;
  std::int64_t expansion_xp_min = 50;
  std::int64_t expansion_xp_max = 300;
  std::int64_t cost_xp_divisor = 4;
  std::int64_t max_level = 30;
  // Level -> experience needed to reach the next level, replacing the curve for that level.
  std::map<std::int64_t, std::int64_t> xp_table;

  // Experience needed to go from `level` to `level + 1`; 0 outside 1 .. max_level - 1.
  std::int64_t xp_for_level(std::int64_t level) const;
  // Total experience at which `level` begins; every level at or above max_level begins at the cap.
  std::int64_t total_xp_for_level(std::int64_t level) const;
  // The highest level whose start is not above `total`, at most max_level.
  std::int64_t level_for_xp(std::int64_t total) const;
  // The experience cap: the start of max_level (never above MAX_XP).
  std::int64_t xp_cap() const { return total_xp_for_level(max_level); }

  std::int64_t harvest_xp(std::int64_t sale_value) const;
  std::int64_t build_xp(std::int64_t cost_value) const;
  std::int64_t expansion_xp(std::int64_t price) const;
  // The sale value a harvest is scored on: price times quantity, held at the largest value that can
  // still matter (the cap times the harvest divisor) so the product cannot overflow.
  std::int64_t harvest_sale_value(std::int64_t price, std::int64_t quantity) const;

  bool is_valid() const;
  // Valid, and every unlock level of the (valid) catalog can be reached with this curve. Defined with
  // the catalog (content_registry.cpp): a record never includes the layer above it.
  bool supports(const ContentRegistry* registry) const;

  static ProgressionConfig from_record(RecordReader& reader);

 private:
  // The uncapped 64-bit sum of the steps below `level`; validity needs it before any capping.
  std::int64_t raw_total_xp_for_level(std::int64_t level) const;
};

}  // namespace brotelia
