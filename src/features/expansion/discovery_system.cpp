/*
 * Reacts to each purchased lot by recording its kind, painting the generated soil and placing the
 * generated objects, then offering the cells still free to the overgrowth step. Both steps draw on
 * the same seed, which revealing a lot never advances. Objects pass through the building rules,
 * which can turn them down, so the reported counts cover only successful placements. Restoring
 * replaces the seed and kinds without touching the grid.
 */
#include "features/expansion/discovery_system.h"

#include <cassert>

namespace brotelia {

DiscoverySystem::DiscoverySystem(FarmGrid& grid, BuildSystem& buildings, ExpansionSystem& expansion,
                                 std::shared_ptr<const ContentRegistry> registry, std::int64_t initial_seed)
    : _grid(grid), _buildings(buildings), _registry(std::move(registry)), _seed(initial_seed) {
  assert(initial_seed >= 0 && initial_seed <= MAX_SEED && "Discovery seed out of range");
  // The handler captures this; _purchased is the last member and so is destroyed before the state
  // the handler uses.
  _purchased = expansion.purchased.connect([this](const Ref<LandArea>& area, Cell) { reveal(area); });
}

std::string DiscoverySystem::kind_of(std::string_view area_id) const {
  for (const auto& [id, kind] : _lots) {
    if (id == area_id) return kind;
  }
  return std::string(LandDiscovery::COMMON);
}

Json DiscoverySystem::snapshot() const {
  Json lots = Json::object();
  for (const auto& [id, kind] : _lots) lots[id] = kind;
  return Json{{"seed", _seed}, {"lots", lots}};
}

void DiscoverySystem::restore(std::int64_t saved_seed, const Json& lots) {
  _seed = saved_seed;
  _lots.clear();
  // Anything but an object leaves no recorded lots, though the new seed is kept.
  if (!lots.is_object()) return;
  for (const auto& [id, kind] : lots.items()) {
    if (kind.is_string()) record(id, kind.get<std::string>());
  }
}

// A lot recorded twice keeps its place in the order and takes the newer kind.
void DiscoverySystem::record(const std::string& area_id, const std::string& kind) {
  for (auto& [id, recorded] : _lots) {
    if (id == area_id) {
      recorded = kind;
      return;
    }
  }
  _lots.emplace_back(area_id, kind);
}

int DiscoverySystem::place_all(const LandArea& area, const std::vector<WildPlacement>& pairs) {
  int placed = 0;
  for (const auto& pair : pairs) {
    Ref<PlaceableDefinition> definition = _registry ? _registry->get_placeable(pair.id) : nullptr;
    if (!definition) continue;
    // The building rules only ask for owned cells: a ruin near the lot's edge would otherwise reach
    // into a neighbouring lot the player already owns (and may have built on).
    const auto footprint = definition->rotated_footprint(0);
    // The end coordinates are exclusive. For a lot spanning x 8 to 15, end_x is 16; an object 3
    // wide at x 14 ends at 17 and is skipped.
    const CellRect covered{pair.cell, footprint.x, footprint.y};
    const CellRect& lot = area.cells;
    if (covered.position.x < lot.position.x || covered.position.z < lot.position.z ||
        covered.end_x() > lot.end_x() || covered.end_z() > lot.end_z())
      continue;
    if (!_buildings.spawn_wild(definition, pair.cell).empty()) ++placed;
  }
  return placed;
}

void DiscoverySystem::reveal(const Ref<LandArea>& area) {
  if (!area) return;
  const std::string kind = area->discovery;
  // Recorded before revealed is emitted, so a listener calling kind_of already gets this lot's
  // kind.
  record(area->id, kind);

  DiscoveryContent content = LandDiscovery::generate(*area, kind, _seed);
  for (const auto& [cell, soil] : content.soil) _grid.set_soil_type(cell, soil);
  const int found = place_all(*area, content.objects);

  int overgrown = 0;
  // Without a registry or the weeds definition the lot gets no overgrowth, and revealed still
  // fires with a count of 0.
  if (_registry && _registry->get_placeable(LandDiscovery::WEEDS)) {
    // Free after the discovery: no object and no water, row by row.
    std::vector<Cell> free;
    const CellRect& r = area->cells;
    for (int z = r.position.z; z < r.end_z(); ++z) {
      for (int x = r.position.x; x < r.end_x(); ++x) {
        Cell cell{x, z};
        if (!_grid.has_object(cell) && !_grid.is_water(cell)) free.push_back(cell);
      }
    }
    const CellRect island{{0, 0}, _grid.width(), _grid.depth()};
    overgrown = place_all(*area, LandDiscovery::overgrow(*area, free, island, _seed));
  }
  revealed.emit(area, kind, found, overgrown);
}

}  // namespace brotelia
