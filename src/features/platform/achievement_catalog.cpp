/*
 * Checks the authored achievement list for size, validity and distinct identifiers, and looks
 * definitions up by identifier in list order.
 */
#include "features/platform/achievement_catalog.h"

#include <set>
#include <string>

namespace brotelia {

bool AchievementCatalog::is_valid() const {
  if (definitions.size() > MAX_DEFINITIONS) return false;
  // The views point into the definitions' own strings, which outlive this local set.
  std::set<std::string_view> ids;
  for (const auto& definition : definitions) {
    if (!definition || !definition->is_valid()) return false;
    if (!ids.insert(definition->id).second) return false;
  }
  return true;
}

Ref<AchievementDefinition> AchievementCatalog::find(std::string_view id) const {
  for (const auto& definition : definitions) {
    // Null entries are skipped, so lookup also works on a list that has not passed is_valid().
    if (definition && definition->id == id) return definition;
  }
  return nullptr;
}

AchievementCatalog AchievementCatalog::from_record(RecordReader& reader) {
  AchievementCatalog catalog;
  catalog.definitions = reader.records<AchievementDefinition>("definitions");
  return catalog;
}

}  // namespace brotelia
