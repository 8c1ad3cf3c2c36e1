#include "features/save/migrations/animal_migrations.h"

namespace brotelia {

Json AnimalMigrations::migrate_v20_to_v21(Json& data) const {
  data["animals"] = Json::object();
  data["schema_version"] = 21;
  return data;
}

}  // namespace brotelia
