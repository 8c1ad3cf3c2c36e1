/*
 * Looks up, fills and measures text without consulting the locale. A pattern passes through the
 * installed translator, if there is one, and format_text then replaces its placeholders from left
 * to right, taking one argument for each. Numbers are written with std::to_chars or
 * std::to_string, with format_fixed and format_number doing the work for reals. The UTF-8 helpers
 * decode a code point, map it to lower case and encode it again, and bytes that do not decode are
 * kept as they are.
 */
#include "core/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace brotelia {

namespace {
Translator& translator() {
  // Built on the first call, so a lookup made while other globals are still being initialised
  // finds a valid, empty function.
  static Translator t;
  return t;
}
}  // namespace

std::string tr(std::string_view source) {
  const Translator& t = translator();
  if (!t) return std::string(source);
  return t(source);
}

void set_translator(Translator t) {
  translator() = std::move(t);
}

std::string format_fixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;
  // Room for the longest result: a sign, 309 integer digits, the point and 17 decimals.
  char buf[400];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  std::string out(buf, ptr);
  // A small negative value can round to nothing: -0.04 with one decimal comes out as "-0.0" and
  // loses its sign here to read "0.0".
  if (out.size() > 1 && out[0] == '-') {
    bool all_zero = true;
    for (char c : out.substr(1))
      if (c != '0' && c != '.') all_zero = false;
    if (all_zero) out.erase(0, 1);
  }
  return out;
}

std::string format_number(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  // Also catches negative zero, which std::to_chars would write as "-0".
  if (value == 0.0) return "0";
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

// Each '%' is parsed as flags, width, precision and conversion, with j running ahead while i stays
// on the '%', so an incomplete placeholder can still be copied whole. For example "%05.1f" with
// 2.5 makes the piece "2.5", then pads it to "002.5".
std::string format_text(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    std::size_t j = i + 1;
    if (j < pattern.size() && pattern[j] == '%') {
      out.push_back('%');
      i = j;
      continue;
    }
    bool zero_pad = false, left = false, plus = false;
    while (j < pattern.size() && (pattern[j] == '0' || pattern[j] == '-' || pattern[j] == '+')) {
      if (pattern[j] == '0') zero_pad = true;
      if (pattern[j] == '-') left = true;
      if (pattern[j] == '+') plus = true;
      ++j;
    }
    int width = 0;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9')
      width = width * 10 + (pattern[j++] - '0');
    // -1 means no precision was written; a bare '.' means zero decimals, as in printf.
    int precision = -1;
    if (j < pattern.size() && pattern[j] == '.') {
      ++j;
      precision = 0;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9')
        precision = precision * 10 + (pattern[j++] - '0');
    }
    // The pattern ended inside a placeholder: its tail is copied unchanged and no argument is
    // used.
    if (j >= pattern.size()) {
      out.append(pattern.substr(i));
      break;
    }
    char conv = pattern[j];
    // Not a placeholder after all. Only the '%' is written and i stays on it, so the characters
    // after it are read again as plain text: "5% off" survives intact.
    if (conv != 's' && conv != 'd' && conv != 'i' && conv != 'f' && conv != 'u') {
      out.push_back('%');
      continue;
    }
    if (next >= args.size()) {
      out.append(pattern.substr(i, j - i + 1));
      i = j;
      continue;
    }
    const auto& v = args[next++].value();
    std::string piece;
    if (conv == 's') {
      if (auto* s = std::get_if<std::string>(&v)) {
        piece = *s;
      } else if (auto* n = std::get_if<std::int64_t>(&v)) {
        piece = std::to_string(*n);
      } else {
        piece = format_number(std::get<double>(v));
      }
    } else if (conv == 'f') {
      double d = 0;
      if (auto* n = std::get_if<std::int64_t>(&v))
        d = static_cast<double>(*n);
      else if (auto* f = std::get_if<double>(&v))
        d = *f;
      else
        d = std::strtod(std::get<std::string>(v).c_str(), nullptr);
      piece = format_fixed(d, precision < 0 ? 6 : precision);
    } else {
      // Reals are cut toward zero, so 2.9 gives 2, and text gives its leading integer, or 0 when
      // it has none.
      std::int64_t n = 0;
      if (auto* k = std::get_if<std::int64_t>(&v))
        n = *k;
      else if (auto* f = std::get_if<double>(&v))
        n = std::isfinite(*f) ? static_cast<std::int64_t>(*f) : 0;
      else
        n = std::strtoll(std::get<std::string>(v).c_str(), nullptr, 10);
      piece = std::to_string(n);
    }
    // The sign goes in before the padding, so it counts toward the width: "%+05d" with 42 becomes
    // "+42", then "+0042".
    if (plus && conv != 's' && !piece.empty() && piece[0] != '-') piece.insert(piece.begin(), '+');
    if (static_cast<int>(piece.size()) < width) {
      std::size_t pad = static_cast<std::size_t>(width) - piece.size();
      if (left) {
        piece.append(pad, ' ');
      } else if (zero_pad && conv != 's') {
        // Zeros go after a sign: -7 at width 4 is "-007", not "00-7".
        std::size_t at = (!piece.empty() && (piece[0] == '-' || piece[0] == '+')) ? 1 : 0;
        piece.insert(at, pad, '0');
      } else {
        piece.insert(0, pad, ' ');
      }
    }
    out += piece;
    // Leaves i on the conversion letter, and the loop's own step moves past it.
    i = j;
  }
  return out;
}

namespace {
// Decodes one code point; invalid bytes pass through as themselves.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp) {
  auto b = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) {
    return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
  };
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
    cp = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
    return 2;
  }
  if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
    cp = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
    return 3;
  }
  if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
    cp = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
    return 4;
  }
  // No code point has this value, so the caller can tell a bad byte from a decoded character.
  cp = 0xFFFFFFFF;
  return 1;
}

void encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Case pairs sit either at a fixed distance (U+00C7 to U+00E7 is 32) or side by side, where the
// upper-case letter is even in some ranges and odd in others. The exclusions 0xD7, the
// multiplication sign, and 0x3A2, which is unassigned, have no lower case.
char32_t lower(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  if (cp >= 0x100 && cp <= 0x137 && (cp % 2) == 0) return cp + 1;
  if (cp >= 0x139 && cp <= 0x148 && (cp % 2) == 1) return cp + 1;
  if (cp >= 0x14A && cp <= 0x177 && (cp % 2) == 0) return cp + 1;
  if (cp == 0x178) return 0xFF;
  if (cp == 0x179 || cp == 0x17B || cp == 0x17D) return cp + 1;
  if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  return cp;
}
}  // namespace

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) {
    // Continuation bytes look like 10xxxxxx and are skipped, so "ação" counts 4 although it takes
    // 6 bytes.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string utf8_lower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    std::size_t n = decode(text, i, cp);
    if (cp == 0xFFFFFFFF) {
      // The original byte is copied, since encoding the marker value would write four unrelated
      // bytes.
      out.push_back(text[i]);
    } else {
      encode(lower(cp), out);
    }
    i += n;
  }
  return out;
}

std::string trim(std::string_view text) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  // The second loop stops at b, so text of nothing but white space ends with b == e and gives an
  // empty string.
  std::size_t b = 0, e = text.size();
  while (b < e && ws(text[b])) ++b;
  while (e > b && ws(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

bool is_blank(std::string_view text) {
  return trim(text).empty();
}

}  // namespace brotelia
