/*
 * Saves the tilled cells as a list of x/z objects and tills them again on load. Validation hands
 * the checked set on in context.prepared, which the objects section reads to keep buildings off
 * the beds, so this check has to run before that one. Saves older than TILLING pass with an empty
 * set.
 */
#include "features/save/sections/grid_save_section.h"

#include <utility>

#include "core/text.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

GridSaveSection::GridSaveSection() : SaveSection("grid", {"tilled_cells"}) {}

std::string GridSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  // Cleared before the schema check, so an early return or a rejected list leaves no cells from a
  // previous run behind.
  context.prepared.clear();
  if (context.schema_version < SaveSchema::TILLING) return "";
  const Json* tilled = _field(payload, "tilled_cells");
  // The entries must be distinct unlocked cells, so a longer list cannot be valid: with 36
  // unlocked cells, 37 entries are refused unread.
  if (tilled == nullptr || !tilled->is_array() || tilled->size() > context.unlocked.size()) {
    return tr("Solo arado inválido.");
  }
  std::set<Cell> prepared;
  for (const Json& entry : *tilled) {
    Cell cell;
    if (!_cell(entry, cell)) return tr("Coordenadas do solo inválidas.");
    if (!context.unlocked.contains(cell) || !prepared.insert(cell).second) {
      return tr("Solo arado repetido ou bloqueado.");
    }
  }
  // Handed over only after the last entry has passed, so a failed check never leaves half a set in
  // the context.
  context.prepared = std::move(prepared);
  return "";
}

Json GridSaveSection::capture(const FarmSession& session) const {
  Json cells = Json::array();
  for (int z = 0; z < session.grid.depth(); ++z) {
    for (int x = 0; x < session.grid.width(); ++x) {
      if (!session.grid.is_tilled(Cell{x, z})) continue;
      // Filled key by key: a braced list builds each value twice.
      Json cell = Json::object();
      cell.get_ref<Json::object_t&>().reserve(2);
      cell["x"] = x;
      cell["z"] = z;
      cells.push_back(std::move(cell));
    }
  }
  return keyed("tilled_cells", std::move(cells));
}

void GridSaveSection::restore(FarmSession& session, const Json& data) const {
  const Json* cells = _field(data, "tilled_cells");
  if (cells == nullptr) return;
  for (const Json& entry : *cells) {
    Cell cell;
    if (_cell(entry, cell)) session.grid.till(cell);
  }
}

void GridSaveSection::restore_old(OldSave& save) const {
  FarmGrid& grid = save.farm.grid;
  if (save.schema == SaveSchema::FIRST_FARM) {
    // Every owned cell was a bed: each cell is offered, and the grid refuses those it cannot till.
    for (int z = 0; z < grid.depth(); ++z) {
      for (int x = 0; x < grid.width(); ++x) grid.till({x, z});
    }
  } else if (const Json* tilled = find_field(save.data, "tilled_cells"); tilled && tilled->is_array()) {
    for (const Json& cell : *tilled) grid.till(OldSave::cell_of(cell));
  }
}

}  // namespace brotelia
