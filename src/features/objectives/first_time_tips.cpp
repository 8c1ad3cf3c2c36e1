/*
 * Game events put tips into a queue, current shows the front one, and acknowledge moves its id to
 * the seen list. The queue holds at most one entry per id, and an id already seen can wait only as
 * a replay. snapshot and restore carry both lists through a save, and validate_snapshot enforces
 * the same rules on loaded data.
 */
#include "features/objectives/first_time_tips.h"

#include <algorithm>
#include <set>

#include "core/text.h"
#include "features/inventory/item_quality.h"

namespace brotelia {

namespace {

constexpr std::string_view BAD_RECORD = "Dicas de primeira vez inválidas.";

bool is_tip_id(const Json& value) {
  // The type is tested first because get<std::string>() throws on a value that is not a string.
  return value.is_string() && std::find(FirstTimeTips::IDS.begin(), FirstTimeTips::IDS.end(),
                                        value.get<std::string>()) != FirstTimeTips::IDS.end();
}

// Absent lists count as empty.
const Json& list_or_empty(const Json& data, std::string_view key) {
  // Static, so the returned reference stays valid after the call.
  static const Json EMPTY = Json::array();
  const Json* value = find_field(data, key);
  return value ? *value : EMPTY;
}

bool valid_value(const std::string& id, std::int64_t value) {
  if (id == "quality") return value == ItemQuality::SILVER || value == ItemQuality::GOLD;
  if (id == "orders") return value == 0;
  // Reputation accepts tier 0 as well, since reopen_orders can queue it for a player without a
  // tier.
  return value >= 0 && value <= FirstTimeTips::MAX_TIER;
}

}  // namespace

bool FirstTimeTips::is_seen(std::string_view id) const {
  return std::find(_seen.begin(), _seen.end(), id) != _seen.end();
}

// A replay skips the seen check but not the duplicate check. An entry already waiting keeps its
// own value and replay flag, and the new request is dropped without a signal.
void FirstTimeTips::queue(std::string_view id, std::int64_t value, bool replay) {
  if (!replay && is_seen(id)) return;
  for (const Json& entry : _pending) {
    if (entry.at("id").get<std::string>() == id) return;
  }
  _pending.push_back(Json{{"id", std::string(id)}, {"value", value}, {"replay", replay}});
  changed.emit();
}

void FirstTimeTips::harvest(std::int64_t quality) {
  if (quality == ItemQuality::SILVER || quality == ItemQuality::GOLD) queue("quality", quality);
}

void FirstTimeTips::level_up(std::int64_t level, const std::vector<std::string>&) {
  if (level == ORDERS_LEVEL) queue("orders", 0);
}

void FirstTimeTips::reputation_up(std::int64_t tier) {
  if (tier >= 1 && tier <= MAX_TIER) queue("reputation", tier);
}

void FirstTimeTips::reopen_orders(std::int64_t tier) {
  queue("orders", 0, true);
  // An out-of-range tier is clamped here, not ignored as in reputation_up, so the replay has a
  // value that valid_value accepts: 5 becomes 3.
  queue("reputation", std::clamp<std::int64_t>(tier, 0, MAX_TIER), true);
}

Json FirstTimeTips::current() const {
  return _pending.empty() ? Json::object() : _pending.front();
}

void FirstTimeTips::acknowledge() {
  if (_pending.empty()) return;
  // The id is copied out first because the erase destroys the entry it comes from.
  std::string id = _pending.front().at("id").get<std::string>();
  _pending.erase(_pending.begin());
  // A replayed tip may already be in the list; adding it again would make a snapshot that
  // validate_snapshot rejects as a duplicate.
  if (!is_seen(id)) _seen.push_back(std::move(id));
  changed.emit();
}

Json FirstTimeTips::snapshot() const {
  if (_seen.empty() && _pending.empty()) return Json::object();
  Json seen_list = Json::array();
  for (const auto& id : _seen) seen_list.push_back(id);
  Json pending_list = Json::array();
  for (const auto& entry : _pending) pending_list.push_back(deep_copy(entry));
  return Json{{"seen", std::move(seen_list)}, {"pending", std::move(pending_list)}};
}

bool FirstTimeTips::restore(const Json& data) {
  // Everything is checked before the lists are cleared, so a refused record leaves the current
  // state alone. The loops below rely on this check when they use at() and dereference as_integer
  // without testing.
  if (!validate_snapshot(data).empty()) return false;
  _seen.clear();
  _pending.clear();
  for (const Json& id : list_or_empty(data, "seen")) _seen.push_back(id.get<std::string>());
  for (const Json& entry : list_or_empty(data, "pending")) {
    // Values come back from disk as reals; the queue keeps integers.
    _pending.push_back(Json{{"id", entry.at("id")},
                            {"value", *as_integer(entry.at("value"))},
                            {"replay", entry.at("replay").get<bool>()}});
  }
  return true;
}

std::string FirstTimeTips::validate_snapshot(const Json& data) {
  if (!data.is_object()) return tr(BAD_RECORD);
  for (const auto& item : data.items()) {
    if (item.key() != "seen" && item.key() != "pending") return tr(BAD_RECORD);
  }
  const Json& seen_list = list_or_empty(data, "seen");
  const Json& pending_list = list_or_empty(data, "pending");
  if (!seen_list.is_array() || !pending_list.is_array()) return tr(BAD_RECORD);
  // Ids may not repeat within a list, so neither can be longer than the table of known ids.
  if (seen_list.size() > IDS.size() || pending_list.size() > IDS.size()) return tr(BAD_RECORD);
  std::set<std::string> seen;
  for (const Json& id : seen_list) {
    if (!is_tip_id(id) || !seen.insert(id.get<std::string>()).second) return tr(BAD_RECORD);
  }
  std::set<std::string> pending;
  for (const Json& entry : pending_list) {
    // Exactly three fields, together with the three lookups below, rules out unknown ones.
    if (!entry.is_object() || entry.size() != 3) return tr(BAD_RECORD);
    const Json* id = find_field(entry, "id");
    const Json* replay = find_field(entry, "replay");
    const Json* value = find_field(entry, "value");
    if (!id || !is_tip_id(*id) || !pending.insert(id->get<std::string>()).second) return tr(BAD_RECORD);
    if (!replay || !replay->is_boolean()) return tr(BAD_RECORD);
    std::optional<std::int64_t> number = value ? as_integer(*value) : std::nullopt;
    if (!number || !valid_value(id->get<std::string>(), *number)) return tr(BAD_RECORD);
    // queue never adds a seen tip except as a replay, so any other combination cannot come from a
    // snapshot.
    if (seen.count(id->get<std::string>()) && !replay->get<bool>()) return tr(BAD_RECORD);
  }
  return {};
}

}  // namespace brotelia
