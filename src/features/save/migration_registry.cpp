#include "features/save/migration_registry.h"

#include <cassert>

namespace brotelia {

void MigrationRegistry::register_step(std::int64_t version, Step step) {
  assert(version >= 1 && "A migration step starts at version 1 or later");
  assert(!_steps.contains(version) && "A migration step is registered once per version");
  assert(step && "A migration step must be callable");
  _steps[version] = std::move(step);
}

Json MigrationRegistry::migrate(const Json& source, std::int64_t target) const {
  Json work = deep_copy(source);
  const Json* saved = find_field(work, "schema_version");
  std::optional<std::int64_t> version = saved ? as_integer(*saved) : std::nullopt;
  if (!version) return Json::object();
  while (*version < target) {
    auto step = _steps.find(*version);
    if (step == _steps.end()) return Json::object();
    Json next = step->second(work);
    const Json* next_version = find_field(next, "schema_version");
    if (!next.is_object() || next.empty() || next_version == nullptr ||
        as_integer(*next_version) != *version + 1) {
      return Json::object();
    }
    work = std::move(next);
    ++*version;
  }
  if (*version != target) return Json::object();
  return work;
}

}  // namespace brotelia
