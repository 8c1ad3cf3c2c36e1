/*
 * Saves the soil of each cell that differs from untouched ground and checks it against the rest of
 * the farm. Validation compares every entry with the unlocked, prepared and occupied cells and the
 * crops in the context, so the context must hold them by then. Capture leaves out untilled cells
 * with default values, which is why a missing entry is normal except on prepared cells. Restore
 * reads the fields directly and needs a validated record, while the path for old saves fills gaps
 * with defaults.
 */
#include "features/save/sections/soil_save_section.h"

#include <map>

#include "core/identifier.h"
#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/grid/farm_grid.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

namespace {
constexpr std::string_view BROKEN = "Estado do solo inválido.";
constexpr std::size_t MAX_SOIL_NAME = 64;
}  // namespace

SoilSaveSection::SoilSaveSection() : SaveSection("soil", {"soil_cells"}) {}

std::string SoilSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (context.schema_version < SaveSchema::SOIL_AND_QUALITY) return "";
  // The saved growth of the crop on each cell, to tell a mature crop from a growing one.
  std::map<Cell, const Json*> crop_at;
  // The map points into the context's crop list, which must stay unchanged while this runs. Crops
  // without a readable cell are passed over.
  for (const Json& crop : context.crops) {
    Cell cell;
    if (_cell(crop, cell)) crop_at[cell] = &crop;
  }
  const Json* soil = _field(payload, "soil_cells");
  // There can be at most one entry per unlocked cell, so a longer list is refused before it is
  // walked.
  if (soil == nullptr || !soil->is_array() || soil->size() > context.unlocked.size()) {
    return tr(BROKEN);
  }
  std::set<Cell> seen;
  for (const Json& entry : *soil) {
    Cell cell;
    if (!_cell(entry, cell)) return tr(BROKEN);
    // The failed insert catches a second entry for the same cell.
    if (!context.unlocked.contains(cell) || !seen.insert(cell).second) return tr(BROKEN);
    const Json* kind = _field(entry, "soil_type");
    // Just the form of the name is tested; the soil kind is not looked up in the registry.
    if (kind == nullptr || !kind->is_string() ||
        !is_identifier_shaped(kind->get_ref<const std::string&>(), MAX_SOIL_NAME)) {
      return tr(BROKEN);
    }
    // A quality of -1 means that none is locked in; 0 to 3 are real qualities. The ranges are
    // settled here so that the later reads of these fields need no checks.
    if (!_integer(_field(entry, "fertility"), 0, 100) || !_integer(_field(entry, "fertilizer"), 0, 1) ||
        !_integer(_field(entry, "quality_locked"), -1, 3)) {
      return tr(BROKEN);
    }
    const Json* history = _field(entry, "last_plant_ids");
    if (history == nullptr || !history->is_array() || history->size() > FarmGrid::HISTORY_LENGTH) {
      return tr("Histórico de culturas inválido.");
    }
    for (const Json& id : *history) {
      // Each id must name a crop the registry knows. The same crop may appear more than once.
      if (!id.is_string() || _registry->get_crop(id.get_ref<const std::string&>()) == nullptr) {
        return tr("Histórico de culturas inválido.");
      }
    }
    if (_as_int(*_field(entry, "fertilizer")) > 0 && !context.prepared.contains(cell)) {
      return tr("Adubo fora do canteiro.");
    }
    const std::int64_t locked = _as_int(*_field(entry, "quality_locked"));
    auto crop = crop_at.find(cell);
    // With no crop on the cell there is nothing whose quality could be fixed, so -1 is the one
    // value accepted.
    if (!context.occupied.contains(cell) || crop == crop_at.end()) {
      if (locked != -1) return tr("Qualidade sem cultivo maduro.");
      continue;
    }
    // The crop's plant and growth are read without further checks, so the crop records must have
    // been validated before the soil.
    Ref<PlantDefinition> definition =
        _registry->get_crop(_field(*crop->second, "plant_id")->get<std::string>());
    // Growth equal to the duration already counts as mature. For a duration of 60 seconds, growth
    // of 60 needs a quality from 0 to 3, and growth of 59 needs -1.
    const bool mature =
        *as_number(*_field(*crop->second, "growth_seconds")) >= definition->growth_duration_seconds;
    if (mature ? locked < 0 : locked != -1) return tr("Qualidade incompatível com maturação.");
  }
  // Prepared cells need an entry even with default soil values, just as capture writes tilled
  // cells whatever their values.
  for (const Cell& cell : context.prepared) {
    if (!seen.contains(cell)) return tr("Estado do solo ausente.");
  }
  return "";
}

Json SoilSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  const FarmGrid& grid = session.grid;
  Json cells = Json::array();
  for (int z = 0; z < grid.depth(); ++z) {
    for (int x = 0; x < grid.width(); ++x) {
      const Cell cell{x, z};
      const std::string kind = grid.soil_type_at(cell);
      const std::int64_t fertility = grid.soil_fertility(cell);
      const std::int64_t fertilizer = grid.fertilizer_at(cell);
      std::vector<std::string> history = grid.soil_history(cell);
      // All these defaults must hold for a cell to be left out. Untilled common soil at fertility
      // 99 is still written.
      if (!grid.is_tilled(cell) && kind == "common" && fertility == 100 && fertilizer == 0 &&
          history.empty()) {
        continue;
      }
      // Filled key by key into room made for them: a braced list would build each value twice.
      Json entry = Json::object();
      // One place for each of the seven keys set below; keep the number in step with them.
      entry.get_ref<Json::object_t&>().reserve(7);
      entry["x"] = x;
      entry["z"] = z;
      entry["soil_type"] = kind;
      entry["fertility"] = fertility;
      entry["fertilizer"] = fertilizer;
      entry["last_plant_ids"] = std::move(history);
      entry["quality_locked"] = grid.crop_quality(cell);
      cells.push_back(std::move(entry));
    }
  }
  return keyed("soil_cells", std::move(cells));
}

void SoilSaveSection::restore(FarmSession& session, const Json& data) const {
  const Json* cells = _field(data, "soil_cells");
  if (cells == nullptr) return;
  for (const Json& record : *cells) {
    Cell cell;
    if (!_cell(record, cell)) continue;
    // Indexing a const record requires the key to exist, so a record that skipped validation must
    // not come here.
    session.grid.restore_soil(cell, record["soil_type"].get<std::string>(), _as_int(record["fertility"]),
                              _as_int(record["fertilizer"]),
                              record["last_plant_ids"].get<std::vector<std::string>>(),
                              _as_int(record["quality_locked"]));
  }
}

void SoilSaveSection::restore_old(OldSave& save) const {
  // Older saves hold no soil record, so the grid keeps the soil it has.
  if (save.schema < SaveSchema::SOIL_AND_QUALITY) return;
  const Json* soil = find_field(save.data, "soil_cells");
  if (!soil || !soil->is_array()) return;
  for (const Json& entry : *soil) {
    std::vector<std::string> history;
    if (const Json* planted = find_field(entry, "last_plant_ids"); planted && planted->is_array()) {
      for (const Json& id : *planted) {
        // An id that is not a string is dropped while the rest of the history is kept.
        if (id.is_string()) history.push_back(id.get<std::string>());
      }
    }
    // Missing values become common soil, fertility 100, no fertilizer and no locked quality,
    // matching the defaults that capture leaves out.
    save.farm.grid.restore_soil(OldSave::cell_of(entry), entry.value("soil_type", std::string("common")),
                                integer_or(entry, "fertility", 100), integer_or(entry, "fertilizer", 0),
                                history, integer_or(entry, "quality_locked", -1));
  }
}

}  // namespace brotelia
