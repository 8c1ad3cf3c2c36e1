#include "features/save/save_file_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace brotelia {
namespace {

void append_real(std::string& out, double value) {
  if (!std::isfinite(value)) {  // JSON has no form for these
    out += "null";
    return;
  }
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  (void)ec;  // 40 characters always hold 17 digits, sign, point and exponent
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out += text;
  // Keep a whole real a real, so it reads back as the same kind of number.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF included).
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto follows = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return i < text.size() && byte(i) >= lo && byte(i) <= hi;
  };
  const unsigned char lead = byte(at);
  if (lead >= 0xC2 && lead <= 0xDF) return follows(at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char lo = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char hi = lead == 0xED ? 0x9F : 0xBF;
    return follows(at + 1, lo, hi) && follows(at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char lo = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char hi = lead == 0xF4 ? 0x8F : 0xBF;
    return follows(at + 1, lo, hi) && follows(at + 2) && follows(at + 3) ? 4 : 0;
  }
  return 0;
}

// Quoted and escaped straight into the output: quote, backslash and the short escapes by name, other
// control characters as \u00xx, everything else (well-formed UTF-8 included) as it stands.
void append_text(std::string& out, const std::string& text) {
  static constexpr char HEX[] = "0123456789abcdef";
  const std::size_t start = out.size();
  out += '"';
  std::size_t plain = 0;  // start of the run not yet copied
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8_sequence(text, i);
      if (length == 0) {
        // A damaged text: the JSON library's own replacement of the bad bytes, as always written.
        out.resize(start);
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
      }
      i += length;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(text, plain, i - plain);
    out += '\\';
    switch (c) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '\b':
        out += 'b';
        break;
      case '\t':
        out += 't';
        break;
      case '\n':
        out += 'n';
        break;
      case '\f':
        out += 'f';
        break;
      case '\r':
        out += 'r';
        break;
      default:
        out += "u00";
        out += HEX[c >> 4];
        out += HEX[c & 0xF];
        break;
    }
    plain = ++i;
  }
  out.append(text, plain, std::string::npos);
  out += '"';
}

template <typename Integer>
void append_integer(std::string& out, Integer value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;  // 24 characters hold every 64-bit integer
  out.append(buffer, end);
}

void append_value(std::string& out, const Json& value, int depth) {
  auto newline = [&out](int level) {
    out += '\n';
    out.append(static_cast<std::size_t>(level), '\t');
  };
  switch (value.type()) {
    case Json::value_t::object: {
      if (value.empty()) {
        out += "{}";
        return;
      }
      using Member = Json::object_t::value_type;
      std::vector<const Member*> members;
      members.reserve(value.size());
      for (const Member& member : value.get_ref<const Json::object_t&>()) members.push_back(&member);
      // std::string compares its characters as unsigned bytes: ascending character-code order.
      const auto before = [](const Member* a, const Member* b) { return a->first < b->first; };
      if (!std::is_sorted(members.begin(), members.end(), before))
        std::sort(members.begin(), members.end(), before);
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
    case Json::value_t::number_integer:
      append_integer(out, value.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      append_integer(out, value.get<std::uint64_t>());
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::null:
      out += "null";
      return;
    default:  // kinds a snapshot never holds
      out += value.dump();
      return;
  }
}

}  // namespace

std::string SaveFileForm::encode(const Json& data) {
  std::string out;
  append_value(out, data, 0);
  return out;
}

std::optional<Json> SaveFileForm::decode(std::string_view text) {
  return parse_json(text);
}

}  // namespace brotelia
