// The main scene's own handlers among its links: the notice of a revealed lot and the tutorial rescue
// that waits for the end of the frame and for a running clock.
#include "app/scene_wiring.h"

#include <gtest/gtest.h>

#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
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

}  // namespace
}  // namespace brotelia
