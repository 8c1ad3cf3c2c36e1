/*
 * Saves giant crops by their origin cell alone; the plants under them stay ordinary crop records.
 * Validation therefore rebuilds each square from the crop list in the context, which the crops
 * section must have checked and stored beforehand. Every cell of a square must hold the same fully
 * grown, watered plant and belong to no other giant. Capture and validation apply only to island
 * land.
 */
#include "features/save/sections/giants_save_section.h"

#include <algorithm>
#include <map>

#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/farming/giant_crop_rules.h"
#include "features/farming/plant_definition.h"
#include "features/grid/grid_config.h"
#include "features/save/farm_session.h"

namespace brotelia {

GiantsSaveSection::GiantsSaveSection() : SaveSection("giants", {"giants"}) {}

std::string GiantsSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  // Other land and older schemas have no giants to check, so even a missing key passes.
  if (!_island() || context.schema_version < SaveSchema::GIANTS) return "";
  constexpr int SIZE = GiantCropRules::SIZE;
  const Json& crops = context.crops.is_array() ? context.crops : Json::array();
  const Json* giants = _field(payload, "giants");
  if (giants == nullptr || !giants->is_array() ||
      static_cast<std::size_t>(SIZE * SIZE) * giants->size() > crops.size()) {
    return tr("Gigantes inválidos.");
  }
  // The pointers lead into `crops`, which lives until the method returns.
  std::map<Cell, const Json*> crop_at;
  for (const Json& crop : crops) {
    Cell cell;
    if (_cell(crop, cell)) crop_at[cell] = &crop;
  }
  std::set<Cell> taken;
  for (const Json& giant : *giants) {
    if (!giant.is_object() || giant.size() != 2) return tr("Gigante inválido.");
    const Json* x = _field(giant, "x");
    const Json* z = _field(giant, "z");
    // Leaves room for the whole square: on a grid 10 wide, a SIZE of 3 would allow an origin x of
    // 0 to 7, covering cells up to 9.
    if (!_integer(x, 0, _grid->width - SIZE) || !_integer(z, 0, _grid->depth - SIZE)) {
      return tr("Posição de gigante inválida.");
    }
    const Cell origin{static_cast<int>(_as_int(*x)), static_cast<int>(_as_int(*z))};
    auto first = crop_at.find(origin);
    if (first == crop_at.end()) return tr("Gigante sem cultivo.");
    // Read without a null test because the crops section has already required a known plant_id in
    // every record; the growth and watered reads below rest on the same check.
    const Json& plant_id = *_field(*first->second, "plant_id");
    for (int dz = 0; dz < SIZE; ++dz) {
      for (int dx = 0; dx < SIZE; ++dx) {
        const Cell cell{origin.x + dx, origin.z + dz};
        auto crop = crop_at.find(cell);
        if (crop == crop_at.end() || *_field(*crop->second, "plant_id") != plant_id ||
            !taken.insert(cell).second) {
          return tr("Gigante incompleto ou sobreposto.");
        }
        const Json& record = *crop->second;
        Ref<PlantDefinition> definition = _registry->get_crop(plant_id.get<std::string>());
        const Json* regrowing = _field(record, "regrowing");
        const bool grown =
            *as_number(*_field(record, "growth_seconds")) >= definition->growth_duration_seconds;
        // Plants that regrow are excluded by their definition, whatever state the record is in.
        if (definition->regrowth_stage != nullptr || (regrowing != nullptr && regrowing->get<bool>()) ||
            !_field(record, "watered")->get<bool>() || !grown) {
          return tr("Gigante com cultivo que não pode crescer junto.");
        }
      }
    }
  }
  return "";
}

Json GiantsSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  std::vector<Cell> origins;
  for (const auto& [origin, plant_id] : session.farming.get_giants()) origins.push_back(origin);
  // Sorting by z and then x keeps the saved order independent of the order in which get_giants
  // yields its entries.
  std::sort(origins.begin(), origins.end(),
            [](Cell a, Cell b) { return a.z != b.z ? a.z < b.z : a.x < b.x; });
  Json giants = Json::array();
  for (const Cell origin : origins) giants.push_back({{"x", origin.x}, {"z", origin.z}});
  return {{"giants", giants}};
}

void GiantsSaveSection::restore(FarmSession& session, const Json& data) const {
  const Json* giants = _field(data, "giants");
  // Capture leaves the key out on other land, so its absence simply means there is nothing to
  // restore.
  if (giants == nullptr) return;
  for (const Json& giant : *giants) {
    Cell origin;
    if (_cell(giant, origin)) session.farming.restore_giant(origin);
  }
}

}  // namespace brotelia
