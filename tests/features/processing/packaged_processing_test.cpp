// The shipped recipes and buildings on the starting island: the beehive's generator runs by itself once
// unlocked, and the panel buildings of the starting layout never get a queue.
#include <gtest/gtest.h>

#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/processing/processor_system.h"

namespace brotelia {
namespace {

TEST(PackagedProcessing, TheBeehiveFillsTheBarnOnItsOwn) {
  RecordLoader loader{RecordLoader::default_root()};
  auto content = loader.load<GameContent>("features/content/default_content");
  auto land = loader.load<ExpansionConfig>("features/expansion/island_expansion");
  auto config = loader.load<ProgressionConfig>("features/progression/default_progression");
  // The later steps use all three records, so one failed load ends the test with the loader's
  // first error.
  ASSERT_TRUE(content && land && config) << loader.first_error();
  auto registry = ContentRegistry::create(content, land->placeables);
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;

  IslandObjects objects(land->placeables, land->initial_layout);
  ASSERT_GT(objects.placed_count(), 0u);
  // The hive is added to the shipped layout by hand, under the id that the snapshot is later
  // checked for.
  objects.place("beehive_1", "beehive", {0, 0}, 1, 0);
  objects.mark_changed();
  InventorySystem inventory;
  const Ref<RecipeDefinition> honey = registry->get_recipe("beehive_honey");
  ASSERT_TRUE(honey && honey->auto_repeat);
  // Starts with exactly the experience for the recipe's unlock level, the lowest level at which
  // the generator may run.
  ProgressionSystem progression(config, registry, config->total_xp_for_level(honey->unlock_level));
  ProcessorSystem processor(&objects, inventory, registry, progression);

  // Time for three batches, plus one second so that rounding cannot cost the third. That second
  // counts towards a fourth batch, which stays unfinished, so three honey are expected.
  processor.advance(3 * honey->seconds + 1);
  EXPECT_EQ(inventory.get_quantity("honey"), 3);
  const Json saved = processor.snapshot();
  // One entry means that the hive alone has a queue; the panel buildings of the layout add none.
  ASSERT_EQ(saved.size(), 1u) << saved.dump();
  EXPECT_EQ(saved["beehive_1"][0]["recipe_id"], "beehive_honey");

  std::vector<Json> buildings = objects.instances();
  EXPECT_EQ(ProcessorSystem::validate_snapshot(saved, buildings, *registry), "");
  Json barn_queue = saved;
  // Reuses a queue that has just passed validation, so the building is the only thing left to
  // reject.
  barn_queue["barn"] = saved["beehive_1"];
  EXPECT_EQ(ProcessorSystem::validate_snapshot(barn_queue, buildings, *registry),
            "Construção sem processador.");
}

}  // namespace
}  // namespace brotelia
