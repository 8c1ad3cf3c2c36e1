// The settings view, the welcome-back panel, the statistics question and the achievements dialog in the
// real game window over the island (GL under the virtual X server), on a desktop window and on a
// phone-sized one, played with synthetic input. The screenshots land in the artifacts folder for a person
// to look at.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <QTest>

#include "../../../engine/screenshot_checks.h"
#include "../../rendering/world_fixture.h"
#include "../ui_gl_window.h"
#include "app/farm_world.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/scene_nodes.h"
#include "engine/tween_system.h"
#include "features/platform/achievements.h"
#include "features/ui/dialogs/farm_achievements_panel.h"
#include "features/ui/dialogs/farm_settings_view.h"
#include "features/ui/dialogs/farm_telemetry_prompt.h"
#include "features/ui/dialogs/farm_welcome_panel.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"

namespace brotelia {
namespace {

using screenshot::artifact;

// Plays four dialogs one after another in one GL window over the drawn island: settings,
// welcome-back, statistics question, achievements. play_dialogs does the whole run and takes the
// screen kind as a flag, so both tests at the end share its steps. Each dialog is opened, given
// frames to settle, captured to an image, passed to expect_tidy and closed before the next one
// opens, since they all share the same root. The report below has six groups to show: sale, crops,
// mill, bakery, coop and orders. That is one more than the welcome panel has lines for.
Json welcome_report() {
  return Json{
      {"seconds", 14400},
      {"away_seconds", 5 * 3600 + 7 * 60},
      {"capped", true},
      {"entries",
       Json::array(
           {Json{{"kind", "sale"}, {"quantity", 14}, {"coins", 126}},
            Json{{"kind", "crop"}, {"source", "carrot"}, {"item", "carrot"}, {"quantity", 9}},
            Json{{"kind", "crop"}, {"source", "tomato"}, {"item", "tomato"}, {"quantity", 4}},
            Json{{"kind", "production"}, {"source", "mill"}, {"item", "flour"}, {"quantity", 3}},
            Json{{"kind", "production"}, {"source", "chicken_coop"}, {"item", "egg"}, {"quantity", 6}},
            Json{{"kind", "production"}, {"source", "bakery"}, {"item", "bread"}, {"quantity", 2}},
            Json{{"kind", "orders"}, {"quantity", 2}}})}};
}

// Every visible label and button of `dialog` lies inside its panel (inside the scroll area's width when
// the body scrolls, which clips it), and no two visible labels with text overlap.
void expect_tidy(FarmModal* dialog, const char* name) {
  SCOPED_TRACE(name);
  // All rectangles are mapped into the dialog's coordinates, so widgets at different depths can be
  // compared directly.
  const QRect panel(dialog->panel->mapTo(dialog, QPoint(0, 0)), dialog->panel->size());
  EXPECT_GE(panel.left(), 0);
  EXPECT_LE(panel.right(), dialog->width());
  QWidget* viewport = dialog->compact_scroll->viewport();
  const QRect seen(viewport->mapTo(dialog, QPoint(0, 0)), viewport->size());
  std::vector<QRect> labels;
  // findChildren walks the whole subtree, so widgets nested in rows and in the scroll body are
  // checked as well.
  for (QWidget* widget : dialog->panel->findChildren<QWidget*>()) {
    // isVisible is also false under a hidden parent, so rows that the current layout hides do not
    // count.
    if (!widget->isVisible() || !(qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                                  qobject_cast<QComboBox*>(widget) || qobject_cast<QSlider*>(widget)))
      continue;
    const QRect r(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
    // Only left and right are checked here: rows above or below the scrolled part lie outside the
    // viewport by design, while one that is too wide would be cut off.
    if (dialog->compact_scroll->isVisible() && dialog->scroll_body->isAncestorOf(widget)) {
      EXPECT_GE(r.left(), seen.left()) << widget->objectName().toStdString();
      EXPECT_LE(r.right(), seen.right()) << widget->objectName().toStdString();
    } else {
      EXPECT_TRUE(panel.contains(r)) << widget->objectName().toStdString();
    }
    // Labels without text are left out of the overlap check but must still lie inside the panel.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
      // Each label is compared with those collected before it, so a pair is tested once and a
      // label never against itself.
      for (const QRect& other : labels) EXPECT_FALSE(other.intersects(r)) << label->text().toStdString();
      labels.push_back(r);
    }
  }
}

// The farm menu's part in the settings view's layout: it passes its content width on.
class SettingsHost : public FarmModal {
 public:
  using FarmModal::FarmModal;
  // Null until the view has been built; adapt_layout may run before that and then serves the
  // dialog alone.
  FarmSettingsView* view = nullptr;
  void adapt_layout(double width, bool compact) override {
    FarmModal::adapt_layout(width, compact);
    if (view) view->adapt_layout(width);
  }
};

// What the window and the dialogs work with. play_dialogs declares it ahead of the window's block,
// so it outlives everything that refers to it.
struct Screens {
  FakeFrameDriver driver;
  TweenSystem tweens;
  FarmInputHints hints;
};

// Returns void because the ASSERT macros leave the function with a plain return. The inner block
// destroys the window before the farm, the world and the Screens that it draws from and runs on.
void play_dialogs(bool phone) {
  ui_test::FreshUserFolder folder;
  // Set before any dialog is built, because the preferences take their phone or desktop defaults
  // from this probe.
  FarmPreferences::set_mobile_probe([phone] { return phone; });
  Screens s;
  world_test::Farm farm;
  FarmWorld world;
  const QString suffix = phone ? QStringLiteral("_phone.png") : QStringLiteral("_desktop.png");
  {
    ui_gl_test::UiGlWindow ui(s.driver, s.tweens, s.hints);
    ASSERT_TRUE(ui.window.has_gl());
    // The phone size is set before the window is first shown. The UI scale has a mobile check of
    // its own, separate from the preferences' probe, so both have to say phone.
    if (phone) {
      ui.window.resize(400, 820);
      ui.root->setGeometry(ui.window.rect());
      ui.scale.is_mobile = [] { return true; };
    }
    ui.window.set_painter(world.painter());
    world.configure_scenery(*farm.session);
    world.configure_farm_view(farm.grid());
    world.configure_crop_view(farm.grid());

    // The settings view as the farm menu holds it.
    auto* menu = new SettingsHost(ui.root, s.driver, s.tweens);
    menu->build(QStringLiteral("Menu da fazenda"), 600, QStringLiteral("CloseSaveHeader"));
    auto* settings = new FarmSettingsView(*menu, menu->content, phone);
    menu->content->layout()->addWidget(settings);
    // From here on a change of the dialog's layout also reaches the settings view.
    menu->view = settings;
    auto* welcome = new FarmWelcomePanel(ui.root, s.driver, s.tweens);
    auto* prompt = new FarmTelemetryPrompt(ui.root, s.driver, s.tweens);
    auto* achievements = new FarmAchievementsPanel(ui.root, s.driver, s.tweens);
    Achievements ledger;
    achievements->configure(ledger);
    ledger.record("harvested", 30);
    ledger.record("level_up", 3);
    // Runs after all four dialogs have been added under the root, so their buttons are already in
    // the tree.
    FarmSkin::clickable_tree(ui.root);
    ui.scale.configure(ui.root, {});

    ui.window.show();
    // A window that is not yet exposed has nothing to capture, so a timeout ends the run here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ui.window));
    ui.window.activateWindow();
    ui.frames(2);
    // Taken while no dialog is open, as the bright reference for the shade check further down.
    const QImage island = ui.window.capture();

    menu->open_shop();
    settings->open();
    ui.frames(20);
    // A few changes as a player makes them: the music down with the keys, the colour-blind switch on.
    auto* music = SceneNodes::find<QSlider>(settings, QStringLiteral("FarmMusic"));
    ASSERT_NE(music, nullptr);
    music->setFocus();
    // Each Page Down takes ten off the slider: 100, 90, 80, 70, which is stored as 0.7.
    for (int i = 0; i < 3; ++i) QTest::keyClick(music, Qt::Key_PageDown);
    auto* colours = SceneNodes::find<QPushButton>(settings, QStringLiteral("ColorBlindColors"));
    ASSERT_NE(colours, nullptr);
    QTest::mouseClick(colours, Qt::LeftButton, {}, colours->rect().center());
    ui.frames(5);
    EXPECT_DOUBLE_EQ(FarmPreferences::volume(QStringLiteral("FarmMusic")), 0.7);
    EXPECT_TRUE(FarmPreferences::color_blind_colors());
    const QImage settings_shot = ui.window.capture();
    EXPECT_TRUE(settings_shot.save(artifact(QStringLiteral("settings") + suffix)));
    expect_tidy(menu, "settings");
    EXPECT_LT(qGray(settings_shot.pixel(4, 4)), qGray(island.pixel(4, 4)));  // the shade darkens the island
    // When the body scrolls, the first screenshot cannot show its end, so a second one is taken
    // there.
    if (menu->compact_scroll->isVisible()) {
      // The lower rows, scrolled into view.
      menu->compact_scroll->ensureWidgetVisible(
          SceneNodes::find<QWidget>(settings, QStringLiteral("GameVersion")));
      ui.frames(3);
      EXPECT_TRUE(ui.window.capture().save(artifact(QStringLiteral("settings_end") + suffix)));
    }
    // Closed and given time to fade, so that its shade does not lie over the next dialog's
    // screenshot.
    menu->close_shop();
    ui.frames(15);

    welcome->present(welcome_report(), *farm.session->registry);
    ui.frames(20);
    EXPECT_TRUE(ui.window.capture().save(artifact(QStringLiteral("welcome") + suffix)));
    expect_tidy(welcome, "welcome");
    // The six groups become five lines: sale, crops, mill and bakery keep their own, and the coop
    // and the orders share the last one.
    EXPECT_EQ(welcome->lines().size(), 5);
    auto* go = SceneNodes::find<QPushButton>(welcome, QStringLiteral("ContinueWelcome"));
    ASSERT_NE(go, nullptr);
    QTest::mouseClick(go, Qt::LeftButton, {}, go->rect().center());
    ui.frames(15);
    // Visibility ends with the closing fade, later than is_open, hence the frames before this
    // check.
    EXPECT_FALSE(welcome->isVisible());

    prompt->ask();
    ui.frames(20);
    EXPECT_TRUE(ui.window.capture().save(artifact(QStringLiteral("telemetry_prompt") + suffix)));
    expect_tidy(prompt, "prompt");
    // The smallest size the answer must keep on both screens, so that it stays easy to hit with a
    // finger.
    EXPECT_GE(prompt->yes_button()->height(), 46);
    EXPECT_GE(prompt->yes_button()->width(), 200);
    // No log is attached to this prompt, so the answer goes to the preferences in the fresh user
    // folder.
    QTest::mouseClick(prompt->no_button(), Qt::LeftButton, {}, prompt->no_button()->rect().center());
    ui.frames(15);
    EXPECT_FALSE(prompt->isVisible());

    achievements->open_shop();
    ui.frames(20);
    EXPECT_TRUE(ui.window.capture().save(artifact(QStringLiteral("achievements") + suffix)));
    expect_tidy(achievements, "achievements");
    achievements->close_shop();
    ui.frames(15);
    // Taken off while the window and the world behind the painter both still exist.
    ui.window.set_painter(nullptr);
  }
  // The probe is shared by the whole process; left in place, it would decide phone or desktop for
  // the tests that run later.
  FarmPreferences::set_mobile_probe({});
}

// The skip has to stand here and not in play_dialogs, because GTEST_SKIP returns only from the
// function it is written in.
TEST(FarmDialogsGl, OnADesktopWindow) {
  if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
  play_dialogs(false);
}

// The same run at 400 by 820, where the dialogs have to fit a window much narrower than tall.
TEST(FarmDialogsGl, OnAPhoneSizedWindow) {
  if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
  play_dialogs(true);
}

}  // namespace
}  // namespace brotelia
