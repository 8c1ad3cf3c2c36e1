#pragma once
// Item id -> quantity, as used by costs and yields. Quantities are kept in 64 bits so that an authored
// value beyond the cap stays visibly out of range instead of wrapping.
#include <cstdint>
#include <map>
#include <string>

namespace brotelia {

using ItemAmounts = std::map<std::string, std::int64_t>;

}  // namespace brotelia
