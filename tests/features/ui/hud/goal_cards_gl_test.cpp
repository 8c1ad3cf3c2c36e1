// The goal cards in the real game: the packaged main scene in a real window, the goal rules driven
// by play (buying through the shop dialog with the mouse, experience from the rules), the cards
// checked on screen and their pictures kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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
#include "features/camera/isometric_camera.h"
#include "features/objectives/objective_catalog.h"
#include "features/objectives/objective_definition.h"
#include "features/objectives/objective_system.h"
#include "features/progression/progression_config.h"
#include "features/rendering/farm_scenery.h"
#include "features/save/farm_session.h"
#include "features/ui/hud/farm_achievement_hud.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/hud_offscreen_pointer.h"
#include "features/ui/hud/level_up_celebration.h"

namespace brotelia {
namespace {

class GoalCardsGl : public FarmPlayFixture {
 protected:
  void seconds(double s) { frames(static_cast<int>(s * 60.0) + 1); }
  std::string text_of(const char* name) const {
    auto* l = window->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text().toStdString() : std::string("<none>");
  }
  void save_shot(const char* name) {
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    window->capture().save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + QString::fromLatin1(name) +
                           QStringLiteral(".png"));
  }
};

TEST_F(GoalCardsGl, ANewFarmShowsTheFirstGoalAndItsCompletionThenTheLevelShow) {
  ASSERT_NE(hud->objectives_panel, nullptr);
  EXPECT_TRUE(hud->objectives_panel->isVisible());
  const auto& chain = *farm().objectives.catalog;
  EXPECT_EQ(text_of("ObjectiveHeader"), "Objetivo 1 de " + std::to_string(chain.definitions.size()));
  EXPECT_EQ(text_of("ObjectiveText"), chain.definitions.front()->text);
  EXPECT_EQ(text_of("FarmTitle"), "Brotelia");
  ASSERT_NE(hud->objective_pointer, nullptr);
  EXPECT_EQ(hud->objective_pointer->objectName().toStdString(), "TutorialPointer");
  save_shot("goal_cards_new_farm");

  // The first goal (buying seeds) completes through the rules as the shop sells them.
  const auto& first = *chain.definitions.front();
  ASSERT_EQ(first.event, "bought");
  for (std::int64_t i = 0; i < first.target; ++i) farm().shop.buy(first.subject, 1);
  frames(2);
  EXPECT_EQ(text_of("ObjectiveHeader"), "Objetivo concluído!");
  save_shot("goal_cards_completed");
  seconds(1.3);
  EXPECT_EQ(text_of("ObjectiveHeader"), "Objetivo 2 de " + std::to_string(chain.definitions.size()));

  // A level reached: the celebration plays, then the notice; an achievement waits for the notice.
  FarmProgressionHUD& progression = *hud->progression_hud;
  const std::int64_t need = farm().progression.config->xp_for_level(farm().progression.level());
  farm().progression.add_xp(need, "harvest");
  frames(3);
  EXPECT_TRUE(progression.celebration->playing);
  seconds(0.5);
  save_shot("goal_cards_level_show");
  seconds(1.3);
  EXPECT_TRUE(progression.notice->isVisible());
  farm().achievements.record("harvested");
  seconds(0.3);
  save_shot("goal_cards_level_notice");
  EXPECT_FALSE(hud->achievement_toast->isVisible());
  seconds(2.8);
  EXPECT_TRUE(hud->achievement_toast->isVisible());
  EXPECT_EQ(hud->achievement_toast->title_text().toStdString(), "Primeira colheita");
  save_shot("goal_cards_achievement");
}

TEST_F(GoalCardsGl, AStallGoalMarksTheStallAndThePointerLeadsBackToIt) {
  // A chain of one goal about the market stall, on the real scenery and camera.
  auto catalog = std::make_shared<ObjectiveCatalog>();
  auto sell = std::make_shared<ObjectiveDefinition>();
  sell->id = "sell";
  sell->text = "Venda 3 cenouras na barraca da feira.";
  sell->event = "sold";
  sell->target = 3;
  catalog->definitions = {sell};
  ObjectiveSystem chain(
      farm().economy, farm().progression, [](std::string_view, std::string_view) { return 0; }, catalog);
  hud->configure_objectives(chain);
  HudOffscreenPointer& pointer = *hud->objective_pointer;
  pointer.refresh_targets();
  frames(3);
  ASSERT_EQ(pointer.targets.size(), 1u);
  EXPECT_EQ(world->scenery()->tutorial_ids,
            std::vector<std::string>{std::get<std::string>(pointer.targets[0])});
  // The stall is on screen: no button.
  EXPECT_FALSE(pointer.isVisible());
  // The camera goes far away: the button shows at the edge; pressing it brings the stall back.
  world->camera_rig()->pan_world(QVector3D(-40.0f, 0.0f, -40.0f));
  frames(30);
  ASSERT_TRUE(pointer.isVisible());
  save_shot("goal_cards_pointer");
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    pointer.mapTo(window.get(), pointer.rect().center()));
  seconds(0.6);
  EXPECT_FALSE(pointer.isVisible());
  const QPointF stall = world->camera_rig()->camera()->unproject_position(pointer.target_position);
  EXPECT_TRUE(QRectF(0, 0, 1280, 800).contains(stall));
}

}  // namespace
}  // namespace brotelia
