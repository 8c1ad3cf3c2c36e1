/*
 * Pins down how JSON values and number texts are read: strictly, with an empty optional for
 * whatever does not fit. It also covers the canonical text, which makes equal documents compare
 * equal, and the nesting limit, which turns away deep input before the parser builds a value from
 * it.
 */
#include "core/json.h"

#include <gtest/gtest.h>

namespace brotelia {
namespace {

// The value counts and not its spelling, so 3.0 reads as 3. The largest signed 64-bit number is
// accepted, while 18446744073709551615 fits only the unsigned type and is refused, not wrapped.
TEST(JsonReadersTest, IntegerAcceptsWholeRealsAndRefusesTheRest) {
  struct Case {
    const char* json;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {"3", 3},
      {"3.0", 3},
      {"-2", -2},
      {"3.5", std::nullopt},
      {"true", std::nullopt},
      {"\"3\"", std::nullopt},
      {"null", std::nullopt},
      {"1e300", std::nullopt},
      {"9223372036854775807", INT64_MAX},
      {"18446744073709551615", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(as_integer(Json::parse(c.json)), c.expected) << c.json;
  }
}

TEST(JsonReadersTest, BoundedFields) {
  Json obj = Json::parse(R"({"a": 5, "b": 5.0, "c": false, "d": "x", "e": 2.5})");
  // Both bounds are inclusive: 5 passes for 0 to 5 and fails for 0 to 4. A missing field and one
  // of the wrong type give the same empty result.
  EXPECT_EQ(integer_field(obj, "a", 0, 5), 5);
  EXPECT_EQ(integer_field(obj, "b", 0, 5), 5);
  EXPECT_EQ(integer_field(obj, "a", 0, 4), std::nullopt);
  EXPECT_EQ(integer_field(obj, "c", 0, 5), std::nullopt);
  EXPECT_EQ(integer_field(obj, "missing", 0, 5), std::nullopt);
  EXPECT_EQ(number_field(obj, "e", 0, 3), 2.5);
  EXPECT_EQ(number_field(obj, "c", 0, 3), std::nullopt);
  EXPECT_EQ(text_field(obj, "d"), "x");
  EXPECT_EQ(text_field(obj, "a"), std::nullopt);
  EXPECT_EQ(boolean_field(obj, "c"), false);
  // A boolean is not a number, even though true would convert to 1 and lie within the range.
  EXPECT_FALSE(is_number_in(Json(true), 0, 1));
}

TEST(JsonReadersTest, StrictDecimalTexts) {
  EXPECT_EQ(parse_strict_int64("0"), 0);
  EXPECT_EQ(parse_strict_int64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(parse_strict_int64("9223372036854775808"), std::nullopt);
  // Only the one plain spelling of a number is accepted, so a sign without need, a leading zero or
  // a space is refused.
  for (const char* bad : {"", "-", "+1", " 1", "1 ", "01", "-0", "1.0", "1e3", "abc"}) {
    EXPECT_EQ(parse_strict_int64(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(parse_strict_uint64("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(parse_strict_uint64("-1"), std::nullopt);
  // A value above the limit is refused, not cut down to it.
  EXPECT_EQ(parse_bounded_digits("99999999999", 2147483647), std::nullopt);
  EXPECT_EQ(parse_bounded_digits("2147483647", 2147483647), 2147483647);
  EXPECT_EQ(parse_bounded_digits("", 10), std::nullopt);
}

TEST(JsonReadersTest, CanonicalTextSortsKeysAndUnifiesWholeNumbers) {
  Json a = Json::parse(R"({"b": [1, 2.0], "a": {"y": 1, "x": 0.5}})");
  Json b = Json::parse(R"({"a": {"x": 0.5, "y": 1.0}, "b": [1.0, 2]})");
  EXPECT_EQ(canonical_text(a), canonical_text(b));
  // Keys are sorted and 2.0 is written as 2, but list order is kept because it carries meaning.
  EXPECT_EQ(canonical_text(a), R"({"a":{"x":0.5,"y":1},"b":[1,2]})");
  EXPECT_NE(canonical_text(Json::parse("[1,2]")), canonical_text(Json::parse("[2,1]")));
}

// Builds nested lists around a text: depth 2 with "1" inside gives [[1]].
std::string lists(int depth, std::string_view inside = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(inside) +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReadersTest, DeepNestingIsRefusedBeforeParsing) {
  EXPECT_TRUE(parse_json(lists(MAX_JSON_DEPTH, "1")).has_value());
  EXPECT_FALSE(parse_json(lists(MAX_JSON_DEPTH + 1, "1")).has_value());
  // Far deeper than the stack could take while the value is built, copied or freed.
  EXPECT_FALSE(parse_json(lists(60000)).has_value());
  std::string objects;
  for (int i = 0; i < 60000; ++i) objects += R"({"a":)";
  objects += "1" + std::string(60000, '}');
  EXPECT_FALSE(parse_json(objects).has_value());
  // Shallow but unfinished, so here it is the parse that fails and not the depth check.
  EXPECT_FALSE(parse_json(R"({"a": )").has_value());

  struct Case {
    std::string text;
    bool deeper;
  };
  const Case cases[] = {
      {lists(3), false},
      {lists(4), true},
      {R"(["[[[[["])", false},        // brackets inside a text do not count
      {R"(["\"[[[["])", false},       // nor after an escaped quote
      {R"(["\\", [[[[]]]]])", true},  // an escaped backslash escapes no quote
      {R"({"k": {"k": [{}]}})", true},
      {"]]]][[[", false},  // not JSON, left to the parser
  };
  // The limit of 3 is itself allowed. Lists and objects count together: {"k": {"k": [{}]}} opens
  // two objects, a list and another object, which makes 4.
  for (const Case& c : cases) EXPECT_EQ(nests_deeper_than(c.text, 3), c.deeper) << c.text;
}

}  // namespace
}  // namespace brotelia
