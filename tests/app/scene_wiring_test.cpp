// The main scene's own handlers among its links: the notice of a revealed lot and the tutorial rescue
// that waits for the end of the frame and for a running clock.
#include "app/scene_wiring.h"

#include <gtest/gtest.h>

#include "app/farm_world.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_buses.h"
#include "features/audio/farm_audio.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/farming/crop_view.h"
#include "features/farming/giant_crop_rules.h"
#include "features/farming/plant_definition.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/barn_outline.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

using testing::MainSceneTest;

// Checks the notice text row by row through a static call, with no scene needed. A kind the
// function does not know gets the text of a common lot.
TEST(SceneWiringLots, EveryKindOfLotHasItsNotice) {
  struct Case {
    const char* kind;
    int objects;
    int overgrowth;
    const char* text;
  };
  // The object count is printed for "forest" and "rocky" but not for "ruin", whose 1 leaves no
  // trace. The overgrowth count never appears as a number: 3 in the forest and 2 at the lake add
  // the same sentence, and 0 adds none.
  const Case cases[] = {
      {"forest", 7, 3, "Floresta: 7 árvores. O mato tomou conta de metade."},
      {"rocky", 4, 0, "Lote pedregoso: 4 pedras."},
      {"fertile", 0, 0, "Solo fértil: as colheitas daqui saem melhores."},
      {"lake", 0, 2, "Lagoa: água no meio do lote. O mato tomou conta de metade."},
      {"ruin", 1, 0, "Ruína antiga: um mistério para depois."},
      {"common", 0, 0, "Lote comum: terra boa para plantar."},
      {"unheard_of", 0, 0, "Lote comum: terra boa para plantar."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SceneWiring::lot_notice(c.kind, c.objects, c.overgrowth), c.text) << c.kind;
}

class SceneWiringRescue : public MainSceneTest {
 protected:
  // A new farm whose player has spent every coin and lost every seed.
  std::unique_ptr<FarmMain> broke_farm() {
    // No frame runs in this helper, so the rescue check raised by emptying the farm is still
    // waiting when the scene is returned.
    std::unique_ptr<FarmMain> main = scene();
    main->persistence_enabled = false;
    main->compose();
    EXPECT_TRUE(main->is_composed()) << main->stop_line();
    FarmSession& farm = *main->session;
    for (const auto& [stack, quantity] : farm.inventory.get_stacks()) farm.inventory.remove(stack, quantity);
    farm.economy.spend(farm.economy.get_balance());
    return main;
  }
};

// The balance is still 0 while a check is pending, which shows that spending the last coin does
// not pay out by itself. One frame then gives the help and brings the pending count to 0.
TEST_F(SceneWiringRescue, AStrandedPlayerIsHelpedAtTheEndOfTheFrame) {
  std::unique_ptr<FarmMain> main = broke_farm();
  FarmSession& farm = *main->session;
  ASSERT_EQ(farm.economy.get_balance(), 0);
  EXPECT_GT(main->wiring()->pending_rescue_checks(), 0);
  main->frame(0.016);
  EXPECT_GT(farm.economy.get_balance(), 0);
  EXPECT_EQ(main->wiring()->pending_rescue_checks(), 0);
}

// Empties the farm by hand rather than through broke_farm(), because the clock has to be paused
// before the coins and seeds go.
TEST_F(SceneWiringRescue, APausedClockHoldsTheHelpBackUntilItRuns) {
  std::unique_ptr<FarmMain> main = scene();
  main->persistence_enabled = false;
  main->compose();
  ASSERT_TRUE(main->is_composed());
  // The pause and one whole frame come first, while the player still has means, so the emptying
  // falls entirely inside the pause.
  main->clock->set_paused(true);
  main->frame(0.016);
  FarmSession& farm = *main->session;
  for (const auto& [stack, quantity] : farm.inventory.get_stacks()) farm.inventory.remove(stack, quantity);
  farm.economy.spend(farm.economy.get_balance());
  // A frame ends here with the player stranded, yet the paused clock must keep the balance at 0.
  main->frame(0.016);
  EXPECT_EQ(farm.economy.get_balance(), 0);
  main->clock->set_paused(false);
  EXPECT_EQ(farm.economy.get_balance(), 0);  // not before the frame ends
  main->frame(0.016);
  EXPECT_GT(farm.economy.get_balance(), 0);
}

// The main scene over the real world views, without a window.
class SceneWiringWorld : public MainSceneTest {
 protected:
  // Without an argument the scene keeps its own giant crop rules. A given set has to be in place
  // before compose(), like the two flags.
  std::unique_ptr<FarmMain> farm_scene(Ref<GiantCropRules> giants = nullptr) {
    auto farm_world = std::make_unique<FarmWorld>();
    world_views = farm_world.get();
    FarmMain::Parts parts;
    parts.world = std::move(farm_world);
    FarmMain::Platform platform;
    platform.audio_output = &output;
    std::unique_ptr<FarmMain> main = MainScene::instance(std::move(parts), std::move(platform));
    main->start_menu_enabled = false;
    main->persistence_enabled = false;
    if (giants) main->giant_rules = giants;
    main->compose();
    EXPECT_TRUE(main->is_composed()) << main->stop_line();
    return main;
  }
  // How often the sample of a cue was started so far.
  int plays(const char* cue) {
    // The cue name is looked up in the cue table and turned into a file path; voices are then
    // matched by comparing samples, not names.
    const auto sample =
        output.sample(QStringLiteral(BROTELIA_ASSETS_DIR "/audio/") +
                      QString::fromStdString(FarmAudio::CUES.at(cue)) + QStringLiteral(".wav"));
    int count = 0;
    for (const auto& voice : backend.voices()) count += voice.sample == sample ? 1 : 0;
    return count;
  }

  // Points into the world the scene owns, so it must not be used once the scene is gone.
  FarmWorld* world_views = nullptr;
  RecordingAudioBackend backend;
  AudioBuses buses;
  AudioOutput output{backend, buses};
};

// Demands all five conditions, so that a cell passing here can be tilled, planted and watered in
// the giant test.
bool tillable(const FarmGrid& grid, Cell cell) {
  return grid.is_unlocked(cell) && grid.is_empty(cell) && !grid.is_tilled(cell) && !grid.has_object(cell) &&
         !grid.is_water(cell);
}

// Grows a full 3 x 3 block into a giant, harvests it through the interaction controller, and
// checks rules, view, sound and effect together.
TEST_F(SceneWiringWorld, AGiantHarvestShowsAndSoundsAsOneGiant) {
  // Both chances are set to 1.0, so the outcome does not depend on luck or on whether the soil is
  // fertilized.
  auto always = std::make_shared<GiantCropRules>();
  always->chance = 1.0;
  always->fertilized_chance = 1.0;
  std::unique_ptr<FarmMain> main = farm_scene(always);
  FarmSession& farm = *main->session;
  const Ref<PlantDefinition> carrot = main->registry->get_crops().front();
  // Nine seeds, one for each cell of the block.
  ASSERT_TRUE(farm.inventory.add(carrot->seed_item, 9));
  // The first free 3 x 3 block of the starting land.
  Cell origin = FarmGrid::INVALID_CELL;
  // The bounds stop two short of the edge so the whole block fits: on a side of 10 cells, the last
  // start is 7, covering 7 to 9. Finding an origin ends both loops.
  for (int z = 0; z + 2 < farm.grid.depth() && origin == FarmGrid::INVALID_CELL; ++z) {
    for (int x = 0; x + 2 < farm.grid.width() && origin == FarmGrid::INVALID_CELL; ++x) {
      bool free = true;
      for (int dz = 0; dz < 3; ++dz)
        for (int dx = 0; dx < 3; ++dx) free = free && tillable(farm.grid, {x + dx, z + dz});
      if (free) origin = {x, z};
    }
  }
  ASSERT_NE(origin, FarmGrid::INVALID_CELL);
  for (int dz = 0; dz < 3; ++dz) {
    for (int dx = 0; dx < 3; ++dx) {
      const Cell cell{origin.x + dx, origin.z + dz};
      // Each step needs the one before: the soil is tilled, then planted, then watered. Asserting
      // every result stops the test at the cell that failed.
      ASSERT_EQ(farm.farming.till(cell), FarmingSystem::TillResult::SUCCESS);
      ASSERT_EQ(farm.farming.plant(cell, carrot), FarmingSystem::PlantResult::SUCCESS);
      ASSERT_EQ(farm.farming.water(cell), FarmingSystem::WaterResult::SUCCESS);
    }
  }
  // Runs two seconds past the growth time, so the crops are ripe and the giant has formed.
  run(*main, carrot->growth_duration_seconds + 2.0, 1.0);
  ASSERT_EQ(farm.farming.get_giants().size(), 1u);
  // The view finds a giant by its lowest corner, not by its centre.
  ASSERT_NE(world_views->crop_view()->get_giant(origin), nullptr);

  // Earlier sounds may already be counted, so the later checks compare against these totals.
  const int harvests = plays("harvest");
  const int big = plays("giant");
  // With an origin of {4, 5} this is {5, 6}. The harvest is aimed here although the giant is
  // looked up by its origin, so one cell must bring in the whole block.
  const Cell centre{origin.x + 1, origin.z + 1};
  InteractionController& controller = *world_views->interaction();
  controller.set_tool(main->registry->get_tool_for_action("basket"));
  controller.apply(centre);
  main->frame(0.016);  // a big cue plays with the frame
  EXPECT_TRUE(farm.farming.get_giants().empty());
  EXPECT_EQ(world_views->crop_view()->get_giant(origin), nullptr);
  // The harvest may be stored under any quality from 0 to 3, so all four are added up. More than 9
  // means the giant gave more than one item per cell.
  std::int64_t held = 0;
  for (int quality = 0; quality <= 3; ++quality)
    held += farm.inventory.get_quantity(ItemQuality::key(carrot->harvest_item->id, quality));
  EXPECT_GT(held, 9);
  EXPECT_EQ(plays("harvest"), harvests);  // no harvest sound of the centre cell
  EXPECT_EQ(plays("giant"), big + 1);
  EXPECT_NE(world_views->feedback()->effect_at(centre), nullptr);
}

// The outline must follow each tool change at once; no frame is run between a change and its
// check.
TEST_F(SceneWiringWorld, TheSickleAloneShowsTheUnripeCrops) {
  std::unique_ptr<FarmMain> main = farm_scene();
  InteractionController& controller = *world_views->interaction();
  ASSERT_TRUE(controller.configured());
  const BarnOutline& outline = *world_views->immature_outline();
  EXPECT_FALSE(outline.is_shown());
  controller.set_tool(main->registry->get_tool_for_action("sickle"));
  EXPECT_TRUE(outline.is_shown());
  controller.set_tool(main->registry->get_tool_for_action("till"));
  EXPECT_FALSE(outline.is_shown());
  // The sickle is taken up again so that the outline is showing before the tool is cleared; after
  // the tilling tool it was already hidden and the last check would prove nothing.
  controller.set_tool(main->registry->get_tool_for_action("sickle"));
  controller.set_tool(nullptr);
  EXPECT_FALSE(outline.is_shown());
}

}  // namespace
}  // namespace brotelia
