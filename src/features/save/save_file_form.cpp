#include "features/save/save_file_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

void append_text(std::string& out, const std::string& text) {
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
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
    default:  // null, booleans, integers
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
