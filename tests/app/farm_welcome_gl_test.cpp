// The game as a returning player meets it, in the real window over the island: the first start asks the
// statistics question before the farm opens, and a farm left two hours ago greets the player with what
// grew, closed by a tap. Synthetic input only; the screenshots land in the artifacts folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cstdint>

#include "app/farm_play_fixture.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/platform/local_telemetry.h"
#include "features/save/farm_session.h"
#include "features/ui/dialogs/farm_telemetry_prompt.h"
#include "features/ui/dialogs/farm_welcome_panel.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {
namespace {

constexpr std::int64_t LEFT_AT = 1900000000;

// The real game (its default save path, in the test's folder) on a clock of the test's, the farm at once.
class FarmWelcomeGl : public FarmPlayFixture {
 protected:
  void before_scene() override {
    FarmPreferences::load_settings({}, false);
    real_game = true;
    unix_time = LEFT_AT;
  }
  // Frames that also let the window's posted events through.
  void settle_frames(int count) {
    for (int i = 0; i < count; ++i) {
      QCoreApplication::processEvents();
      frames(1);
    }
  }
};

TEST_F(FarmWelcomeGl, TheFirstStartAsksThenAReturnTwoHoursLaterIsWelcomed) {
  settle_frames(15);
  FarmTelemetryPrompt* prompt = hud->telemetry_prompt;
  ASSERT_TRUE(prompt->isVisible());
  EXPECT_FALSE(main->hud().is_visible());
  save_shot(QStringLiteral("game_telemetry_prompt.png"));
  QWidget* no = prompt->no_button();
  QTest::mouseMove(window->windowHandle(), centre_of(no));
  settle_frames(2);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre_of(no));
  settle_frames(20);
  EXPECT_FALSE(prompt->isVisible());
  EXPECT_EQ(main->telemetry->choice(), "off");
  EXPECT_TRUE(main->hud().is_visible());

  // A carrot planted and the farm saved as the player leaves.
  FarmSession& farm = *main->session;
  const Ref<PlantDefinition> carrot = main->registry->get_crop("carrot");
  ASSERT_NE(carrot, nullptr);
  farm.inventory.add(carrot->seed_item, 5);
  int planted = 0;
  for (int z = 0; z < farm.grid.depth() && planted < 3; ++z) {
    for (int x = 0; x < farm.grid.width() && planted < 3; ++x) {
      const Cell cell{x, z};
      if (farm.farming.till(cell) != FarmingSystem::TillResult::SUCCESS) continue;
      if (farm.farming.plant(cell, carrot) == FarmingSystem::PlantResult::SUCCESS) ++planted;
      farm.farming.water(cell);
    }
  }
  ASSERT_EQ(planted, 3);
  ASSERT_TRUE(main->save_game());
  main->save_store->wait_for_pending();

  unix_time = LEFT_AT + 2 * 3600 + 5 * 60;
  ASSERT_NO_FATAL_FAILURE(restart_scene());
  settle_frames(15);
  EXPECT_FALSE(hud->telemetry_prompt->isVisible());  // asked once
  FarmWelcomePanel* welcome = hud->welcome_panel;
  ASSERT_TRUE(welcome->isVisible());
  ASSERT_FALSE(welcome->lines().isEmpty());
  EXPECT_EQ(welcome->lines().front().toStdString(), "Prontas para colher: 3 plantas");
  save_shot(QStringLiteral("game_welcome_back.png"));

  // A tap on the island beside the panel closes it, and the tap goes no further.
  const std::size_t stack = FarmModal::stack().size();
  // One device for the process: Qt keeps every registered device until the application ends.
  static QPointingDevice* finger = QTest::createTouchDevice();
  const QPoint beside(60, 400);
  QTest::touchEvent(window->windowHandle(), finger).press(0, beside, window->windowHandle());
  QTest::touchEvent(window->windowHandle(), finger).release(0, beside, window->windowHandle());
  settle_frames(20);
  EXPECT_FALSE(welcome->isVisible());
  EXPECT_EQ(FarmModal::stack().size(), stack - 1);
  save_shot(QStringLiteral("game_after_welcome.png"));
}

}  // namespace
}  // namespace brotelia
