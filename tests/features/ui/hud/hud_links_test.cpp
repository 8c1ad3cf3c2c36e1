// The HUD with its neighbours: the gesture recogniser asks it which controls stop the pointer, the
// barn's seed drag lands in a slot, the shop opens on its key, the touch row follows the input mode,
// and the tool cursor shows the active tool and swings.
#include <QDrag>
#include <QMimeData>
#include <QTemporaryDir>

#include "engine/user_data_folder.h"
#include "features/interaction/interaction_controller.h"
#include "features/interaction/pointer_gestures.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/hud_notices.h"
#include "features/ui/hud/tool_cursor.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "features/ui/panels/seed_drag.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

class HudLinks : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    ASSERT_TRUE(session->inventory.add(session->registry->get_item("carrot_seed"), 5));
    gestures = std::make_unique<PointerGestures>(driver);
    gestures->attach(&host, view);
    gestures->touch_mode = false;
    hud->bind_gestures(*gestures);
    links.emplace_back(gestures->tap.connect([this](const QPointF& at) { taps.push_back(at); }));
  }
  void TearDown() override {
    while (!FarmModal::stack().empty()) {
      FarmModal::stack().back()->close_shop();
      driver.step_for(0.5);
    }
    HudTest::TearDown();
    gestures.reset();
  }
  void press_at(QPoint at) {
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
  }

  std::unique_ptr<PointerGestures> gestures;
  std::vector<QPointF> taps;
};

TEST_F(HudLinks, TheRecogniserStopsAtHudControlsAndReachesTheWorldElsewhere) {
  set_slot(2, "");
  press_at(centre_of(hud->seed_slots[2]));  // refused, so it looks disabled: still the HUD's
  press_at(centre_of(named("HoeButton")));
  EXPECT_TRUE(taps.empty());
  press_at(centre_of(hud->status_label));  // the status line lets the pointer through
  press_at(QPoint(600, 200));
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps.back(), QPointF(600, 200));
  EXPECT_EQ(hud->inspection_pointer, QPointF(600, 200));
  EXPECT_EQ(gestures->hit_test(QPointF(centre_of(named("WaterButton")))), named("WaterButton"));
  EXPECT_EQ(gestures->hit_test(QPointF(600, 200)), nullptr);

  // The wheel anywhere over the toolbar, its gaps included, turns the seeds and never zooms.
  int pinches = 0;
  links.emplace_back(gestures->pinch.connect([&pinches](float, const QPointF&) { ++pinches; }));
  const QPoint gap = (centre_of(hud->seed_slots[0]) + centre_of(hud->seed_slots[1])) / 2;
  ASSERT_EQ(hud->control_at(gap), nullptr);
  wheel(gap, false);
  EXPECT_EQ(pinches, 0);
  EXPECT_EQ(seeds.size(), 1u);
  wheel(QPoint(600, 200), false);
  EXPECT_EQ(pinches, 1);
}

TEST_F(HudLinks, TouchModeShowsTheTouchRowAndRewordsTheToolMessage) {
  ASSERT_TRUE(hud->touch_controls);
  EXPECT_TRUE(hud->touch_controls->isHidden());
  EXPECT_EQ(status(), "Passe o mouse sobre um canteiro para ver o que fazer.");
  hud->pointer_modality(true);
  EXPECT_FALSE(hud->touch_controls->isHidden());
  EXPECT_EQ(status(), "Toque em um canteiro para inspecionar.");
  // Slots after the last occupied one hide; digits hide too.
  EXPECT_TRUE(hud->seed_slots[3]->isHidden());
  EXPECT_TRUE(hud->seed_slots[0]->findChild<HudLabel*>(QStringLiteral("Shortcut"))->isHidden());
  EXPECT_EQ(named("HoeButton")->toolTip().toStdString(), "Enxada · arar");
  auto* next = hud->touch_controls->findChild<HarvestHintButton*>(QStringLiteral("NextSeedButton"));
  ASSERT_TRUE(next);
  next->click();
  ASSERT_EQ(seeds.size(), 1u);
  EXPECT_EQ(seeds.back(), crop("carrot"));
  hud->pointer_modality(false);
  EXPECT_TRUE(hud->touch_controls->isHidden());
}

TEST_F(HudLinks, ASeedDroppedFromTheBarnTakesTheSlotAndLockedOrSpentItemsAreRefused) {
  ASSERT_TRUE(session->inventory.add(session->registry->get_item("fertilizer"), 2));
  ASSERT_EQ(session->hotbar_slots[1], "fertilizer");
  HudHotbar& bar = *hud->hotbar;
  EXPECT_TRUE(bar.can_drop_seed(SeedDrag::payload(QStringLiteral("carrot_seed"))));
  EXPECT_FALSE(bar.can_drop_seed(SeedDrag::payload(QStringLiteral("wheat_seed"))));   // locked at level 1
  EXPECT_FALSE(bar.can_drop_seed(SeedDrag::payload(QStringLiteral("potato_seed"))));  // locked and none held
  EXPECT_FALSE(bar.can_drop_seed(QVariantMap{{QStringLiteral("seed_id"), 7}}));
  // The fertiliser from slot 1 onto slot 0 swaps the two.
  bar.drop_seed(SeedDrag::payload(QStringLiteral("fertilizer")), 0);
  EXPECT_EQ(session->hotbar_slots[0], "fertilizer");
  EXPECT_EQ(session->hotbar_slots[1], "carrot_seed");
  EXPECT_EQ(named("FertilizerButton"), hud->seed_slots[0]);
  EXPECT_EQ(named("SeedButton"), hud->seed_slots[1]);

  // While a seed is dragged from the barn the dock is drawn above the dialogs, and beneath the other
  // HUD cards again once the drag is over.
  hud->inventory_panel->seed_drag_started.emit();
  EXPECT_TRUE(hud->drag_lifted);
  EXPECT_EQ(hud->layout_root()->children().last(), hud->hotbar_dock);
  driver.step();
  EXPECT_FALSE(hud->drag_lifted);
  EXPECT_EQ(hud->layout_root()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), hud->hotbar_dock);
}

TEST_F(HudLinks, TheShopKeyOpensTheShopAndItsDialogSilencesTheOtherKeys) {
  hud->shop_panel->configure(session->shop, session->economy, session->inventory, *session->registry);
  key(Qt::Key_L);
  EXPECT_TRUE(hud->shop_panel->is_open());
  EXPECT_EQ(FarmModal::top(), hud->shop_panel);
  key(Qt::Key_Space);
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(gestures->hit_test(QPointF(600, 200)) != nullptr, true);  // an open dialog covers the world
}

TEST_F(HudLinks, ToolCursorShowsTheActiveToolOverTheWorldAndSwings) {
  InteractionController controller;
  controller.registry = session->registry;
  controller.tool_upgrades = &session->tool_upgrades;
  controller.gathering = &session->gathering;
  controller.configure(&session->grid, nullptr, &session->farming, crop("carrot"));
  // The hover comes from the test, not from a camera; the HUD answers what lies under the mouse.
  controller.control_under_pointer = [this](const QPointF& at) {
    return hud->control_at(at.toPoint()) != nullptr;
  };
  ToolCursor cursor(&host, driver, tweens);
  QPoint mouse = host.mapToGlobal(QPoint(600, 200));
  cursor.mouse_position = [&mouse] { return mouse; };
  cursor.controller = &controller;
  cursor.start();
  controller.set_tool(tool("hoe"));
  EXPECT_FALSE(cursor.image().isNull());
  controller.refresh_preview(Cell{10, 10});
  driver.step();
  EXPECT_TRUE(cursor.isVisible());
  EXPECT_EQ(cursor.pos() + QPoint(ToolCursor::SIZE / 2, ToolCursor::SIZE / 2), QPoint(605, 164));
  // Over a HUD control it hides.
  mouse = host.mapToGlobal(centre_of(named("HoeButton")));
  driver.step();
  EXPECT_FALSE(cursor.isVisible());

  cursor.swing();
  driver.step_for(0.07);
  EXPECT_NEAR(cursor.rotation(), ToolCursor::SWING_ANGLE, 0.02);
  driver.step_for(0.3);
  EXPECT_DOUBLE_EQ(cursor.rotation(), 0.0);

  controller.set_tool(nullptr);
  EXPECT_TRUE(cursor.image().isNull());  // inspect has no picture
}

// Reduced motion: the status line fades without moving, the cursor never turns, the coin counter
// never pops and its sum does not rise, but still fades out.
class StillHud : public HudLinks {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    UserDataFolder::set_override(folder.path());
    FarmPreferences::load_settings({}, false);
    FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), true);
    HudLinks::SetUp();
  }
  void TearDown() override {
    HudLinks::TearDown();
    UserDataFolder::set_override({});
    FarmPreferences::load_settings({}, false);
  }
  QTemporaryDir folder;
};

TEST_F(StillHud, NothingMovesButFadesStay) {
  hud->show_notice(QStringLiteral("Semente plantada! Clique em outro canteiro."));
  EXPECT_DOUBLE_EQ(hud->status_label->draw_offset().y(), 0.0);
  EXPECT_DOUBLE_EQ(hud->status_label->opacity(), 0.5);
  driver.step_for(0.2);
  EXPECT_DOUBLE_EQ(hud->status_label->opacity(), 1.0);

  ToolCursor cursor(&host, driver, tweens);
  cursor.swing();
  driver.step_for(0.05);
  EXPECT_DOUBLE_EQ(cursor.rotation(), 0.0);

  auto* counter = new HudLabel(QStringLiteral("30"), hud->layout_root());
  counter->setGeometry(900, 30, 60, 24);
  counter->show();
  hud->coins_label = counter;
  hud->show_sale(4);
  driver.step_for(0.5);
  EXPECT_DOUBLE_EQ(counter->draw_scale(), 1.0);
  EXPECT_EQ(hud->notices->sum_label()->pos(), counter->pos() + QPoint(0, 28));
  EXPECT_LT(hud->notices->sum_label()->opacity(), 1.0);
}

}  // namespace
}  // namespace brotelia::hud_test
