#pragma once
// Feeds the objective chain from the other rule systems: their events become recorded progress or a
// refresh, and the live values of the state goals are read here. It also decides the tutorial help
// shown to a player short of coins for the current goal, and the rescue grant for one who is stuck with
// no seeds, no growing crop, nothing to sell and no coins for any unlocked seed, whatever the goal.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "features/objectives/objective_system.h"

namespace brotelia {

class AnimalSystem;
class BuildSystem;
class ContentRegistry;
class EconomySystem;
class ExpansionSystem;
class FarmGrid;
class FarmingSystem;
class InventorySystem;
class MarketHub;
class OrderBoard;
class ProcessorSystem;
class ProgressionSystem;
class ShopSystem;

class ObjectiveBindings {
 public:
  // Every collaborator must outlive the bindings. The listeners are connected here, so `attach` must
  // come before any of those events fires.
  ObjectiveBindings(FarmingSystem& farming, ShopSystem& shop, MarketHub& market, BuildSystem& buildings,
                    ExpansionSystem& expansion, ProgressionSystem& progression, FarmGrid& grid,
                    OrderBoard* orders = nullptr, ProcessorSystem* processor = nullptr,
                    AnimalSystem* animals = nullptr,
                    std::shared_ptr<const ContentRegistry> registry = nullptr,
                    InventorySystem* inventory = nullptr, EconomySystem* economy = nullptr);
  ObjectiveBindings(const ObjectiveBindings&) = delete;
  ObjectiveBindings& operator=(const ObjectiveBindings&) = delete;

  void attach(ObjectiveSystem* system) { objectives = system; }
  ObjectiveSystem* objectives = nullptr;

  // After a rescue grant, with the coins paid.
  Signal<std::int64_t> rescued;

  // The live value of a state kind; 0 for any other kind.
  std::int64_t read_state(std::string_view event, std::string_view subject = {}) const;
  // read_state as the objective system's state reader.
  ObjectiveSystem::StateReader state_reader() const;

  // Coins still missing for the seeds the current goal asks to buy or plant; 0 when it asks for none.
  std::int64_t coins_needed() const;
  // "" (no help needed), "plant", "wait", "sell", "buy" or "broke".
  std::string help() const;
  // For a broke player, pays the missing coins within the wallet's headroom and returns what was
  // paid; 0 otherwise. A goal that asks to buy or plant seeds is paid what it still needs; at any other
  // goal a player with nothing left to earn coins with is paid one seed of the cheapest unlocked crop.
  std::int64_t rescue();

  // Placed objects of that placeable kind; objects in storage do not count.
  std::int64_t owned(std::string_view definition_id) const;
  // Lots bought since the start: not initially owned, every cell unlocked.
  std::int64_t owned_lots() const;

 private:
  void record(std::string_view event, std::string_view subject = {}, std::int64_t amount = 1);
  void refresh();
  // The placeable kind of an object, "" when it is not found.
  std::string placeable_of(const std::string& instance) const;
  bool barn_holds_seeds() const;
  bool grid_holds_crop() const;
  bool has_goods_to_sell() const;
  bool can_buy_any_seed() const;
  bool queues_hold_work() const;
  // No seed, no crop, nothing to sell, nothing in the making and no coins for any unlocked seed.
  bool is_stranded() const;
  // The coins missing for one seed of the cheapest unlocked crop; 0 when none is sold.
  std::int64_t cheapest_seed_shortfall() const;

  FarmGrid& _grid;
  MarketHub& _market;
  ExpansionSystem& _expansion;
  ProgressionSystem& _progression;
  OrderBoard* _orders;
  ProcessorSystem* _processor;
  AnimalSystem* _animals;
  std::shared_ptr<const ContentRegistry> _registry;
  InventorySystem* _inventory;
  EconomySystem* _economy;
  std::vector<ScopedConnection> _connections;
};

}  // namespace brotelia
