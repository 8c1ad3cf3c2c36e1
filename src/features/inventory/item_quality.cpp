/*
 * Converts between item ids, quality levels and stack keys, and prices a stack by its level. key
 * builds what base_id and from_key take apart, and the level indexes the suffix, name and
 * multiplier tables alike, so their order must match the enum.
 */
#include "features/inventory/item_quality.h"

#include <cmath>

#include "core/caps.h"
#include "core/identifier.h"
#include "core/text.h"

namespace brotelia {

bool ItemQuality::valid(std::int64_t quality) {
  return quality >= NORMAL && quality <= DIAMOND;
}

std::string ItemQuality::key(std::string_view id, std::int64_t quality) {
  if (!valid(quality) || !is_valid_identifier(id)) return {};
  if (quality == NORMAL) return std::string(id);
  return std::string(id) + "@" + std::string(SUFFIXES[quality]);
}

std::string ItemQuality::base_id(std::string_view stack) {
  return std::string(stack.substr(0, stack.find('@')));
}

int ItemQuality::from_key(std::string_view stack) {
  std::size_t at = stack.find('@');
  // Without an "@", at is npos and substr takes the whole key as the id.
  if (!is_valid_identifier(stack.substr(0, at))) return -1;
  if (at == std::string_view::npos) return NORMAL;
  std::string_view suffix = stack.substr(at + 1);  // a further "@" leaves it matching no suffix
  // The search starts at SILVER because NORMAL has an empty suffix: "carrot@" gives -1, while
  // "carrot@gold" gives 2.
  for (int level = SILVER; level <= DIAMOND; ++level) {
    if (suffix == SUFFIXES[level]) return level;
  }
  return -1;
}

std::string ItemQuality::name(std::int64_t quality) {
  if (!valid(quality)) return {};
  return tr(NAMES[quality]);
}

bool ItemQuality::is_valid() const {
  // The size is tested first, so reading multipliers[0] is valid even for an empty list.
  if (multipliers.size() != COUNT || multipliers[0] != 1.0) return false;
  for (double m : multipliers) {
    if (!std::isfinite(m) || m < MIN_MULTIPLIER || m > MAX_MULTIPLIER) return false;
  }
  return true;
}

std::int64_t ItemQuality::sale_price(std::int64_t base, std::int64_t quality) const {
  if (!valid(quality) || static_cast<std::size_t>(quality) >= multipliers.size()) return 0;
  // Fractions are dropped: a base of 5 at silver's default 1.25 gives 6.25, so 6.
  double price = std::floor(static_cast<double>(base) * multipliers[quality]);
  // Compare as reals before converting, so a huge product cannot overflow the integer.
  if (!(price > 0.0)) return 0;
  if (price >= static_cast<double>(MAX_VALUE)) return MAX_VALUE;
  return static_cast<std::int64_t>(price);
}

ItemQuality ItemQuality::from_record(RecordReader& reader) {
  ItemQuality quality;
  // A record without the field keeps the default multipliers.
  if (reader.has("multipliers")) quality.multipliers = reader.numbers("multipliers");
  return quality;
}

}  // namespace brotelia
