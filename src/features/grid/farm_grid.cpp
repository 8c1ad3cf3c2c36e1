/*
 * Stores the farm's cells in one flat table and guards the changes made to them. Construction
 * sizes the tables, then opens the starting land and, with an island layout, moves the origin and
 * creates the placed objects. Queries turn a cell into a table index after a bounds check, and
 * mutators test their conditions before changing anything. A crop runs through till, try_occupy,
 * mark_watered and advance_growth, then ends in clear_crop or goes round again through
 * start_regrowth.
 */
#include "features/grid/farm_grid.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <utility>

#include "features/buildings/island_objects.h"
#include "features/expansion/expansion_config.h"

namespace brotelia {

namespace {
const FarmCellState FRESH_CELL{};
}  // namespace

FarmGrid::FarmGrid(const GridConfig& config, Ref<ExpansionConfig> expansion) {
  static std::atomic<std::uint64_t> next_serial{1};
  // Relaxed order is enough, as the counter only has to hand out distinct numbers and orders no
  // other memory.
  _instance_serial = next_serial.fetch_add(1, std::memory_order_relaxed);
  assert(config.is_valid() && "Invalid grid configuration");
  _dimensions = Cell{config.width, config.depth};
  _cell_size = config.cell_size;
  // Centres the grid on the world origin: 10 cells of size 2 start at -10. setup_land may replace
  // this.
  _origin = GroundPoint{-(_dimensions.x * _cell_size) / 2.0, -(_dimensions.z * _cell_size) / 2.0};
  const std::size_t count = static_cast<std::size_t>(_dimensions.x) * static_cast<std::size_t>(_dimensions.z);
  _cells.assign(count, FarmCellState{});
  _cell_revisions.assign(count, 0);
  // Without an expansion the whole grid is open from the start; with one, it is locked until areas
  // are unlocked. The tables must be filled before setup_land, which reads and writes them.
  _unlocked.assign(count, !expansion);
  _unlocked_count = expansion ? 0 : static_cast<int>(count);
  if (expansion) setup_land(*expansion);
}

// Defined here, where IslandObjects is a complete type, as destroying _objects requires.
FarmGrid::~FarmGrid() = default;

void FarmGrid::setup_land(const ExpansionConfig& expansion) {
  assert(expansion.is_valid(_dimensions.x, _dimensions.z) && "Invalid expansion configuration");
  bool first = true;
  for (const Ref<LandArea>& area : expansion.areas) {
    if (!area || !area->initially_owned) continue;
    unlock_area(area->cells);
    // The first owned area becomes home, whatever areas follow.
    if (first) _home = area->cells;
    first = false;
    // The island is framed on its starting land: with several owned lots the last one wins.
    if (expansion.island_layout) {
      // Puts the middle of the lot at world zero: a lot from x 4 with width 6 and cell size 1 has
      // its middle at 7, so the origin is -7.
      _origin = GroundPoint{-(area->cells.position.x + area->cells.width * 0.5) * _cell_size,
                            -(area->cells.position.z + area->cells.depth * 0.5) * _cell_size};
    }
  }
  if (expansion.island_layout)
    _objects = std::make_unique<IslandObjects>(expansion.placeables, expansion.initial_layout);
}

// ---- queries ----

bool FarmGrid::is_unlocked(Cell cell) const {
  return contains(cell) && _unlocked[index_of(cell)];
}

bool FarmGrid::rect_inside(const CellRect& rect) const {
  return rect.lies_inside(_dimensions.x, _dimensions.z);
}

bool FarmGrid::is_area_unlocked(const CellRect& rect) const {
  // Has to precede the loops: it keeps every index inside the table and the 64-bit ends within int
  // range.
  if (!rect_inside(rect)) return false;
  for (int z = rect.position.z; z < rect.end_z(); ++z)
    for (int x = rect.position.x; x < rect.end_x(); ++x)
      if (!_unlocked[index_of({x, z})]) return false;
  return true;
}

// Refuses a rectangle if even one cell is already open or holds a crop, so overlapping areas
// cannot be opened twice.
bool FarmGrid::can_unlock_area(const CellRect& rect) const {
  if (!rect_inside(rect)) return false;
  for (int z = rect.position.z; z < rect.end_z(); ++z)
    for (int x = rect.position.x; x < rect.end_x(); ++x)
      if (_unlocked[index_of({x, z})] || !_cells[index_of({x, z})].is_empty()) return false;
  return true;
}

const FarmCellState* FarmGrid::cell_at(Cell cell) const {
  return contains(cell) ? &_cells[index_of(cell)] : nullptr;
}

FarmCellState* FarmGrid::cell_at(Cell cell) {
  return contains(cell) ? &_cells[index_of(cell)] : nullptr;
}

// Asserts in debug builds; with asserts off it returns null for a cell outside the grid, so
// callers still have to test the result.
FarmCellState* FarmGrid::required_cell(Cell cell, [[maybe_unused]] const char* what) {
  FarmCellState* state = cell_at(cell);
  assert(state && what);
  return state;
}

std::optional<FarmCellState> FarmGrid::get_cell_state(Cell cell) const {
  const FarmCellState* state = cell_at(cell);
  if (!state) return std::nullopt;
  return state->copy();
}

std::string FarmGrid::plant_id_at(Cell cell) const {
  const FarmCellState* state = cell_at(cell);
  return state ? state->plant_id : std::string();
}

std::int64_t FarmGrid::fertilizer_at(Cell cell) const {
  const FarmCellState* state = cell_at(cell);
  return state ? state->fertilizer : 0;
}

bool FarmGrid::is_empty(Cell cell) const {
  const FarmCellState* state = cell_at(cell);
  // A cell outside the grid is reported as not empty, so it never looks free for planting.
  return state && state->is_empty();
}

bool FarmGrid::is_water(Cell cell) const {
  const FarmCellState* state = cell_at(cell);
  return state && state->soil_type == "water";
}

bool FarmGrid::has_object(Cell cell) const {
  return _objects && !_objects->owner_at(cell).empty();
}

// In-bounds accessors: a release build answers a fresh cell's value rather than read past the table.
const FarmCellState& FarmGrid::fresh_cell() {
  return FRESH_CELL;
}

std::string FarmGrid::soil_type_at(Cell cell) const {
  return checked(cell, "soil_type_at requires an in-bounds cell").soil_type;
}
std::int64_t FarmGrid::soil_fertility(Cell cell) const {
  return checked(cell, "soil_fertility requires an in-bounds cell").fertility;
}
std::vector<std::string> FarmGrid::soil_history(Cell cell) const {
  return checked(cell, "soil_history requires an in-bounds cell").last_plant_ids;
}

Cell FarmGrid::world_to_cell(const WorldPoint& point) const {
  // NaN would fail all the range comparisons below and reach the cast to int.
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return INVALID_CELL;
  // Floor, not truncation: -0.5 must become -1 and be rejected, not 0. With origin -10 and cell
  // size 2, x = 3 gives 6.5 and so cell 6.
  const double fx = std::floor((point.x - _origin.x) / _cell_size);
  const double fz = std::floor((point.z - _origin.z) / _cell_size);
  // Compare as reals first: a far-away point must not wrap into the grid when narrowed to int.
  if (fx < 0.0 || fz < 0.0 || fx >= _dimensions.x || fz >= _dimensions.z) return INVALID_CELL;
  return Cell{static_cast<int>(fx), static_cast<int>(fz)};
}

WorldPoint FarmGrid::cell_to_world(Cell cell) const {
  assert(contains(cell) && "cell_to_world requires an in-bounds cell");
  // The added half gives the cell's centre, so world_to_cell maps the point back to the same cell:
  // cell 6 at origin -10 and size 2 gives 3.
  return WorldPoint{_origin.x + (cell.x + 0.5) * _cell_size, 0.0, _origin.z + (cell.z + 0.5) * _cell_size};
}

GroundRect FarmGrid::get_world_bounds() const {
  return GroundRect{_origin.x, _origin.z, _dimensions.x * _cell_size, _dimensions.z * _cell_size};
}

// ---- mutators ----

void FarmGrid::set_soil_type(Cell cell, std::string_view soil) {
  FarmCellState* s = cell_at(cell);
  if (!s) return;
  s->soil_type = std::string(soil);
  touch(cell);
}

bool FarmGrid::till(Cell cell) {
  FarmCellState* s = cell_at(cell);
  if (!s || !_unlocked[index_of(cell)] || !s->is_empty() || s->tilled || has_object(cell) ||
      s->soil_type == "water")
    return false;
  s->tilled = true;
  touch(cell);
  return true;
}

bool FarmGrid::restore_grass(Cell cell) {
  FarmCellState* s = cell_at(cell);
  if (!s || !_unlocked[index_of(cell)] || !s->is_empty() || !s->tilled) return false;
  s->tilled = false;
  // Fertilizer belongs to the bed, so it does not survive the return to grass.
  s->fertilizer = 0;
  touch(cell);
  return true;
}

// Fertilizer already on the bed is kept for the new crop. Growth, watering and regrowing are not
// reset here; clear_crop leaves them cleared for the next planting.
bool FarmGrid::try_occupy(Cell cell, std::string_view plant_id, std::int64_t quality_seed) {
  FarmCellState* s = cell_at(cell);
  if (plant_id.empty() || !s || !_unlocked[index_of(cell)] || !s->is_empty() || !s->tilled) return false;
  s->plant_id = std::string(plant_id);
  s->quality_locked = -1;
  s->quality_seed = quality_seed;
  // The newest planting goes to the end and the oldest drops off the front: with a limit of three,
  // a, b, c followed by d becomes b, c, d.
  s->last_plant_ids.push_back(s->plant_id);
  while (s->last_plant_ids.size() > HISTORY_LENGTH) s->last_plant_ids.erase(s->last_plant_ids.begin());
  touch(cell);
  return true;
}

// Ends the crop cycle but leaves the bed tilled and keeps soil type, fertility and planting
// history.
bool FarmGrid::clear_crop(Cell cell) {
  FarmCellState* s = cell_at(cell);
  if (!s || s->is_empty()) return false;
  s->plant_id.clear();
  s->watered = false;
  s->regrowing = false;
  s->growth_seconds = 0.0;
  s->quality_locked = -1;
  s->quality_seed = -1;
  s->fertilizer = 0;
  touch(cell);
  return true;
}

// Watering is a flag for the whole crop, so a second watering returns false. Unlike most mutators
// here, this one does not call touch.
bool FarmGrid::mark_watered(Cell cell) {
  FarmCellState* s = cell_at(cell);
  if (!s || s->is_empty() || s->watered) return false;
  s->watered = true;
  return true;
}

// The plant and its watered flag stay, so growth resumes without new watering. The quality lock
// and fertilizer are dropped because they belong to the finished cycle.
void FarmGrid::start_regrowth(Cell cell, std::int64_t quality_seed) {
  FarmCellState* s = required_cell(cell, "start_regrowth requires an in-bounds cell");
  if (!s) return;
  s->regrowing = true;
  s->quality_seed = quality_seed;
  s->growth_seconds = 0.0;
  s->quality_locked = -1;
  s->fertilizer = 0;
  touch(cell);
}

void FarmGrid::set_fertilizer(Cell cell, std::int64_t amount) {
  FarmCellState* s = required_cell(cell, "set_fertilizer requires an in-bounds cell");
  if (!s) return;
  s->fertilizer = amount;
  touch(cell);
}

void FarmGrid::lock_quality(Cell cell, std::int64_t quality) {
  FarmCellState* s = required_cell(cell, "lock_quality requires an in-bounds cell");
  if (!s) return;
  s->quality_locked = quality;
  touch(cell);
}

// Writes the values as given, without checks. For a planted cell it has to follow try_occupy,
// which would otherwise reset the locked quality and add another entry to the restored history.
void FarmGrid::restore_soil(Cell cell, std::string_view soil, std::int64_t fertility, std::int64_t fertilizer,
                            const std::vector<std::string>& history, std::int64_t quality) {
  FarmCellState* s = required_cell(cell, "restore_soil requires an in-bounds cell");
  if (!s) return;
  s->soil_type = std::string(soil);
  s->fertility = fertility;
  s->fertilizer = fertilizer;
  s->last_plant_ids = history;
  s->quality_locked = quality;
  touch(cell);
}

// Returns true only if the crop grew; dry, empty and ripe cells return false. It changes
// growth_seconds without calling touch.
bool FarmGrid::advance_growth(Cell cell, double seconds, double duration) {
  FarmCellState* s = cell_at(cell);
  if (!s || s->is_empty() || !s->watered) return false;
  if (!std::isfinite(seconds) || !std::isfinite(duration) || seconds <= 0.0 || duration <= 0.0) return false;
  if (s->growth_seconds >= duration) return false;
  // Capped at the duration: 29.5 + 1 with a duration of 30 gives 30, so a long step cannot
  // overshoot.
  s->growth_seconds = std::min(s->growth_seconds + seconds, duration);
  // Floating steps can stop a hair short of ripeness; snap so "ripe" is an exact comparison.
  if (duration - s->growth_seconds < 1e-9) s->growth_seconds = duration;
  return true;
}

// All or nothing: a refused rectangle leaves every cell and the count unchanged.
bool FarmGrid::unlock_area(const CellRect& rect) {
  if (!can_unlock_area(rect)) return false;
  for (int z = rect.position.z; z < rect.end_z(); ++z)
    for (int x = rect.position.x; x < rect.end_x(); ++x) _unlocked[index_of({x, z})] = true;
  // Adding the full area is exact because can_unlock_area has ruled out cells that were already
  // open.
  _unlocked_count += static_cast<int>(rect.cell_count());
  return true;
}

}  // namespace brotelia
