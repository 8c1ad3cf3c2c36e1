/*
 * Moves through a fixed chain of goals one at a time and pays each as it is reached. Recorded
 * events raise _progress, which belongs to the active counter goal alone, and both a full count
 * and a refresh lead to settle, which marks, pays and then announces. While settle pays, _busy
 * turns away record, refresh and restore. A restore is silent, so a refresh has to follow it
 * before reached goals complete.
 */
#include "features/objectives/objective_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <utility>

#include "core/caps.h"
#include "core/text.h"

namespace brotelia {

namespace {

constexpr std::string_view BAD_RECORD = "Objetivos salvos inválidos.";
constexpr std::string_view BAD_PROGRESS = "Progresso de objetivo inválido.";
constexpr std::string_view BAD_COMPLETED = "Objetivo concluído repetido ou desconhecido.";
constexpr std::string_view PROGRESS_WITHOUT_ACTIVE = "Progresso sem objetivo ativo.";
constexpr std::string_view BAD_ACTIVE = "Objetivo ativo inválido.";

// A finite whole number of 0 or more, as a real so that huge values compare without overflow.
std::optional<double> whole_non_negative(const Json& value) {
  std::optional<double> number = as_number(value);
  if (!number || *number < 0.0 || std::floor(*number) != *number) return std::nullopt;
  return number;
}

}  // namespace

ObjectiveSystem::ObjectiveSystem(EconomySystem& economy, ProgressionSystem& progression,
                                 StateReader state_reader, Ref<ObjectiveCatalog> definitions)
    : catalog(std::move(definitions)),
      _economy(economy),
      _progression(progression),
      _state_reader(std::move(state_reader)) {
  assert(catalog && catalog->is_valid() && "the objective chain must be valid");
  assert(_state_reader && "the objective system needs a state reader");
  _done.assign(catalog ? catalog->definitions.size() : 0, false);
}

std::size_t ObjectiveSystem::active_index() const {
  // Looks for the first gap instead of counting completed ids, because a restored list may have
  // holes: with goals 0 and 2 done the active index is 1, and finishing goal 1 moves it straight
  // to 3.
  std::size_t i = 0;
  while (i < _done.size() && _done[i]) ++i;
  return i;
}

Ref<ObjectiveDefinition> ObjectiveSystem::current() const {
  std::size_t i = active_index();
  return i < catalog->definitions.size() ? catalog->definitions[i] : nullptr;
}

bool ObjectiveSystem::is_completed(std::string_view id) const {
  return std::find(_completed.begin(), _completed.end(), id) != _completed.end();
}

std::int64_t ObjectiveSystem::value_of(const ObjectiveDefinition& goal) const {
  return goal.is_state() ? _state_reader(goal.event, goal.subject) : _progress;
}

std::int64_t ObjectiveSystem::progress() const {
  Ref<ObjectiveDefinition> goal = current();
  if (!goal) return 0;
  // A live value may lie beyond the target: 7 lots against a target of 5 reads as 5 here, while
  // settle compares the unclamped value.
  return std::clamp<std::int64_t>(value_of(*goal), 0, goal->target);
}

bool ObjectiveSystem::record(std::string_view event, std::string_view subject, std::int64_t amount) {
  // Events that arrive while settle is paying are dropped, not queued.
  if (_busy || amount <= 0) return false;
  Ref<ObjectiveDefinition> goal = current();
  if (!goal || goal->is_state() || goal->event != event) return false;
  if (!goal->subject.empty() && goal->subject != subject) return false;
  // sat_add stops a huge amount from overflowing before the cap applies. Progress 3 plus 10 with a
  // target of 5 stores 5, and the surplus 8 is not carried over to the next goal.
  _progress = std::min(sat_add(_progress, amount), goal->target);
  if (_progress >= goal->target) {
    settle();
  } else {
    changed.emit();
  }
  return true;
}

void ObjectiveSystem::refresh() {
  if (_busy) return;
  settle();
}

void ObjectiveSystem::settle() {
  // Raised before the first payment, because a listener that calls record or refresh during it
  // would otherwise re-enter the loop below.
  _busy = true;
  std::vector<Ref<ObjectiveDefinition>> reached;
  // The loop reads each new active goal afresh, so a level goal reached through the experience of the
  // goal before it completes in this same pass (the level_up it causes meets the busy flag).
  for (Ref<ObjectiveDefinition> goal = current(); goal && value_of(*goal) >= goal->target; goal = current()) {
    // The goal is marked done before it is paid, so anything that asks for the current goal during
    // the payment already gets the next one. The index cannot be -1, as the goal came from this
    // catalog.
    _done[static_cast<std::size_t>(catalog->index_of(goal->id))] = true;
    _completed.push_back(goal->id);
    _progress = 0;
    std::int64_t headroom = sat_sub(EconomySystem::MAX_COINS, _economy.get_balance());
    // With room for 30 coins a reward of 50 pays 30 and the other 20 are lost; a negative headroom
    // counts as 0.
    std::int64_t coins = std::min(goal->reward_coins, std::max<std::int64_t>(headroom, 0));
    if (coins > 0) _economy.earn(coins, true);
    if (goal->reward_xp > 0) _progression.add_xp(goal->reward_xp, "objective");
    reached.push_back(goal);
  }
  // Lowered before the signals, so their listeners may record or refresh again. The goals to
  // announce sit in a local list that such a nested pass cannot disturb.
  _busy = false;
  changed.emit();
  for (const auto& goal : reached) completed.emit(goal);
}

Json ObjectiveSystem::empty_snapshot(const Ref<ObjectiveCatalog>& definitions) {
  std::string first;
  if (definitions && !definitions->definitions.empty() && definitions->definitions.front())
    first = definitions->definitions.front()->id;
  return Json{{"completed", Json::array()}, {"active", first}, {"progress", 0}};
}

Json ObjectiveSystem::snapshot() const {
  Ref<ObjectiveDefinition> goal = current();
  Json completed_list = Json::array();
  for (const auto& id : _completed) completed_list.push_back(id);
  // A state goal is saved with progress 0, since its value is read live and validate_snapshot
  // refuses any other number for it.
  return Json{{"completed", std::move(completed_list)},
              {"active", goal ? goal->id : std::string()},
              {"progress", goal && !goal->is_state() ? _progress : 0}};
}

bool ObjectiveSystem::restore(const Json& data) {
  // All checks come before the first write, so refused data leaves the chain as it was. The
  // lookups and conversions below rely on those checks.
  if (_busy || !validate_snapshot(data, catalog).empty()) return false;
  _completed.clear();
  _done.assign(catalog->definitions.size(), false);
  for (const auto& entry : data.at("completed")) {
    std::string id = entry.get<std::string>();
    _done[static_cast<std::size_t>(catalog->index_of(id))] = true;
    _completed.push_back(std::move(id));
  }
  // Saved progress belongs to the saved active goal; it only carries over when that is still the goal
  // the player is on.
  Ref<ObjectiveDefinition> goal = current();
  const std::string saved_active = data.at("active").get<std::string>();
  _progress =
      goal && goal->id == saved_active ? static_cast<std::int64_t>(*as_number(data.at("progress"))) : 0;
  return true;
}

std::string ObjectiveSystem::validate_snapshot(const Json& data, const Ref<ObjectiveCatalog>& definitions) {
  // Exactly three fields, each looked up by name below, so an unknown extra field is refused.
  if (!definitions || !data.is_object() || data.size() != 3) return tr(BAD_RECORD);
  const Json* completed_list = find_field(data, "completed");
  const Json* active = find_field(data, "active");
  if (!completed_list || !completed_list->is_array() || !active || !active->is_string())
    return tr(BAD_RECORD);
  const Json* progress_value = find_field(data, "progress");
  std::optional<double> progress = progress_value ? whole_non_negative(*progress_value) : std::nullopt;
  if (!progress) return tr(BAD_PROGRESS);
  if (completed_list->size() > definitions->definitions.size()) return tr(BAD_RECORD);
  std::set<std::string> seen;
  for (const Json& entry : *completed_list) {
    if (!entry.is_string()) return tr(BAD_COMPLETED);
    const std::string id = entry.get<std::string>();
    if (!definitions->find(id) || !seen.insert(id).second) return tr(BAD_COMPLETED);
  }
  const std::string active_id = active->get<std::string>();
  if (active_id.empty()) return *progress == 0.0 ? std::string() : tr(PROGRESS_WITHOUT_ACTIVE);
  Ref<ObjectiveDefinition> goal = definitions->find(active_id);
  if (!goal || seen.count(active_id)) return tr(BAD_ACTIVE);
  // A counter goal at its target would already be completed, so a target of 5 allows only 0 to 4.
  // This bound also makes the cast to an integer in restore harmless for huge saved numbers.
  if (*progress >= static_cast<double>(goal->target) || (goal->is_state() && *progress != 0.0))
    return tr(BAD_PROGRESS);
  return {};
}

}  // namespace brotelia
