/*
 * Holds a dirty flag, a revision and two timers that together decide when a background save is
 * due; marks raise the revision, and a finished write is compared with it.
 */
#include "app/autosave_rule.h"

#include "features/save/farm_save_store.h"

namespace brotelia {

void AutosaveRule::queue_action(const Gates& gates) {
  if (stands_still(gates) || gates.store_protected) return;
  _dirty = true;
  ++_revision;
  _actions_pending = true;
  _idle = 0.0;
}

void AutosaveRule::mark_progress(const Gates& gates) {
  if (stands_still(gates)) return;
  _dirty = true;
  ++_revision;
}

bool AutosaveRule::frame(double seconds, const Gates& gates) {
  if (!gates.persistence || stands_still(gates) || gates.store_protected) return false;
  if (!_dirty) return false;
  _timer += seconds;
  _idle += seconds;
  return _timer >= FarmSaveStore::AUTOSAVE_SECONDS ||
         (_actions_pending && _idle >= FarmSaveStore::AUTOSAVE_DEBOUNCE);
}

void AutosaveRule::accepted() {
  _timer = 0.0;
  _idle = 0.0;
  _actions_pending = false;
}

void AutosaveRule::completed(bool success, std::int64_t revision) {
  // A write of revision 7 may run while an action makes it 8; completed(true, 7) then leaves the
  // farm dirty.
  if (success && revision == _revision) _dirty = false;
}

void AutosaveRule::saved() {
  _timer = 0.0;
  _idle = 0.0;
  _dirty = false;
  _actions_pending = false;
}

}  // namespace brotelia
