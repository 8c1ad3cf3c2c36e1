#pragma once
// The chain that brings an old save up to the current schema, one step per source version. Steps are
// operations of migration objects; the registry keeps those objects alive as long as it lives.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/json.h"

namespace brotelia {

class MigrationRegistry {
 public:
  // Turns a snapshot of version N (the registry's working copy, free to change in place) into one of
  // version N + 1; an empty dictionary means the step failed.
  using Step = std::function<Json(Json&)>;

  // The version is 1 or more, has no step yet, and the step is callable.
  void register_step(std::int64_t version, Step step);
  // Keeps an object whose operations the steps call.
  void keep(std::shared_ptr<const void> owner);

  bool has_step(std::int64_t version) const { return _steps.count(version) != 0; }

  // The snapshot of the target version, worked out on a deep copy of the source; an empty dictionary
  // on any failure (no step, a step answering the wrong version, a source above the target).
  Json migrate(const Json& source, std::int64_t target) const;

 private:
  std::map<std::int64_t, Step> _steps;
  std::vector<std::shared_ptr<const void>> _owners;
};

}  // namespace brotelia
