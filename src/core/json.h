#pragma once
// Strict readers over JSON values. Numbers read back from disk may be reals: an integer field accepts a
// real without fractional part and refuses booleans and texts.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace brotelia {

using Json = nlohmann::ordered_json;

// A finite JSON number (not a boolean).
std::optional<double> as_number(const Json& value);
// A JSON number without fractional part that fits a signed 64-bit integer.
std::optional<std::int64_t> as_integer(const Json& value);
bool is_number_in(const Json& value, double lo, double hi);
bool is_integer_in(const Json& value, std::int64_t lo, std::int64_t hi);
bool is_text(const Json& value);
bool is_boolean(const Json& value);

// Field access on objects: absent keys and non-objects give nullopt.
const Json* find_field(const Json& object, std::string_view key);
std::optional<std::int64_t> integer_field(const Json& object, std::string_view key, std::int64_t lo,
                                          std::int64_t hi);
std::optional<double> number_field(const Json& object, std::string_view key, double lo, double hi);
std::optional<std::string> text_field(const Json& object, std::string_view key);
std::optional<bool> boolean_field(const Json& object, std::string_view key);
// The whole number at `key` (see as_integer), or `fallback` when it is absent or not one: for readers
// of data that was validated before, or that may be missing a field.
std::int64_t integer_or(const Json& object, std::string_view key, std::int64_t fallback);
// The same for a number (see as_number) and for a boolean.
double number_or(const Json& object, std::string_view key, double fallback);
bool boolean_or(const Json& object, std::string_view key, bool fallback = false);

// Strict decimal text of a signed 64-bit integer: an optional '-' then digits, no blanks, no '+',
// no leading zeros (except "0"), within range.
std::optional<std::int64_t> parse_strict_int64(std::string_view text);
// Strict decimal text of an unsigned 64-bit integer.
std::optional<std::uint64_t> parse_strict_uint64(std::string_view text);
// Bounded parse of a run of decimal digits (no sign); nullopt when empty, not digits, or above max.
std::optional<std::int64_t> parse_bounded_digits(std::string_view digits, std::int64_t max);

// The deepest nesting of lists and objects accepted in a JSON text read from disk. Saves and content
// records need a handful of levels; far deeper text is hostile or broken, and copying or walking a value
// that deep would overflow the stack.
constexpr int MAX_JSON_DEPTH = 64;
// The value of a JSON text (of any kind), or nullopt when it is not JSON or nests lists and objects
// deeper than MAX_JSON_DEPTH; the depth is checked before the value is built.
std::optional<Json> parse_json(std::string_view text);
// Whether the lists and objects of a text nest deeper than `limit`, read without parsing (brackets inside
// texts do not count).
bool nests_deeper_than(std::string_view text, int limit);

// Compact JSON with keys sorted at every level; equal values give equal texts.
std::string canonical_text(const Json& value);
// A hash of a value's kinds and contents, keys in their order: equal for the same value, so a value
// known by it can be told unchanged without keeping a copy. Not stable across versions; never saved.
std::uint64_t content_hash(const Json& value);
// Deep copy (ordered_json copies deeply; named for intent at the save boundary).
inline Json deep_copy(const Json& value) {
  return value;
}

}  // namespace brotelia
