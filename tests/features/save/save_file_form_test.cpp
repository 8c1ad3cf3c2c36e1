/*
 * Checks the save text at its edges with fixed expected results: the exact bytes of a nested
 * value, number round trips, texts that must be refused, repair of broken UTF-8 and the size
 * limit. The tests call SaveFileForm directly and share no state, so they can run in any order.
 */
#include "features/save/save_file_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace brotelia {
namespace {

TEST(SaveFileFormTest, WritesTabsSortedKeysAndKeepsNumberKinds) {
  Json data = Json::object();
  data["z"] = Json::array({1, 2.5, Json::object(), Json::array()});
  data["a"] = Json::object({{"y", nullptr}, {"b", true}});
  data["B"] = "x\"\n";
  data["\xC3\xA9"] = -7;  // "é" sorts after every ASCII key by byte
  data["n"] = 2.0;
  // By first byte the keys run B (0x42), a (0x61), n, z, then 0xC3, whatever the order of
  // insertion. The real 2.0 keeps its ".0" while the integers 1 and -7 get none.
  const std::string expected =
      "{\n"
      "\t\"B\": \"x\\\"\\n\",\n"
      "\t\"a\": {\n"
      "\t\t\"b\": true,\n"
      "\t\t\"y\": null\n"
      "\t},\n"
      "\t\"n\": 2.0,\n"
      "\t\"z\": [\n"
      "\t\t1,\n"
      "\t\t2.5,\n"
      "\t\t{},\n"
      "\t\t[]\n"
      "\t],\n"
      "\t\"\xC3\xA9\": -7\n"
      "}";
  EXPECT_EQ(SaveFileForm::encode(data), expected);
}

TEST(SaveFileFormTest, RealsUseSeventeenDigitsAndReadBackUnchanged) {
  EXPECT_EQ(SaveFileForm::encode(Json(0.1)), "0.10000000000000001");
  EXPECT_EQ(SaveFileForm::encode(Json(1e300)), "1.0000000000000001e+300");
  // The last two are whole numbers, where only the written form shows that they are reals; 5e-324
  // is the smallest positive double.
  const double reals[] = {0.1, 1.0 / 3.0, -2.5e-7, 5e-324, std::numeric_limits<double>::max(), 123456789.0};
  for (double real : reals) {
    auto back = SaveFileForm::decode(SaveFileForm::encode(Json(real)));
    ASSERT_TRUE(back) << real;
    EXPECT_TRUE(back->is_number_float()) << real;
    EXPECT_EQ(back->get<double>(), real);
  }
  // Large integers stay exact integers, not reals.
  for (std::int64_t whole : {std::int64_t{9007199254740993}, std::numeric_limits<std::int64_t>::min()}) {
    auto back = SaveFileForm::decode(SaveFileForm::encode(Json(whole)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get<std::int64_t>(), whole);
  }
  EXPECT_EQ(SaveFileForm::encode(Json(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
  EXPECT_EQ(SaveFileForm::encode(Json(std::numeric_limits<double>::quiet_NaN())), "null");
}

TEST(SaveFileFormTest, DecodesAnyJsonValueAndRefusesTheRest) {
  EXPECT_EQ(*SaveFileForm::decode("[1, \"a\"]"), Json::array({1, "a"}));
  EXPECT_EQ(*SaveFileForm::decode("\"text\""), Json("text"));
  // In order: no text, an unclosed object, a trailing comma, a second value after the first, a cut
  // literal and a byte that is not UTF-8.
  for (const char* bad : {"", "{", "{\"a\": 1,}", "{} {}", "nul", "\"\xFF\""}) {
    EXPECT_FALSE(SaveFileForm::decode(bad)) << bad;
  }
}

TEST(SaveFileFormTest, BrokenUtf8InATextStillGivesAFileThatReads) {
  std::string text = SaveFileForm::encode(Json::object({{"name", "fazenda \xFF"}}));
  auto back = SaveFileForm::decode(text);
  ASSERT_TRUE(back);
  // The single byte 0xFF comes back as the three bytes of U+FFFD; the text before it is unchanged.
  EXPECT_EQ(back->at("name"), "fazenda \xEF\xBF\xBD");
}

TEST(SaveFileFormTest, SizeLimitIsInclusive) {
  EXPECT_TRUE(SaveFileForm::fits(std::string(SaveFileForm::MAX_BYTES, 'x')));
  EXPECT_FALSE(SaveFileForm::fits(std::string(SaveFileForm::MAX_BYTES + 1, 'x')));
}

}  // namespace
}  // namespace brotelia
