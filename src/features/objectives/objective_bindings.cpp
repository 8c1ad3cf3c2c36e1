/*
 * Connects game systems to the objectives and works out how a player short of coins can go on.
 * Signals either record a countable event with its subject and amount, or call refresh for goals
 * whose progress is read from current state through read_state. The coin helpers estimate what the
 * current goal still costs, help names the next step, and rescue pays out when no other way is
 * left. Both helpers and signals do without objectives until that pointer is set.
 */
#include "features/objectives/objective_bindings.h"

#include <algorithm>

#include "core/caps.h"
#include "features/animals/animal_system.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/farming/farming_system.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_quality.h"
#include "features/orders/order_board.h"
#include "features/processing/processor_system.h"
#include "features/progression/progression_system.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_system.h"

namespace brotelia {

namespace {

std::string crop_id(const Ref<PlantDefinition>& crop) {
  return crop ? crop->id : std::string();
}

}  // namespace

// The handlers capture this, so the object must stay at its address while they are connected.
// Orders, processor and animals may be null; their signals are then left unconnected.
ObjectiveBindings::ObjectiveBindings(FarmingSystem& farming, ShopSystem& shop, MarketHub& market,
                                     BuildSystem& buildings, ExpansionSystem& expansion,
                                     ProgressionSystem& progression, FarmGrid& grid, OrderBoard* orders,
                                     ProcessorSystem* processor, AnimalSystem* animals,
                                     std::shared_ptr<const ContentRegistry> registry,
                                     InventorySystem* inventory, EconomySystem* economy)
    : _grid(grid),
      _market(market),
      _expansion(expansion),
      _progression(progression),
      _orders(orders),
      _processor(processor),
      _animals(animals),
      _registry(std::move(registry)),
      _inventory(inventory),
      _economy(economy) {
  _connections.push_back(shop.bought.connect(
      [this](const std::string& item, std::int64_t quantity) { record("bought", item, quantity); }));
  _connections.push_back(farming.tilled.connect([this](Cell) { record("tilled"); }));
  _connections.push_back(farming.planted.connect(
      [this](Cell, const Ref<PlantDefinition>& crop) { record("planted", crop_id(crop)); }));
  _connections.push_back(farming.watered.connect([this](Cell) { record("watered"); }));
  // A giant crop is announced once by `harvested`, so it counts once.
  _connections.push_back(farming.harvested.connect(
      [this](Cell, const Ref<PlantDefinition>& crop) { record("harvested", crop_id(crop)); }));
  // Sales count at the stalls only: selling over the shop counter teaches nothing about them.
  _connections.push_back(market.sold.connect([this](const std::string& stack, std::int64_t quantity) {
    // The quality suffix is removed, so selling "carrot@gold" counts towards a goal for "carrot".
    record("sold", ItemQuality::base_id(stack), quantity);
  }));
  // A purchase is recorded as an event, while placing only refreshes, because owned() counts the
  // objects standing on the grid.
  _connections.push_back(buildings.purchased.connect(
      [this](const std::string& instance) { record("built", placeable_of(instance)); }));
  _connections.push_back(buildings.placed.connect([this](const std::string&) { refresh(); }));
  _connections.push_back(expansion.purchased.connect([this](const Ref<LandArea>&, Cell) { refresh(); }));
  _connections.push_back(
      progression.level_up.connect([this](std::int64_t, const std::vector<std::string>&) { refresh(); }));
  if (orders) _connections.push_back(orders->order_completed.connect([this](const Json&) { refresh(); }));
  // This must test the member: the registry parameter was moved from in the initializer list and
  // is null by now.
  if (processor && _registry) {
    _connections.push_back(
        processor->completed.connect([this](const std::string&, const std::string& recipe_id) {
          // An unknown recipe records nothing; a recipe with several outputs records each one with
          // its own quantity.
          Ref<RecipeDefinition> recipe = _registry->get_recipe(recipe_id);
          if (!recipe) return;
          for (const auto& [item, quantity] : recipe->outputs) record("processed", item, quantity);
        }));
  }
  if (animals) {
    _connections.push_back(
        animals->bought.connect([this](const std::string&, const std::string&) { refresh(); }));
    _connections.push_back(
        animals->fed.connect([this](const std::string& instance, const std::string&, std::int64_t units) {
          record("fed", placeable_of(instance), units);
        }));
  }
}

void ObjectiveBindings::record(std::string_view event, std::string_view subject, std::int64_t amount) {
  if (objectives) objectives->record(event, subject, amount);
}

void ObjectiveBindings::refresh() {
  if (objectives) objectives->refresh();
}

// Goals name a kind of object, not a single instance, so the instance id is translated to its
// definition's id. It is empty when the grid has no objects or the instance has no definition.
std::string ObjectiveBindings::placeable_of(const std::string& instance) const {
  const IslandObjects* objects = _grid.objects();
  if (!objects) return {};
  Ref<PlaceableDefinition> definition = objects->definition(instance);
  return definition ? definition->id : std::string();
}

// Answers goals that depend on present state rather than on counted events. A missing optional
// system or an unknown event name reads as 0, and "orders_delivered" is answered with the board's
// reputation.
std::int64_t ObjectiveBindings::read_state(std::string_view event, std::string_view subject) const {
  if (event == "level") return _progression.level();
  if (event == "lots_owned") return owned_lots();
  if (event == "orders_delivered") return _orders ? _orders->reputation() : 0;
  if (event == "owned") return owned(subject);
  if (event == "animals") return _animals ? _animals->count(subject) : 0;
  return 0;
}

// The returned function keeps a plain this pointer and must not be called after this object is
// gone.
ObjectiveSystem::StateReader ObjectiveBindings::state_reader() const {
  return [this](std::string_view event, std::string_view subject) { return read_state(event, subject); };
}

std::int64_t ObjectiveBindings::owned(std::string_view definition_id) const {
  const IslandObjects* objects = _grid.objects();
  if (!objects) return 0;
  std::int64_t count = 0;
  for (const std::string& id : objects->placed_ids()) {
    Ref<PlaceableDefinition> definition = objects->definition(id);
    if (definition && definition->id == definition_id) ++count;
  }
  return count;
}

std::int64_t ObjectiveBindings::owned_lots() const {
  std::int64_t count = 0;
  for (const auto& area : _expansion.get_areas()) {
    // Land the player started with is left out, so the count begins at 0 on a new farm.
    if (area && !area->initially_owned && _grid.is_area_unlocked(area->cells)) ++count;
  }
  return count;
}

// Price of the units the goal still lacks, less the coins held. With a target of 10, progress 4, a
// price of 5 and 12 coins, a "bought" goal needs 6 x 5 - 12 = 18. For a "planted" goal, 2 seeds
// already in the barn lower that to 4 x 5 - 12 = 8.
std::int64_t ObjectiveBindings::coins_needed() const {
  if (!objectives || !_registry || !_economy || !_inventory) return 0;
  Ref<ObjectiveDefinition> goal = objectives->current();
  if (!goal) return 0;
  std::int64_t remaining = sat_sub(goal->target, objectives->progress());
  std::string item;
  if (goal->event == "bought") {
    item = goal->subject;
  } else if (goal->event == "planted") {
    Ref<PlantDefinition> crop = _registry->get_crop(goal->subject);
    if (!crop || !crop->seed_item) return 0;
    item = crop->seed_item->id;
    remaining = sat_sub(remaining, _inventory->get_quantity(item));
  } else {
    // Only buying and planting goals have a cost that can be worked out from a shop price.
    return 0;
  }
  // Enough seeds may already be in the barn, in which case nothing has to be bought.
  if (remaining <= 0) return 0;
  Ref<ShopOffer> offer = _registry->get_offer(item);
  if (!offer || offer->buy_price <= 0) return 0;
  // A large target at a high price passes the coin ceiling: the answer is capped, never wrapped.
  return cap_value(sat_sub(sat_mul(remaining, offer->buy_price), _economy->get_balance()));
}

// Like the checks below that use the barn, registry or wallet, this dereferences the pointers
// without testing them. help and rescue make sure they are set before calling.
bool ObjectiveBindings::barn_holds_seeds() const {
  for (const auto& [stack, quantity] : _inventory->get_stacks()) {
    if (quantity > 0 && _registry->get_crop_for_seed(ItemQuality::base_id(stack))) return true;
  }
  return false;
}

bool ObjectiveBindings::grid_holds_crop() const {
  for (int z = 0; z < _grid.depth(); ++z) {
    for (int x = 0; x < _grid.width(); ++x) {
      if (!_grid.plant_id_at({x, z}).empty()) return true;
    }
  }
  return false;
}

// Lots at the market count first; otherwise a barn stack counts when its base item has an offer
// with a positive sell price.
bool ObjectiveBindings::has_goods_to_sell() const {
  if (_market.has_lots()) return true;
  for (const auto& [stack, quantity] : _inventory->get_stacks()) {
    if (quantity <= 0) continue;
    Ref<ShopOffer> offer = _registry->get_offer(ItemQuality::base_id(stack));
    if (offer && offer->sell_price > 0) return true;
  }
  return false;
}

bool ObjectiveBindings::can_buy_any_seed() const {
  for (const auto& crop : _registry->get_crops()) {
    // A crop above the player's level is skipped even when its seed would be affordable.
    if (!crop || !crop->seed_item || _progression.level() < crop->unlock_level) continue;
    Ref<ShopOffer> offer = _registry->get_offer(crop->seed_item->id);
    if (offer && offer->buy_price > 0 && offer->buy_price <= _economy->get_balance()) return true;
  }
  return false;
}

// Looks for any non-empty entry in the processor's snapshot; work still queued means the player is
// not yet without prospects.
bool ObjectiveBindings::queues_hold_work() const {
  if (!_processor) return false;
  const Json queues = _processor->snapshot();
  return std::any_of(queues.begin(), queues.end(), [](const Json& entries) { return !entries.empty(); });
}

// Each test covers one way to carry on: seeds to plant, a crop in the ground, goods to sell, work
// in a queue or a seed within budget. A single one is enough to deny the rescue.
bool ObjectiveBindings::is_stranded() const {
  return !barn_holds_seeds() && !grid_holds_crop() && !has_goods_to_sell() && !queues_hold_work() &&
         !can_buy_any_seed();
}

std::int64_t ObjectiveBindings::cheapest_seed_shortfall() const {
  // Zero means no price found yet, which works because only positive prices are considered. If no
  // seed is on offer, the result is 0 as well.
  std::int64_t cheapest = 0;
  for (const auto& crop : _registry->get_crops()) {
    if (!crop || !crop->seed_item || _progression.level() < crop->unlock_level) continue;
    Ref<ShopOffer> offer = _registry->get_offer(crop->seed_item->id);
    if (offer && offer->buy_price > 0 && (cheapest == 0 || offer->buy_price < cheapest))
      cheapest = offer->buy_price;
  }
  // With a cheapest seed at 5 and 3 coins held the shortfall is 2; a richer player gets 0, not a
  // negative number.
  return std::max<std::int64_t>(sat_sub(cheapest, _economy->get_balance()), 0);
}

// Names the first step that is possible, starting with what the player already has. Any seed or
// crop counts, not just the goal's own, since its harvest can bring in coins. "broke" is left for
// when all four checks fail, and rescue depends on that exact word.
std::string ObjectiveBindings::help() const {
  // coins_needed is 0 unless the system, the registry, the wallet and the barn are all there.
  if (coins_needed() == 0) return {};
  if (barn_holds_seeds()) return "plant";
  if (grid_holds_crop()) return "wait";
  if (has_goods_to_sell()) return "sell";
  if (can_buy_any_seed()) return "buy";
  return "broke";
}

std::int64_t ObjectiveBindings::rescue() {
  if (!objectives || objectives->is_finished() || !_registry || !_economy || !_inventory) return 0;
  std::int64_t wanted = 0;
  // When the goal itself lacks coins, only the "broke" answer leads to a payment; the stranded
  // check is reserved for goals with no such cost.
  if (const std::int64_t needed = coins_needed(); needed > 0) {
    if (help() == "broke") wanted = needed;
  } else if (is_stranded()) {
    // The goal asks for no seeds (water, harvest, sell, build, buy a lot...), yet without a coin and
    // with nothing to earn one by, the player could never reach it: one seed starts the farm again.
    wanted = cheapest_seed_shortfall();
  }
  // Paid within the wallet's headroom, and only what was paid is reported.
  std::int64_t headroom =
      std::max<std::int64_t>(sat_sub(EconomySystem::MAX_COINS, _economy->get_balance()), 0);
  // A wanted sum of 18 with room for 10 more coins pays 10; a full wallet pays nothing.
  std::int64_t coins = std::min(wanted, headroom);
  // earn is called only for a positive sum, and if it refuses, the result is 0 and rescued is not
  // emitted.
  if (coins <= 0 || !_economy->earn(coins, true, true)) return 0;
  rescued.emit(coins);
  return coins;
}

}  // namespace brotelia
