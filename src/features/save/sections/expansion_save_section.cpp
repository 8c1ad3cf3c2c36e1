#include "features/save/sections/expansion_save_section.h"

#include <deque>
#include <set>

#include "core/text.h"
#include "features/expansion/discovery_system.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

namespace {

Ref<LandArea> find_area(const ExpansionConfig& land, std::string_view id) {
  for (const Ref<LandArea>& area : land.areas) {
    if (area->id == id) return area;
  }
  return nullptr;
}

bool lists_text(const Json& list, std::string_view text) {
  for (const Json& entry : list) {
    if (entry.is_string() && entry.get_ref<const std::string&>() == text) return true;
  }
  return false;
}

void add_cells(const CellRect& rect, std::set<Cell>& cells) {
  for (int z = rect.position.z; z < rect.end_z(); ++z) {
    for (int x = rect.position.x; x < rect.end_x(); ++x) cells.insert(Cell{x, z});
  }
}

}  // namespace

ExpansionSaveSection::ExpansionSaveSection() : SaveSection("expansion", {"unlocked_areas", "discoveries"}) {}

std::string ExpansionSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  const Json* listed = _field(payload, "unlocked_areas");
  if (listed == nullptr || !listed->is_array() || listed->size() > _land->areas.size()) {
    return tr("Canteiros inválidos.");
  }
  for (const Ref<LandArea>& area : _land->areas) {
    if (area->initially_owned && !lists_text(*listed, area->id)) return tr("Lote inicial ausente.");
  }
  std::set<std::string> seen;
  std::set<Cell> unlocked;
  for (const Json& entry : *listed) {
    if (!entry.is_string()) return tr("ID de canteiro inválido ou repetido.");
    const std::string& id = entry.get_ref<const std::string&>();
    Ref<LandArea> area = find_area(*_land, id);
    if (area == nullptr || !seen.insert(id).second) return tr("ID de canteiro inválido ou repetido.");
    add_cells(area->cells, unlocked);
  }
  // Every owned cell must be reachable from the starting land through owned neighbours.
  std::set<Cell> reached;
  std::deque<Cell> open;
  for (const Ref<LandArea>& area : _land->areas) {
    if (area->initially_owned && unlocked.contains(area->cells.position) &&
        reached.insert(area->cells.position).second) {
      open.push_back(area->cells.position);
    }
  }
  while (!open.empty()) {
    const Cell cell = open.front();
    open.pop_front();
    for (const Cell next : {Cell{cell.x - 1, cell.z}, Cell{cell.x + 1, cell.z}, Cell{cell.x, cell.z - 1},
                            Cell{cell.x, cell.z + 1}}) {
      if (unlocked.contains(next) && reached.insert(next).second) open.push_back(next);
    }
  }
  if (reached.size() != unlocked.size()) return tr("Canteiros sem ligação com a fazenda.");
  context.unlocked = std::move(unlocked);
  context.unlocked_areas = *listed;

  const Json* discoveries = _field(payload, "discoveries");
  if (discoveries == nullptr) return "";
  if (!discoveries->is_object() || discoveries->size() != 2 ||
      !_integer(_field(*discoveries, "seed"), 0, DiscoverySystem::MAX_SEED) ||
      _field(*discoveries, "lots") == nullptr || !_field(*discoveries, "lots")->is_object()) {
    return tr("Descobertas inválidas.");
  }
  for (const auto& [id, kind] : _field(*discoveries, "lots")->items()) {
    Ref<LandArea> area = find_area(*_land, id);
    if (area == nullptr || area->initially_owned || !seen.contains(id) || !kind.is_string() ||
        kind.get_ref<const std::string&>() != area->discovery) {
      return tr("Descoberta inválida.");
    }
  }
  return "";
}

Json ExpansionSaveSection::capture(const FarmSession& session) const {
  Json areas = Json::array();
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
  const Json owned = save.data.value("unlocked_areas", Json::array());
  if (!owned.is_array()) return;
  for (const Ref<LandArea>& area : _land->areas) {
    if (!area->initially_owned && lists_text(owned, area->id)) save.farm.grid.unlock_area(area->cells);
  }
}

}  // namespace brotelia
