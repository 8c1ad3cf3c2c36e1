#include "features/save/migrations/giant_migrations.h"

namespace brotelia {

Json GiantMigrations::migrate_v19_to_v20(Json& data) const {
  data["giants"] = Json::array();
  data["schema_version"] = 20;
  return data;
}

}  // namespace brotelia
