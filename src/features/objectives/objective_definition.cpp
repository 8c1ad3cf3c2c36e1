/*
 * Sorts goal kinds by fixed lists, checks a goal's limits and reads one from a record. Reading
 * checks nothing itself and only passes the struct's defaults as fallbacks, so is_valid has to run
 * before a goal is used.
 */
#include "features/objectives/objective_definition.h"

#include <algorithm>

#include "core/identifier.h"
#include "core/text.h"

namespace brotelia {

namespace {

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool ObjectiveDefinition::is_counter_kind(std::string_view kind) {
  return contains(COUNTER_EVENTS, kind);
}

bool ObjectiveDefinition::is_state_kind(std::string_view kind) {
  return contains(STATE_EVENTS, kind);
}

bool ObjectiveDefinition::is_valid() const {
  if (!is_identifier_shaped(id, MAX_ID_LENGTH)) return false;
  std::size_t length = utf8_length(text);
  if (length < 1 || length > MAX_TEXT_LENGTH) return false;
  if (!is_counter_kind(event) && !is_state_kind(event)) return false;
  if (!subject.empty() && !is_identifier_shaped(subject, MAX_ID_LENGTH)) return false;
  if (target < 1 || target > MAX_TARGET) return false;
  if (reward_coins < 0 || reward_coins > MAX_REWARD) return false;
  if (reward_xp < 0 || reward_xp > MAX_REWARD) return false;
  if (is_state()) {
    // A state goal reads a value the player already has; paying experience for it would let a level
    // goal feed itself.
    if (reward_xp != 0) return false;
    // Equal truth values are the two bad cases: a kind that needs a subject without one, or a kind
    // that takes none with one. "owned" with no subject compares true with true and fails; "level"
    // with no subject compares false with true and passes.
    if (contains(SUBJECT_STATES, event) == subject.empty()) return false;
  }
  return true;
}

ObjectiveDefinition ObjectiveDefinition::from_record(RecordReader& reader) {
  ObjectiveDefinition d;
  d.id = reader.text("id");
  d.text = reader.text("text");
  d.event = reader.text("event", d.event);
  d.subject = reader.text("subject");
  d.target = reader.integer("target", d.target);
  d.reward_coins = reader.integer("reward_coins", d.reward_coins);
  d.reward_xp = reader.integer("reward_xp", d.reward_xp);
  return d;
}

}  // namespace brotelia
