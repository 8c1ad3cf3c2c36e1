/*
 * Builds linked content records and assembles them into a valid registry for tests. The make_
 * helpers fill one record each, and Fixture calls them in its member initializers, so crops and
 * offers point at the very item objects it lists. Crops and offers link items by pointer; recipes,
 * tools, animals, templates and placeables name theirs by string id. Fixture then hands out a
 * GameContent or PlaceableCatalog that a test may edit before building a ContentRegistry.
 */
#pragma once
// A small valid content built in code: two crops, a few items and offers, a processor recipe and a
// generator, a tool, an order template, an animal and a placeable catalog with a shelter and a wild
// object. Tests break one record at a time with `changed`.
#include <functional>
#include <memory>
#include <string>

#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"

namespace brotelia::testing_content {

// A changed copy of an immutable record: a different object, even when nothing is changed.
template <typename T, typename F>
Ref<T> changed(const Ref<T>& record, F&& change) {
  // The record is dereferenced, so it must not be null. The copy is shallow: a changed crop still
  // shares its seed, harvest and growth stage objects with the source.
  auto copy = std::make_shared<T>(*record);
  change(*copy);
  return copy;
}
// Equal values at a new address. Tests use it to repeat an id, and to show that an offer or crop
// must point at the listed item itself and not at an equal one.
template <typename T>
Ref<T> changed(const Ref<T>& record) {
  return std::make_shared<T>(*record);
}

inline Ref<ItemDefinition> make_item(const std::string& id, std::int64_t unlock_level = 1,
                                     std::vector<std::string> tags = {}) {
  auto item = std::make_shared<ItemDefinition>();
  item->id = id;
  item->display_name = id;
  item->unlock_level = unlock_level;
  item->tags = std::move(tags);
  return item;
}

// A price of 0 closes that side of the trade: (carrot_seed, 5, 0) can be bought but not sold. A
// null item or two zero prices pass through here, because tests need the registry to refuse them.
inline Ref<ShopOffer> make_offer(const Ref<ItemDefinition>& item, std::int64_t buy, std::int64_t sell) {
  auto offer = std::make_shared<ShopOffer>();
  offer->item = item;
  offer->buy_price = buy;
  offer->sell_price = sell;
  return offer;
}

inline Ref<PlantDefinition> make_crop(const std::string& id, const Ref<ItemDefinition>& seed,
                                      const Ref<ItemDefinition>& harvest, std::int64_t unlock_level = 1) {
  auto crop = std::make_shared<PlantDefinition>();
  crop->id = id;
  crop->display_name = id;
  crop->unlock_level = unlock_level;
  for (double start : {0.0, 1.0}) {
    auto stage = std::make_shared<PlantGrowthStage>();
    stage->display_name = "stage";
    stage->starts_at = start;
    stage->scene = "assets/models/crops/" + id + ".glb";
    crop->growth_stages.push_back(stage);
  }
  // Pass the same objects that go into the item list; the registry refuses a crop that holds an
  // equal copy.
  crop->seed_item = seed;
  crop->harvest_item = harvest;
  return crop;
}

inline Ref<RecipeDefinition> make_recipe(const std::string& id, const std::string& processor, Json inputs,
                                         std::vector<std::pair<std::string, std::int64_t>> outputs,
                                         std::int64_t unlock_level = 1) {
  auto recipe = std::make_shared<RecipeDefinition>();
  recipe->id = id;
  recipe->processor_id = processor;
  recipe->inputs = std::move(inputs);
  recipe->outputs = std::move(outputs);
  recipe->unlock_level = unlock_level;
  // Reads the member because the parameter was moved from above. No inputs makes a generator:
  // well_water gets true, make_cheese with its 2 milk gets false.
  recipe->auto_repeat = recipe->inputs.empty();
  return recipe;
}

inline Ref<ToolDefinition> make_tool(const std::string& id, const std::string& action, std::int64_t slot,
                                     std::vector<std::pair<std::string, std::int64_t>> upgrade_materials = {},
                                     std::int64_t upgrade_level = 2) {
  auto tool = std::make_shared<ToolDefinition>();
  tool->id = id;
  tool->display_name = id;
  tool->icon = "assets/icons/" + id + ".png";
  tool->action = action;
  tool->hotkey_slot = slot;
  // The first level keeps the defaults; the price sits on the second. The hoe's upgrade costs 20
  // coins and 3 wood at level 2.
  tool->levels.push_back(std::make_shared<ToolLevel>());
  auto second = std::make_shared<ToolLevel>();
  second->cost_coins = 20;
  second->cost_materials = std::move(upgrade_materials);
  second->unlock_level = upgrade_level;
  tool->levels.push_back(second);
  return tool;
}

inline Ref<AnimalDefinition> make_animal(const std::string& id, const std::string& shelter,
                                         const std::string& feed, const std::string& product,
                                         std::int64_t unlock_level = 1) {
  auto animal = std::make_shared<AnimalDefinition>();
  animal->id = id;
  animal->display_name = id;
  animal->unlock_level = unlock_level;
  animal->shelter_id = shelter;
  animal->product_id = product;
  // Feeds are keyed by item id: the cow gets {"carrot": {"qty": 1, "seconds": 60}}. No id is
  // checked here, so a test can name an unknown feed, product or shelter.
  animal->feeds = Json::object({{feed, Json::object({{"qty", 1}, {"seconds", 60}})}});
  return animal;
}

inline Ref<OrderTemplate> make_template(const std::string& id, std::vector<std::string> ids,
                                        std::int64_t min_level = 1) {
  auto order = std::make_shared<OrderTemplate>();
  order->id = id;
  order->item_pool.ids = std::move(ids);
  order->items_max = 1;
  order->min_level = min_level;
  return order;
}

inline Ref<PlaceableDefinition> make_placeable(const std::string& id, const std::string& category,
                                               std::int64_t unlock_level = 1, std::int64_t coins = 0,
                                               ItemAmounts materials = {}) {
  auto p = std::make_shared<PlaceableDefinition>();
  p->id = id;
  p->display_name = id;
  p->scene = "assets/models/buildings/" + id + ".glb";
  p->category = category;
  p->unlock_level = unlock_level;
  p->cost_coins = coins;
  p->cost_materials = std::move(materials);
  // A wild object is cleared rather than moved, so it needs an action and a yield; other
  // categories keep the defaults of these three fields.
  if (category == "wild") {
    p->movable = false;
    p->clear_action = "chop";
    p->clear_yield = {{"wood", 2}};
  }
  return p;
}

// Ids: items carrot_seed, carrot, beet_seed, beet, milk, cheese, water, wood, fertilizer; crops carrot
// (the same id as its produce) and beet; recipes make_cheese (dairy) and well_water (a generator of the
// well); tool hoe; template carrots; animal cow in cow_barn; placeables cow_barn, dairy, wild_tree.
struct Fixture {
  // Members are initialized in declaration order, so the items must stay above the crops that copy
  // their pointers.
  Ref<ItemDefinition> carrot_seed = make_item("carrot_seed");
  Ref<ItemDefinition> carrot = make_item("carrot");
  Ref<ItemDefinition> beet_seed = make_item("beet_seed", 3);
  Ref<ItemDefinition> beet = make_item("beet", 3);
  Ref<ItemDefinition> milk = make_item("milk", 2);
  Ref<ItemDefinition> cheese = make_item("cheese", 2);
  Ref<ItemDefinition> water = make_item("water");
  Ref<ItemDefinition> wood = make_item("wood");
  Ref<ItemDefinition> fertilizer = make_item("fertilizer", 1, {"fertilizer", "consumable_tool"});
  Ref<PlantDefinition> carrot_crop = make_crop("carrot", carrot_seed, carrot);
  Ref<PlantDefinition> beet_crop = make_crop("beet", beet_seed, beet, 3);
  Ref<RecipeDefinition> make_cheese =
      make_recipe("make_cheese", "dairy", Json::object({{"milk", 2}}), {{"cheese", 1}}, 2);
  Ref<RecipeDefinition> well_water = make_recipe("well_water", "well", Json::object(), {{"water", 1}});
  Ref<ToolDefinition> hoe = make_tool("hoe", "till", 1, {{"wood", 3}});
  Ref<OrderTemplate> carrots = make_template("carrots", {"carrot"});
  Ref<AnimalDefinition> cow = make_animal("cow", "cow_barn", "carrot", "milk", 2);
  Ref<PlaceableDefinition> cow_barn = make_placeable("cow_barn", "animal", 2, 40, {{"wood", 5}});
  Ref<PlaceableDefinition> dairy = make_placeable("dairy", "production", 2, 30);
  Ref<PlaceableDefinition> wild_tree = make_placeable("wild_tree", "wild", 3);

  // The lists are new on each call but share their records with the fixture, except the offers,
  // which are made afresh. Tests therefore swap list entries instead of editing records.
  GameContent content() const {
    GameContent c;
    c.items = {carrot_seed, carrot, beet_seed, beet, milk, cheese, water, wood, fertilizer};
    // Seeds are only bought and harvests only sold, the least the crop rule accepts. Cheese and
    // water must stay without an offer, since tests rely on it.
    c.offers = {make_offer(carrot_seed, 5, 0), make_offer(carrot, 0, 8), make_offer(beet_seed, 9, 0),
                make_offer(beet, 0, 15),       make_offer(milk, 0, 20),  make_offer(wood, 3, 1)};
    c.crops = {carrot_crop, beet_crop};
    c.recipes = {make_cheese, well_water};
    c.tools = {hoe};
    c.orders = {carrots};
    c.animals = {cow};
    return c;
  }
  PlaceableCatalog catalog() const {
    PlaceableCatalog catalog;
    catalog.definitions = {cow_barn, dairy, wild_tree};
    return catalog;
  }
  // Passing false gives the registry a null catalog, which skips the rules that need one, such as
  // the shelter check.
  std::shared_ptr<const ContentRegistry> registry(bool with_catalog = true) const {
    return ContentRegistry::create(std::make_shared<GameContent>(content()),
                                   with_catalog ? std::make_shared<PlaceableCatalog>(catalog()) : nullptr);
  }
};

}  // namespace brotelia::testing_content
