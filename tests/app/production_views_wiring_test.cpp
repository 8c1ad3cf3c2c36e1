// The production views in the composed main scene: the rule events reach the processor, order-board
// and animal views through the scene's links.
#include <gtest/gtest.h>

#include "app/farm_world.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_buses.h"
#include "features/animals/animal_system.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/inventory_system.h"
#include "features/processing/processor_system.h"
#include "features/progression/progression_system.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"
#include "features/rendering/production_badge.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_preferences.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

// Runs a composed main scene over a real FarmWorld and checks that rule events show up in its
// production views. The fixture builds the scene, keeps a plain pointer to the world for reading
// the views, and sends sound to a recording backend. The test changes the farm through its
// session, then reads badges, animal counts and flags from the views. Most checks follow the
// change with no frame between, so the links themselves must carry the update.
class ProductionViewsWiring : public testing::MainSceneTest {
 protected:
  std::unique_ptr<FarmMain> farm_scene() {
    auto farm_world = std::make_unique<FarmWorld>();
    // Taken before the world is moved into the parts; the pointer does not own it and is good only
    // while the scene keeps the world alive.
    world_views = farm_world.get();
    FarmMain::Parts parts;
    parts.world = std::move(farm_world);
    FarmMain::Platform platform;
    platform.audio_output = &output;
    std::unique_ptr<FarmMain> main = MainScene::instance(std::move(parts), std::move(platform));
    main->start_menu_enabled = false;
    main->persistence_enabled = false;
    main->compose();
    EXPECT_TRUE(main->is_composed()) << main->stop_line();
    return main;
  }
  // Counts recorded voices whose sample equals the one loaded for the cue's file. The count is a
  // running total, so a caller compares it with an earlier value.
  int plays(const char* cue) {
    const auto sample =
        output.sample(QStringLiteral(BROTELIA_ASSETS_DIR "/audio/") +
                      QString::fromStdString(FarmAudio::CUES.at(cue)) + QStringLiteral(".wav"));
    int count = 0;
    for (const auto& voice : backend.voices()) count += voice.sample == sample ? 1 : 0;
    return count;
  }
  // Buys a kind at the first spot the rules accept.
  static std::string build(FarmSession& farm, const std::string& def_id) {
    // Adds the cost materials only; coins and levels must already be there. The id must name a
    // known placeable, as the definition is used directly.
    const auto definition = farm.registry->placeables()->find(def_id);
    for (const auto& [item, quantity] : definition->cost_materials)
      farm.inventory.add(farm.registry->get_item(item), quantity);
    // Tries cells row by row and returns the id of the first placement; an empty string means no
    // cell was accepted, which the caller asserts against.
    for (int z = 0; z < farm.grid.depth(); ++z)
      for (int x = 0; x < farm.grid.width(); ++x)
        if (farm.buildings.can_place(definition, {x, z})) return farm.buildings.place(definition, {x, z});
    return {};
  }

  FarmWorld* world_views = nullptr;
  RecordingAudioBackend backend;
  AudioBuses buses;
  // Declared after the backend and buses it refers to, so it is destroyed before them.
  AudioOutput output{backend, buses};
};

TEST_F(ProductionViewsWiring, RuleEventsReachTheProductionViews) {
  std::unique_ptr<FarmMain> main = farm_scene();
  FarmSession& farm = *main->session;
  ProcessorView* processors = world_views->processor_view();
  AnimalView* animals = world_views->animal_view();
  OrderBoardView* boards = world_views->order_board_view();
  ASSERT_NE(processors, nullptr);
  ASSERT_NE(animals, nullptr);
  ASSERT_NE(boards, nullptr);
  EXPECT_EQ(processors->parent(), &world_views->scene().root());
  EXPECT_EQ(processors->name(), "ProcessorView");
  EXPECT_EQ(boards->name(), "OrderBoardView");
  EXPECT_EQ(animals->name(), "AnimalView");
  EXPECT_EQ(processors->clock, main->clock);

  // Coins and experience come before build(), which supplies nothing but materials.
  farm.economy.earn(100000);
  farm.progression.add_xp(100000, "test");
  main->frame(0.016);
  const std::string mill = build(farm, "mill");
  const std::string coop = build(farm, "chicken_coop");
  ASSERT_FALSE(mill.empty());
  ASSERT_FALSE(coop.empty());
  ASSERT_NE(processors->badge(mill), nullptr);  // placed
  ASSERT_NE(animals->badge(coop), nullptr);
  // The order board comes with the levels.
  EXPECT_FALSE(boards->board_ids().empty());

  farm.inventory.add(farm.registry->get_item("wheat"), 30);
  // No frame has run since the wheat was added, so the inventory change alone must have refreshed
  // the badge.
  EXPECT_EQ(processors->badge(mill)->status.state, "idle");  // the barn changed
  ASSERT_TRUE(farm.processor.enqueue(mill, "mill_feed"));
  EXPECT_EQ(processors->badge(mill)->status.state, "working");
  ASSERT_TRUE(farm.animals.buy(coop, "chicken"));
  EXPECT_EQ(animals->animal_count(coop), 1);

  // A finished batch and an egg both sound the ripening cue.
  const int before = plays("mature");
  // 400 frames of 0.1 s make 40 seconds of frame time, within which the batch must leave the
  // "working" state.
  for (int i = 0; i < 40 * 10; ++i) main->frame(0.1);
  EXPECT_GT(plays("mature"), before);
  EXPECT_NE(processors->badge(mill)->status.state, "working");

  // Inspecting an object emphasizes its badge, and only its own.
  world_views->interaction()->inspection_changed.emit(*farm.grid.objects()->anchor_of(coop), coop);
  EXPECT_TRUE(animals->badge(coop)->emphasized);
  EXPECT_FALSE(processors->badge(mill)->emphasized);
  // The reduced-motion choice reaches the views as the player changes it.
  EXPECT_FALSE(boards->reduced_motion);
  // All three views must follow the stored preference at once, without a frame.
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), true);
  EXPECT_TRUE(processors->reduced_motion);
  EXPECT_TRUE(boards->reduced_motion);
  EXPECT_TRUE(animals->reduced_motion);
  // Checks the way back too, and leaves the preference off for whatever runs next.
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), false);
  EXPECT_FALSE(animals->reduced_motion);

  // The badge must go with the building, again before another frame.
  ASSERT_TRUE(farm.buildings.remove(mill));
  EXPECT_EQ(processors->badge(mill), nullptr);
}

}  // namespace
}  // namespace brotelia
