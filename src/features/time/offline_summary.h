#pragma once
// Listens to the rule systems while an offline catch-up runs and groups what happened into the entries
// of the welcome-back report: the stall sales first, then one group per kind, source and item in the
// order each was first seen, then the orders that appeared on the board. Lives for one catch-up and is
// never saved.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/grid/cell.h"

namespace brotelia {

class AnimalSystem;
class FarmingSystem;
class FarmSession;
class IslandObjects;
class MarketHub;
class OrderBoard;
class ProcessorSystem;

class OfflineSummary {
 public:
  explicit OfflineSummary(FarmSession& session);
  // The five systems the summary listens to; recipes are looked up in the processor's registry.
  OfflineSummary(FarmingSystem& farming, ProcessorSystem& processor, AnimalSystem& animals, MarketHub& market,
                 OrderBoard& orders);
  OfflineSummary(const OfflineSummary&) = delete;
  OfflineSummary& operator=(const OfflineSummary&) = delete;

  // Orders already on the board count as seen, so only those that appear later are reported.
  void attach();
  void detach();
  bool is_attached() const { return !_links.empty(); }

  // {"kind": "sale", "quantity", "coins"} when anything sold, the groups, {"kind": "orders", "quantity"}
  // when any order appeared.
  Json entries() const;

 private:
  struct Group {
    std::string kind;
    std::string source;
    std::string item;
    std::int64_t quantity = 0;
  };

  void add(std::string_view kind, std::string_view source, std::string_view item, std::int64_t quantity);
  static std::string source_of(const IslandObjects* objects, const std::string& instance);
  void on_matured(Cell cell);
  void on_batches(const std::string& instance, const std::string& recipe_id, std::int64_t cycles);
  void on_produced(const std::string& instance, const std::string& item, std::int64_t quantity);
  void on_board_changed();

  FarmingSystem& _farming;
  ProcessorSystem& _processor;
  AnimalSystem& _animals;
  MarketHub& _market;
  OrderBoard& _orders;
  // In insertion order; `_group_index` finds one by "kind/source/item".
  std::vector<Group> _groups;
  std::map<std::string, std::size_t, std::less<>> _group_index;
  std::int64_t _units_sold = 0;
  std::int64_t _coins = 0;
  std::int64_t _new_orders = 0;
  std::set<std::int64_t> _seen_orders;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
