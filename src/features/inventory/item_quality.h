#pragma once
// The four quality levels of crops, stacks, recipes and orders: stack keys ("carrot", "carrot@gold"),
// names, and the sale multipliers of the shared quality record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/content/record_loader.h"

namespace brotelia {

struct ItemQuality {
  static constexpr std::string_view RECORD_TYPE = "ItemQuality";

  enum Quality : int { NORMAL = 0, SILVER = 1, GOLD = 2, DIAMOND = 3 };
  static constexpr int COUNT = 4;
  static constexpr std::array<std::string_view, COUNT> SUFFIXES = {"", "silver", "gold", "diamond"};
  // Portuguese source texts; show them through name().
  static constexpr std::array<std::string_view, COUNT> NAMES = {"Normal", "Prata", "Ouro", "Diamante"};
  static constexpr std::array<double, COUNT> DEFAULT_MULTIPLIERS = {1.0, 1.25, 1.6, 2.2};
  static constexpr double MIN_MULTIPLIER = 1.0;
  static constexpr double MAX_MULTIPLIER = 100.0;

  // Sale multipliers by level.
  std::vector<double> multipliers{DEFAULT_MULTIPLIERS.begin(), DEFAULT_MULTIPLIERS.end()};

  static bool valid(std::int64_t quality);
  // The stack key of an item at a quality; "" for an invalid quality or an id that is not an identifier.
  static std::string key(std::string_view id, std::int64_t quality = NORMAL);
  // The text before the first "@" (all of it when there is none).
  static std::string base_id(std::string_view stack);
  // The quality a stack key names, -1 when it names none.
  static int from_key(std::string_view stack);
  // The translated name of a level, "" for an invalid one.
  static std::string name(std::int64_t quality);

  bool is_valid() const;
  // floor(base x multiplier), kept within 0..2147483647; 0 for an invalid quality.
  std::int64_t sale_price(std::int64_t base, std::int64_t quality) const;

  static ItemQuality from_record(RecordReader& reader);
};

}  // namespace brotelia
