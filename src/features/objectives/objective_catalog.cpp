/*
 * Searches, checks and loads the ordered list of goals. Lookups scan from the front and step over
 * null entries, so they also work on a list that is_valid has not accepted, while the packaged
 * list is handed out only after passing that check.
 */
#include "features/objectives/objective_catalog.h"

#include <set>

#include "core/log.h"

namespace brotelia {

bool ObjectiveCatalog::is_valid() const {
  if (definitions.empty() || definitions.size() > MAX_DEFINITIONS) return false;
  std::set<std::string_view> seen;
  for (const auto& d : definitions) {
    if (!d || !d->is_valid()) return false;
    // insert reports false for an id already in the set, so one duplicate rejects the whole chain.
    if (!seen.insert(d->id).second) return false;
  }
  return true;
}

Ref<ObjectiveDefinition> ObjectiveCatalog::find(std::string_view id) const {
  int index = index_of(id);
  return index < 0 ? nullptr : definitions[static_cast<std::size_t>(index)];
}

int ObjectiveCatalog::index_of(std::string_view id) const {
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    if (definitions[i] && definitions[i]->id == id) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> ObjectiveCatalog::ids() const {
  std::vector<std::string> out;
  out.reserve(definitions.size());
  // A null entry yields an empty string, which keeps positions here equal to those in definitions.
  for (const auto& d : definitions) out.push_back(d ? d->id : std::string());
  return out;
}

Ref<ObjectiveCatalog> ObjectiveCatalog::packaged() {
  // A failed load is kept too: nullptr stays the answer until the process ends.
  static const Ref<ObjectiveCatalog> catalog = []() -> Ref<ObjectiveCatalog> {
    RecordLoader loader(RecordLoader::default_root());
    Ref<ObjectiveCatalog> loaded = loader.load<ObjectiveCatalog>(DEFAULT_PATH);
    if (loaded && loaded->is_valid()) return loaded;
    log_error("Invalid objective catalog '" + std::string(DEFAULT_PATH) + "'. " + loader.first_error());
    return nullptr;
  }();
  return catalog;
}

ObjectiveCatalog ObjectiveCatalog::from_record(RecordReader& reader) {
  ObjectiveCatalog catalog;
  catalog.definitions = reader.records<ObjectiveDefinition>("definitions");
  return catalog;
}

}  // namespace brotelia
