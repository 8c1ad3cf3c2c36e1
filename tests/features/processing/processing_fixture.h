/*
 * Assembles a working farm in memory for the processing tests. The helpers make recipes and
 * buildings, `ProcessingContent` gathers them into a catalog and a registry, and `Farm` wires the
 * island, inventory, progression and processor on top. The registry and the island must be given
 * the same catalog, so it is made first. Tests deriving from `ProcessingTest` use the members of
 * `Farm` directly, and each test starts with a fresh one. After `listen`, inventory and processor
 * events share one log, which makes their relative order testable.
 */
#pragma once
// A small island with processing buildings: two dairies, a well whose kind has a generator, the barn (a
// panel kind) and a shed without processor, over the real inventory, registry and progression.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "features/content/content_fixture.h"
#include "features/processing/processor_system.h"

namespace brotelia::testing_processing {

using namespace testing_content;

// `make_recipe` takes no duration, so it is written afterwards through a cast that drops const.
// The cast shares the object instead of copying it, so such changes belong before the recipe is
// handed to a registry.
inline Ref<RecipeDefinition> recipe(const std::string& id, const std::string& processor, Json inputs,
                                    std::vector<std::pair<std::string, std::int64_t>> outputs, double seconds,
                                    std::int64_t unlock_level = 1) {
  auto r = std::const_pointer_cast<RecipeDefinition>(
      make_recipe(id, processor, std::move(inputs), std::move(outputs), unlock_level));
  r->seconds = seconds;
  return r;
}

// Sets the processor and queue size in the same way, on a definition that nobody else holds yet.
inline Ref<PlaceableDefinition> building(const std::string& id, const std::string& processor,
                                         int queue_size) {
  auto p = std::const_pointer_cast<PlaceableDefinition>(make_placeable(id, "production"));
  p->processor_id = processor;
  p->queue_size = queue_size;
  return p;
}

struct ProcessingContent {
  Fixture base;
  // Not part of the base content; `registry` appends it so that `make_butter` has a known output.
  Ref<ItemDefinition> butter = make_item("butter");
  // make_cheese 10 s, make_butter 5 s (silver milk or better), gold_cheese 4 s (always gold), aged_cheese
  // 20 s (level 3); the well's generator well_water 30 s and its bucket 10 s.
  Ref<RecipeDefinition> make_cheese = recipe("make_cheese", "dairy", Json{{"milk", 2}}, {{"cheese", 1}}, 10);
  // An input can be a plain amount or, as here, an object that also sets the lowest quality
  // accepted.
  Ref<RecipeDefinition> make_butter =
      recipe("make_butter", "dairy", Json{{"milk", {{"qty", 2}, {"min_quality", 1}}}}, {{"butter", 1}}, 5);
  Ref<RecipeDefinition> gold_cheese =
      changed(recipe("gold_cheese", "dairy", Json{{"milk", 1}}, {{"cheese", 1}}, 4), [](RecipeDefinition& r) {
        r.output_quality_rule = "fixed";
        r.fixed_quality = 2;
      });
  Ref<RecipeDefinition> aged_cheese =
      recipe("aged_cheese", "dairy", Json{{"milk", 1}}, {{"cheese", 2}}, 20, 3);
  Ref<RecipeDefinition> well_water = recipe("well_water", "well", Json::object(), {{"water", 1}}, 30);
  Ref<RecipeDefinition> well_bucket = recipe("well_bucket", "well", Json{{"wood", 1}}, {{"water", 5}}, 10);

  Ref<PlaceableCatalog> catalog() const {
    auto dairy = std::const_pointer_cast<PlaceableDefinition>(building("dairy", "dairy", 2));
    auto step = std::make_shared<PlaceableUpgrade>();
    // The dairy starts with a queue of 2, and its one upgrade raises that to 3.
    step->queue_size = 3;
    dairy->upgrades.push_back(step);
    auto barn = building("barn", "barn", 1);
    // Made without `building`, so no processor is assigned to it.
    auto shed = make_placeable("shed", "decoration");
    auto c = std::make_shared<PlaceableCatalog>();
    c->definitions = {dairy, building("well", "well", 2), barn, shed};
    return c;
  }
  std::shared_ptr<const ContentRegistry> registry(const Ref<PlaceableCatalog>& placeables) const {
    // Works on a copy, so the base fixture keeps its own items, animals and recipes.
    GameContent c = base.content();
    c.items.push_back(butter);
    c.animals = {};  // their shelter is not on this island
    c.recipes = {make_cheese, make_butter, gold_cheese, aged_cheese, well_water, well_bucket};
    return ContentRegistry::create(std::make_shared<GameContent>(c), placeables);
  }
};

// One farm: the buildings placed, an empty barn, level 1.
struct Farm {
  // The members below, the processor included, already exist when this body runs, so the buildings
  // are placed after the processor was made. `mark_changed` follows once, after all five.
  Farm() {
    objects.place("dairy_1", "dairy", {0, 0}, 1, 0);
    objects.place("well_1", "well", {3, 0}, 1, 0);
    objects.place("barn", "barn", {6, 0}, 1, 0);
    objects.place("shed_1", "shed", {9, 0}, 1, 0);
    objects.place("dairy_2", "dairy", {0, 4}, 1, 0);
    objects.mark_changed();
  }

  void give(const std::string& item, std::int64_t amount, std::int64_t quality = 0) {
    // A refused add fails here at once instead of showing up later as a wrong count.
    EXPECT_TRUE(inventory.add(registry->get_item(item), amount, false, quality));
  }
  std::int64_t held(const std::string& item, std::int64_t quality = 0) const {
    // Each quality is stored under its own key, so `held("cheese", 2)` counts gold cheese and
    // leaves out the normal kind.
    return inventory.get_quantity(ItemQuality::key(item, quality));
  }
  // Needed before `aged_cheese` can be used, since it unlocks at level 3 and the farm starts at
  // level 1.
  void reach_level_3() { EXPECT_TRUE(progression.restore_xp(150)); }

  // Every event of the barn and the processor, in arrival order.
  void listen() {
    // Logging starts only when a test calls this, so the placements and earlier gifts stay out of
    // the log. The handlers hold `this`, so the farm must stay where it is afterwards.
    connections.push_back(inventory.changed.connect([this] { log.push_back("inventory"); }));
    connections.push_back(processor.changed.connect([this] { log.push_back("changed"); }));
    connections.push_back(processor.progressed.connect([this] { log.push_back("progressed"); }));
    connections.push_back(processor.completed.connect(
        [this](const std::string& id, const std::string& r) { log.push_back("completed " + id + " " + r); }));
    connections.push_back(processor.batches_completed.connect(
        [this](const std::string& id, const std::string& r, std::int64_t n) {
          // Gives lines such as "batches well_1 well_water 3".
          log.push_back(fill("batches %s %s %d", id, r, n));
        }));
    connections.push_back(processor.availability_changed.connect([this] { log.push_back("availability"); }));
  }

  // The order of these members matters: each initializer uses ones above it, from the content
  // through the catalog and registry to the processor.
  ProcessingContent content;
  Ref<PlaceableCatalog> catalog = content.catalog();
  std::shared_ptr<const ContentRegistry> registry = content.registry(catalog);
  IslandObjects objects{catalog};
  InventorySystem inventory;
  ProgressionSystem progression{std::make_shared<ProgressionConfig>(), registry};
  ProcessorSystem processor{&objects, inventory, registry, progression};
  std::vector<std::string> log;
  // Declared last and so destroyed first, which cuts the handlers off before the log and the
  // signals go.
  std::vector<ScopedConnection> connections;
};

class ProcessingTest : public ::testing::Test, public Farm {};

// The defaults describe a job that has just been queued. `entry("make_cheese", 4)` is one that is
// 4 s into its 10 s.
inline Json entry(const std::string& recipe_id, double elapsed = 0.0, std::int64_t quality = 0,
                  bool ready = false) {
  return Json{
      {"recipe_id", recipe_id}, {"elapsed", elapsed}, {"quality", quality}, {"qty", 1}, {"ready", ready}};
}

}  // namespace brotelia::testing_processing
