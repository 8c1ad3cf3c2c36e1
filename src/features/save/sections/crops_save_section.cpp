/*
 * Turns the planted cells of the grid into a list of records and back. Validation needs the
 * unlocked and prepared cells from earlier sections in the context, and leaves the occupied cells
 * and the crop list there for later ones. There are two ways back into the farm: restore works on
 * validated data, while restore_old reads an old save with fallback values. Both cut growth to the
 * current duration and end in farming.restore_crop.
 */
#include "features/save/sections/crops_save_section.h"

#include <algorithm>

#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/farming/farming_system.h"
#include "features/farming/plant_definition.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

CropsSaveSection::CropsSaveSection() : SaveSection("crops", {"crops"}) {}

double CropsSaveSection::legacy_growth(std::string_view plant_id) {
  if (plant_id == "potato") return 300.0;
  if (plant_id == "strawberry") return 600.0;
  // Zero leaves the limit unchanged, since the caller takes the larger of this and the current
  // duration.
  return 0.0;
}

std::string CropsSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  const std::int64_t schema = context.schema_version;
  const Json* crops = _field(payload, "crops");
  // Each crop needs an unlocked cell of its own, so a list longer than the unlocked set cannot be
  // right and is refused before the loop.
  if (crops == nullptr || !crops->is_array() || crops->size() > context.unlocked.size()) {
    return tr("Cultivos inválidos.");
  }
  std::set<Cell> occupied;
  for (const Json& entry : *crops) {
    if (!entry.is_object()) return tr("Cultivo inválido.");
    Cell cell;
    if (!_cell(entry, cell)) return tr("Coordenadas inválidas.");
    // Older schemas have no tilled cells in the context, so this test would refuse all their
    // crops.
    if (schema >= SaveSchema::TILLING && !context.prepared.contains(cell))
      return tr("Cultivo em solo não arado.");
    // The insert fails when an earlier record already took the cell, which is how duplicates are
    // found.
    if (!context.unlocked.contains(cell) || !occupied.insert(cell).second) {
      return tr("Cultivo duplicado ou em área bloqueada.");
    }
    const Json* plant_id = _field(entry, "plant_id");
    const Json* watered = _field(entry, "watered");
    Ref<PlantDefinition> crop = plant_id != nullptr && plant_id->is_string()
                                    ? _registry->get_crop(plant_id->get<std::string>())
                                    : nullptr;
    if (crop == nullptr || watered == nullptr || !watered->is_boolean())
      return tr("Espécie ou rega inválidas.");
    double limit = crop->growth_duration_seconds;
    // If a potato now grew in 200 seconds, an older save could still hold an age up to 300; a
    // newer one would be refused above 200.
    if (schema < SaveSchema::SHORTER_GROWTH) limit = std::max(limit, legacy_growth(crop->id));
    const Json* growth = _field(entry, "growth_seconds");
    if (!_number(growth, 0.0, limit)) return tr("Idade do cultivo inválida.");
    const Json* regrowing = _field(entry, "regrowing");
    if (regrowing != nullptr) {
      if (!regrowing->is_boolean()) return tr("Rebrota inválida.");
      // Only a watered crop whose definition has a regrowth stage can be regrowing.
      if (regrowing->get<bool>() && (!watered->get<bool>() || crop->regrowth_stage == nullptr)) {
        return tr("Rebrota inválida.");
      }
    }
    // The growth value can be read directly here because _number has already accepted it.
    if (!watered->get<bool>() && *as_number(*growth) != 0.0) return tr("Planta seca não pode ter crescido.");
    if (schema >= SaveSchema::QUALITY_SEED &&
        !_integer(_field(entry, "quality_seed"), 0, FarmingSystem::MAX_QUALITY_SEED)) {
      return tr("Sorte do cultivo inválida.");
    }
  }
  // Handed on only after every record has passed, so a refused list leaves the context's crop
  // entries untouched.
  context.occupied = std::move(occupied);
  context.crops = *crops;
  return "";
}

Json CropsSaveSection::capture(const FarmSession& session) const {
  const FarmGrid& grid = session.grid;
  Json crops = Json::array();
  // Walking rows by z and then x gives the same farm the same record order each time.
  for (int z = 0; z < grid.depth(); ++z) {
    for (int x = 0; x < grid.width(); ++x) {
      const Cell cell{x, z};
      const std::string plant_id = grid.plant_id_at(cell);
      if (plant_id.empty()) continue;
      Json record = {{"x", x},
                     {"z", z},
                     {"plant_id", plant_id},
                     {"watered", grid.is_watered(cell)},
                     {"growth_seconds", grid.growth_age(cell)}};
      if (_island()) record["quality_seed"] = grid.crop_seed(cell);
      // Written only when true; readers take a missing key as false.
      if (grid.is_regrowing(cell)) record["regrowing"] = true;
      crops.push_back(std::move(record));
    }
  }
  return keyed("crops", std::move(crops));
}

void CropsSaveSection::restore(FarmSession& session, const Json& data) const {
  for (const Json& record : data["crops"]) {
    Cell cell;
    // A record outside the configured grid, or below one with an unknown plant, is skipped and the
    // rest are still restored.
    if (!_cell(record, cell)) continue;
    Ref<PlantDefinition> crop = _registry->get_crop(record["plant_id"].get<std::string>());
    if (crop == nullptr) continue;
    // An age that validation allowed under an older, longer duration is cut here: 300 saved
    // against a current 200 becomes 200.
    const double growth = std::min(*as_number(record["growth_seconds"]), crop->growth_duration_seconds);
    const Json* regrowing = _field(record, "regrowing");
    const Json* seed = _field(record, "quality_seed");
    // A seed of -1 stands for a record that carries none.
    session.farming.restore_crop(cell, crop, record["watered"].get<bool>(), growth,
                                 regrowing != nullptr && regrowing->get<bool>(), seed ? _as_int(*seed) : -1);
  }
}

void CropsSaveSection::restore_old(OldSave& save) const {
  // Ages are cut to today's growth times; the quality roll keeps its seed from the schema that saved it.
  const Json* crops = find_field(save.data, "crops");
  if (!crops || !crops->is_array()) return;
  for (const Json& crop : *crops) {
    Ref<PlantDefinition> definition = _registry->get_crop(crop.value("plant_id", std::string()));
    if (!definition) continue;
    const double age = std::min(number_or(crop, "growth_seconds", 0.0), definition->growth_duration_seconds);
    // A quality seed found in a save from before that schema is ignored and replaced by -1.
    const std::int64_t seed =
        save.schema >= SaveSchema::QUALITY_SEED ? integer_or(crop, "quality_seed", -1) : -1;
    save.farm.farming.restore_crop(OldSave::cell_of(crop), definition, boolean_or(crop, "watered"), age,
                                   boolean_or(crop, "regrowing"), seed);
  }
}

}  // namespace brotelia
