/*
 * Turns JSON values and decimal texts into checked C++ values, and values back into a canonical
 * text or a hash. The field readers chain find_field with as_integer or as_number, so a missing
 * key, a wrong kind and a value out of range all end as the same nullopt or fallback. parse_json
 * scans the nesting depth before it parses, which bounds the later recursion over the values it
 * returns. canonical_text and content_hash walk a value recursively but differ in what they treat
 * as equal: the text ignores key order and number kind, the hash does not.
 */
#include "core/json.h"

#include <xxhash.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace brotelia {

std::optional<double> as_number(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  double d = value.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<std::int64_t> as_integer(const Json& value) {
  if (value.is_number_integer()) {
    // is_number_integer is also true for unsigned values, so these are singled out first; read
    // directly as signed, one above the signed maximum would wrap to a negative number.
    if (value.is_number_unsigned()) {
      std::uint64_t u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) return std::nullopt;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
    // The checks above leave only whole values in range, which keeps this cast well defined.
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

bool is_number_in(const Json& value, double lo, double hi) {
  auto d = as_number(value);
  return d && *d >= lo && *d <= hi;
}

bool is_integer_in(const Json& value, std::int64_t lo, std::int64_t hi) {
  auto i = as_integer(value);
  return i && *i >= lo && *i <= hi;
}

bool is_text(const Json& value) {
  return value.is_string();
}
bool is_boolean(const Json& value) {
  return value.is_boolean();
}

// The pointer refers into `object`, so it must not outlive it or be kept across a change to it. A
// key that is present with a JSON null gives a pointer to that null, not nullptr; the typed
// readers then refuse it by kind.
const Json* find_field(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(std::string(key));
  if (it == object.end()) return nullptr;
  return &*it;
}

// A value outside lo .. hi is refused, not clamped: with 1 .. 10, a stored 11 gives nullopt.
std::optional<std::int64_t> integer_field(const Json& object, std::string_view key, std::int64_t lo,
                                          std::int64_t hi) {
  const Json* v = find_field(object, key);
  if (!v) return std::nullopt;
  auto i = as_integer(*v);
  if (!i || *i < lo || *i > hi) return std::nullopt;
  return i;
}

std::optional<double> number_field(const Json& object, std::string_view key, double lo, double hi) {
  const Json* v = find_field(object, key);
  if (!v) return std::nullopt;
  auto d = as_number(*v);
  if (!d || *d < lo || *d > hi) return std::nullopt;
  return d;
}

std::optional<std::string> text_field(const Json& object, std::string_view key) {
  const Json* v = find_field(object, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<bool> boolean_field(const Json& object, std::string_view key) {
  const Json* v = find_field(object, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::int64_t integer_or(const Json& object, std::string_view key, std::int64_t fallback) {
  const Json* v = find_field(object, key);
  return v ? as_integer(*v).value_or(fallback) : fallback;
}

double number_or(const Json& object, std::string_view key, double fallback) {
  const Json* v = find_field(object, key);
  return v ? as_number(*v).value_or(fallback) : fallback;
}

bool boolean_or(const Json& object, std::string_view key, bool fallback) {
  const Json* v = find_field(object, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

namespace {
// False for an empty text, which is how the parsers below refuse "" and a lone "-".
bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

// The shape is checked on the digits without their sign, then the whole text is converted. Each
// number therefore has exactly one accepted spelling: "-5" passes, while "+5", "05" and " 5" do
// not.
std::optional<std::int64_t> parse_strict_int64(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (!all_digits(digits)) return std::nullopt;
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  // "-0" gets past the leading-zero test because its digits are just "0"; it would be a second
  // spelling of zero.
  if (text == "-0") return std::nullopt;
  std::int64_t out = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The shape is already right here, so this catches values beyond 64 bits, such as
  // "9223372036854775808".
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return out;
}

// The digit test covers the whole text, so any sign is refused.
std::optional<std::uint64_t> parse_strict_uint64(std::string_view text) {
  if (!all_digits(text)) return std::nullopt;
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  std::uint64_t out = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return out;
}

// Leading zeros are accepted here, unlike in the strict parsers: "007" gives 7.
std::optional<std::int64_t> parse_bounded_digits(std::string_view digits, std::int64_t max) {
  if (!all_digits(digits)) return std::nullopt;
  std::int64_t out = 0;
  for (char c : digits) {
    int d = c - '0';
    // Tests before multiplying, so `out` can never pass max or overflow. With max 25, "26" stops
    // at its second digit because 2 > (25 - 6) / 10 = 1, while "25" passes because 2 > (25 - 5) /
    // 10 = 2 is false.
    if (out > (max - d) / 10) return std::nullopt;
    out = out * 10 + d;
  }
  return out;
}

// Uses one counter and no recursion, so the scan itself is not at risk from deep text. With limit
// 1, `[[` is too deep at its second bracket, while `["["]` stays at depth 1. Whether brackets
// match is not checked; that is left to the parser.
bool nests_deeper_than(std::string_view text, int limit) {
  int depth = 0;
  bool in_text = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_text) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the text
      } else if (c == '"') {
        in_text = false;
      }
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<Json> parse_json(std::string_view text) {
  if (nests_deeper_than(text, MAX_JSON_DEPTH)) return std::nullopt;
  // With exceptions off, a syntax error comes back as a discarded value, which the next line turns
  // into nullopt.
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

namespace {
// Appends to one shared string instead of joining the texts of the children. Objects keep
// insertion order in this JSON type, so the keys are sorted through pointers, leaving the value
// untouched: {"b":1,"a":2.0} becomes {"a":2,"b":1}.
void canonical_into(const Json& v, std::string& out) {
  if (v.is_object()) {
    std::vector<const std::string*> keys;
    for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(&it.key());
    std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
    out += '{';
    bool first = true;
    for (const std::string* k : keys) {
      if (!first) out += ',';
      first = false;
      // Dumping the key as a JSON string adds its quotes and escapes.
      out += Json(*k).dump();
      out += ':';
      canonical_into(v.at(*k), out);
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ',';
      canonical_into(v[i], out);
    }
    out += ']';
  } else if (v.is_number()) {
    // Whole numbers and reals of the same value give the same text.
    auto i = as_integer(v);
    if (i) {
      out += std::to_string(*i);
    } else {
      out += Json(v.get<double>()).dump();
    }
  } else {
    out += v.dump();
  }
}
}  // namespace

namespace {
// Feeds the kind first, then the contents, so values of different kinds with the same bytes stay
// apart: 1 and 1.0 hash differently although their canonical texts match.
void hash_into(const Json& v, XXH3_state_t& state) {
  const auto kind = static_cast<unsigned char>(v.type());
  XXH3_64bits_update(&state, &kind, 1);
  // Sizes go in ahead of variable-length data to mark where each part ends; without them
  // ["ab","c"] and ["a","bc"] would be harder to tell apart.
  const auto add_size = [&state](std::size_t size) {
    const std::uint64_t n = size;
    XXH3_64bits_update(&state, &n, sizeof n);
  };
  switch (v.type()) {
    case Json::value_t::object:
      add_size(v.size());
      // Members are hashed in stored order, so the same members in another order count as a
      // different value.
      for (const auto& [key, member] : v.get_ref<const Json::object_t&>()) {
        add_size(key.size());
        XXH3_64bits_update(&state, key.data(), key.size());
        hash_into(member, state);
      }
      return;
    case Json::value_t::array:
      add_size(v.size());
      for (const Json& element : v.get_ref<const Json::array_t&>()) hash_into(element, state);
      return;
    case Json::value_t::string: {
      const std::string& text = v.get_ref<const std::string&>();
      add_size(text.size());
      XXH3_64bits_update(&state, text.data(), text.size());
      return;
    }
    case Json::value_t::boolean: {
      const unsigned char b = v.get<bool>() ? 1 : 0;
      XXH3_64bits_update(&state, &b, 1);
      return;
    }
    case Json::value_t::number_integer: {
      const std::int64_t i = v.get<std::int64_t>();
      XXH3_64bits_update(&state, &i, sizeof i);
      return;
    }
    case Json::value_t::number_unsigned: {
      const std::uint64_t u = v.get<std::uint64_t>();
      XXH3_64bits_update(&state, &u, sizeof u);
      return;
    }
    // The raw bytes of the real are hashed, so 0.0 and -0.0 differ.
    case Json::value_t::number_float: {
      const double d = v.get<double>();
      XXH3_64bits_update(&state, &d, sizeof d);
      return;
    }
    default: {  // null, and kinds a JSON text never gives
      const std::string text = v.dump();
      XXH3_64bits_update(&state, text.data(), text.size());
      return;
    }
  }
}
}  // namespace

std::uint64_t content_hash(const Json& value) {
  // The owning pointer frees the hash state on every way out, including an exception from the
  // walk.
  const std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> state(XXH3_createState(),
                                                                              XXH3_freeState);
  XXH3_64bits_reset(state.get());
  hash_into(value, *state);
  return XXH3_64bits_digest(state.get());
}

std::string canonical_text(const Json& value) {
  std::string out;
  canonical_into(value, out);
  return out;
}

}  // namespace brotelia
