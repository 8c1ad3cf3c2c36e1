/*
 * Saves which land areas are owned and, on island land, what was discovered on them. Validation
 * paints the listed areas onto a flat map, walks it from the starting land to prove that
 * everything owned is connected, and then puts the unlocked cells and the area list into the
 * context for later sections. Discoveries are checked last, against the same list of owned ids.
 * Both restore paths unlock cells on the grid directly, and only for areas that are not owned from
 * the start.
 */
#include "features/save/sections/expansion_save_section.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "core/text.h"
#include "features/expansion/discovery_system.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

namespace {

// Returns null for an unknown id, which validate uses to refuse it.
Ref<LandArea> find_area(const ExpansionConfig& land, std::string_view id) {
  for (const Ref<LandArea>& area : land.areas) {
    if (area->id == id) return area;
  }
  return nullptr;
}

// Entries that are not text are passed over here; validate refuses them in its own loop.
bool lists_text(const Json& list, std::string_view text) {
  for (const Json& entry : list) {
    if (entry.is_string() && entry.get_ref<const std::string&>() == text) return true;
  }
  return false;
}

// The smallest rectangle holding every area of the land (empty for a land without areas).
CellRect land_bounds(const ExpansionConfig& land) {
  bool any = false;
  std::int64_t min_x = 0, min_z = 0, end_x = 0, end_z = 0;
  for (const Ref<LandArea>& area : land.areas) {
    if (!area->cells.has_area()) continue;
    // The first area with cells replaces the starting zeros; comparing against them would pull the
    // rectangle towards 0. Areas covering x 4 to 7 and 10 to 11 give min_x 4 and end_x 12, so a
    // width of 8.
    min_x = any ? std::min<std::int64_t>(min_x, area->cells.position.x) : area->cells.position.x;
    min_z = any ? std::min<std::int64_t>(min_z, area->cells.position.z) : area->cells.position.z;
    end_x = any ? std::max(end_x, area->cells.end_x()) : area->cells.end_x();
    end_z = any ? std::max(end_z, area->cells.end_z()) : area->cells.end_z();
    any = true;
  }
  if (!any) return CellRect{};
  return CellRect{Cell{static_cast<int>(min_x), static_cast<int>(min_z)}, static_cast<int>(end_x - min_x),
                  static_cast<int>(end_z - min_z)};
}

}  // namespace

ExpansionSaveSection::ExpansionSaveSection() : SaveSection("expansion", {"unlocked_areas", "discoveries"}) {}

std::string ExpansionSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  const Json* listed = _field(payload, "unlocked_areas");
  // Ids may not repeat, so a valid list is never longer than the configured areas.
  if (listed == nullptr || !listed->is_array() || listed->size() > _land->areas.size()) {
    return tr("Canteiros inválidos.");
  }
  for (const Ref<LandArea>& area : _land->areas) {
    if (area->initially_owned && !lists_text(*listed, area->id)) return tr("Lote inicial ausente.");
  }
  // The owned cells on a flat map over the land's bounds: the reachability walk below visits every one.
  const CellRect bounds = land_bounds(*_land);
  std::vector<char> owned(static_cast<std::size_t>(bounds.cell_count()), 0);
  // Row by row from the corner of the bounds: with the corner at x 4, z 2 and a width of 8, the
  // cell x 6, z 3 gets index 1 * 8 + 2 = 10. The cell must lie inside the bounds.
  const auto index_of = [&bounds](Cell cell) {
    return static_cast<std::size_t>(cell.z - bounds.position.z) * static_cast<std::size_t>(bounds.width) +
           static_cast<std::size_t>(cell.x - bounds.position.x);
  };
  std::set<std::string> seen;
  std::size_t owned_count = 0;
  for (const Json& entry : *listed) {
    if (!entry.is_string()) return tr("ID de canteiro inválido ou repetido.");
    const std::string& id = entry.get_ref<const std::string&>();
    Ref<LandArea> area = find_area(*_land, id);
    if (area == nullptr || !seen.insert(id).second) return tr("ID de canteiro inválido ou repetido.");
    for (int z = area->cells.position.z; z < area->cells.end_z(); ++z) {
      for (int x = area->cells.position.x; x < area->cells.end_x(); ++x) {
        char& cell = owned[index_of(Cell{x, z})];
        // A cell shared by two areas is counted once, since the total is compared with the number
        // of distinct cells reached.
        owned_count += cell == 0 ? 1 : 0;
        cell = 1;
      }
    }
  }
  // Every owned cell must be reachable from the starting land through owned neighbours.
  std::vector<char> reached(owned.size(), 0);
  std::size_t reached_count = 0;
  std::vector<Cell> open;
  // The bounds test must come before index_of, because a cell just past the right edge would
  // otherwise get the index of the next row's first cell. Cells are marked when pushed, so each
  // enters the stack at most once and the walk ends.
  const auto reach = [&](Cell cell) {
    if (!bounds.contains(cell)) return;
    const std::size_t index = index_of(cell);
    if (owned[index] == 0 || reached[index] != 0) return;
    reached[index] = 1;
    ++reached_count;
    open.push_back(cell);
  };
  for (const Ref<LandArea>& area : _land->areas) {
    // One corner is enough to start from, because an area is a filled rectangle and the walk
    // spreads over the rest of it.
    if (area->initially_owned) reach(area->cells.position);
  }
  while (!open.empty()) {
    const Cell cell = open.back();
    open.pop_back();
    reach(Cell{cell.x - 1, cell.z});
    reach(Cell{cell.x + 1, cell.z});
    reach(Cell{cell.x, cell.z - 1});
    reach(Cell{cell.x, cell.z + 1});
  }
  // Only owned cells are ever marked as reached, so equal counts mean that none was left out.
  if (reached_count != owned_count) return tr("Canteiros sem ligação com a fazenda.");
  // Handed on in the set's own order (x, then z), so each cell goes in at the end without a search.
  std::set<Cell> unlocked;
  for (int x = bounds.position.x; x < bounds.end_x(); ++x) {
    for (int z = bounds.position.z; z < bounds.end_z(); ++z) {
      if (owned[index_of(Cell{x, z})] != 0) unlocked.insert(unlocked.end(), Cell{x, z});
    }
  }
  context.unlocked = std::move(unlocked);
  context.unlocked_areas = *listed;

  const Json* discoveries = _field(payload, "discoveries");
  // The key is optional, and a save without it is accepted here.
  if (discoveries == nullptr) return "";
  // Exactly two entries, with both `seed` and `lots` required, leaves no room for any other key.
  if (!discoveries->is_object() || discoveries->size() != 2 ||
      !_integer(_field(*discoveries, "seed"), 0, DiscoverySystem::MAX_SEED) ||
      _field(*discoveries, "lots") == nullptr || !_field(*discoveries, "lots")->is_object()) {
    return tr("Descobertas inválidas.");
  }
  for (const auto& [id, kind] : _field(*discoveries, "lots")->items()) {
    Ref<LandArea> area = find_area(*_land, id);
    // A discovery must belong to an area that was bought, not a starting one, and must match what
    // the configuration puts there. A bought area missing from `lots` is not refused.
    if (area == nullptr || area->initially_owned || !seen.contains(id) || !kind.is_string() ||
        kind.get_ref<const std::string&>() != area->discovery) {
      return tr("Descoberta inválida.");
    }
  }
  return "";
}

Json ExpansionSaveSection::capture(const FarmSession& session) const {
  Json areas = Json::array();
  // Ids follow the configuration's order, whatever order the areas were bought in.
  for (const Ref<LandArea>& area : _land->areas) {
    if (session.grid.is_area_unlocked(area->cells)) areas.push_back(area->id);
  }
  Json out = {{"unlocked_areas", areas}};
  if (_island()) out["discoveries"] = session.discovery.snapshot();
  return out;
}

void ExpansionSaveSection::restore(FarmSession& session, const Json& data) const {
  if (const Json* discoveries = _field(data, "discoveries"); discoveries != nullptr) {
    session.discovery.restore(_as_int((*discoveries)["seed"]), (*discoveries)["lots"]);
  }
  // Only the cells: a restore replays no purchase, so no coins, experience, events or wild objects.
  const Json& listed = data["unlocked_areas"];
  for (const Ref<LandArea>& area : _land->areas) {
    if (!area->initially_owned && lists_text(listed, area->id)) session.grid.unlock_area(area->cells);
  }
}

void ExpansionSaveSection::restore_old(OldSave& save) const {
  // A save without the key yields an empty list, so no extra land is unlocked.
  const Json owned = save.data.value("unlocked_areas", Json::array());
  if (!owned.is_array()) return;
  for (const Ref<LandArea>& area : _land->areas) {
    if (!area->initially_owned && lists_text(owned, area->id)) save.farm.grid.unlock_area(area->cells);
  }
}

}  // namespace brotelia
