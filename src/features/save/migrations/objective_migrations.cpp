/*
 * Adds the objectives record to a schema 18 save, choosing between an untouched chain and a
 * finished one by the saved level.
 */
#include "features/save/migrations/objective_migrations.h"

#include <string>
#include <utility>

#include "features/objectives/objective_system.h"
#include "features/save/save_schema.h"

namespace brotelia {

ObjectiveMigrations::ObjectiveMigrations(Ref<ObjectiveCatalog> catalog)
    : _catalog(catalog ? std::move(catalog) : ObjectiveCatalog::packaged()) {}

Json ObjectiveMigrations::migrate_v18_to_v19(Json& data) const {
  const Json* progression = find_field(data, "progression");
  const Json* level_field = progression ? find_field(*progression, "level") : nullptr;
  // A missing or non-integer level counts as 1, so such a save keeps the empty snapshot.
  const std::int64_t level = level_field ? as_integer(*level_field).value_or(1) : 1;
  Json record = ObjectiveSystem::empty_snapshot(_catalog);
  if (level >= 2) {
    Json completed = Json::array();
    for (std::string_view id : V19_CHAIN) completed.push_back(std::string(id));
    record["completed"] = std::move(completed);
    record["active"] = "";
  }
  data["objectives"] = std::move(record);
  data["schema_version"] = SaveSchema::OBJECTIVES;
  // The parameter is a reference, so without the move the whole save would be copied.
  return std::move(data);
}

}  // namespace brotelia
