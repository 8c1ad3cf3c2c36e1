/*
 * Adds an achievements record to a schema 17 save, seeding the level_up statistic from the saved
 * progression level and unlocking the level achievements already reached. A level that is missing
 * or not an integer counts as 1.
 */
#include "features/save/migrations/achievement_migrations.h"

#include <utility>

#include "features/platform/achievements.h"
#include "features/save/save_schema.h"

namespace brotelia {

AchievementMigrations::AchievementMigrations(Ref<AchievementCatalog> catalog)
    : _catalog(catalog ? std::move(catalog) : Achievements::default_catalog()) {}

Json AchievementMigrations::migrate_v17_to_v18(Json& data) const {
  const Json* progression = find_field(data, "progression");
  const Json* level_field = progression ? find_field(*progression, "level") : nullptr;
  const std::int64_t level = level_field ? as_integer(*level_field).value_or(1) : 1;
  Json record = Achievements::empty_snapshot();
  record["statistics"]["level_up"] = level;
  for (const auto& definition : _catalog->definitions) {
    // The target itself is enough: at level 5, a target of 5 is unlocked and a target of 6 is not.
    if (definition && definition->statistic == "level_up" && definition->target <= level)
      record["unlocked"].push_back(definition->id);
  }
  data["achievements"] = std::move(record);
  data["schema_version"] = SaveSchema::ACHIEVEMENTS;
  return std::move(data);
}

}  // namespace brotelia
