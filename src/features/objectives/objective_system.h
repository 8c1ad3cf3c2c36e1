#pragma once
// Runs the tutorial chain: the active goal is always the first one not completed; counter goals count
// the events recorded for them, state goals read a live value through the state reader. Reaching a goal
// pays its coins (within the wallet's headroom) and experience and moves on; goals complete strictly in
// chain order, so a later goal already satisfied completes as soon as the ones before it do.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/economy/economy_system.h"
#include "features/objectives/objective_catalog.h"
#include "features/progression/progression_system.h"

namespace brotelia {

class ObjectiveSystem {
 public:
  // (kind, subject) -> the live value of a state kind.
  using StateReader = std::function<std::int64_t(std::string_view, std::string_view)>;

  // The catalog must be valid and the reader callable; the wallet and progression must outlive this.
  ObjectiveSystem(EconomySystem& economy, ProgressionSystem& progression, StateReader state_reader,
                  Ref<ObjectiveCatalog> definitions = ObjectiveCatalog::packaged());
  ObjectiveSystem(const ObjectiveSystem&) = delete;
  ObjectiveSystem& operator=(const ObjectiveSystem&) = delete;

  const Ref<ObjectiveCatalog> catalog;

  // After every change of progress or completion, and after every refresh.
  Signal<> changed;
  // Once per completed goal, after `changed`.
  Signal<const Ref<ObjectiveDefinition>&> completed;

  Ref<ObjectiveDefinition> current() const;
  bool is_finished() const { return current() == nullptr; }
  bool is_completed(std::string_view id) const;
  const std::vector<std::string>& completed_ids() const { return _completed; }
  bool is_busy() const { return _busy; }

  // The active goal's value, at most its target; 0 when the chain is finished.
  std::int64_t progress() const;

  // Counts an event for the active goal; false when it does not count for it.
  bool record(std::string_view event, std::string_view subject = {}, std::int64_t amount = 1);
  // Completes every goal already reached, starting with the active one.
  void refresh();

  // {"completed": [], "active": first goal id, "progress": 0}
  static Json empty_snapshot(const Ref<ObjectiveCatalog>& definitions = ObjectiveCatalog::packaged());
  // {"completed": [...], "active": id or "", "progress": counted progress}
  Json snapshot() const;
  // Emits nothing and settles nothing: the caller refreshes once the farm is complete.
  bool restore(const Json& data);
  static std::string validate_snapshot(
      const Json& data, const Ref<ObjectiveCatalog>& definitions = ObjectiveCatalog::packaged());

 private:
  // Index of the first goal not completed; the catalog's size when finished.
  std::size_t active_index() const;
  std::int64_t value_of(const ObjectiveDefinition& goal) const;
  void settle();

  EconomySystem& _economy;
  ProgressionSystem& _progression;
  StateReader _state_reader;
  std::vector<std::string> _completed;
  std::vector<bool> _done;  // by chain index, mirrors _completed
  std::int64_t _progress = 0;
  bool _busy = false;
};

}  // namespace brotelia
