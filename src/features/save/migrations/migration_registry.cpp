/*
 * Brings a save up to a target schema by running the registered steps one after another. Each step
 * works on the previous step's result, and its answer is checked before the next step is looked
 * up.
 */
#include "features/save/migrations/migration_registry.h"

#include <cassert>
#include <optional>
#include <utility>

namespace brotelia {

void MigrationRegistry::register_step(std::int64_t version, Step step) {
  assert(version >= 1 && "Migration steps start at version 1");
  assert(_steps.count(version) == 0 && "Migration step registered twice");
  assert(step && "Migration step must be callable");
  _steps[version] = std::move(step);
}

void MigrationRegistry::keep(std::shared_ptr<const void> owner) {
  if (owner) _owners.push_back(std::move(owner));
}

// A version 17 source with target 19 runs steps 17 and 18; one already at the target comes back as
// a plain copy.
Json MigrationRegistry::migrate(const Json& source, std::int64_t target) const {
  if (!source.is_object()) return Json::object();
  Json data = deep_copy(source);
  const Json* field = find_field(data, "schema_version");
  std::optional<std::int64_t> version = field ? as_integer(*field) : std::nullopt;
  if (!version) return Json::object();
  std::int64_t current = *version;
  while (current < target) {
    auto found = _steps.find(current);
    if (found == _steps.end()) return Json::object();
    Json next = found->second(data);
    if (!next.is_object() || next.empty()) return Json::object();
    const Json* next_field = find_field(next, "schema_version");
    std::optional<std::int64_t> next_version = next_field ? as_integer(*next_field) : std::nullopt;
    // Each step must write its new number itself; the exact match keeps a step from skipping or
    // repeating versions.
    if (!next_version || *next_version != current + 1) return Json::object();
    data = std::move(next);
    ++current;
  }
  if (current != target) return Json::object();
  return data;
}

}  // namespace brotelia
