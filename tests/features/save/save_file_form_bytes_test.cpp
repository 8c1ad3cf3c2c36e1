// The file form's encoder writes texts straight into the output; its bytes must stay those of the
// encoder it replaced (every text through the JSON library's own dump) for every value, or files
// written before and after would differ for the same farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../../../bench/fullest_farm.h"
#include "core/pcg32.h"
#include "features/save/save_file_form.h"

namespace brotelia {
namespace {

// The encoder as it was, kept only here as the reference.
namespace reference {

void append_real(std::string& out, double value) {
  // JSON has no form for infinity or NaN, so both become null and do not read back as numbers.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[40];
  // Seventeen significant digits tell every double apart. The longest result, with sign, point and
  // an exponent such as e-308, has 24 characters, so the buffer of 40 cannot run out and the error
  // code can be ignored.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  (void)ec;
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out += text;
  // Keeps a whole real from reading back as an integer: 2.0 is printed as "2" and becomes "2.0",
  // while 1e+300 already has an "e" or a point and stays as it is.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void append_text(std::string& out, const std::string& text) {
  // The replace handler puts U+FFFD where the UTF-8 is broken; the library's default handler would
  // throw on such a text.
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Recursive; depth is the number of tabs before the closing bracket, and the entries stand one
// level deeper. The caller has already written whatever precedes the value on its line, such as
// the key and ": ".
void append_value(std::string& out, const Json& value, int depth) {
  auto newline = [&out](int level) {
    out += '\n';
    out.append(static_cast<std::size_t>(level), '\t');
  };
  switch (value.type()) {
    case Json::value_t::object: {
      // An empty object stays on one line as "{}"; without this exit the newline calls below would
      // spread it over two. Empty arrays do the same.
      if (value.empty()) {
        out += "{}";
        return;
      }
      using Member = Json::object_t::value_type;
      // Sorts pointers, so neither the members nor their subtrees are copied and the value passed
      // in keeps its own order.
      std::vector<const Member*> members;
      for (const Member& member : value.get_ref<const Json::object_t&>()) members.push_back(&member);
      // std::string compares by unsigned byte, so "B" (0x42) comes before "a" (0x61), and a key
      // starting with 0xC3 comes after every ASCII key.
      std::sort(members.begin(), members.end(),
                [](const Member* a, const Member* b) { return a->first < b->first; });
      out += '{';
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        newline(depth + 1);
        append_text(out, members[i]->first);
        out += ": ";
        append_value(out, members[i]->second, depth + 1);
      }
      newline(depth);
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        newline(depth + 1);
        append_value(out, value[i], depth + 1);
      }
      newline(depth);
      out += ']';
      return;
    }
    case Json::value_t::string:
      append_text(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::number_float:
      append_real(out, value.get<double>());
      return;
    // Integers, booleans and null have a single form, so the library's own dump serves for them.
    default:
      out += value.dump();
      return;
  }
}

std::string encode(const Json& data) {
  std::string out;
  append_value(out, data, 0);
  return out;
}

}  // namespace reference

// Texts that reach every branch of the escaping and of UTF-8 checking: each control character, the
// escapes, well-formed sequences at the edges of every range, and the damaged forms (stray
// continuations, overlong forms, surrogates, beyond U+10FFFF, cut short at the end or mid-text).
std::vector<std::string> edge_texts() {
  // The text with a zero byte passes its length, 3 + 1 + 6 = 10, because a plain literal would end
  // at the zero. "a\xBF" and "b" are separate literals because a hex escape takes every hex digit
  // after it, and "b" is one.
  std::vector<std::string> texts = {"",
                                    "plain",
                                    "\"quoted\" \\back\\slash/",
                                    "\b\f\n\r\t",
                                    std::string("nul\0inside", 10),
                                    "\x7F",
                                    "Cenoura dourada \xC3\xA9 \xC3\xA7\xC3\xA3o",
                                    "\xC2\x80\xDF\xBF",
                                    "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
                                    "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                                    "\x80",
                                    "a\xBF"
                                    "b",
                                    "\xC0\xAF",
                                    "\xC1\xBF",
                                    "\xE0\x9F\xBF",
                                    "\xED\xA0\x80",
                                    "\xF0\x8F\xBF\xBF",
                                    "\xF4\x90\x80\x80",
                                    "\xF5\x80\x80\x80",
                                    "\xFF\xFE",
                                    "end \xC3",
                                    "end \xE2\x82",
                                    "end \xF0\x9F\x98",
                                    "mid \xE2\x82x \xF0\x9F\x98y",
                                    "mix \xC3\xA9\xFF\n\xC3"};
  // The "x" behind each control character shows that the encoder carries on correctly after an
  // escape.
  for (int c = 0; c < 0x20; ++c) texts.push_back(std::string(1, static_cast<char>(c)) + "x");
  // Random byte soup, mostly high bytes, for the damaged forms nobody thought of.
  Pcg32 rng(20240611);
  // The seed is fixed, so a failing text comes up again on the next run. Lengths go from 0 to 11,
  // which cuts many sequences short at the end of the text.
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    const int length = static_cast<int>(rng.next_u32() % 12);
    for (int i = 0; i < length; ++i) {
      const std::uint32_t draw = rng.next_u32();
      // About one draw in four gives an ASCII byte, the rest a byte from 0x80 up: a draw of 8
      // gives 0x08, a draw of 5 gives 0x85.
      text += static_cast<char>(draw % 4 == 0 ? draw % 0x80 : 0x80 + draw % 0x80);
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(SaveFileFormBytes, EveryTextAsKeyAndValueGivesTheFormerBytes) {
  for (const std::string& text : edge_texts()) {
    // The text stands as a key, as a member's value and as an array element, so all three ways
    // into the text writer are compared. The other elements put each scalar kind beside it.
    const Json value = Json::object({{text, text}, {"list", Json::array({text, 1, -2, 2.5, true, nullptr})}});
    // Stops at the first difference, since one fault could repeat over thousands of texts;
    // PrintToString makes unprintable bytes readable in the message.
    ASSERT_EQ(SaveFileForm::encode(value), reference::encode(value)) << testing::PrintToString(text);
  }
}

TEST(SaveFileFormBytes, NumbersAndNestingGiveTheFormerBytes) {
  // Keys are out of order on both levels, and empty containers sit at several depths, so sorting,
  // indentation and the one-line empty forms are all compared.
  const Json value = Json::parse(R"({"z": [[], {}, [[{}]]], "a": {"c": 1, "b": {"y": [1, 2]}}, "B": false})");
  Json numbers =
      Json::array({0, -1, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                   std::numeric_limits<std::uint64_t>::max(), 0.0, -0.0, 1e-320, 2.0, 1.0 / 3.0,
                   std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()});
  // Bare scalars and an empty object also go in as the root, where no enclosing container has
  // written anything yet.
  for (const Json& each : {value, numbers, Json(7), Json("top"), Json(nullptr), Json::object()})
    EXPECT_EQ(SaveFileForm::encode(each), reference::encode(each));
}

// Every save fixture (schemas 1 to 21, and what their migrations give) and the fullest farm.
TEST(SaveFileFormBytes, SavedFarmsGiveTheFormerBytes) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(BROTELIA_FIXTURES_DIR) + "/saves")) {
    if (entry.path().extension() != ".json") continue;
    // Binary mode hands the decoder the bytes exactly as they are on disk, without newline
    // translation.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<Json> value = SaveFileForm::decode(text.str());
    ASSERT_TRUE(value) << entry.path();
    EXPECT_EQ(SaveFileForm::encode(*value), reference::encode(*value)) << entry.path();
    ++files;
  }
  // Without this count an empty fixture folder would let the loop pass without comparing anything.
  EXPECT_GT(files, 0);
  const fullest::PackagedConfig& config = fullest::PackagedConfig::get();
  ASSERT_TRUE(config.ok()) << config.error;
  const std::unique_ptr<FarmSession> farm = fullest::build_fullest_farm(config);
  // The elapsed time has a long fraction on purpose of the comparison: it needs many digits,
  // unlike a value such as 2.5.
  const Json snapshot = fullest::fixed_codec(config)->capture(*farm, 86400.123456789, false, 5);
  EXPECT_EQ(SaveFileForm::encode(snapshot), reference::encode(snapshot));
}

}  // namespace
}  // namespace brotelia
