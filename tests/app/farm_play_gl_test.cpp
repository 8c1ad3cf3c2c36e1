// The game as the player meets it: the packaged main scene in a real window, played with synthetic mouse
// and keyboard input only, frames and game time stepped by hand, the sound caught by a recording output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/farm_play_fixture.h"
#include "app/farm_world.h"
#include "app/main_scene.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_buses.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/camera.h"
#include "engine/user_data_folder.h"
#include "features/audio/farm_audio.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/rendering/action_feedback.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_system.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/panels/farm_market_panel.h"
#include "features/ui/panels/farm_shop_panel.h"

namespace brotelia {
namespace {

class FarmPlayGl : public FarmPlayFixture {};

TEST_F(FarmPlayGl, ANewFarmOpensPlayingInTheWindow) {
  EXPECT_FALSE(main->start_screen_up());
  EXPECT_TRUE(main->hud().is_visible());
  EXPECT_TRUE(main->clock->is_running());
  // The island fills the middle of the window.
  const QImage shot = window->capture();
  const QRgb middle = shot.pixel(640, 400);
  const QRgb sky = world->scene().background.rgb();
  EXPECT_GT(std::abs(qRed(middle) - qRed(sky)) + std::abs(qGreen(middle) - qGreen(sky)) +
                std::abs(qBlue(middle) - qBlue(sky)),
            60);
  // The keyboard moves the camera.
  const QVector3D before = world->camera_rig()->position();
  QTest::keyPress(window.get(), Qt::Key_D);
  frames(20);
  QTest::keyRelease(window.get(), Qt::Key_D);
  EXPECT_NE(world->camera_rig()->position(), before);
  // Space pauses the farm and resumes it.
  key(Qt::Key_Space);
  EXPECT_FALSE(main->clock->is_running());
  key(Qt::Key_Space);
  EXPECT_TRUE(main->clock->is_running());
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

TEST_F(FarmPlayGl, TillPlantWaterWaitAndHarvestACarrotWithMouseAndKeys) {
  const Ref<PlantDefinition> carrot = main->registry->get_crops().front();
  ASSERT_EQ(carrot->id, "carrot");
  const std::string seed = carrot->seed_item->id;
  const std::string produce = carrot->harvest_item->id;
  // A new farm starts with coins only; the seeds come from the shop (its rules, here).
  ASSERT_EQ(farm().shop.buy(seed, 2), ShopSystem::Result::SUCCESS);
  const std::int64_t seeds = farm().inventory.get_quantity(seed);
  ASSERT_EQ(seeds, 2);
  const Cell cell = free_cell();
  ASSERT_NE(cell, FarmGrid::INVALID_CELL);

  // The hoe by its button, the seed by its digit.
  click_control("HoeButton");
  EXPECT_EQ(controller().active_tool(), tool("till"));
  click_cell(cell);
  EXPECT_TRUE(farm().grid.is_tilled(cell));
  EXPECT_NE(world->feedback()->effect_at(cell), nullptr);
  EXPECT_EQ(plays("till"), 1);

  key(Qt::Key_7);
  EXPECT_EQ(controller().plant_definition(), carrot);
  click_cell(cell);
  EXPECT_EQ(farm().farming.get_definition(cell), carrot);
  EXPECT_EQ(farm().inventory.get_quantity(seed), seeds - 1);
  EXPECT_EQ(plays("plant"), 1);

  key(Qt::Key_2);
  EXPECT_EQ(controller().active_tool(), tool("water"));
  click_cell(cell);
  EXPECT_TRUE(farm().grid.is_watered(cell));
  EXPECT_TRUE(main->audio->water_playing());
  save_shot(QStringLiteral("play_watered.png"));

  wait_game(carrot->growth_duration_seconds + 1.0);
  EXPECT_EQ(farm().farming.validate_harvest(cell), FarmingSystem::HarvestResult::SUCCESS);

  const std::int64_t before = held(produce);
  click_control("BasketButton");
  click_cell(cell);
  EXPECT_GT(held(produce), before);
  EXPECT_EQ(farm().farming.get_definition(cell), nullptr);
  EXPECT_EQ(plays("harvest"), 1);
  EXPECT_NE(world->feedback()->effect_at(cell), nullptr);
  EXPECT_TRUE(hud->status_label->text().contains(QStringLiteral("no celeiro")))
      << hud->status_label->text().toStdString();
  save_shot(QStringLiteral("play_harvested.png"));

  // Pressing a cell the tool refuses blinks it and says so.
  click_cell(cell);
  EXPECT_EQ(plays("denied"), 1);
  // Esc puts the tool away.
  key(Qt::Key_Escape);
  EXPECT_EQ(controller().active_tool(), nullptr);
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// A newcomer's first loop, with nothing but the mouse and the keys: seeds from the shop, a carrot grown
// on the hotbar's tools, sent to the market stall and sold, and more seeds bought with the coins.
TEST_F(FarmPlayGl, ANewcomerGrowsSellsAndBuysAgain) {
  const Ref<PlantDefinition> carrot = main->registry->get_crops().front();
  const std::string seed = carrot->seed_item->id;
  const std::string produce = carrot->harvest_item->id;
  const QString buy_seed = QStringLiteral("Buy_") + QString::fromStdString(seed);
  const std::int64_t start_coins = farm().economy.get_balance();

  // The shop opens on its key; one seed is bought with a click.
  key(Qt::Key_L);
  settle();
  ASSERT_TRUE(hud->shop_panel->is_open());
  click_control(buy_seed.toLatin1().constData());
  EXPECT_EQ(farm().inventory.get_quantity(seed), 1);
  EXPECT_LT(farm().economy.get_balance(), start_coins);
  EXPECT_EQ(plays("buy"), 1);
  save_shot(QStringLiteral("newcomer_shop_first_seed.png"));
  key(Qt::Key_Escape);
  settle();
  ASSERT_TRUE(FarmModal::stack().empty());

  const Cell cell = free_cell();
  ASSERT_NE(cell, FarmGrid::INVALID_CELL);
  click_control("HoeButton");
  click_cell(cell);
  ASSERT_TRUE(farm().grid.is_tilled(cell));
  click_control("SeedButton");
  click_cell(cell);
  ASSERT_EQ(farm().farming.get_definition(cell), carrot);
  click_control("WaterButton");
  click_cell(cell);
  ASSERT_TRUE(farm().grid.is_watered(cell));
  wait_game(carrot->growth_duration_seconds + 1.0);
  click_control("BasketButton");
  click_cell(cell);
  const std::int64_t harvested = held(produce);
  ASSERT_GT(harvested, 0);

  // The market stall opens from the world; the carrots go to its counters and sell over time.
  click_object("market");
  settle();
  ASSERT_TRUE(hud->market_panel->is_open());
  // The harvest's quality is the farm's roll: its stack has a button of its own, except the first tile's.
  std::string stack;
  for (int quality = 0; quality <= 3 && stack.empty(); ++quality) {
    if (farm().inventory.get_quantity(ItemQuality::key(produce, quality)) > 0)
      stack = ItemQuality::key(produce, quality);
  }
  const QString send = QStringLiteral("Send_") + QString::fromStdString(stack);
  click_control(window->findChild<QWidget*>(send) ? send.toLatin1().constData() : "SendProduce");
  EXPECT_LT(held(produce), harvested);
  save_shot(QStringLiteral("newcomer_market.png"));
  key(Qt::Key_Escape);
  settle();
  save_shot(QStringLiteral("newcomer_selling.png"));
  const std::int64_t before_sale = farm().economy.get_balance();
  wait_game(farm().market.seconds_per_sale() * double(harvested) + 2.0);
  EXPECT_GT(farm().economy.get_balance(), before_sale);
  EXPECT_GE(plays("sale"), 1);

  // Back to the shop for more seeds.
  key(Qt::Key_L);
  settle();
  ASSERT_TRUE(hud->shop_panel->is_open());
  click_control(buy_seed.toLatin1().constData());
  EXPECT_EQ(farm().inventory.get_quantity(seed), 1);
  save_shot(QStringLiteral("newcomer_shop_open.png"));
}

TEST_F(FarmPlayGl, TheTopBarPausesSpeedsUpAndOpensTheShop) {
  GameClock& clock = *main->clock;
  ASSERT_TRUE(clock.is_running());
  EXPECT_EQ(hud->coins_label->text().toStdString(), std::to_string(farm().economy.get_balance()));
  click_control("PauseButton");
  EXPECT_FALSE(clock.is_running());
  EXPECT_EQ(hud->status_label->text().toStdString(), "Tempo e ações agrícolas pausados.");
  EXPECT_FALSE(hud->speed_button->isEnabled());
  click_control("PauseButton");
  ASSERT_TRUE(clock.is_running());
  click_control("SpeedButton");
  EXPECT_EQ(clock.speed(), 2);
  EXPECT_EQ(hud->speed_button->text().toStdString(), "2x");

  click_control("ShopButton");
  settle();
  ASSERT_TRUE(hud->shop_panel->is_open());
  save_shot(QStringLiteral("top_bar_shop.png"));
  key(Qt::Key_Escape);
  settle();
  EXPECT_TRUE(FarmModal::stack().empty());

  // The menu button opens the farm menu, as Esc does.
  click_control("SaveMenuButton");
  EXPECT_TRUE(main->panels().is_menu_open());
  main->panels().close_menu();
}

}  // namespace
}  // namespace brotelia
