/*
 * Reads an achievement from a content record and checks that its identifier, texts, statistic and
 * target are usable by the ledger.
 */
#include "features/platform/achievement_definition.h"

#include "core/caps.h"
#include "core/identifier.h"
#include "features/content/record_loader.h"

namespace brotelia {

std::optional<std::size_t> AchievementDefinition::statistic_index(std::string_view name) {
  for (std::size_t i = 0; i < STATISTICS.size(); ++i) {
    if (STATISTICS[i] == name) return i;
  }
  return std::nullopt;
}

bool AchievementDefinition::is_valid() const {
  if (!is_identifier_shaped(id, MAX_ID_LENGTH)) return false;
  if (display_name.empty() || description.empty()) return false;
  if (!statistic_index(statistic)) return false;
  // A target of 0 would count as reached before anything was recorded.
  return target >= 1 && target <= MAX_VALUE;
}

AchievementDefinition AchievementDefinition::from_record(RecordReader& reader) {
  AchievementDefinition definition;
  definition.id = reader.text("id");
  definition.display_name = reader.text("display_name");
  definition.description = reader.text("description");
  // An absent statistic or target falls back to the member's initial value, "harvested" or 1.
  definition.statistic = reader.text("statistic", definition.statistic);
  definition.target = reader.integer("target", definition.target);
  return definition;
}

}  // namespace brotelia
