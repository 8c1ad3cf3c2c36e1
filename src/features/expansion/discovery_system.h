#pragma once
// Fills every newly bought lot with what it reveals: its discovery (soil or wild objects) and its
// overgrowth, placed on the grid and the object layer, then reported at once. The kinds of the bought
// lots and the farm's discovery seed are saved; loading a save generates nothing again, because the
// content itself was saved with the grid and the objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/buildings/build_system.h"
#include "features/content/content_registry.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/expansion/land_discovery.h"
#include "features/grid/farm_grid.h"

namespace brotelia {

class DiscoverySystem {
 public:
  static constexpr std::int64_t MAX_SEED = 4294967295;

  // The collaborators must outlive the system; the seed must be within 0..MAX_SEED.
  DiscoverySystem(FarmGrid& grid, BuildSystem& buildings, ExpansionSystem& expansion,
                  std::shared_ptr<const ContentRegistry> registry, std::int64_t initial_seed);
  DiscoverySystem(const DiscoverySystem&) = delete;
  DiscoverySystem& operator=(const DiscoverySystem&) = delete;

  // (lot, kind, discovery objects placed, overgrowth objects placed)
  Signal<const Ref<LandArea>&, const std::string&, int, int> revealed;

  std::int64_t seed_value() const { return _seed; }
  // The kind recorded for a bought lot; "common" when none is recorded.
  std::string kind_of(std::string_view area_id) const;
  // Lot id -> kind of every lot bought so far, in purchase order.
  const std::vector<std::pair<std::string, std::string>>& lots() const { return _lots; }

  // {"seed", "lots": {lot id: kind}}.
  Json snapshot() const;
  // Replaces the seed and the recorded kinds; nothing is generated. The save section validated both
  // (a seed within 0..MAX_SEED, lots an object of texts).
  void restore(std::int64_t saved_seed, const Json& lots);

 private:
  void reveal(const Ref<LandArea>& area);
  // Places each pair that fits inside the lot through the building rules; the number actually placed.
  int place_all(const LandArea& area, const std::vector<WildPlacement>& pairs);
  void record(const std::string& area_id, const std::string& kind);

  FarmGrid& _grid;
  BuildSystem& _buildings;
  std::shared_ptr<const ContentRegistry> _registry;
  std::int64_t _seed;
  std::vector<std::pair<std::string, std::string>> _lots;
  ScopedConnection _purchased;
};

}  // namespace brotelia
