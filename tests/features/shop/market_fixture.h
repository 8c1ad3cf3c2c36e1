/*
 * Builds a complete set of shop systems in memory and records their signals as text. MarketContent
 * supplies the items and the registry, and Farm wires wallet, progression, barn and shop over
 * them, with island objects unless a test asks for none. Tests place their stalls through Farm,
 * construct a hub or queue over its members, and connect a Heard to check the order of events. A
 * Heard should be declared after what it listens to, so that it goes away first.
 */
#pragma once
// A small farm for the market stall tests: carrot sells at 10 and radish at 4, plank cannot be sold,
// stone has no offer; a catalog whose "market" stall kind has two upgrade steps (7 counters, then 12
// units per counter); stalls are placed by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_fixture.h"
#include "features/shop/market_hub.h"
#include "features/shop/market_queue.h"
#include "features/shop/shop_system.h"

namespace brotelia::market_test {

// The ceiling the tests expect for both the wallet and a single barn stack.
constexpr std::int64_t MAX = 2147483647;

// Items are kept as members so that tests can compare what a stall returns with the very same
// object.
struct MarketContent {
  Ref<ItemDefinition> seed = testing_content::make_item("seed");
  Ref<ItemDefinition> carrot = testing_content::make_item("carrot");
  Ref<ItemDefinition> radish = testing_content::make_item("radish");
  Ref<ItemDefinition> plank = testing_content::make_item("plank");
  Ref<ItemDefinition> stone = testing_content::make_item("stone");

  // Each call makes new content and a new registry, but they share the item objects above.
  std::shared_ptr<const ContentRegistry> registry() const {
    using testing_content::make_offer;
    auto content = std::make_shared<GameContent>();
    content->items = {seed, carrot, radish, plank, stone};
    // The last number is the selling price, so the seed cannot be sold either.
    content->offers = {make_offer(seed, 5, 0), make_offer(carrot, 0, 10), make_offer(radish, 0, 4),
                       make_offer(plank, 4, 0)};
    content->crops = {testing_content::make_crop("carrot", seed, carrot)};
    content->expansion_reserve_seed_id = "seed";
    return ContentRegistry::create(content);
  }
};

inline Ref<PlaceableDefinition> make_kind(const std::string& id, const std::string& processor) {
  auto def = std::make_shared<PlaceableDefinition>();
  def->id = id;
  def->display_name = id;
  def->scene = "assets/models/" + id + ".glb";
  def->category = "production";
  def->processor_id = processor;
  // The stall limit follows the processor, not the id.
  if (processor == "market") def->max_owned = PlaceableCatalog::MAX_STALLS;
  return def;
}

inline Ref<PlaceableCatalog> market_catalog() {
  // The definition was created non-const in make_kind, so casting const away to add the upgrades
  // is allowed.
  auto market = std::const_pointer_cast<PlaceableDefinition>(make_kind("market", "market"));
  auto more_counters = std::make_shared<PlaceableUpgrade>();
  more_counters->market_slots = 7;
  auto bigger_counters = std::make_shared<PlaceableUpgrade>();
  bigger_counters->slot_capacity = 12;
  // The order sets the levels: level 1 has neither step, level 2 has 7 counters, and level 3 keeps
  // those 7 and holds 12 units in each.
  market->upgrades = {more_counters, bigger_counters};
  auto catalog = std::make_shared<PlaceableCatalog>();
  catalog->definitions = {make_kind("barn", "barn"), market, make_kind("mill", "mill")};
  return catalog;
}

// Members are built in the order they are declared, whatever the initializer list says: content
// before registry, and economy, progression and inventory before the shop that uses them. Keep
// that order when adding a member. With with_objects false, objects is null and place and store
// must not be called.
struct Farm {
  explicit Farm(std::int64_t coins = 0, bool with_objects = true)
      : registry(content.registry()),
        economy(coins),
        progression(std::make_shared<ProgressionConfig>(), registry, 0, &economy),
        shop(inventory, economy, registry, progression),
        objects(with_objects ? std::make_unique<IslandObjects>(market_catalog()) : nullptr) {}

  void stock(const Ref<ItemDefinition>& item, std::int64_t amount, std::int64_t quality = 0) {
    ASSERT_TRUE(inventory.add(item, amount, false, quality));
  }
  // Places an object along x, three cells apart, and marks the change as the building rules do.
  void place(const std::string& id, const std::string& def_id = "market", int level = 1) {
    // x comes from the number already placed: 0, then 3, then 6.
    objects->place(id, def_id, {static_cast<int>(objects->placed_count()) * 3, 0}, level, 0);
    objects->mark_changed();
  }
  void store(const std::string& id) {
    // The entry is filled in while the object is still placed, because its kind and level are read
    // from there. The level matters later: a stored stall's queue is sized from it.
    objects->store(Json::object(
        {{"id", id}, {"def_id", objects->definition_id_of(id)}, {"level", objects->level_of(id)}}));
    objects->remove_anchor(id);
    objects->mark_changed();
  }

  MarketContent content;
  std::shared_ptr<const ContentRegistry> registry;
  EconomySystem economy;
  ProgressionSystem progression;
  InventorySystem inventory;
  ShopSystem shop;
  ShopConfig config;  // 5 counters of 10, a unit every 5 s
  std::unique_ptr<IslandObjects> objects;
};

using Lot = MarketQueue::Lot;

inline std::vector<Lot> lots_of(std::initializer_list<Lot> lots) {
  return lots;
}

// Events as heard, in order, tagged by who sent them.
struct Heard {
  std::vector<std::string> events;
  // Declared after events, so the connections are dropped before the list their handlers write to.
  // The handlers point at this Heard, so it must not be moved once connected.
  std::vector<ScopedConnection> keep;

  void wallet_and_barn(Farm& farm) {
    keep.emplace_back(farm.economy.changed.connect([this] { events.push_back("wallet"); }));
    keep.emplace_back(farm.economy.earned.connect(
        [this](std::int64_t n) { events.push_back("earned " + std::to_string(n)); }));
    keep.emplace_back(farm.inventory.changed.connect([this] { events.push_back("barn"); }));
  }
  // Takes any type with these three signals; the tag tells several senders apart.
  template <typename Stall>
  void stall(Stall& stall, const std::string& tag) {
    keep.emplace_back(stall.sold_coins.connect(
        [this, tag](std::int64_t n) { events.push_back(tag + " coins " + std::to_string(n)); }));
    keep.emplace_back(stall.sold.connect([this, tag](const std::string& key, std::int64_t n) {
      events.push_back(tag + " sold " + key + " " + std::to_string(n));
    }));
    keep.emplace_back(stall.changed.connect([this, tag] { events.push_back(tag + " changed"); }));
  }
};

}  // namespace brotelia::market_test
