// The player's reduced-motion and offline-growth choices in the composed main scene: flipping them in
// the preferences store changes play at once, without a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/farm_world.h"
#include "core/text.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/rendering/action_feedback.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/farm_scenery.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_preferences.h"
#include "main_scene_fixture.h"

namespace brotelia {
namespace {

class FarmMainPreferences : public testing::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    FarmPreferences::load_settings({}, false);
  }
  void TearDown() override {
    MainSceneTest::TearDown();
    FarmPreferences::load_settings({}, false);  // the defaults again, for whatever runs next
  }
  static void prefer(const char* section, const char* key, bool value) {
    FarmPreferences::store(QString::fromLatin1(section), QString::fromLatin1(key), value);
  }
  static NullPanelServices& panels_of(FarmMain& main) {
    return static_cast<NullPanelServices&>(main.panels());
  }
};

TEST_F(FarmMainPreferences, ReducedMotionReachesEveryWorldViewAsItIsFlipped) {
  auto owned = std::make_unique<FarmWorld>();
  FarmWorld* world = owned.get();
  FarmMain::Parts parts;
  parts.world = std::move(owned);
  std::unique_ptr<FarmMain> main = MainScene::instance(std::move(parts), {});
  main->start_menu_enabled = false;
  main->persistence_enabled = false;
  main->compose();
  ASSERT_TRUE(main->is_composed()) << main->stop_line();
  IsometricCamera* rig = world->camera_rig();
  CropView* crops = world->crop_view();
  ASSERT_TRUE(rig && crops && world->scenery() && world->feedback());
  auto views_reduced = [&] {
    return std::vector<bool>{
        world->scenery()->reduced_motion,        crops->reduced_motion,
        world->feedback()->reduced_motion,       rig->reduced_motion,
        world->processor_view()->reduced_motion, world->order_board_view()->reduced_motion,
        world->animal_view()->reduced_motion};
  };
  const std::vector<bool> none(7, false);
  const std::vector<bool> all(7, true);
  EXPECT_EQ(views_reduced(), none);

  // Two carrots on the first free cells of the home land.
  FarmSession& farm = *main->session;
  const Ref<PlantDefinition> carrot = main->registry->get_crop("carrot");
  farm.inventory.add(carrot->seed_item, 4);
  std::vector<Cell> planted;
  for (int z = 0; z < farm.grid.depth() && planted.size() < 2; ++z) {
    for (int x = 0; x < farm.grid.width() && planted.size() < 2; ++x) {
      if (farm.farming.till({x, z}) == FarmingSystem::TillResult::SUCCESS &&
          farm.farming.plant({x, z}, carrot) == FarmingSystem::PlantResult::SUCCESS)
        planted.push_back({x, z});
    }
  }
  ASSERT_EQ(planted.size(), 2u);

  for (bool reduced : {true, false}) {
    SCOPED_TRACE(reduced ? "reduced" : "full motion");
    prefer("display", "reduced_motion", reduced);
    EXPECT_EQ(views_reduced(), reduced ? all : none);
    main->frame(0.016);
    EXPECT_FLOAT_EQ(crops->wind().strength(),
                    reduced ? float(FarmMain::REDUCED_MOTION_WIND) : float(main->wind_strength));
    // A quarter turn is done at once or turns over the next frames; a crop appears in place or pops in.
    const float yaw = rig->yaw();
    rig->rotate_quarter();
    EXPECT_EQ(rig->yaw() != yaw, reduced);
    const Cell cell = planted[reduced ? 0 : 1];
    crops->remove_plant(cell);  // drawn afresh, as a crop that appears
    crops->show_plant(cell, carrot, true);
    EXPECT_EQ(crops->transient_model(cell) == nullptr, reduced);
    for (int i = 0; i < 30; ++i) main->frame(0.016);
  }
}

// Offline growth switched off: neither the start of a saved farm nor the phone's return from the
// background grows anything for the time away, and the save message no longer promises it.
TEST_F(FarmMainPreferences, OfflineGrowthOffRunsNoCatchUpAndChangesTheSaveMessage) {
  const std::string promise = tr("Com o jogo fechado, ela continua por até 4 h.");
  for (bool growth : {false, true}) {
    SCOPED_TRACE(growth ? "offline growth on" : "offline growth off");
    prefer("simulation", "offline_growth", growth);
    std::int64_t now = 1'800'000'000;
    FarmMain::Platform platform;
    platform.unix_now = [&now] { return now; };
    std::unique_ptr<FarmMain> main = scene(std::move(platform));
    main->save_path = path(growth ? "on.json" : "off.json");
    main->mobile_lifecycle_enabled = true;
    main->offline_now = [&now] { return now; };
    main->compose();
    ASSERT_TRUE(main->is_composed()) << main->stop_line();
    ASSERT_TRUE(main->save_game());
    EXPECT_EQ(panels_of(*main).status().find(promise) != std::string::npos, growth);

    // Back from the background ten minutes later.
    const double before = main->clock->elapsed_seconds();
    main->application_paused();
    now += 600;
    main->application_resumed();
    EXPECT_DOUBLE_EQ(main->offline_report.value("seconds", -1.0), growth ? 600.0 : 0.0);
    EXPECT_NEAR(main->clock->elapsed_seconds() - before, growth ? 600.0 : 0.0, 1e-6);

    // The farm loaded two hours after its last save.
    ASSERT_TRUE(main->save_game());
    now += 2 * 3600;
    main->load_game();
    std::unique_ptr<FarmMain> next = main->take_replacement();
    ASSERT_TRUE(next && next->is_composed());
    EXPECT_DOUBLE_EQ(next->offline_report.value("seconds", -1.0), growth ? 7200.0 : 0.0);
    EXPECT_DOUBLE_EQ(next->offline_report.value("away_seconds", -1.0), 7200.0);
  }
}

}  // namespace
}  // namespace brotelia
