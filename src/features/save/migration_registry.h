#pragma once
// The chain of schema steps: each turns a snapshot of one version into one of the next. The chain runs
// on its own deep copy, so the caller's snapshot is never changed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/json.h"

namespace brotelia {

class MigrationRegistry {
 public:
  // Changes the working copy in place and answers the snapshot of the next version.
  using Step = std::function<Json(Json&)>;

  // The version is 1 or more and has no step yet; the step is callable (asserted).
  void register_step(std::int64_t version, Step step);
  // Keeps an object that registered steps alive as long as the chain.
  void keep(std::shared_ptr<const void> owner) { _owners.push_back(std::move(owner)); }
  bool has_step(std::int64_t version) const { return _steps.contains(version); }

  // The snapshot of the target version, or an empty dictionary on any failure.
  Json migrate(const Json& source, std::int64_t target) const;

 private:
  std::map<std::int64_t, Step> _steps;
  std::vector<std::shared_ptr<const void>> _owners;
};

}  // namespace brotelia
