#pragma once
// Every market stall of the farm. A stall is a placed island object whose kind has the processor
// "market"; the hub keeps one queue per stall, sizes it from the stall's upgrade level each time the
// stall is reached, keeps the stall the market panel shows and forwards the panel's calls to it, and
// advances all stalls with the game clock, reporting one sale total per clock step.
//
// Stall ids always begin with "market" (the catalog names every stall kind so, and the save keeps
// stalls under their ids). Without island objects, or while no stall is placed, everything acts on
// the FALLBACK queue.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/signal.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/shop/market_queue.h"

namespace brotelia {

class MarketHub {
 public:
  // The queue used while no stall is placed.
  static constexpr std::string_view FALLBACK = "";
  static constexpr std::string_view PROCESSOR_ID = "market";
  static constexpr std::string_view PRIMARY_ID = IslandObjects::MARKET_ID;
  // A saved record holds the lots of at most this many stalls: the most a farm may own.
  static constexpr std::size_t MAX_STALLS = static_cast<std::size_t>(PlaceableCatalog::MAX_STALLS);
  // Saved progress may run to this even under a faster configuration.
  static constexpr double MIN_SALE_LIMIT = 5.0;

  // The collaborators must outlive the hub; `objects` may be null (a farm without an object layer).
  MarketHub(ShopSystem& shop, InventorySystem& inventory, EconomySystem& economy, const ShopConfig& config,
            IslandObjects* objects = nullptr);
  MarketHub(const MarketHub&) = delete;
  MarketHub& operator=(const MarketHub&) = delete;

  // Coins earned by sales: once per `advance` for all stalls together.
  Signal<std::int64_t> sold_coins;
  // (stack key, units): once per stack and `advance`, in the order the stacks first sold.
  Signal<const std::string&, std::int64_t> sold;
  // A stall's lots changed, or `sync` ran.
  Signal<> changed;

  // The object layer the hub was built with, or null (the market dialog reads stall levels from it).
  IslandObjects* objects() const { return _objects; }

  // The placed stalls: "market" first, then the rest in natural case-insensitive order (digit runs
  // compare as numbers). Empty without island objects.
  std::vector<std::string> ids() const;
  // Every stall that has a queue, FALLBACK left out, in creation order.
  std::vector<std::string> known_ids() const;
  // That stall's queue, created on first use and sized from its stall's level on every call.
  MarketQueue& queue(std::string_view id);
  // Gives every placed stall its queue and drops a selection that is no longer placed.
  void sync();
  void select(std::string_view id);
  std::string selected_id() const { return _selected; }
  // The selection while it stands; else the first placed stall; else FALLBACK.
  std::string active_id() const;
  MarketQueue& active() { return queue(active_id()); }
  // The stall whose lots the save keeps apart: "market" while it exists (placed or stored); else the
  // first placed stall; else the first known one in plain sorted order; else FALLBACK.
  std::string primary_id() const;
  bool has_lots() const;

  // The active stall's fields.
  const std::vector<MarketQueue::Lot>& lots() { return active().lots; }
  void set_lots(std::vector<MarketQueue::Lot> lots) { active().lots = std::move(lots); }
  std::int64_t slot_count() { return active().slot_count; }
  void set_slot_count(std::int64_t count) { active().slot_count = count; }
  std::int64_t slot_capacity() { return active().slot_capacity; }
  void set_slot_capacity(std::int64_t capacity) { active().slot_capacity = capacity; }
  double seconds_per_sale() { return active().seconds_per_sale(); }

  // The panel's operations, on the active stall.
  std::optional<MarketQueue::Lot> find_slot(std::int64_t slot) { return active().find_slot(slot); }
  Ref<ItemDefinition> item_in_slot(std::int64_t slot) { return active().item_in_slot(slot); }
  bool has_space(std::string_view stack) { return active().has_space(stack); }
  bool send_items(std::string_view stack, std::int64_t amount) { return active().send_items(stack, amount); }
  bool return_item(std::int64_t slot, bool all = false) { return active().return_item(slot, all); }

  // Advances every placed stall (only the FALLBACK queue while none is placed) and reports the sales
  // once. Stored stalls wait.
  void advance(double seconds);

  // {stall id: {"lots": [lot, ...]}} for every stall with lots, FALLBACK left out, in creation order.
  Json snapshot() const;
  // "" when `data` is a valid record of stalls, else the first fault: "Barracas inválidas.",
  // "Barraca inválida.", "Fila de vendas inválida." or "Lote da barraca inválido.". Saved stall lots
  // hold at most 9999 units; progress runs to the larger of 5 s and `seconds_per_sale`.
  static std::string validate_snapshot(const Json& data, const ContentRegistry& registry,
                                       double seconds_per_sale);
  // The same checks with the stacks' offers found by `offers` (a save may allow fewer stacks).
  static std::string validate_stalls(const Json& data, const MarketQueue::OfferLookup& offers,
                                     double seconds_per_sale);
  // Gives each saved stall that still exists (placed or stored) its lots, mended as
  // `MarketQueue::restore_lots` does; the goods of a stall that is gone go back to the barn as far as
  // their stacks can take them. Stalls the record does not name keep their lots, so the primary stall
  // can be restored on its own. Silent; false and no change for a record that does not validate.
  bool restore(const Json& data);

  // Natural case-insensitive "less" of two ids: digit runs compare by value, ties fall back to the
  // plain text order so the order is total.
  static bool natural_less(std::string_view a, std::string_view b);

 private:
  struct Stall {
    std::string id;
    std::unique_ptr<MarketQueue> queue;
    std::vector<ScopedConnection> links;
  };

  Stall* find(std::string_view id);
  const Stall* find(std::string_view id) const;
  bool is_placed_stall(std::string_view id) const;
  void size_queue(std::string_view id, MarketQueue& queue) const;
  void on_sold_coins(std::int64_t coins);
  void on_sold(const std::string& stack, std::int64_t units);

  ShopSystem& _shop;
  InventorySystem& _inventory;
  EconomySystem& _economy;
  ShopConfig _config;
  IslandObjects* _objects;
  std::vector<Stall> _stalls;  // creation order
  std::string _selected;
  bool _collecting = false;
  std::int64_t _collected_coins = 0;
  MarketQueue::SaleTally _collected_units;
};

}  // namespace brotelia
