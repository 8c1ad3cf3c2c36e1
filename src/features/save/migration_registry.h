#pragma once
// The chain of schema steps: each turns a snapshot of one version into one of the next. The chain runs
// on its own deep copy, so the caller's snapshot is never changed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/json.h"

namespace brotelia {

class MigrationRegistry {
 public:
  // Changes the working copy in place and answers the snapshot of the next version, handing the working
  // copy on by moving it where the step keeps it (the copy is then left empty) rather than copying it.
  using Step = std::function<Json(Json&)>;

  // The version is 1 or more and has no step yet; the step is callable (asserted).
  void register_step(std::int64_t version, Step step);
  // Keeps an object that registered steps alive as long as the chain.
  void keep(std::shared_ptr<const void> owner) { _owners.push_back(std::move(owner)); }
  bool has_step(std::int64_t version) const { return _steps.contains(version); }
  // A shortcut over several steps at once, taken in place of the steps from `from` up to `to` whenever
  // the chain passes `from` and goes at least as far as `to`. It must give what the steps give; it
  // exists because some steps each rebuild a whole session to copy out a few keys, and one rebuild can
  // serve all of them. Every version it covers still has its own step, for saves that start inside.
  void register_span(std::int64_t from, std::int64_t to, Step step);

  // The snapshot of the target version, or an empty dictionary on any failure.
  Json migrate(const Json& source, std::int64_t target) const;

  // Keys a snapshot can take before its entries are moved to a bigger list. A full object grows by
  // reallocating its list, and the entries, whose keys are constant, are then copied whole: each key a
  // step adds could copy the entire save.
  static constexpr std::size_t ROOM = 16;
  // Makes sure an object has room for ROOM more keys, moving its values rather than copying them (a value
  // that is not an object is left alone).
  static void make_room(Json& snapshot);
  // A deep copy of a value with room for ROOM more keys at its top level.
  static Json copy_with_room(const Json& snapshot);

 private:
  struct Span {
    std::int64_t to = 0;
    Step step;
  };
  std::map<std::int64_t, Step> _steps;
  std::map<std::int64_t, Span> _spans;
  std::vector<std::shared_ptr<const void>> _owners;
};

}  // namespace brotelia
