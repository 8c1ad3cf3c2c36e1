#pragma once
// The text form of a save file: one tab per nesting level, object keys in ascending byte order,
// integers as integers and reals with 17 significant digits so every real reads back unchanged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace brotelia {

class SaveFileForm {
 public:
  // The largest save file, in bytes of UTF-8, on read and on write.
  static constexpr std::size_t MAX_BYTES = 1048576;

  // Texts that are not valid UTF-8 are written with U+FFFD in place of the bad bytes.
  static std::string encode(const Json& data);
  // The value of a JSON text (of any kind), or nullopt when it is not JSON, not valid UTF-8 or nested
  // deeper than MAX_JSON_DEPTH.
  static std::optional<Json> decode(std::string_view text);
  static bool fits(std::string_view text) { return text.size() <= MAX_BYTES; }
};

}  // namespace brotelia
