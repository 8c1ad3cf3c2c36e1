// The HUD's goal cards over a real farm: the objectives card and its ring, the progression card with
// its level-up notice and celebration, the achievement toast, the first-time tip card and the
// off-screen pointer's placement rules. Time is stepped by hand on the fake frame driver.
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "../fresh_user_folder.h"
#include "core/text.h"
#include "engine/render/camera.h"
#include "features/camera/isometric_camera.h"
#include "features/expansion/land_area.h"
#include "features/objectives/objective_catalog.h"
#include "features/objectives/objective_system.h"
#include "features/platform/achievements.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_offer.h"
#include "features/ui/elided_label.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_achievement_hud.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/first_time_tip_card.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/hud_offscreen_pointer.h"
#include "features/ui/hud/level_up_celebration.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

// Builds one goal for a chain. Rewards default to zero and the subject can be left out, so a test
// spells out just what it checks: goal("till_more", ..., "tilled", 1) is finished by one till and
// pays nothing.
Ref<ObjectiveDefinition> goal(const char* id, const char* text, const char* event, std::int64_t target,
                              std::int64_t coins = 0, std::int64_t xp = 0, const char* subject = "") {
  auto d = std::make_shared<ObjectiveDefinition>();
  d->id = id;
  d->text = text;
  d->event = event;
  d->subject = subject;
  d->target = target;
  d->reward_coins = coins;
  d->reward_xp = xp;
  return d;
}

// The HUD fixture widened with a chain of goals and with helpers that read the cards by object
// name. Tests act on the session's rules, step the fake driver by hand and then read the widgets,
// so no result depends on the wall clock.
class GoalCardsTest : public HudTest {
 public:
  // As a member it exists before SetUp runs and lasts until after TearDown, so it spans every
  // preference that a test stores.
  ui_test::FreshUserFolder folder;

  void SetUp() override {
    HudTest::SetUp();
    host.resize(1280, 800);
    // The new size needs frames to reach the layout; the geometry checks below count on the cards
    // having settled at 1280 by 800.
    driver.step_frames(2);
  }

  // A short chain of our own: a till goal, a water goal and a till goal again.
  ObjectiveSystem& short_chain() {
    auto catalog = std::make_shared<ObjectiveCatalog>();
    // The targets are 2, 1 and 1, so the whole chain is finished by two tills, one watering and
    // one till, in that order. The first and third goals listen to the same event, which makes the
    // order of progress matter.
    catalog->definitions = {goal("till", "Are 2 canteiros com a enxada.", "tilled", 2, 5, 3),
                            goal("water", "Regue 1 canteiro.", "watered", 1, 0, 2),
                            goal("till_more", "Are mais 1 canteiro.", "tilled", 1)};
    // The counting callback answers 0 to any question, so progress comes from the events a test
    // records and not from what the farm already owns.
    chain = std::make_unique<ObjectiveSystem>(
        session->economy, session->progression, [](std::string_view, std::string_view) { return 0; },
        catalog);
    // The HUD is handed a reference, so the system has to be stored in the fixture first and stay
    // there while the cards use it. A second call in the same test would replace the object that
    // the HUD was given.
    hud->configure_objectives(*chain);
    driver.step_frames(2);
    return *chain;
  }
  HudObjectivesPanel& card() { return *hud->objectives_panel; }
  std::string text_of(const char* name) const {
    if (auto* l = hud->layout_root()->findChild<QLabel*>(QString::fromLatin1(name)))
      return l->text().toStdString();
    if (auto* e = hud->layout_root()->findChild<ElidedLabel*>(QString::fromLatin1(name)))
      return e->text().toStdString();
    return "<none>";
  }
  // False covers both a missing widget and a hidden one. Qt counts a widget as visible when its
  // ancestors are shown too, so a child of a hidden card is also false here.
  bool shown(const char* name) const {
    auto* w = hud->layout_root()->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isVisible();
  }
  // Pictures are kept for people to look at: the result of the save is ignored, so a folder that
  // cannot be written does not fail a test. The folder macro has to be a string literal, because
  // it is joined to the slash at compile time.
  void save_picture(const char* name) {
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    host.grab().save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + QString::fromLatin1(name) +
                     QStringLiteral(".png"));
  }

  // Owns the chain that the HUD refers to. It is filled by short_chain() or by a test that needs
  // goals of its own, and stays null in the tests that need none.
  std::unique_ptr<ObjectiveSystem> chain;
};

// ---- objectives card ----

TEST_F(GoalCardsTest, ShowsTheCurrentGoalWithItsPlaceCountAndReward) {
  ObjectiveSystem& goals = short_chain();
  EXPECT_TRUE(card().isVisible());
  EXPECT_EQ(text_of("ObjectiveHeader"), "Objetivo 1 de 3");
  EXPECT_EQ(text_of("ObjectiveText"), "Are 2 canteiros com a enxada.");
  EXPECT_EQ(text_of("ObjectiveCount"), "0/2");
  EXPECT_EQ(text_of("ObjectiveReward"), "+5 moedas · +3 XP");
  // Recording without a subject or a count adds one, which takes the card from 0/2 to 1/2.
  goals.record("tilled");
  driver.step_frames(1);
  EXPECT_EQ(text_of("ObjectiveCount"), "1/2");
  auto* bar = card().findChild<QProgressBar*>(QStringLiteral("ObjectiveBar"));
  // The bar runs in the goal's own units: its maximum is the target and its value the count, here
  // 1 of 2, not a percentage.
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(bar->maximum(), 2);
  // The card lies in the left column, under the progression card, inside the window.
  const QRect progression = hud->progression_hud->card->geometry();
  EXPECT_GT(card().y(), progression.bottom());
  EXPECT_LE(card().geometry().bottom(), host.height());
  // The paper lets the pointer through to the world; its button stops it.
  EXPECT_EQ(hud->control_at(centre_of(card().findChild<QWidget*>(QStringLiteral("ObjectiveText")))), nullptr);
  auto* collapse = card().findChild<QPushButton*>(QStringLiteral("CollapseObjectives"));
  EXPECT_EQ(hud->control_at(centre_of(collapse)), collapse);
  save_picture("objectives_card_1280");
}

TEST_F(GoalCardsTest, TwoCompletionsAreCelebratedInOrderAndADialogFreezesTheCountdown) {
  ObjectiveSystem& goals = short_chain();
  // One call with a count of 2 completes the first goal outright, so the watering that follows
  // already counts for the second. No frame runs in between, and the card has to remember both
  // completions.
  goals.record("tilled", "", 2);
  goals.record("watered");  // one action, two goals done
  driver.step_frames(1);
  // By now the chain stands at its third goal, yet the card still shows the first with its full
  // count, because the celebrations lag behind the rules.
  EXPECT_EQ(text_of("ObjectiveHeader"), "Objetivo concluído!");
  EXPECT_EQ(text_of("ObjectiveText"), "Are 2 canteiros com a enxada.");
  EXPECT_EQ(text_of("ObjectiveCount"), "2/2");
  EXPECT_FALSE(card().world_hint_active());
  // Stops partway through the first celebration, which lasts 1.25 s, so that the dialog opens with
  // about 0.65 s left to run.
  driver.step_for(0.6);
  FarmModal dialog(hud->layout_root(), driver, tweens);
  dialog.build(QStringLiteral("Celeiro"));
  dialog.open_shop();
  const double left = card().celebration_left();
  // Three seconds would outlast both celebrations if the clock ran. The exact comparison after it
  // means that not even one frame was taken off while the dialog was open.
  driver.step_for(3.0);
  EXPECT_DOUBLE_EQ(card().celebration_left(), left);
  EXPECT_EQ(text_of("ObjectiveText"), "Are 2 canteiros com a enxada.");
  dialog.close_shop();
  // Slightly more than the 0.65 s left over, so the first celebration ends and the second has
  // barely begun.
  driver.step_for(0.7);
  EXPECT_EQ(text_of("ObjectiveText"), "Regue 1 canteiro.");
  EXPECT_EQ(text_of("ObjectiveCount"), "1/1");
  // Covers the whole of the second celebration. The card then catches up with the chain, and the
  // ring in the world is allowed again.
  driver.step_for(1.3);
  EXPECT_EQ(text_of("ObjectiveHeader"), "Objetivo 3 de 3");
  EXPECT_TRUE(card().world_hint_active());
}

TEST_F(GoalCardsTest, TheLastGoalShowsTheFinaleThenTheCardHidesForGood) {
  ObjectiveSystem& goals = short_chain();
  // Two tills, one watering and one till finish all three goals before a single frame is drawn, so
  // three celebrations are waiting.
  goals.record("tilled", "", 2);
  goals.record("watered");
  goals.record("tilled");
  // Three celebrations of 1.25 s make 3.75 s, after which the finale takes the card over.
  driver.step_for(1.25 * 3);
  EXPECT_EQ(text_of("ObjectiveText"), "Tutorial concluído!");
  EXPECT_EQ(text_of("ObjectiveReward"), "Você aprendeu o básico da fazenda.");
  EXPECT_TRUE(card().isVisible());
  // The two steps bracket the finale's length: the card is still there after 3.9 s and gone after
  // 4.1 s.
  driver.step_for(3.9);
  EXPECT_TRUE(card().isVisible());
  driver.step_for(0.2);
  EXPECT_FALSE(card().isVisible());
  // A refresh makes the chain report its state again, and a finished chain must not bring the card
  // back.
  goals.refresh();
  driver.step_frames(2);
  EXPECT_FALSE(card().isVisible());
}

TEST_F(GoalCardsTest, CollapsedShowsOneLineAndACelebrationExpandsIt) {
  ObjectiveSystem& goals = short_chain();
  auto* collapse = card().findChild<QPushButton*>(QStringLiteral("CollapseObjectives"));
  // The button's sign tells what a press will do: an en dash while the card is open, a plus once
  // it is collapsed. The tooltip and the accessible name change along with it.
  EXPECT_EQ(collapse->text(), QString::fromUtf8("\u2013"));
  EXPECT_EQ(collapse->toolTip().toStdString(), "Recolher objetivos");
  click(collapse);
  driver.step_frames(1);
  EXPECT_TRUE(card().is_collapsed());
  // The choice goes into the preferences as well as into the card.
  EXPECT_TRUE(FarmPreferences::objectives_collapsed());
  EXPECT_EQ(collapse->text().toStdString(), "+");
  EXPECT_EQ(collapse->accessibleName().toStdString(), "Abrir objetivos");
  EXPECT_EQ(text_of("ObjectiveSummary"), "Are 2 canteiros com a enxada. · 0/2");
  EXPECT_TRUE(shown("ObjectiveSummary"));
  EXPECT_FALSE(shown("ObjectiveText"));
  EXPECT_FALSE(shown("ObjectiveBar"));
  save_picture("objectives_collapsed_1280");
  // Completing the goal opens the card for the length of the celebration. The collapse button is
  // hidden meanwhile, so the player cannot change the state halfway.
  goals.record("tilled", "", 2);
  driver.step_frames(1);
  EXPECT_FALSE(card().is_collapsed());
  EXPECT_TRUE(shown("ObjectiveText"));
  EXPECT_FALSE(collapse->isVisible());
  // Once the 1.25 s are over the card folds up again by itself, so the temporary opening has not
  // replaced the player's choice.
  driver.step_for(1.3);
  EXPECT_TRUE(card().is_collapsed());
  EXPECT_TRUE(collapse->isVisible());
}

TEST_F(GoalCardsTest, SwitchedOffTheCardShowsOnlyCelebrationsAndNoRing) {
  // Stored before the chain is attached, so the card is already switched off when it receives its
  // first goal.
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("show_objectives"), false);
  ObjectiveSystem& goals = short_chain();
  EXPECT_FALSE(card().isVisible());
  EXPECT_FALSE(card().hint->isVisible());
  // A completion is still worth showing with the card switched off: it appears for the celebration
  // and leaves again after 1.25 s.
  goals.record("tilled", "", 2);
  driver.step_frames(1);
  EXPECT_TRUE(card().isVisible());
  driver.step_for(1.3);
  EXPECT_FALSE(card().isVisible());
}

TEST_F(GoalCardsTest, TheRingLeavesThePressedHoeAndComesBack) {
  short_chain();
  HarvestHintButton* hoe = named("HoeButton");
  ASSERT_NE(hoe, nullptr);
  EXPECT_TRUE(card().hint->isVisible());
  // Both rectangles are mapped to the host, because the ring and the button need not share a
  // parent and their own geometries could not be compared directly.
  const QRect ring(card().hint->mapTo(&host, QPoint(0, 0)), card().hint->size());
  const QRect box(hoe->mapTo(&host, QPoint(0, 0)), hoe->size());
  // The ring stands 4 pixels outside the button on each side, so a button of 50 by 50 pixels would
  // get a ring of 58 by 58.
  EXPECT_EQ(ring, box.adjusted(-4, -4, 4, 4));
  EXPECT_TRUE(card().is_hint_pulsing());
  // With the hoe in hand there is nothing left to point at, so the ring goes. Choosing another
  // tool makes the hoe the next step again and the ring returns.
  hud->show_tool(tool("hoe"));
  EXPECT_FALSE(card().hint->isVisible());
  hud->show_tool(tool("watering_can"));
  EXPECT_TRUE(card().hint->isVisible());
  // Clicks on the hoe still reach it through the ring.
  hud->show_tool(nullptr);
  driver.step_frames(1);
  // Forgets earlier requests, so the single entry checked below can only come from this click.
  requested.clear();
  click(hoe);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested.front(), tool("hoe"));
}

TEST_F(GoalCardsTest, ShortOfCoinsOnABuyingStepTheHelpLineShowsAndTheRingGoesToTheShop) {
  // Coins for one carrot seed, not for the three the step asks.
  const auto seed = session->registry->get_offer("carrot_seed");
  ASSERT_TRUE(seed);
  // The new farm starts with exactly the price of one seed. The price is read from the registry
  // beforehand, so the test still holds when the shop's prices change.
  build(config().new_session(Json::object({{"coins", seed->buy_price}})));
  // The top bar's shop button.
  QWidget* shop = named("ShopButton");
  ASSERT_NE(shop, nullptr);
  // The packaged chain starts with buying carrot seeds, which the wallet cannot pay for.
  hud->configure_objectives(session->objectives);
  driver.step_frames(2);
  ASSERT_EQ(card().help_code(), "buy");
  EXPECT_TRUE(shown("ObjectiveHelp"));
  EXPECT_EQ(text_of("ObjectiveHelp"),
            "Faltam moedas para este passo. Compre as sementes que der, plante, colha e venda na barraca.");
  EXPECT_TRUE(card().hint->isVisible());
  // The ring is a sibling of the shop button, so their geometries are in the same coordinates and
  // can be compared without mapping.
  EXPECT_EQ(card().hint->parentWidget(), shop->parentWidget());
  EXPECT_EQ(card().hint->geometry(), shop->geometry().adjusted(-4, -4, 4, 4));
  // The button goes, and the ring with it: the card makes a new one and rings nothing.
  delete shop;
  driver.step_frames(1);
  // Selecting no tool makes the card look again for something to ring, now that the button is
  // gone.
  hud->show_tool(nullptr);
  ASSERT_NE(card().hint, nullptr);
  EXPECT_FALSE(card().hint->isVisible());
}

// ---- progression card ----

TEST_F(GoalCardsTest, AGainAcrossTwoLevelsFillsTheBarLevelByLevelAndOneCelebrationShowsTheHigher) {
  // The cost of a level is counted from that level to the next. Gaining first + second + 1
  // therefore passes levels 1 and 2 and leaves 1 XP inside level 3.
  ProgressionSystem& p = session->progression;
  const std::int64_t first = p.config->xp_for_level(1);
  const std::int64_t second = p.config->xp_for_level(2);
  FarmProgressionHUD& ph = *hud->progression_hud;
  EXPECT_EQ(text_of("LevelLabel"), brotelia::fill("Nível %d · %d/%d XP", 1, 0, first));
  ASSERT_TRUE(p.add_xp(first + second + 1, "harvest"));
  EXPECT_EQ(p.level(), 3);
  EXPECT_TRUE(ph.xp_gain->isVisible());
  EXPECT_EQ(ph.xp_gain->text().toStdString(), brotelia::fill("+%d XP", first + second + 1));
  EXPECT_TRUE(ph.celebration->playing);
  // Two levels were gained, but one celebration carries the final level; level 2 gets no show of
  // its own.
  EXPECT_EQ(ph.celebration->level, 3);
  EXPECT_FALSE(ph.notice->isVisible());
  // The bar takes 0.25 s for each level. At 0.3 s it has filled level 1 and shows level 2; at 0.6
  // s it has filled level 2 and shows level 3.
  driver.step_for(0.3);
  EXPECT_EQ(ph.bar_level(), 2);  // the first level filled in 0.25 s
  driver.step_for(0.3);
  EXPECT_EQ(ph.bar_level(), 3);
  driver.step_for(0.4);
  EXPECT_FALSE(ph.bar_animating());
  // The bar holds hundredths of an XP point so that it can move smoothly, and the 1 XP left over
  // reads as 100.
  EXPECT_EQ(ph.xp_bar->value(), 100);
  EXPECT_FALSE(ph.xp_gain->isVisible());
  EXPECT_EQ(ph.accumulated_gain(), 0);
  // This brings the total to 1.7 s, when the show has ended and the notice has taken its place.
  driver.step_for(0.7);
  EXPECT_FALSE(ph.celebration->playing);
  EXPECT_TRUE(ph.notice->isVisible());
  EXPECT_EQ(ph.title->text().toStdString(), "Nível 3!");
  EXPECT_EQ(ph.notice_level, 3);
  save_picture("level_notice_1280");
  driver.step_for(2.8);  // 2.5 s, then the fade
  EXPECT_FALSE(ph.notice->isVisible());
  EXPECT_EQ(ph.notice_level, 0);
}

TEST_F(GoalCardsTest, UnderReducedMotionTheNoticeShowsAtOnceWithoutAShow) {
  // Set before the gain, because the gain itself decides between the animated path and the plain
  // one.
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), true);
  FarmProgressionHUD& ph = *hud->progression_hud;
  session->progression.add_xp(session->progression.config->xp_for_level(1) + 3, "harvest");
  EXPECT_FALSE(ph.celebration->playing);
  EXPECT_FALSE(ph.bar_animating());
  // The bar jumps straight to its final value: 3 XP into level 2, at 100 steps for each point.
  EXPECT_EQ(ph.xp_bar->value(), 3 * 100);
  driver.step_for(0.3);
  EXPECT_TRUE(ph.notice->isVisible());
  // The gain label still appears, but stays where it is and does not float upwards.
  EXPECT_EQ(ph.xp_gain->draw_offset(), QPointF(0, 0));
  driver.step_for(2.6);
  EXPECT_FALSE(ph.notice->isVisible());
}

TEST_F(GoalCardsTest, GainsWithinTheFloatAddUpInOneLabel) {
  ProgressionSystem& p = session->progression;
  p.add_xp(1, "plant");
  // The first label is still floating at 0.4 s, so the second gain joins it: 1 + 2 reads "+3 XP".
  driver.step_for(0.4);
  p.add_xp(2, "plant");
  EXPECT_EQ(hud->progression_hud->xp_gain->text().toStdString(), "+3 XP");
  driver.step_for(0.9);
  EXPECT_FALSE(hud->progression_hud->xp_gain->isVisible());
  // The float has ended and its sum was dropped with it, so this gain starts again from 1 and does
  // not read "+4 XP".
  p.add_xp(1, "plant");
  EXPECT_EQ(hud->progression_hud->xp_gain->text().toStdString(), "+1 XP");
}

TEST_F(GoalCardsTest, ALevelUpWhileADialogIsOpenWaitsAndAPressEndsTheShowWithoutTakingIt) {
  FarmProgressionHUD& ph = *hud->progression_hud;
  FarmModal dialog(hud->layout_root(), driver, tweens);
  dialog.build(QStringLiteral("Menu"));
  // The dialog has to be open before the gain; the level-up is then held back and reported by
  // celebration_waiting(), not lost.
  dialog.open_shop();
  session->progression.add_xp(session->progression.config->xp_for_level(1), "harvest");
  driver.step_for(1.0);
  EXPECT_FALSE(ph.celebration->playing);
  EXPECT_FALSE(ph.notice->isVisible());
  EXPECT_TRUE(ph.celebration_waiting());
  dialog.close_shop();
  driver.step_for(0.3);
  EXPECT_TRUE(ph.celebration->playing);
  save_picture("level_celebration_1280");
  // The show never stops the pointer (the gesture recogniser asks the HUD), and a press ends it.
  EXPECT_EQ(hud->control_at(QPoint(640, 600)), nullptr);
  EXPECT_EQ(hud->control_at(QPoint(640, 300)), nullptr);
  QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(640, 600));
  // Two frames are far less than the show's own length, so it is the press that ended it and
  // brought the notice forward.
  driver.step_frames(2);
  EXPECT_FALSE(ph.celebration->playing);
  EXPECT_TRUE(ph.notice->isVisible());
}

TEST_F(GoalCardsTest, AtTheTopLevelTheLineReadsMaxAndTheNextUnlockHides) {
  ProgressionSystem& p = session->progression;
  const std::int64_t top = p.config->total_xp_for_level(p.config->max_level);
  p.add_xp(top, "harvest");
  // The wait grows with the configured top level, at 0.25 s each: a maximum of 20 would give 5 s
  // of filling and 1 s to settle.
  driver.step_for(p.config->max_level * 0.25 + 1.0);  // the bar fills level by level
  EXPECT_EQ(text_of("LevelLabel"), brotelia::fill("Nível %d · MÁX", p.config->max_level));
  // Compared with the bar's own maximum, since no next level exists to give it a target.
  EXPECT_EQ(hud->progression_hud->xp_bar->value(), hud->progression_hud->xp_bar->maximum());
  EXPECT_FALSE(hud->progression_hud->next_button->isVisible());
}

TEST_F(GoalCardsTest, TheNextUnlockNamesItsLevelAndViewOnlyWhatTheShopSells) {
  FarmProgressionHUD& ph = *hud->progression_hud;
  ASSERT_TRUE(ph.next_unlock.has_value());
  EXPECT_TRUE(ph.next_button->isVisible());
  EXPECT_TRUE(ph.next_button->toolTip().startsWith(QStringLiteral("Nível ")));
  // Declared before the connection so that it outlives it; the handler holds a reference to this
  // counter.
  int views = 0;
  ScopedConnection watch =
      ph.view_requested.connect([&views](const UnlockPresentation::Record&) { ++views; });
  // An item the shop does not sell cannot be viewed.
  for (const auto& item : session->registry->get_items()) {
    const auto offer = session->registry->get_offer(item->id);
    // An offer with a price of zero counts as not sold, the same as no offer at all. The first
    // such item is enough for the check.
    if (offer && offer->buy_price > 0) continue;
    EXPECT_FALSE(ph.can_view(UnlockPresentation::Record(item))) << item->id;
    break;
  }
  // Views the first crop that the shop sells and stops. The count of one afterwards proves both
  // that such a crop was found and that the signal came once.
  for (const auto& crop : session->registry->get_crops()) {
    if (ph.can_view(UnlockPresentation::Record(crop))) {
      ph.view(UnlockPresentation::Record(crop));
      break;
    }
  }
  EXPECT_EQ(views, 1);
}

// ---- achievement toast ----

TEST_F(GoalCardsTest, ThreeAchievementsShowInTurnAndADialogHoldsTheSecond) {
  hud->configure_achievements(session->achievements);
  FarmAchievementHUD& toast = *hud->achievement_toast;
  session->achievements.record("harvested");
  session->achievements.record("placed");
  session->achievements.record("order_completed");
  // All three wait in the queue until a frame runs; the toast takes its first one from there and
  // not inside record().
  ASSERT_EQ(toast.queue.size(), 3u);
  driver.step_frames(1);
  EXPECT_TRUE(toast.isVisible());
  EXPECT_EQ(toast.title_text().toStdString(), "Primeira colheita");
  driver.step_for(0.5);
  // A point 20 pixels below the middle lies on the toast's paper, clear of its close button. The
  // paper lets the pointer through and the button stops it.
  EXPECT_EQ(hud->control_at(toast.geometry().center() + QPoint(0, 20)), nullptr);
  EXPECT_EQ(hud->control_at(centre_of(toast.close_button)), toast.close_button);
  save_picture("achievement_toast_1280");
  // Together with the 0.5 s before, this passes the three seconds of the first toast, so the
  // second is now showing.
  driver.step_for(2.6);
  EXPECT_EQ(toast.current->id, "first_build");
  driver.step_for(1.0);
  FarmModal dialog(hud->layout_root(), driver, tweens);
  dialog.build(QStringLiteral("Menu"));
  dialog.open_shop();
  // About two seconds of the second toast remain. The dialog hides the toast and stops its clock,
  // so it later resumes with the time it had.
  const double left = toast.time_left();
  driver.step_for(2.0);
  EXPECT_FALSE(toast.isVisible());
  EXPECT_DOUBLE_EQ(toast.time_left(), left);
  dialog.close_shop();
  driver.step_for(0.3);
  EXPECT_TRUE(toast.isVisible());
  EXPECT_EQ(toast.current->id, "first_build");
  // The 0.3 s already run since the dialog closed, plus all the time that was left, is enough to
  // finish the second toast and bring up the third.
  driver.step_for(left);
  EXPECT_EQ(toast.current->id, "first_order");
  // The same achievement is never queued twice, nor while it shows.
  toast.enqueue(toast.current);
  EXPECT_TRUE(toast.queue.empty());
}

TEST_F(GoalCardsTest, AnAchievementWaitsForTheLevelNotice) {
  hud->configure_achievements(session->achievements);
  session->progression.add_xp(session->progression.config->xp_for_level(1), "harvest");
  driver.step_for(1.8);  // the celebration ends, the notice comes in
  ASSERT_TRUE(hud->progression_hud->notice->isVisible());
  session->achievements.record("harvested");
  // The notice stays for 2.5 s before it fades, so after one second it still holds the toast back
  // in the queue.
  driver.step_for(1.0);
  EXPECT_FALSE(hud->achievement_toast->isVisible());
  EXPECT_EQ(hud->achievement_toast->queue.size(), 1u);
  driver.step_for(2.0);
  EXPECT_TRUE(hud->achievement_toast->isVisible());
}

// One harvest that unlocks an achievement and reaches a level: the toast waits through the level-up
// show and the notice, never sharing the screen with either, and then gets its whole three seconds.
TEST_F(GoalCardsTest, AnAchievementOfTheLevelUpsHarvestWaitsForTheShowAndTheNotice) {
  hud->configure_achievements(session->achievements);
  FarmAchievementHUD& toast = *hud->achievement_toast;
  FarmProgressionHUD& ph = *hud->progression_hud;
  // Recorded before the experience and with no frame in between, so the toast is queued while no
  // level-up is known yet. It must still give way when both are found on the same frame.
  session->achievements.record("harvested");
  session->progression.add_xp(session->progression.config->xp_for_level(1), "harvest");
  ASSERT_EQ(toast.queue.size(), 1u);
  bool notice_seen = false;
  // Steps one frame at a time until the toast has left the queue and become current, for at most
  // 480 frames. Checking on each frame catches an overlap that a longer step would jump over.
  for (int frame = 0; frame < 60 * 8 && (toast.queue.size() == 1u || !toast.current); ++frame) {
    driver.step_for(1.0 / 60.0);
    notice_seen = notice_seen || ph.notice->isVisible();
    ASSERT_FALSE(toast.isVisible() && (ph.notice->isVisible() || ph.celebration->isVisible()))
        << "frame " << frame;
  }
  EXPECT_TRUE(notice_seen);
  ASSERT_NE(toast.current, nullptr);
  EXPECT_FALSE(ph.notice->isVisible());
  // The countdown starts when the toast's turn comes, not when it was queued. The tolerance of
  // 0.05 s is three frames.
  EXPECT_NEAR(toast.time_left(), FarmAchievementHUD::SECONDS, 0.05);
  driver.step_for(0.5);
  EXPECT_TRUE(toast.isVisible());
}

TEST_F(GoalCardsTest, ALongAchievementIsCutAfterThreeLinesWithinAQuarterOfTheScreen) {
  auto long_one = std::make_shared<AchievementDefinition>();
  long_one->id = "long";
  std::string words;
  // Forty repeats of 19 characters give 760, far more than three lines of the toast can hold.
  for (int i = 0; i < 40; ++i) words += "colheita abundante ";
  long_one->display_name = words;
  long_one->description = words;
  FarmAchievementHUD& toast = *hud->achievement_toast;
  toast.enqueue(long_one);
  driver.step_for(0.5);
  // Two line breaks at most mean three lines at most; the ellipsis then shows that the text was
  // cut.
  EXPECT_LE(toast.title_text().count(QLatin1Char('\n')), 2);
  EXPECT_TRUE(toast.title_text().endsWith(QString::fromUtf8("…")));
  EXPECT_LE(toast.height(), host.height() / 4);
  save_picture("achievement_long_1280");
}

// ---- first-time tip card ----

TEST_F(GoalCardsTest, NumbersDropTrailingZerosAndUseADecimalCommaInPortuguese) {
  struct Case {
    double value;
    const char* locale;
    const char* text;
  } cases[] = {{1.25, "pt_BR", "1,25"}, {1.6, "pt_BR", "1,6"}, {2.0, "pt_BR", "2"},
               {1.105, "en", "1.11"},   {1.3, "en", "1.3"},    {0.0, "pt_BR", "0"}};
  // The value 1.105 is the delicate case: as a double it lies just below the half, so rounding the
  // stored value exactly to two decimals would give 1.10 and not the 1.11 expected here. The whole
  // numbers must lose their decimal sign too.
  for (const Case& c : cases)
    EXPECT_EQ(FirstTimeTipCard::number(c.value, QString::fromLatin1(c.locale)).toStdString(), c.text)
        << c.value;
}

TEST_F(GoalCardsTest, TheSilverTipWaitsForTheLevelShowAndEscUnderstandsIt) {
  hud->configure_first_time_tips(*session);
  FirstTimeTipCard& tip = *hud->tip_card;
  // The argument is the quality of the harvest: 1 brings the silver tip, and the phone test passes
  // 2 for gold.
  session->first_time_tips.harvest(1);
  driver.step_frames(2);
  ASSERT_TRUE(tip.isVisible());
  EXPECT_EQ(tip.heading->text().toStdString(), "Colheita prata!");
  EXPECT_EQ(tip.body->text().toStdString(),
            "Qualidade prata vale 1,25× e qualidade ouro 1,6× na barraca e no valor dos itens pedidos.");
  EXPECT_EQ(tip.understood->text().toStdString(), "Entendi");
  // Centred, above the hotbar, inside the window.
  const QRect paper(tip.panel->mapTo(&host, QPoint(0, 0)), tip.panel->size());
  // At least 12 pixels stay free between the paper and the hotbar. Both are mapped to the host
  // because they have different parents.
  EXPECT_LE(paper.bottom(), hud->hotbar_dock->mapTo(&host, QPoint(0, 0)).y() - 12);
  EXPECT_NEAR(paper.center().x(), host.width() / 2, 2);
  save_picture("tip_quality_1280");
  // A level show hides it; it returns after.
  session->progression.add_xp(session->progression.config->xp_for_level(1), "harvest");
  driver.step_frames(1);
  EXPECT_FALSE(tip.isVisible());
  // The level show takes about 1.7 s and its notice 2.6 s with the fade; the last 0.3 s let the
  // tip come back.
  driver.step_for(1.7 + 2.6 + 0.3);
  EXPECT_TRUE(tip.isVisible());
  key(Qt::Key_Escape);
  driver.step_frames(2);
  EXPECT_FALSE(tip.isVisible());
  // Level 2 queued nothing else; the quality tip is seen.
  EXPECT_TRUE(session->first_time_tips.current().empty());
}

TEST_F(GoalCardsTest, AroundItsPaperTheTipLetsClicksThroughToTheHudAndTheWorld) {
  hud->configure_first_time_tips(*session);
  FirstTimeTipCard& tip = *hud->tip_card;
  session->first_time_tips.harvest(1);
  driver.step_frames(2);
  ASSERT_TRUE(tip.isVisible());
  const QRect paper(tip.panel->mapTo(&host, QPoint(0, 0)), tip.panel->size());
  // A hotbar button below the paper takes its click and the tip stays.
  HarvestHintButton* hoe = named("HoeButton");
  ASSERT_NE(hoe, nullptr);
  // The click proves something only if the button lies outside the paper, so this is required
  // before going on.
  ASSERT_FALSE(paper.contains(centre_of(hoe)));
  requested.clear();
  click(hoe);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested.front(), tool("hoe"));
  EXPECT_TRUE(tip.isVisible());
  // The bare island beside the paper is the world's: press and wheel reach the view.
  const QPoint bare(paper.left() - 40, paper.center().y());
  ASSERT_FALSE(hud->control_at(bare));
  EXPECT_EQ(QApplication::widgetAt(host.mapToGlobal(bare)), view);
  // The view's counter is compared before and after, since earlier clicks may already have reached
  // it.
  const int presses = view->presses;
  QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, bare);
  EXPECT_EQ(view->presses, presses + 1);
  // The paper itself still stops the pointer.
  EXPECT_EQ(QApplication::widgetAt(host.mapToGlobal(paper.center())) == view, false);
}

TEST_F(GoalCardsTest, ReplayingTheOrderTipsShowsBothInTurn) {
  hud->configure_first_time_tips(*session);
  FirstTimeTipCard& tip = *hud->tip_card;
  // Queues both order tips again for reputation rank 2, which is why the second tip speaks of
  // Reputação Ouro.
  session->first_time_tips.reopen_orders(2);
  driver.step_frames(2);
  EXPECT_EQ(tip.heading->text().toStdString(), "Quadro de pedidos");
  tip.understood->click();
  driver.step_frames(2);
  EXPECT_EQ(tip.heading->text().toStdString(), "Reputação dos pedidos");
  EXPECT_EQ(
      tip.detail->text().toStdString(),
      "Reputação Ouro mantém o pagamento e os 4 pedidos da Reputação Prata. O próximo aumento é na Reputação "
      "Diamante.");
  EXPECT_TRUE(tip.body->text().startsWith(QStringLiteral("Com mais reputação")));
  EXPECT_TRUE(tip.body->text().contains(QStringLiteral("Reputação Ouro: a partir de 75 entregas")));
  save_picture("tip_reputation_1280");
}

TEST_F(GoalCardsTest, OnAPhoneTheTipSitsInTheLargestFreeRegion) {
  // Objectives card on the left, hotbar at the bottom: the free area lies to the right, above the bar.
  const QRect card(0, 0, 800, 400);
  const QRect chosen =
      FirstTimeTipCard::free_region(card, {QRect(12, 12, 300, 376), QRect(200, 320, 400, 80)});
  EXPECT_EQ(chosen.left(), 12 + 300 + 8);
  // QRect::bottom() is the last row inside. With a gap of 8 above the bar at 320 the region ends
  // before row 312, so its bottom is 311.
  EXPECT_EQ(chosen.bottom(), 320 - 8 - 1);
  // A region has to be at least 240 wide. In the next case the column splits 260 pixels into 100
  // and 120, both too narrow, so the whole card is used with 12 pixels off each side: 236 by 176.
  EXPECT_GE(chosen.width(), 240);
  // Nothing wide enough: the inset card.
  EXPECT_EQ(FirstTimeTipCard::free_region(QRect(0, 0, 260, 200), {QRect(100, 0, 40, 200)}),
            QRect(12, 12, 236, 176));
}

// ---- phones ----

TEST_F(GoalCardsTest, OnAPhoneTheCardStartsCollapsedAndTheTipKeepsClearOfIt) {
  // Set before the chain is attached, because the card chooses its collapsed start from it. The
  // probe is static and not part of the fixture, so it is cleared at the end of the test.
  FarmPreferences::set_mobile_probe([] { return true; });
  host.resize(844, 390);
  driver.step_frames(2);
  ObjectiveSystem& goals = short_chain();
  EXPECT_TRUE(card().is_collapsed());
  // On a phone the goal's text and its count are two labels, while the desktop summary joins them
  // into one.
  EXPECT_EQ(text_of("ObjectiveSummary"), "Are 2 canteiros com a enxada.");
  EXPECT_EQ(text_of("ObjectiveSummaryCount"), "· 0/2");
  hud->configure_first_time_tips(*session);
  session->first_time_tips.harvest(2);
  driver.step_frames(3);
  FirstTimeTipCard& tip = *hud->tip_card;
  ASSERT_TRUE(tip.isVisible());
  EXPECT_EQ(tip.heading->text().toStdString(), "Colheita ouro!");
  const QRect paper(tip.panel->mapTo(&host, QPoint(0, 0)), tip.panel->size());
  // The tip may take up to 60 percent of the width, which is 506 of the 844 pixels here.
  EXPECT_LE(paper.width(), static_cast<int>(host.width() * 0.6));
  EXPECT_FALSE(paper.intersects(QRect(card().mapTo(&host, QPoint(0, 0)), card().size())));
  EXPECT_GE(paper.top(), 0);
  EXPECT_LE(paper.bottom(), host.height());
  save_picture("tip_and_objectives_phone");
  tip.acknowledge();
  goals.record("tilled");
  driver.step_frames(2);
  save_picture("objectives_phone");
  FarmPreferences::set_mobile_probe({});
}

// ---- off-screen pointer ----

TEST_F(GoalCardsTest, ThePointerShowsTheWayToALandAreaOffScreenAndPansThere) {
  hud->configure_expansion(session->expansion);
  auto catalog = std::make_shared<ObjectiveCatalog>();
  // A target of 99 lots keeps the goal open for the whole test, so the pointer does not lose its
  // target.
  catalog->definitions = {goal("lots", "Compre um lote de terra.", "lots_owned", 99)};
  chain = std::make_unique<ObjectiveSystem>(
      session->economy, session->progression, [](std::string_view, std::string_view) { return 0; }, catalog);
  hud->configure_objectives(*chain);
  auto rig = std::make_shared<IsometricCamera>();
  rig->camera()->set_viewport(host.size());
  rig->configure(session->grid.get_world_bounds(), tweens);
  rig->zoom(-40.0f);  // close in, so that the lot lies off screen
  // Runs one second of tween time so that the zoom has finished before the pointer first looks for
  // its target.
  for (int i = 0; i < 60; ++i) tweens.advance(1.0f / 60, 1.0f / 60);
  // Declared after the camera rig, whose raw pointer it receives, so it is destroyed first.
  HudOffscreenPointer pointer(hud->layout_root());
  pointer.configure(*hud, nullptr, nullptr, rig.get());
  driver.step_frames(2);
  ASSERT_EQ(pointer.targets.size(), 1u);
  // A target can be a name or a land area. This goal is about buying land, so the pointer must
  // have picked an area.
  ASSERT_TRUE(std::holds_alternative<Ref<LandArea>>(pointer.targets.front()));
  EXPECT_EQ(pointer.objectName().toStdString(), "TutorialPointer");
  EXPECT_EQ(pointer.toolTip().toStdString(), "Ir até o objetivo: Compre um lote de terra.");
  const QPointF seen = rig->camera()->unproject_position(pointer.target_position);
  // With the lot on screen the pointer would rightly hide, and the checks below would say nothing
  // about its place.
  ASSERT_FALSE(QRectF(QPointF(0, 0), QSizeF(host.size())).contains(seen)) << "the lot is on screen";
  ASSERT_TRUE(pointer.isVisible());
  // At the edge, toward the lot, clear of the cards.
  const QRect button = pointer.geometry();
  const QPointF from_centre = QPointF(button.center()) - QPointF(host.width() / 2.0, host.height() / 2.0);
  // The dot product is positive when the button lies within 90 degrees of the direction to the
  // lot. For direction (1, 0), a button 500 pixels right of the centre gives 500, and one on the
  // left gives a negative number.
  EXPECT_GT(from_centre.x() * pointer.direction.x() + from_centre.y() * pointer.direction.y(), 0.0);
  EXPECT_FALSE(button.intersects(hud->objectives_panel->geometry()));
  EXPECT_FALSE(button.intersects(hud->hotbar_dock->geometry()));
  save_picture("pointer_1280");
  click(&pointer);
  // Forty frames let the camera's pan finish. The lot is then on screen, and the pointer hides
  // itself.
  for (int i = 0; i < 40; ++i) driver.step();
  EXPECT_FALSE(pointer.isVisible());
}

TEST(OffscreenPointer, EdgePointsSlideOffCoveredBordersAndPulseBlinks) {
  const QRectF area(0, 0, 800, 600);
  // The edge point is where a ray from the centre (400, 300) leaves the area. Screen y grows
  // downwards, so (0, -1) reaches the top border.
  EXPECT_EQ(HudOffscreenPointer::edge_position(area, QPointF(1, 0), {}), QPointF(800, 300));
  EXPECT_EQ(HudOffscreenPointer::edge_position(area, QPointF(0, -1), {}), QPointF(400, 0));
  // Under a card on the left edge: just past the card's bottom.
  const QPointF slid = HudOffscreenPointer::edge_position(area, QPointF(-1, 0), {QRectF(-10, 100, 300, 250)});
  // The card covers the left border from 100 to 350, and the ray meets it at 300. Going down to
  // 351 is a move of 51, while going up past the top would take about 200.
  EXPECT_EQ(slid, QPointF(0, 351));
  // Every candidate covered: no place.
  const QPointF none = HudOffscreenPointer::edge_position(area, QPointF(1, 0), {QRectF(-1, -1, 802, 602)});
  // A point that is not finite stands for "no place", so callers have to test for it before they
  // move the button.
  EXPECT_FALSE(std::isfinite(none.x()));
  EXPECT_DOUBLE_EQ(HudOffscreenPointer::pulse(0.0, false), 1.0);
  // The opacity starts at 1 and has fallen to a half after 0.8 s. With the flag set it stays at 1
  // at that same moment.
  EXPECT_DOUBLE_EQ(HudOffscreenPointer::pulse(0.8, false), 0.5);
  EXPECT_DOUBLE_EQ(HudOffscreenPointer::pulse(0.8, true), 1.0);
}

}  // namespace
}  // namespace brotelia::hud_test
