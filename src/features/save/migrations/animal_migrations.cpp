/*
 * Gives a schema 20 save an empty animals object, replacing whatever stood under that key, and
 * stamps the new version.
 */
#include "features/save/migrations/animal_migrations.h"

#include <utility>

#include "features/save/save_schema.h"

namespace brotelia {

Json AnimalMigrations::migrate_v20_to_v21(Json& data) const {
  data["animals"] = Json::object();
  data["schema_version"] = SaveSchema::ANIMALS;
  return std::move(data);
}

}  // namespace brotelia
