/*
 * Shifts the cell of each entry in the listed top-level arrays, then replaces the saved layout
 * with the one given to the constructor and stamps the version. Lists that are absent or not
 * arrays are skipped.
 */
#include "features/save/migrations/island_migrations.h"

#include <optional>
#include <string>
#include <utility>

#include "features/save/save_schema.h"

namespace brotelia {

IslandMigrations::IslandMigrations(Json layout) : _layout(std::move(layout)) {}

Json IslandMigrations::migrate_v21_to_v22(Json& data) const {
  for (std::string_view name : CELL_LISTS) {
    auto list = data.find(std::string(name));
    if (list == data.end() || !list->is_array()) continue;
    const bool objects = name == "objects";
    for (Json& entry : *list) {
      if (!entry.is_object()) continue;
      const Json* x_field = find_field(entry, "x");
      const Json* z_field = find_field(entry, "z");
      std::optional<std::int64_t> x = x_field ? as_integer(*x_field) : std::nullopt;
      std::optional<std::int64_t> z = z_field ? as_integer(*z_field) : std::nullopt;
      // Both coordinates must be integers, so an entry moves whole or not at all; a cell at 3, 4
      // becomes 9, 10.
      if (!x || !z) continue;
      // The market stall parked off the island keeps its marker cell.
      if (objects && *x == -1 && *z == -1) continue;
      entry["x"] = *x + SHIFT.x;
      entry["z"] = *z + SHIFT.z;
    }
  }
  data["layout"] = deep_copy(_layout);
  data["schema_version"] = SaveSchema::OUTER_RING;
  return std::move(data);
}

}  // namespace brotelia
