#pragma once
// Clearing wild objects (trees, rocks, stumps, weeds, broken fences) by striking them with the tool
// their kind asks for. Strikes are counted per object in memory only: a partly struck object is whole
// again after loading. The last strike removes the object through the building rules and puts its
// yield into the barn at normal quality.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/item_amounts.h"
#include "core/signal.h"
#include "features/buildings/build_system.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/grid/cell.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/inventory_system.h"

namespace brotelia {

class GatheringSystem {
 public:
  // Declared order; the checks run in their own order (see validate).
  enum class Result {
    HIT,      // counted, the object still stands
    CLEARED,  // the last strike cleared it
    NOTHING,
    WRONG_TOOL,
    PAUSED,
    BARN_FULL,
  };

  // The collaborators must outlive the system.
  GatheringSystem(FarmGrid& grid, BuildSystem& buildings, InventorySystem& inventory,
                  std::shared_ptr<const ContentRegistry> registry);
  GatheringSystem(const GatheringSystem&) = delete;
  GatheringSystem& operator=(const GatheringSystem&) = delete;

  // (instance id, struck cell, strikes left >= 1)
  Signal<const std::string&, Cell, int> struck;
  // (struck cell, the cleared object's kind, item id -> quantity actually added)
  Signal<Cell, const Ref<PlaceableDefinition>&, const ItemAmounts&> gathered;

  // The clearable wild object covering the cell (any cell of its footprint); "" when none.
  std::string target(Cell cell) const;
  // The tool action that clears the target; "" without a target.
  std::string action_for(Cell cell) const;
  // Strikes still needed; 0 for an id that is not placed.
  int hits_left(const std::string& instance_id) const;

  Result validate(Cell cell, std::string_view action) const;
  Result strike(Cell cell, std::string_view action);

 private:
  Ref<PlaceableDefinition> definition_of(const std::string& instance_id) const;
  int strikes_of(const std::string& instance_id) const;
  bool yield_fits(const PlaceableDefinition& definition) const;

  FarmGrid& _grid;
  BuildSystem& _buildings;
  InventorySystem& _inventory;
  std::shared_ptr<const ContentRegistry> _registry;
  std::unordered_map<std::string, int> _strikes;
  ScopedConnection _cleared;
};

}  // namespace brotelia
