#pragma once
// Feeds the achievements ledger from the events of the other rule systems. Each listener is connected
// only when its system is given; land purchases need both the land rules and the grid. The connections
// end with the bindings.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/signal.h"

namespace brotelia {

class Achievements;
class AnimalSystem;
class BuildSystem;
class EconomySystem;
class ExpansionSystem;
class FarmGrid;
class FarmingSystem;
class MarketHub;
class OrderBoard;
class ProcessorSystem;
class ProgressionSystem;
class ShopSystem;

class AchievementBindings {
 public:
  static constexpr std::string_view BREAD_RECIPE = "bakery_bread";
  static constexpr std::string_view COMPOST_RECIPE = "composter_fertilizer";
  static constexpr std::string_view MILL_PLACEABLE = "mill";
  static constexpr std::string_view CHICKEN_ANIMAL = "chicken";
  static constexpr std::string_view MILK_ITEM = "milk";

  // Every given system must outlive the bindings.
  AchievementBindings(Achievements& achievements, FarmingSystem& farming, OrderBoard& orders,
                      ProgressionSystem& progression, BuildSystem& buildings,
                      EconomySystem* economy = nullptr, MarketHub* market = nullptr,
                      ShopSystem* shop = nullptr, ProcessorSystem* processor = nullptr,
                      AnimalSystem* animals = nullptr, ExpansionSystem* expansion = nullptr,
                      FarmGrid* grid = nullptr);
  AchievementBindings(const AchievementBindings&) = delete;
  AchievementBindings& operator=(const AchievementBindings&) = delete;

  // Land lots bought since the farm began (not owned from the start) whose whole area is unlocked; 0
  // without the land rules or the grid.
  std::int64_t lots_owned() const;

 private:
  Achievements& _achievements;
  ExpansionSystem* _expansion;
  FarmGrid* _grid;
  std::vector<ScopedConnection> _connections;
};

}  // namespace brotelia
