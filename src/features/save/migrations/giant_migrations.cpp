/*
 * Gives a schema 19 save an empty giants list, replacing whatever stood under that key, and stamps
 * the new version.
 */
#include "features/save/migrations/giant_migrations.h"

#include <utility>

#include "features/save/save_schema.h"

namespace brotelia {

Json GiantMigrations::migrate_v19_to_v20(Json& data) const {
  data["giants"] = Json::array();
  data["schema_version"] = SaveSchema::GIANTS;
  return std::move(data);
}

}  // namespace brotelia
