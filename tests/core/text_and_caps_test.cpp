/*
 * Covers text filling and number formatting, the identifier rule and the arithmetic that stops at
 * a cap. The translator and the C locale are state of the whole process, so the tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/caps.h"
#include "core/identifier.h"
#include "core/text.h"

namespace brotelia {
namespace {

TEST(TextTest, FillsAfterLookup) {
  // The lookup has to see the pattern with %s still in it; a text already filled with "trigo"
  // would match no entry.
  set_translator([](std::string_view s) {
    return s == "Sem %s no celeiro" ? std::string("No %s in barn") : std::string(s);
  });
  EXPECT_EQ(trf("Sem %s no celeiro", "trigo"), "No trigo in barn");
  set_translator({});
  EXPECT_EQ(trf("Sem %s no celeiro", "trigo"), "Sem trigo no celeiro");
}

TEST(TextTest, FormatTable) {
  struct Case {
    std::string pattern;
    std::vector<FormatArg> args;
    std::string expected;
  };
  // 12.25 is exact in binary and so a true tie, which goes to the even digit, 12.2. A negative
  // number that rounds to zero loses its sign, and a placeholder without an argument stays as
  // written.
  const Case cases[] = {
      {"%d moedas", {25}, "25 moedas"}, {"%s e %s", {"a", "b"}, "a e b"},
      {"%.1f%%", {12.25}, "12.2%"},  // round-half-even of the binary value
      {"%02d:%02d", {5, 7}, "05:07"},   {"%s", {1.5}, "1.5"},
      {"%s falta", {}, "%s falta"},     {"%+d XP", {10}, "+10 XP"},
      {"%.2f", {-0.001}, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_text(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(TextTest, NumbersIgnoreTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because later setlocale calls may overwrite the string that the pointer refers to.
  std::string saved = old ? old : "C";
  // Both locales write a decimal comma. Where neither is installed, this part is skipped.
  if (std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(format_fixed(1.5, 1), "1.5");
    EXPECT_EQ(fill("%.2f", 2.0), "2.00");
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(format_number(0.1), "0.1");
  EXPECT_EQ(format_number(2.0), "2");
}

TEST(TextTest, Utf8LowerAndTrim) {
  EXPECT_EQ(utf8_lower("ÁGUA Ção ÉÊÍÓÔÕÚ"), "água ção éêíóôõú");
  EXPECT_EQ(utf8_lower("Trigo"), "trigo");
  EXPECT_EQ(trim("  x y \n"), "x y");
  EXPECT_TRUE(is_blank(" \t "));
}

TEST(IdentifierTest, Rule) {
  for (const char* good : {"carrot", "carrot_seed", "_x", "Abc9"})
    EXPECT_TRUE(is_valid_identifier(good)) << good;
  for (const char* bad : {"", "9lives", "has space", "ção", "a-b", "a.b"})
    EXPECT_FALSE(is_valid_identifier(bad)) << bad;
  EXPECT_FALSE(is_identifier_shaped(std::string(65, 'a'), 64));
  EXPECT_TRUE(is_identifier_shaped(std::string(64, 'a'), 64));
}

TEST(CapsTest, SaturatesAndRefuses) {
  // Three ways to meet a limit: capped_ stops at MAX_VALUE, sat_ at the end of the 64-bit range,
  // and checked_ returns nothing, as for 70000 * 70000 = 4900000000.
  EXPECT_EQ(capped_add(MAX_VALUE, 1), MAX_VALUE);
  EXPECT_EQ(capped_mul(MAX_VALUE, MAX_VALUE), MAX_VALUE);
  EXPECT_EQ(capped_mul(INT64_MAX, 2), MAX_VALUE);
  EXPECT_EQ(sat_add(INT64_MAX, 5), INT64_MAX);
  EXPECT_EQ(checked_add(MAX_VALUE - 1, 1), MAX_VALUE);
  EXPECT_EQ(checked_add(MAX_VALUE, 1), std::nullopt);
  EXPECT_EQ(checked_mul(70000, 70000), std::nullopt);
  EXPECT_EQ(cap_value(-3), 0);
}

}  // namespace
}  // namespace brotelia
