#pragma once
// One farm: builds every rule system from the configuration and the two values of a snapshot that
// construction needs (coins and experience), wires them to each other and keeps what belongs to no
// single system: the hotbar, the saved clock and the grant of free buildings. The save sections restore
// the rest of the state into the systems afterwards. Holds no view, screen or clock.
//
// Members are declared in construction order on purpose: which system exists when the next one is
// built, and the order in which listeners subscribe, both follow from it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/animals/animal_system.h"
#include "features/buildings/build_system.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/expansion/discovery_system.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/expansion_system.h"
#include "features/farming/farming_system.h"
#include "features/gathering/gathering_system.h"
#include "features/grid/cell.h"
#include "features/grid/farm_grid.h"
#include "features/grid/grid_config.h"
#include "features/inventory/inventory_system.h"
#include "features/objectives/first_time_tips.h"
#include "features/objectives/objective_bindings.h"
#include "features/objectives/objective_system.h"
#include "features/orders/order_board.h"
#include "features/platform/achievement_bindings.h"
#include "features/platform/achievements.h"
#include "features/processing/processor_system.h"
#include "features/progression/progression_config.h"
#include "features/progression/progression_system.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_config.h"
#include "features/shop/shop_system.h"
#include "features/tools/tool_upgrade_system.h"

namespace brotelia {

class FarmSession {
 public:
  static constexpr std::size_t HOTBAR_SIZE = 4;
  static constexpr std::int64_t ORDER_SLOTS = 3;
  static constexpr double ORDER_REFRESH_SECONDS = 240.0;
  static constexpr double ORDER_DECLINE_SECONDS = 120.0;

  // Fresh 32-bit seeds for a new farm. The game hands in none and gets the machine's entropy; tests
  // hand in a fixed sequence.
  using SeedSource = std::function<std::uint32_t()>;
  static SeedSource random_seeds();

  // The clock as the save left it; the shell copies it into the game clock once.
  struct SavedClock {
    double elapsed_seconds = 0.0;
    bool manually_paused = false;
    std::int64_t speed = 1;
  };

  // The registry must be valid and the progression able to reach every unlock level of the registry
  // narrowed to the land's catalog (asserted: start-up validates both first). An empty snapshot is a
  // new farm.
  FarmSession(Ref<GridConfig> grid_config, std::shared_ptr<const ContentRegistry> content,
              Ref<ShopConfig> shop_config, Ref<ExpansionConfig> land, const Json& snapshot,
              Ref<ProgressionConfig> progression_config, FarmingSystem::Providers providers = {},
              SeedSource seeds = {});
  FarmSession(const FarmSession&) = delete;
  FarmSession& operator=(const FarmSession&) = delete;

 private:
  // Drawn before anything is built, in the order the systems take them.
  struct FreshSeeds {
    std::uint32_t farming = 0;
    std::uint32_t orders = 0;
    std::uint32_t discovery = 0;
  };
  FreshSeeds _fresh;
  bool _fresh_farm;

 public:
  std::shared_ptr<const ContentRegistry> registry;
  EconomySystem economy;
  ProgressionSystem progression;
  FarmGrid grid;
  InventorySystem inventory;
  ShopSystem shop;
  MarketHub market;
  ExpansionSystem expansion;
  FarmingSystem farming;
  BuildSystem buildings;
  ProcessorSystem processor;
  OrderBoard orders;
  ToolUpgradeSystem tool_upgrades;
  AnimalSystem animals;
  DiscoverySystem discovery;
  GatheringSystem gathering;
  Achievements achievements;

 private:
  // A stall placed, stored or upgraded gets its queue and capacities at once.
  std::vector<ScopedConnection> _stall_links;
  // The ledger starts empty at the farm's current level, before its bindings listen.
  bool _ledger_ready;
  AchievementBindings _achievement_bindings;
  ObjectiveBindings _objective_bindings;

 public:
  ObjectiveSystem objectives;
  FirstTimeTips first_time_tips;
  // Item ids, "" for an empty slot.
  std::array<std::string, HOTBAR_SIZE> hotbar_slots;
  SavedClock saved_clock;

  // A refill changed at least one slot, or assign_hotbar set one.
  Signal<> hotbar_changed;

  // Places every granted kind that is due, at the free spot nearest to the grant cell; the new ids in
  // grant order. While a building operation is under way the pass waits until it ends.
  std::vector<std::string> grant_objects();
  // The cell the next granted building is placed nearest to.
  Cell grant_cell() const;

  // The help topic for a player short of coins for the active objective: "", "plant", "wait", "sell",
  // "buy" or "broke".
  std::string objective_help() const { return _objective_bindings.help(); }
  // Coins granted to a tutorial player who is stuck, or 0.
  std::int64_t rescue_tutorial() { return _objective_bindings.rescue(); }
  // Lots bought since the farm began whose cells are all unlocked.
  std::int64_t lots_owned() const { return _achievement_bindings.lots_owned(); }

  bool is_seed_unlocked(std::string_view id) const;
  bool assign_hotbar(int index, std::string_view id);
  // Empties slots whose item ran out or is locked, then fills empty slots with unlocked seeds in stock
  // (crop order), then with consumable tools (item order).
  void _fill_hotbar();

 private:
  std::vector<ScopedConnection> link_stalls();
  bool reset_ledger();
  std::int64_t stock(std::string_view id) const { return inventory.get_quantity(id); }
  bool slotted(std::string_view id) const;
  // Puts the item into the lowest empty slot when it may sit there and sits nowhere yet.
  bool offer_to_hotbar(const std::string& id);
  void on_level_up();

  bool _grant_pending = false;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
