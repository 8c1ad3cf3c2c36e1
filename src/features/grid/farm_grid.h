#pragma once
// The farm's square grid: one FarmCellState per cell, the owned land, the mapping between cells and
// world positions and, on the island, the object layer. The grid applies no game rule beyond the
// preconditions of its mutators and emits nothing; the systems calling the mutators emit their own
// events. Readers only ever get values or copies, so no caller can change a cell behind its back.
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "features/grid/cell.h"
#include "features/grid/cell_rect.h"
#include "features/grid/farm_cell_state.h"
#include "features/grid/grid_config.h"
#include "features/grid/world_point.h"

namespace brotelia {

struct ExpansionConfig;
class IslandObjects;

class FarmGrid {
 public:
  static constexpr Cell INVALID_CELL{-1, -1};

  // An invalid grid or land configuration is a programmer error: start-up validates both first.
  explicit FarmGrid(const GridConfig& config, Ref<ExpansionConfig> expansion = nullptr);
  ~FarmGrid();
  FarmGrid(const FarmGrid&) = delete;
  FarmGrid& operator=(const FarmGrid&) = delete;

  // (width, depth) as x and z.
  Cell dimensions() const { return _dimensions; }
  int width() const { return _dimensions.x; }
  int depth() const { return _dimensions.z; }
  double cell_size() const { return _cell_size; }
  GroundPoint origin() const { return _origin; }
  CellRect home() const { return _home; }
  // The island object layer; null off the island.
  IslandObjects* objects() { return _objects.get(); }
  const IslandObjects* objects() const { return _objects.get(); }
  std::int64_t soil_revision() const { return _soil_revision; }
  // The soil revision at this cell's last change (0 for a cell never changed); cells outside give -1.
  // Lets a per-cell cache tell which cells changed without walking the grid.
  std::int64_t cell_revision(Cell cell) const {
    return contains(cell) ? _cell_revisions[index_of(cell)] : -1;
  }
  // Unique among all grids of this run (never reused), so a cache can tell a new grid from an old one
  // that stood at the same address.
  std::uint64_t instance_serial() const { return _instance_serial; }

  // ---- queries ----
  bool contains(Cell cell) const {
    return cell.x >= 0 && cell.z >= 0 && cell.x < _dimensions.x && cell.z < _dimensions.z;
  }
  bool is_unlocked(Cell cell) const;
  int get_unlocked_count() const { return _unlocked_count; }
  bool is_area_unlocked(const CellRect& rect) const;
  bool can_unlock_area(const CellRect& rect) const;
  std::optional<FarmCellState> get_cell_state(Cell cell) const;
  std::string plant_id_at(Cell cell) const;
  std::int64_t fertilizer_at(Cell cell) const;
  bool is_empty(Cell cell) const;
  bool is_water(Cell cell) const;
  bool has_object(Cell cell) const;

  // These need a cell inside the grid (callers test `contains` first); another cell is a caller's
  // error that asserts, and in a release build answers the neutral value of a fresh cell.
  // Defined here: the growth step asks them of every crop on every tick.
  bool is_tilled(Cell cell) const { return checked(cell, "is_tilled requires an in-bounds cell").tilled; }
  bool is_watered(Cell cell) const { return checked(cell, "is_watered requires an in-bounds cell").watered; }
  bool is_regrowing(Cell cell) const {
    return checked(cell, "is_regrowing requires an in-bounds cell").regrowing;
  }
  double growth_age(Cell cell) const {
    return checked(cell, "growth_age requires an in-bounds cell").growth_seconds;
  }
  std::int64_t crop_quality(Cell cell) const {
    return checked(cell, "crop_quality requires an in-bounds cell").quality_locked;
  }
  std::int64_t crop_seed(Cell cell) const {
    return checked(cell, "crop_seed requires an in-bounds cell").quality_seed;
  }
  std::string soil_type_at(Cell cell) const;
  std::int64_t soil_fertility(Cell cell) const;
  std::vector<std::string> soil_history(Cell cell) const;

  Cell world_to_cell(const WorldPoint& point) const;
  WorldPoint cell_to_world(Cell cell) const;
  GroundRect get_world_bounds() const;

  // ---- mutators: a failed precondition changes nothing ----
  void set_soil_type(Cell cell, std::string_view soil);
  bool till(Cell cell);
  bool restore_grass(Cell cell);
  bool try_occupy(Cell cell, std::string_view plant_id, std::int64_t quality_seed = 0);
  bool clear_crop(Cell cell);
  bool mark_watered(Cell cell);
  // The following need a cell inside the grid (caller's duty; asserts, else does nothing).
  void start_regrowth(Cell cell, std::int64_t quality_seed = 0);
  void set_fertilizer(Cell cell, std::int64_t amount);
  void lock_quality(Cell cell, std::int64_t quality);
  void restore_soil(Cell cell, std::string_view soil, std::int64_t fertility, std::int64_t fertilizer,
                    const std::vector<std::string>& history, std::int64_t quality);
  bool advance_growth(Cell cell, double seconds, double duration);
  bool unlock_area(const CellRect& rect);

  static constexpr std::size_t HISTORY_LENGTH = 3;

 private:
  std::size_t index_of(Cell cell) const {
    return static_cast<std::size_t>(cell.z) * static_cast<std::size_t>(_dimensions.x) +
           static_cast<std::size_t>(cell.x);
  }
  // The stored record of an in-bounds cell, or null; never handed out.
  const FarmCellState* cell_at(Cell cell) const;
  FarmCellState* cell_at(Cell cell);
  // The cell must be in bounds (asserts with `what`); a fresh cell when it is not.
  const FarmCellState& checked(Cell cell, [[maybe_unused]] const char* what) const {
    const FarmCellState* state = contains(cell) ? &_cells[index_of(cell)] : nullptr;
    assert(state && what);
    return state ? *state : fresh_cell();
  }
  static const FarmCellState& fresh_cell();
  FarmCellState* required_cell(Cell cell, const char* what);
  void setup_land(const ExpansionConfig& expansion);
  bool rect_inside(const CellRect& rect) const;
  // Counts one soil change of this cell.
  void touch(Cell cell) { _cell_revisions[index_of(cell)] = ++_soil_revision; }

  Cell _dimensions;
  double _cell_size = 1.0;
  GroundPoint _origin;
  CellRect _home;
  std::unique_ptr<IslandObjects> _objects;
  std::int64_t _soil_revision = 0;
  std::uint64_t _instance_serial = 0;
  std::vector<FarmCellState> _cells;          // z-major: index z * width + x
  std::vector<std::int64_t> _cell_revisions;  // per cell, as _cells
  std::vector<bool> _unlocked;
  int _unlocked_count = 0;
};

}  // namespace brotelia
