// The main scene's own handlers among its links: the notice of a revealed lot and the tutorial rescue
// that waits for the end of the frame and for a running clock.
#include "app/scene_wiring.h"

#include <gtest/gtest.h>

#include "app/farm_world.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/inventory_system.h"
#include "features/rendering/barn_outline.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

using testing::MainSceneTest;

TEST(SceneWiringLots, EveryKindOfLotHasItsNotice) {
  struct Case {
    const char* kind;
    int objects;
    int overgrowth;
    const char* text;
  };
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

TEST_F(SceneWiringRescue, AStrandedPlayerIsHelpedAtTheEndOfTheFrame) {
  std::unique_ptr<FarmMain> main = broke_farm();
  FarmSession& farm = *main->session;
  ASSERT_EQ(farm.economy.get_balance(), 0);
  EXPECT_GT(main->wiring()->pending_rescue_checks(), 0);
  main->frame(0.016);
  EXPECT_GT(farm.economy.get_balance(), 0);
  EXPECT_EQ(main->wiring()->pending_rescue_checks(), 0);
}

TEST_F(SceneWiringRescue, APausedClockHoldsTheHelpBackUntilItRuns) {
  std::unique_ptr<FarmMain> main = scene();
  main->persistence_enabled = false;
  main->compose();
  ASSERT_TRUE(main->is_composed());
  main->clock->set_paused(true);
  main->frame(0.016);
  FarmSession& farm = *main->session;
  for (const auto& [stack, quantity] : farm.inventory.get_stacks()) farm.inventory.remove(stack, quantity);
  farm.economy.spend(farm.economy.get_balance());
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
  std::unique_ptr<FarmMain> farm_scene() {
    auto farm_world = std::make_unique<FarmWorld>();
    world_views = farm_world.get();
    FarmMain::Parts parts;
    parts.world = std::move(farm_world);
    std::unique_ptr<FarmMain> main = MainScene::instance(std::move(parts), {});
    main->start_menu_enabled = false;
    main->persistence_enabled = false;
    main->compose();
    EXPECT_TRUE(main->is_composed()) << main->stop_line();
    return main;
  }
  FarmWorld* world_views = nullptr;
};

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
  controller.set_tool(main->registry->get_tool_for_action("sickle"));
  controller.set_tool(nullptr);
  EXPECT_FALSE(outline.is_shown());
}

}  // namespace
}  // namespace brotelia
