// The HUD's layout for the window's width, scale and input mode: the wide and compact top rows, the
// toolbar's columns, the cards below the objective column, the touch row and the dock beside it.
#include <QGridLayout>
#include <QPushButton>
#include <QTemporaryDir>

#include "engine/user_data_folder.h"
#include "features/interaction/pointer_gestures.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/land_offer.h"
#include "features/ui/hud/orders_button.h"
#include "features/ui/ui_scale.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

// Where the land offer goes among the cards around it: the free top nearest the wanted one, 12 clear of
// every card, or none.
TEST(LandOfferRoom, TheFreeTopNearestTheWantedOne) {
  const QRect card(20, 0, 250, 100);
  const QRect top_row(20, 18, 370, 300);  // ends at 317
  const QRect dock(40, 560, 330, 160);    // starts at 560
  struct Case {
    int preferred;
    std::vector<QRect> obstacles;
    std::optional<int> top;
  };
  const std::vector<Case> cases = {
      {196, {}, 196},                                            // nothing around: where it was wanted
      {400, {top_row, dock}, 400},                               // room there
      {300, {top_row, dock}, 330},                               // under the top row, 12 below it
      {500, {top_row, dock}, 448},                               // above the dock, 12 above it
      {400, {top_row, QRect(40, 420, 330, 300)}, std::nullopt},  // 102 free: too short for 100 + 24
      {400, {QRect(300, 0, 100, 800)}, 400},                     // beside the card, not across it
  };
  for (const Case& c : cases)
    EXPECT_EQ(HudLandOffer::free_top(card, c.preferred, 18, 800 - 20 - card.height(), c.obstacles), c.top)
        << c.preferred;
  EXPECT_EQ(HudLandOffer::free_top(card, 196, 300, 200, {}), std::nullopt);  // a screen shorter than the card
}

class HudLayout : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    gestures = std::make_unique<PointerGestures>(driver);
    gestures->attach(&host, view);
    gestures->touch_mode = false;
    hud->bind_gestures(*gestures);
  }
  void TearDown() override {
    HudTest::TearDown();
    gestures.reset();
  }
  void resize(int width, int height = 680) {
    host.resize(width, height);
    view->setGeometry(host.rect());
    driver.step_frames(3);
    QCoreApplication::processEvents();
    driver.step_frames(2);
  }
  int columns() const {
    int most = 0;
    for (int i = 0; i < hud->toolbar_grid->count(); ++i) {
      int row, column, rows, spans;
      hud->toolbar_grid->getItemPosition(i, &row, &column, &rows, &spans);
      if (!hud->toolbar_grid->itemAt(i)->widget()->isHidden()) most = std::max(most, column + 1);
    }
    return most;
  }
  QRect box(QWidget* w) const { return w->geometry(); }
  std::unique_ptr<PointerGestures> gestures;
};

TEST_F(HudLayout, WideFromNineHundredCompactBelowIt) {
  // Wide from 900, or from where the progression column, the whole actions row and the gaps fit.
  const int one_row = std::max(440, hud->actions_panel->sizeHint().width());
  const int wide_from = std::max(900, 320 + one_row + 60);
  resize(wide_from);
  const QRect wide = box(hud->actions_panel);
  EXPECT_EQ(wide.right() + 1, wide_from - 20);  // anchored to the right edge
  EXPECT_EQ(wide.top(), 18);
  EXPECT_EQ(wide.width(), one_row);
  EXPECT_NEAR(box(hud->hotbar_dock).center().x(), wide_from / 2, 1);
  // 213 either side of the centre, widened equally when its ten buttons need more.
  EXPECT_EQ(box(hud->hotbar_dock).width(), std::max(2 * 213, hud->toolbar->minimumSizeHint().width()));

  resize(wide_from - 1);
  EXPECT_EQ(box(hud->actions_panel).left(), 20);
  EXPECT_EQ(box(hud->actions_panel).right() + 1, wide_from - 1 - 20);
  // 600 wide: five toolbar columns (floor(570 / 68) = 8, clamped) and the actions spanning 20 to 580.
  resize(600);
  EXPECT_EQ(columns(), 5);
  EXPECT_EQ(box(hud->actions_panel).left(), 20);
  EXPECT_EQ(box(hud->actions_panel).right() + 1, 580);
  // The row wrapped rather than overflow: every button inside the panel.
  for (QWidget* b : hud->actions_panel->findChildren<QPushButton*>())
    EXPECT_TRUE(hud->actions_panel->rect().contains(QRect(b->mapTo(hud->actions_panel, QPoint()), b->size())))
        << b->objectName().toStdString();
}

TEST_F(HudLayout, TheOrdersButtonStandsBelowTheActionsAndTheCardsBelowTheObjectiveColumn) {
  hud->orders_button->show();
  resize(1200);
  const int side = 60;
  EXPECT_EQ(box(hud->orders_button),
            QRect(1200 - 20 - side, box(hud->actions_panel).bottom() + 1 + 12, side, side));
  EXPECT_EQ(hud->build_actions->y(), 140);
  EXPECT_EQ(hud->purchase_panel->y(), 196);

  // The objective card, once it is there, pushes the placement row and the land offer below it.
  hud->configure_objectives(session->objectives);
  driver.step_frames(2);
  QWidget* card = hud->objectives_panel;
  ASSERT_FALSE(card->isHidden());
  hud->layout_hud();
  const int bottom = box(card).bottom() + 1;
  EXPECT_EQ(box(card).left(), 20);
  EXPECT_EQ(box(card).width(), 320);
  EXPECT_EQ(hud->build_actions->y(), bottom + 12);
  EXPECT_EQ(hud->purchase_panel->y(), bottom + 68);

  // Compact: the card spans the width but leaves room for the orders button at its right.
  resize(700);
  EXPECT_EQ(box(card).top(), box(hud->actions_panel).bottom() + 1 + 12);
  EXPECT_EQ(box(card).width(), 700 - 40 - side - 12);
  EXPECT_FALSE(box(card).intersects(box(hud->orders_button)));
}

TEST_F(HudLayout, InTouchModeTheDockRisesAboveTheTouchRowWhenTheyWouldMeet) {
  resize(1200);
  hud->pointer_modality(true);
  driver.step_frames(3);
  QWidget* row = hud->touch_controls;
  ASSERT_FALSE(row->isHidden());
  EXPECT_EQ(box(row).right() + 1, 1200 - 20);
  EXPECT_EQ(box(row).bottom() + 1, 680 - 20);
  EXPECT_FALSE(box(hud->hotbar_dock).intersects(box(row)));
  // Narrower, the centred dock would run into the row: it moves up instead.
  resize(760);
  EXPECT_FALSE(box(hud->hotbar_dock).intersects(box(row)));
  EXPECT_LT(box(hud->hotbar_dock).bottom(), box(row).top());
  EXPECT_TRUE(hud->layout_root()->rect().contains(box(hud->hotbar_dock)));
}

class EnlargedLayout : public HudLayout {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    UserDataFolder::set_override(folder.path());
    FarmPreferences::load_settings({}, false);
    FarmPreferences::store(QStringLiteral("display"), QStringLiteral("ui_size"), QStringLiteral("125"));
    HudLayout::SetUp();
  }
  void TearDown() override {
    HudLayout::TearDown();
    UserDataFolder::set_override({});
    FarmPreferences::load_settings({}, false);
  }
  QTemporaryDir folder;
};

TEST_F(EnlargedLayout, WithTheTouchRowTheDockSitsAtTheBottomLeft) {
  resize(1280, 800);
  ASSERT_TRUE(hud->enlarged_layout());
  hud->pointer_modality(true);
  driver.step_frames(3);
  QCoreApplication::processEvents();
  driver.step_frames(2);
  EXPECT_EQ(box(hud->hotbar_dock).left(), 20);
  EXPECT_FALSE(box(hud->hotbar_dock).intersects(box(hud->touch_controls)));
  EXPECT_EQ(box(hud->hotbar_dock).bottom() + 1, 800 - 20);
}

}  // namespace
}  // namespace brotelia::hud_test
