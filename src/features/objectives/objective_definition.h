#pragma once
// One goal of the tutorial chain: what it counts (an event kind) or reads (a state kind), about which
// subject, how far, and what it pays.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/content/record_loader.h"

namespace brotelia {

struct ObjectiveDefinition {
  static constexpr std::string_view RECORD_TYPE = "ObjectiveDefinition";
  // Kinds counted as they happen.
  static constexpr std::array<std::string_view, 9> COUNTER_EVENTS = {
      "bought", "tilled", "planted", "watered", "harvested", "sold", "built", "processed", "fed"};
  // Kinds read live from the farm; they keep no count of their own.
  static constexpr std::array<std::string_view, 5> STATE_EVENTS = {"lots_owned", "level", "orders_delivered",
                                                                   "owned", "animals"};
  // State kinds that are meaningless without a subject.
  static constexpr std::array<std::string_view, 2> SUBJECT_STATES = {"owned", "animals"};
  static constexpr std::int64_t MAX_TARGET = 999;
  static constexpr std::int64_t MAX_REWARD = 1000;
  static constexpr std::size_t MAX_ID_LENGTH = 64;
  static constexpr std::size_t MAX_TEXT_LENGTH = 120;

  std::string id;
  // Shown to the player through the translation lookup.
  std::string text;
  std::string event = "planted";
  // Item, crop, placeable or animal id; empty means any.
  std::string subject;
  std::int64_t target = 1;
  std::int64_t reward_coins = 0;
  std::int64_t reward_xp = 0;

  static bool is_counter_kind(std::string_view kind);
  static bool is_state_kind(std::string_view kind);
  bool is_state() const { return is_state_kind(event); }
  bool is_valid() const;

  static ObjectiveDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
