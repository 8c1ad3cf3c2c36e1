/*
 * Carries a save snapshot up the schema versions, one registered step or span at a time, until it
 * reaches the target. migrate works on its own copy, looks up the entry for the current version,
 * and accepts the result only if it is a non-empty object stamped with the expected version. Each
 * accepted result gets fresh room for keys before the next step runs.
 */
#include "features/save/migration_registry.h"

#include <cassert>
#include <utility>

namespace brotelia {

void MigrationRegistry::register_step(std::int64_t version, Step step) {
  assert(version >= 1 && "A migration step starts at version 1 or later");
  assert(!_steps.contains(version) && "A migration step is registered once per version");
  assert(step && "A migration step must be callable");
  _steps[version] = std::move(step);
}

void MigrationRegistry::register_span(std::int64_t from, std::int64_t to, Step step) {
  assert(from >= 1 && to > from + 1 && "A span covers two steps or more");
  assert(!_spans.contains(from) && "A span is registered once per version");
  assert(step && "A span must be callable");
  _spans[from] = Span{to, std::move(step)};
}

void MigrationRegistry::make_room(Json& snapshot) {
  if (!snapshot.is_object()) return;
  Json::object_t& entries = snapshot.get_ref<Json::object_t&>();
  if (entries.capacity() - entries.size() >= ROOM) return;
  Json::object_t roomy;
  // With 20 entries this reserves 52 places, so a step can add 16 keys and the check above still
  // finds ROOM places free.
  roomy.reserve(entries.size() + 2 * ROOM);
  for (auto& [key, value] : entries) roomy.emplace_back(key, std::move(value));
  entries.swap(roomy);
}

Json MigrationRegistry::copy_with_room(const Json& snapshot) {
  if (!snapshot.is_object()) return deep_copy(snapshot);
  Json out = Json::object();
  Json::object_t& entries = out.get_ref<Json::object_t&>();
  entries.reserve(snapshot.size() + ROOM);
  for (const auto& [key, value] : snapshot.items()) entries.emplace_back(key, deep_copy(value));
  return out;
}

Json MigrationRegistry::migrate(const Json& source, std::int64_t target) const {
  Json work = copy_with_room(source);
  const Json* saved = find_field(work, "schema_version");
  std::optional<std::int64_t> version = saved ? as_integer(*saved) : std::nullopt;
  if (!version) return Json::object();
  while (*version < target) {
    const Step* step = nullptr;
    std::int64_t reached = *version + 1;
    // A span that would overshoot is passed over: with a span from 9 to 16 and a target of 12, the
    // single steps at 9, 10 and 11 run instead.
    if (auto span = _spans.find(*version); span != _spans.end() && span->second.to <= target) {
      step = &span->second.step;
      reached = span->second.to;
    } else if (auto single = _steps.find(*version); single != _steps.end()) {
      step = &single->second;
    } else {
      return Json::object();
    }
    Json next = (*step)(work);
    const Json* next_version = find_field(next, "schema_version");
    if (!next.is_object() || next.empty() || next_version == nullptr ||
        as_integer(*next_version) != reached) {
      return Json::object();
    }
    work = std::move(next);
    make_room(work);
    *version = reached;
  }
  // The loop never passes the target, so only a snapshot that started out newer than it fails
  // here.
  if (*version != target) return Json::object();
  return work;
}

}  // namespace brotelia
