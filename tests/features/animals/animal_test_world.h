#pragma once
// A small farm with shelters for the animal tests: hens live in coops and eat hay (2 units, 60 s) or
// else corn (1 unit, 90 s), lay one egg a meal and one manure every third meal, for 10 coins; goats
// live in pens, eat hay (1 unit, 30 s), give 2 wool a meal, cost 100 coins and unlock at level 3.
// Placed: coop_1 (capacity 4 at level 1, 6 at level 2), pen_1 (capacity 2), bench_1 (a decoration);
// coop_2 is in storage at level 2.
#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "core/text.h"
#include "features/animals/animal_system.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_fixture.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/progression/progression_system.h"

namespace brotelia::animal_test {

using namespace testing_content;

inline Ref<AnimalDefinition> make_species(const std::string& id, const std::string& shelter, Json feeds,
                                          const std::string& product, std::int64_t product_quantity,
                                          std::int64_t manure_every, std::int64_t price,
                                          std::int64_t unlock_level) {
  auto animal = std::make_shared<AnimalDefinition>();
  animal->id = id;
  animal->display_name = id;
  animal->shelter_id = shelter;
  animal->feeds = std::move(feeds);
  animal->product_id = product;
  animal->product_quantity = product_quantity;
  animal->manure_every = manure_every;
  animal->price = price;
  animal->unlock_level = unlock_level;
  return animal;
}

inline Json meal(std::int64_t qty, double seconds) {
  return Json{{"qty", qty}, {"seconds", seconds}};
}

struct AnimalContent {
  Fixture base;
  Ref<ItemDefinition> hay = make_item("hay");
  Ref<ItemDefinition> corn = make_item("corn");
  Ref<ItemDefinition> egg = make_item("egg");
  Ref<ItemDefinition> manure = make_item("manure");
  Ref<ItemDefinition> wool = make_item("wool");
  Ref<AnimalDefinition> hen =
      make_species("hen", "coop", Json{{"hay", meal(2, 60)}, {"corn", meal(1, 90)}}, "egg", 1, 3, 10, 1);
  Ref<AnimalDefinition> goat = make_species("goat", "pen", Json{{"hay", meal(1, 30)}}, "wool", 2, 0, 100, 3);
  Ref<PlaceableCatalog> catalog = make_catalog();
  std::shared_ptr<const ContentRegistry> registry = make_registry();

  Ref<PlaceableCatalog> make_catalog() const {
    auto coop = std::make_shared<PlaceableDefinition>(*make_placeable("coop", "animal"));
    coop->footprint = {2, 2};
    coop->queue_size = 4;
    auto step = std::make_shared<PlaceableUpgrade>();
    step->queue_size = 6;
    coop->upgrades.push_back(step);
    auto pen = std::make_shared<PlaceableDefinition>(*make_placeable("pen", "animal"));
    pen->queue_size = 2;
    auto c = std::make_shared<PlaceableCatalog>(base.catalog());
    c->definitions.insert(c->definitions.end(), {coop, pen, make_placeable("bench", "decoration")});
    return c;
  }
  std::shared_ptr<const ContentRegistry> make_registry() const {
    GameContent content = base.content();
    content.items.insert(content.items.end(), {hay, corn, egg, manure, wool});
    content.animals.insert(content.animals.end(), {hen, goat});
    return ContentRegistry::create(std::make_shared<GameContent>(content), catalog);
  }
};

// The systems of one farm around an AnimalSystem, with an event log of the wallet, the barn and the
// animals in the order the events arrive.
struct AnimalWorld {
  explicit AnimalWorld(std::int64_t coins = 1000, std::int64_t xp = 150)
      : wallet(coins),
        progression(std::make_shared<ProgressionConfig>(), content.registry, xp),
        objects(content.catalog),
        animals(&objects, barn, wallet, content.registry, progression) {
    objects.place("coop_1", "coop", {0, 0}, 1, 0);
    objects.place("pen_1", "pen", {4, 0}, 1, 0);
    objects.place("bench_1", "bench", {6, 0}, 1, 0);
    objects.store(Json{{"id", "coop_2"}, {"def_id", "coop"}, {"level", 2}});
    objects.mark_changed();
  }

  void give(const Ref<ItemDefinition>& item, std::int64_t units) { barn.add(item, units, false); }

  void listen() {
    connections.push_back(wallet.changed.connect([this] { log.push_back("wallet"); }));
    connections.push_back(barn.changed.connect([this] { log.push_back("barn"); }));
    connections.push_back(animals.changed.connect([this] { log.push_back("changed"); }));
    connections.push_back(animals.bought.connect([this](const std::string& id, const std::string& species) {
      log.push_back("bought " + id + " " + species);
    }));
    connections.push_back(
        animals.fed.connect([this](const std::string& id, const std::string& item, std::int64_t units) {
          log.push_back(brotelia::fill("fed %s %s %d", id, item, units));
        }));
    connections.push_back(
        animals.produced.connect([this](const std::string& id, const std::string& item, std::int64_t units) {
          log.push_back(brotelia::fill("produced %s %s %d", id, item, units));
        }));
  }

  AnimalContent content;
  EconomySystem wallet;
  InventorySystem barn;
  ProgressionSystem progression;
  IslandObjects objects;
  AnimalSystem animals;
  std::vector<std::string> log;
  std::vector<ScopedConnection> connections;
};

}  // namespace brotelia::animal_test
