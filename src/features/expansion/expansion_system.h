#pragma once
// Buying land lots. A lot can be bought once it touches owned land along a side, the player level
// allows it and enough coins stay in the wallet afterwards to buy a seed, so a player can never spend
// their way out of farming. Lots are never sold back; loading a save owns its lots through the grid.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/grid/cell.h"
#include "features/grid/farm_grid.h"
#include "features/progression/progression_system.h"

namespace brotelia {

class ExpansionSystem {
 public:
  // Declared order; the checks run in their own order (see validate_purchase).
  enum class Result {
    SUCCESS,
    PAUSED,
    UNKNOWN_AREA,
    ALREADY_OWNED,
    NOT_ADJACENT,
    INSUFFICIENT_COINS,
    SEED_RESERVE,
    UNAVAILABLE,
    BUSY,
    LEVEL_LOCKED,
  };

  // The configuration must be valid for the grid and the reserve within 1..MAX_COINS; the grid, the
  // wallet and the progression (optional) must outlive the system.
  ExpansionSystem(FarmGrid& grid, EconomySystem& economy, Ref<ExpansionConfig> config,
                  std::int64_t seed_reserve, ProgressionSystem* progression = nullptr);
  ExpansionSystem(const ExpansionSystem&) = delete;
  ExpansionSystem& operator=(const ExpansionSystem&) = delete;

  // (lot, direction from the lot toward the owned land it touches). Emitted while the purchase is still
  // being committed: every purchase asked from a listener is BUSY. Lot discovery fills the lot here.
  Signal<const Ref<LandArea>&, Cell> purchased;
  // After each purchase and when the simulation state changes.
  Signal<> changed;

  // The first lot, in partition order, containing the cell.
  Ref<LandArea> get_area(Cell cell) const;
  Ref<LandArea> find_area(std::string_view id) const;
  const std::vector<Ref<LandArea>>& get_areas() const { return _areas; }
  std::int64_t get_seed_reserve() const { return _seed_reserve; }
  // The land view marks buyable lots from the balance and the level read through these, and listens
  // to the wallet's `changed` and the progression's `level_up` through the same objects.
  const EconomySystem& economy() const { return _economy; }
  EconomySystem& economy() { return _economy; }
  const ProgressionSystem* progression() const { return _progression; }
  ProgressionSystem* progression() { return _progression; }

  bool is_simulation_active() const { return _active; }
  void set_simulation_active(bool active);

  Result validate_purchase(std::string_view id) const;
  Result purchase(std::string_view id);

  // The direction toward owned land beside the lot, (0, 0) when none. Above and below are tested
  // before the sides; corners do not count.
  Cell offer_edge(const LandArea& area) const;

 private:
  FarmGrid& _grid;
  EconomySystem& _economy;
  ProgressionSystem* _progression;
  Ref<ExpansionConfig> _config;
  std::vector<Ref<LandArea>> _areas;
  std::unordered_map<std::string, Ref<LandArea>> _by_id;
  std::int64_t _seed_reserve;
  bool _active = true;
  bool _committing = false;
};

}  // namespace brotelia
