/*
 * Translates signals from the farming, order, progression, building, economy, shop, processing,
 * animal and land systems into calls on the achievements ledger. The constructor does all the
 * wiring: each handler picks a statistic name and an amount, and the ledger decides whether that
 * amount is added or kept as a highest value. Handlers hold plain pointers to the ledger and to
 * some of the systems, so those must stay alive as long as the connections in _connections. Land
 * is the exception to simple forwarding, since lots_owned() recounts it from the current grid.
 */
#include "features/platform/achievement_bindings.h"

#include <string>

#include "features/animals/animal_system.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/farming/farming_system.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/item_quality.h"
#include "features/orders/order_board.h"
#include "features/platform/achievements.h"
#include "features/processing/processor_system.h"
#include "features/progression/progression_system.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_system.h"

namespace brotelia {

namespace {

// Gold and diamond both count as a gold harvest.
constexpr int GOLD_QUALITY = 2;

}  // namespace

AchievementBindings::AchievementBindings(Achievements& achievements, FarmingSystem& farming,
                                         OrderBoard& orders, ProgressionSystem& progression,
                                         BuildSystem& buildings, EconomySystem* economy, MarketHub* market,
                                         ShopSystem* shop, ProcessorSystem* processor, AnimalSystem* animals,
                                         ExpansionSystem* expansion, FarmGrid* grid)
    : _achievements(achievements), _expansion(expansion), _grid(grid) {
  // Handlers copy this pointer, so they don't depend on the constructor's parameters after it
  // returns.
  Achievements* ledger = &_achievements;

  _connections.emplace_back(
      farming.harvested.connect([ledger](Cell, Ref<PlantDefinition>) { ledger->record("harvested"); }));
  // Counts harvests, not units: a gold harvest of 5 pieces adds 1, because the quantity is
  // ignored.
  _connections.emplace_back(
      farming.produce_harvested.connect([ledger](Cell, Ref<PlantDefinition>, std::int64_t, int quality) {
        if (quality >= GOLD_QUALITY) ledger->record("gold_harvested");
      }));
  _connections.emplace_back(
      farming.giant_harvested.connect([ledger](Cell, Ref<PlantDefinition>, std::int64_t, int quality) {
        ledger->record("giant_harvested");
        if (quality >= GOLD_QUALITY) ledger->record("gold_harvested");
      }));
  // The ledger keeps the list of distinct crops itself, so replanting a known crop changes nothing
  // there.
  _connections.emplace_back(farming.planted.connect([ledger](Cell, Ref<PlantDefinition> definition) {
    if (definition) ledger->plant(definition->id);
  }));

  OrderBoard* board = &orders;
  // Reputation is read from the board when the order completes, as the signal's own data is not
  // used. The ledger keeps the peak, so a later fall in reputation does not lower the statistic.
  _connections.emplace_back(orders.order_completed.connect([ledger, board](const Json&) {
    ledger->record("order_completed");
    ledger->record("reputation", board->reputation());
  }));

  // Passes the level itself, not a step of 1: "level_up" is a peak statistic, so reaching level 5
  // after level 4 stores 5, not 9.
  _connections.emplace_back(progression.level_up.connect(
      [ledger](std::int64_t level, const std::vector<std::string>&) { ledger->record("level_up", level); }));

  _connections.emplace_back(buildings.purchased.connect([ledger, grid](const std::string& id) {
    ledger->record("placed");
    // The object list is fetched on each purchase rather than at connection time. Without a grid,
    // purchases still count as "placed" but "mill_built" never rises.
    const IslandObjects* objects = grid ? grid->objects() : nullptr;
    if (!objects || !objects->is_placed(id)) return;
    Ref<PlaceableDefinition> kind = objects->definition(id);
    if (kind && kind->id == MILL_PLACEABLE) ledger->record("mill_built");
  }));

  if (economy) {
    _connections.emplace_back(
        economy->earned.connect([ledger](std::int64_t amount) { ledger->record("coins_earned", amount); }));
  }
  if (market) {
    _connections.emplace_back(market->sold.connect(
        [ledger](const std::string&, std::int64_t quantity) { ledger->record("sold", quantity); }));
  }
  // Shares the "sold" statistic with the market handler, so 3 units sold at the market and 2 at
  // the shop add up to 5.
  if (shop) {
    _connections.emplace_back(shop->sold.connect(
        [ledger](const std::string&, std::int64_t quantity) { ledger->record("sold", quantity); }));
  }
  if (processor) {
    _connections.emplace_back(
        processor->completed.connect([ledger](const std::string&, const std::string& recipe) {
          if (recipe == BREAD_RECIPE) ledger->record("bread_made");
          if (recipe == COMPOST_RECIPE) ledger->record("composted");
        }));
  }
  if (animals) {
    _connections.emplace_back(
        animals->bought.connect([ledger](const std::string&, const std::string& species) {
          if (species == CHICKEN_ANIMAL) ledger->record("chickens");
        }));
    // Adds the quantity produced, so one event yielding 3 milk raises the statistic by 3.
    _connections.emplace_back(animals->produced.connect(
        [ledger](const std::string&, const std::string& item, std::int64_t quantity) {
          if (item == MILK_ITEM) ledger->record("milk_collected", quantity);
        }));
  }
  if (expansion && grid) {
    // This handler captures the object itself because it calls lots_owned(); the deleted copy
    // operations keep that address meaningful.
    _connections.emplace_back(expansion->purchased.connect(
        [this](const Ref<LandArea>&, Cell) { _achievements.record("lots_owned", lots_owned()); }));
  }
}

// Recounts every area instead of adding one per purchase, so a repeated signal cannot count a lot
// twice. With three areas, one owned from the start, one bought and one still locked, the result
// is 1.
std::int64_t AchievementBindings::lots_owned() const {
  if (!_expansion || !_grid) return 0;
  std::int64_t owned = 0;
  for (const auto& area : _expansion->get_areas()) {
    if (area && !area->initially_owned && _grid->is_area_unlocked(area->cells)) ++owned;
  }
  return owned;
}

}  // namespace brotelia
