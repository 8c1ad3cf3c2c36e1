/*
 * Counts what the farm's systems signal between attach and detach and turns the counts into report
 * entries. Crops and production go through add, which merges equal kind, source and item into one
 * group; sales and new orders have plain counters. The totals outlive detach, so entries can be
 * read once listening has ended.
 */
#include "features/time/offline_summary.h"

#include "core/caps.h"
#include "core/text.h"
#include "features/animals/animal_system.h"
#include "features/buildings/island_objects.h"
#include "features/farming/farming_system.h"
#include "features/orders/order_board.h"
#include "features/processing/processor_system.h"
#include "features/save/farm_session.h"
#include "features/shop/market_hub.h"

namespace brotelia {

OfflineSummary::OfflineSummary(FarmSession& session)
    : OfflineSummary(session.farming, session.processor, session.animals, session.market, session.orders) {}

OfflineSummary::OfflineSummary(FarmingSystem& farming, ProcessorSystem& processor, AnimalSystem& animals,
                               MarketHub& market, OrderBoard& orders)
    : _farming(farming), _processor(processor), _animals(animals), _market(market), _orders(orders) {}

void OfflineSummary::attach() {
  // A second set of connections would count every event twice.
  if (is_attached()) return;
  // The ids are noted before any change of the board is handled, otherwise the first one would
  // report old orders as new.
  for (const Json& order : _orders.active_orders()) _seen_orders.insert(order.value("id", std::int64_t{0}));
  _links.emplace_back(_farming.matured.connect([this](Cell cell) { on_matured(cell); }));
  _links.emplace_back(_processor.batches_completed.connect(
      [this](const std::string& instance, const std::string& recipe, std::int64_t cycles) {
        on_batches(instance, recipe, cycles);
      }));
  _links.emplace_back(
      _animals.produced.connect([this](const std::string& instance, const std::string& item,
                                       std::int64_t quantity) { on_produced(instance, item, quantity); }));
  _links.emplace_back(_market.sold.connect(
      [this](const std::string&, std::int64_t units) { _units_sold = capped_add(_units_sold, units); }));
  _links.emplace_back(
      _market.sold_coins.connect([this](std::int64_t coins) { _coins = capped_add(_coins, coins); }));
  _links.emplace_back(_orders.changed.connect([this] { on_board_changed(); }));
}

void OfflineSummary::detach() {
  // Only the connections go; the counts and groups stay for entries.
  _links.clear();
}

Json OfflineSummary::entries() const {
  Json list = Json::array();
  // The units decide whether there is a sale entry; coins alone give none.
  if (_units_sold > 0) list.push_back(Json{{"kind", "sale"}, {"quantity", _units_sold}, {"coins", _coins}});
  for (const Group& group : _groups) {
    list.push_back(Json{
        {"kind", group.kind}, {"source", group.source}, {"item", group.item}, {"quantity", group.quantity}});
  }
  if (_new_orders > 0) list.push_back(Json{{"kind", "orders"}, {"quantity", _new_orders}});
  return list;
}

void OfflineSummary::add(std::string_view kind, std::string_view source, std::string_view item,
                         std::int64_t quantity) {
  std::string key = fill("%s/%s/%s", kind, source, item);
  auto found = _group_index.find(key);
  if (found == _group_index.end()) {
    // The size before push_back is the new group's position. An index stays valid when the vector
    // grows, a pointer might not.
    found = _group_index.emplace(std::move(key), _groups.size()).first;
    _groups.push_back(Group{std::string(kind), std::string(source), std::string(item), 0});
  }
  Group& group = _groups[found->second];
  group.quantity = capped_add(group.quantity, quantity);
}

// Resolves an instance to its definition's id, so two buildings of the same definition share a
// group. Without objects the source is empty and the event still counts.
std::string OfflineSummary::source_of(const IslandObjects* objects, const std::string& instance) {
  if (objects == nullptr) return "";
  if (auto definition = objects->definition(instance)) return definition->id;
  return objects->definition_id_of(instance);
}

void OfflineSummary::on_matured(Cell cell) {
  Ref<PlantDefinition> crop = _farming.get_definition(cell);
  if (!crop) return;
  // Counts ripened plants, not the units a harvest would yield; a crop without a harvest item is
  // listed with an empty item.
  add("crop", crop->id, crop->harvest_item ? crop->harvest_item->id : "", 1);
}

void OfflineSummary::on_batches(const std::string& instance, const std::string& recipe_id,
                                std::int64_t cycles) {
  Ref<RecipeDefinition> recipe = _processor.registry()->get_recipe(recipe_id);
  if (!recipe) return;
  const std::string source = source_of(_processor.objects(), instance);
  // Outputs are per cycle: 2 units over 3 cycles add 6.
  for (const auto& [item, quantity] : recipe->outputs)
    add("production", source, item, capped_mul(quantity, cycles));
}

void OfflineSummary::on_produced(const std::string& instance, const std::string& item,
                                 std::int64_t quantity) {
  add("production", source_of(_animals.objects(), instance), item, quantity);
}

void OfflineSummary::on_board_changed() {
  // The insert succeeds only for an id not seen before, so an order counts once however often the
  // board changes, even if it has since left.
  for (const Json& order : _orders.active_orders()) {
    if (_seen_orders.insert(order.value("id", std::int64_t{0})).second)
      _new_orders = capped_add(_new_orders, 1);
  }
}

}  // namespace brotelia
