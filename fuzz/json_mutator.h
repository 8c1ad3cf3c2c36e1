#pragma once
// A mutator that changes JSON as JSON: one value of the document is replaced, dropped, copied or
// emptied, so the fuzzer reaches the checks behind the parser instead of only breaking the syntax.
// Text that is not JSON, and one mutation in four, go to libFuzzer's own byte mutations.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/json.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace brotelia::fuzz {

namespace detail {

inline Json interesting_value(std::mt19937& rng, const std::vector<Json*>& nodes) {
  static const std::vector<Json> VALUES = {0,
                                           1,
                                           -1,
                                           2,
                                           3,
                                           9,
                                           17,
                                           21,
                                           22,
                                           23,
                                           64,
                                           65,
                                           999,
                                           1000,
                                           2147483647,
                                           2147483648LL,
                                           -2147483648LL,
                                           9007199254740991LL,
                                           9007199254740993LL,
                                           std::numeric_limits<std::int64_t>::max(),
                                           std::numeric_limits<std::uint64_t>::max(),
                                           0.5,
                                           -0.0,
                                           1.5,
                                           1e308,
                                           -1e308,
                                           2147483647.0,
                                           true,
                                           false,
                                           nullptr,
                                           "",
                                           "x",
                                           "carrot",
                                           "carrot_seed",
                                           "wheat",
                                           "market",
                                           "barn",
                                           "home",
                                           "normal",
                                           "gold",
                                           Json::object(),
                                           Json::array(),
                                           std::string(300, 'v')};
  std::uniform_int_distribution<std::size_t> pick(0, VALUES.size() + nodes.size() - 1);
  const std::size_t i = pick(rng);
  if (i < VALUES.size()) return VALUES[i];
  return *nodes[i - VALUES.size()];  // a copy of another part of the same document
}

}  // namespace detail

// Changes one value of a JSON text; false when the text is not JSON or nothing could change.
inline bool mutate_json_text(std::string& text, std::mt19937& rng) {
  std::optional<Json> parsed = parse_json(text);
  if (!parsed) return false;
  Json document = std::move(*parsed);
  std::vector<Json*> nodes;
  std::vector<Json*> pending = {&document};
  while (!pending.empty()) {
    Json* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    if (node->is_structured()) {
      for (Json& child : *node) pending.push_back(&child);
    }
  }
  Json& target = *nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(rng)];
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0:  // drop a member or an entry
      if (target.is_object() && !target.empty()) {
        auto it = target.begin();
        std::advance(it, std::uniform_int_distribution<std::size_t>(0, target.size() - 1)(rng));
        target.erase(it.key());
        break;
      }
      if (target.is_array() && !target.empty()) {
        target.erase(std::uniform_int_distribution<std::size_t>(0, target.size() - 1)(rng));
        break;
      }
      [[fallthrough]];
    case 1:  // repeat an entry of a list
      if (target.is_array() && !target.empty()) {
        Json copy = target[std::uniform_int_distribution<std::size_t>(0, target.size() - 1)(rng)];
        target.push_back(std::move(copy));
        break;
      }
      [[fallthrough]];
    case 2:  // a number nudged by one
      if (target.is_number()) {
        if (target.is_number_float()) {
          target = target.get<double>() + (rng() % 2 ? 1.0 : -1.0);
        } else if (auto whole = as_integer(target)) {
          const bool up = *whole == std::numeric_limits<std::int64_t>::min() ||
                          (*whole != std::numeric_limits<std::int64_t>::max() && rng() % 2);
          target = up ? *whole + 1 : *whole - 1;
        }
        break;
      }
      [[fallthrough]];
    default:
      target = detail::interesting_value(rng, nodes);
      break;
  }
  text = document.dump();
  return true;
}

// The custom mutator of a target whose input is one JSON text.
inline std::size_t mutate_json_input(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                     unsigned int seed) {
  std::mt19937 rng(seed);
  std::string text(reinterpret_cast<const char*>(data), size);
  if (rng() % 4 == 0 || !mutate_json_text(text, rng) || text.size() > max_size) {
    return LLVMFuzzerMutate(data, size, max_size);
  }
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

}  // namespace brotelia::fuzz
