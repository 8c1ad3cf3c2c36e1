/*
 * Sells lots in two stages: a chain of checks that changes nothing, then a commit that repeats the
 * checks, unlocks the cells, takes the coins and tells the listeners. Ownership is read from the
 * grid, not stored here, so the lot list and its id index stay as built. A flag raised during the
 * commit turns away purchases requested by listeners.
 */
#include "features/expansion/expansion_system.h"

#include <cassert>
#include <utility>

namespace brotelia {

ExpansionSystem::ExpansionSystem(FarmGrid& grid, EconomySystem& economy, Ref<ExpansionConfig> config,
                                 std::int64_t seed_reserve, ProgressionSystem* progression)
    : _grid(grid),
      _economy(economy),
      _progression(progression),
      _config(std::move(config)),
      _seed_reserve(seed_reserve) {
  assert(_config && _config->is_valid(grid.width(), grid.depth()) && "Invalid expansion configuration");
  assert(seed_reserve >= 1 && seed_reserve <= EconomySystem::MAX_COINS && "Seed reserve out of range");
  // Where asserts are compiled out, a null configuration leaves a system without lots, and every
  // id is then unknown.
  if (!_config) return;
  _areas = _config->areas;
  for (const auto& area : _areas) {
    if (area) _by_id.emplace(area->id, area);
  }
}

Ref<LandArea> ExpansionSystem::get_area(Cell cell) const {
  for (const auto& area : _areas) {
    if (area && area->cells.contains(cell)) return area;
  }
  return nullptr;
}

Ref<LandArea> ExpansionSystem::find_area(std::string_view id) const {
  auto it = _by_id.find(std::string(id));
  return it == _by_id.end() ? nullptr : it->second;
}

void ExpansionSystem::set_simulation_active(bool active) {
  if (_active == active) return;
  _active = active;
  changed.emit();
}

// The first failing check decides the result, so a lot that is both too high in level and too
// expensive reports LEVEL_LOCKED.
ExpansionSystem::Result ExpansionSystem::validate_purchase(std::string_view id) const {
  if (_committing || (_progression && _progression->is_busy())) return Result::BUSY;
  if (!_active) return Result::PAUSED;
  auto area = find_area(id);
  if (!area) return Result::UNKNOWN_AREA;
  if (_grid.is_area_unlocked(area->cells)) return Result::ALREADY_OWNED;
  if (!_grid.can_unlock_area(area->cells)) return Result::UNAVAILABLE;
  if (offer_edge(*area) == Cell{0, 0}) return Result::NOT_ADJACENT;
  if (_progression && _progression->level() < area->required_level) return Result::LEVEL_LOCKED;
  if (!_economy.can_spend(area->price)) return Result::INSUFFICIENT_COINS;
  // With a balance of 120, a price of 100 and a reserve of 30, the price is affordable but only 20
  // would remain, so the purchase is refused.
  if (_economy.get_balance() - area->price < _seed_reserve) return Result::SEED_RESERVE;
  return Result::SUCCESS;
}

ExpansionSystem::Result ExpansionSystem::purchase(std::string_view id) {
  Result result = validate_purchase(id);
  if (result != Result::SUCCESS) return result;
  Ref<LandArea> area = find_area(id);
  // The edge is read while the lot is still unowned.
  Cell edge = offer_edge(*area);
  _committing = true;
  _grid.unlock_area(area->cells);
  // The wallet's changed signal is held back until the progression call has run, then emitted
  // below.
  _economy.spend(area->price, false);
  if (_progression) _progression->reward_first_expansion(area->id, area->price);
  _economy.changed.emit();
  purchased.emit(area, edge);
  // Lowered before changed is emitted, so a listener of that signal can already purchase again.
  _committing = false;
  changed.emit();
  return Result::SUCCESS;
}

// Above and below are tested column by column, so owned land under the first column wins over
// owned land above the second.
Cell ExpansionSystem::offer_edge(const LandArea& area) const {
  const CellRect& r = area.cells;
  if (!r.has_area()) return {0, 0};
  const int left = r.position.x;
  const int top = r.position.z;
  // Turns the exclusive end into the last column inside: a lot at x 8 with width 4 has right 11,
  // and its neighbour column is 12.
  const int right = static_cast<int>(r.end_x()) - 1;
  const int bottom = static_cast<int>(r.end_z()) - 1;
  for (int x = left; x <= right; ++x) {
    if (_grid.is_unlocked({x, top - 1})) return {0, -1};
    if (_grid.is_unlocked({x, bottom + 1})) return {0, 1};
  }
  for (int z = top; z <= bottom; ++z) {
    if (_grid.is_unlocked({left - 1, z})) return {-1, 0};
    if (_grid.is_unlocked({right + 1, z})) return {1, 0};
  }
  return {0, 0};
}

}  // namespace brotelia
