// The farm menu played with keys and clicks: Esc steps back one view at a time, the inline confirmation
// opens under the button that asked and hands focus back, confirming emits the request, the version
// button's five taps switch the performance monitor, and the phone and preferences-only variants.
#include "features/ui/menu/farm_save_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/perf_monitor_host.h"
#include "engine/translation.h"
#include "features/platform/farm_perf_monitor.h"
#include "features/save/farm_save_store.h"
#include "features/ui/dialog_window_test.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

// Holds a desktop menu in a real window, driven by a hand-stepped frame driver. The menu's two
// outward actions, copying text and opening a link, are replaced by functions that record their
// argument, so no test touches the clipboard or a browser.
struct FarmSavePanelTest : ui_test::DialogWindowTest {
  FarmSavePanel* menu = nullptr;

  void SetUp() override {
    // If the window does not open, GoogleTest skips the test body but still runs `TearDown`;
    // `menu` is then null, and deleting null does nothing.
    ASSERT_TRUE(open_window());
    menu = new FarmSavePanel(root, driver, tweens, false);
    menu->copy_text = [this](const QString& text) { copied = text; };
    menu->open_url = [this](const QString& url) { opened = url; };
  }
  void TearDown() override {
    // Deleted while the root, driver and tweens it was built with still exist; the step afterwards
    // lets anything still running on the driver finish.
    delete menu;
    driver.step_for(0.3);
  }

  // Null when the menu has no such button, which some tests use to check that it was not built at
  // all.
  QPushButton* button(const char* name) const { return menu->findChild<QPushButton*>(QLatin1String(name)); }
  void click(const char* name) {
    // A failed assertion here leaves only this helper and the test goes on. `isVisible` needs all
    // parents visible too, so a button on a view that is not showing cannot be clicked by mistake.
    QPushButton* b = button(name);
    ASSERT_TRUE(b) << name;
    ASSERT_TRUE(b->isVisible()) << name;
    b->click();
    driver.step();
  }
  void escape() {
    // The key goes to the focused widget, as in real use, and travels up to the menu from there.
    // Without a focus it is sent to the menu directly.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : menu;
    QTest::keyClick(target, Qt::Key_Escape);
    driver.step();
  }
  QString focused() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
  }
  void open() {
    menu->open_menu();
    driver.step_for(0.3);
  }
  // The position of a widget in the menu column.
  int index_of(QWidget* widget) const {
    // Gives -1 for a widget that is not in the column, so the positions compared in the tests are
    // those of direct entries of the menu view's layout.
    return static_cast<QVBoxLayout*>(menu->menu_view()->layout())->indexOf(widget);
  }

  QString copied;
  QString opened;
};

// The settings view holds the preference rows: opened from the menu, the language list has the focus, a
// graphics change is stored and reaches the menu's listeners, and its own "Voltar ao menu" steps back.
TEST_F(FarmSavePanelTest, SettingsViewStoresAGraphicsChoiceAndStepsBack) {
  open();
  int graphics = 0;
  ScopedConnection link = menu->graphics_changed.connect([&graphics] { ++graphics; });
  click("SettingsButton");
  ASSERT_TRUE(menu->settings_shown());
  ASSERT_TRUE(menu->settings_view());
  // The focus is checked after a little time, once the view has switched.
  driver.step_for(0.1);
  EXPECT_EQ(focused(), QStringLiteral("Language"));
  auto* shadows = menu->findChild<QComboBox*>(QStringLiteral("Graphics_shadows"));
  ASSERT_TRUE(shadows);
  // Changing the index in code does not emit `activated`, which Qt keeps for a choice by the user,
  // so the signal is emitted by hand. The count of 1 shows that the choice is reported once, not
  // once per step.
  shadows->setCurrentIndex(shadows->count() - 1);
  Q_EMIT shadows->activated(shadows->count() - 1);
  driver.step();
  EXPECT_EQ(graphics, 1);
  // The last entry of the list is the one stored as 0, so the stored value is not the list index.
  EXPECT_EQ(FarmPreferences::graphics_value(QStringLiteral("shadows")), 0);
  click("BackToMenu");
  EXPECT_TRUE(menu->menu_shown());
}

TEST_F(FarmSavePanelTest, EscapeStepsBackOneViewAtATime) {
  open();
  ASSERT_TRUE(menu->menu_shown());
  // The menu opens with the focus on the settings button, so the keyboard works without a first
  // click.
  EXPECT_EQ(focused(), QStringLiteral("SettingsButton"));

  click("SettingsButton");
  EXPECT_TRUE(menu->settings_shown());
  escape();
  EXPECT_TRUE(menu->menu_shown());
  // Stepping back returns the focus to the button that led away, here and after the help view
  // below.
  EXPECT_EQ(focused(), QStringLiteral("SettingsButton"));

  click("HelpFeedbackButton");
  EXPECT_TRUE(menu->help_shown());
  EXPECT_EQ(focused(), QStringLiteral("CopyBuildInfo"));
  escape();
  EXPECT_TRUE(menu->menu_shown());
  EXPECT_EQ(focused(), QStringLiteral("HelpFeedbackButton"));

  click("LoadGameButton");
  EXPECT_EQ(menu->pending(), QStringLiteral("load"));
  escape();  // only the confirmation goes
  // One Esc removes the question and leaves the dialog open; the next one closes it. A single
  // press must not do both.
  EXPECT_TRUE(menu->pending().isEmpty());
  EXPECT_TRUE(menu->is_open());
  escape();
  EXPECT_FALSE(menu->is_open());

  // Reopening starts on the menu view, however it was left.
  open();
  click("HelpFeedbackButton");
  // Closed from the help view on purpose, so that the reopening has a different view to reset.
  menu->close_menu();
  driver.step_for(0.3);
  open();
  EXPECT_TRUE(menu->menu_shown());
}

TEST_F(FarmSavePanelTest, TheConfirmationOpensUnderTheButtonThatAskedAndConfirmsItsOwnAction) {
  // One counter per dangerous action, so a confirmation that fires the wrong request shows up.
  int new_games = 0, exits = 0, loads = 0;
  ScopedConnection a = menu->new_game_requested.connect([&] { ++new_games; });
  ScopedConnection b = menu->discard_exit_requested.connect([&] { ++exits; });
  ScopedConnection c = menu->load_requested.connect([&] { ++loads; });
  open();
  // There is a single confirmation block for all questions. It is fetched once, and the checks
  // follow it as it moves through the column.
  QWidget* block = menu->findChild<QWidget*>(QStringLiteral("SaveConfirmation"));
  auto* question = menu->findChild<QLabel*>(QStringLiteral("ConfirmQuestion"));

  click("NewGameButton");
  // Directly below the asking button: if that button is entry 4, the block must be entry 5.
  EXPECT_EQ(index_of(block), index_of(button("NewGameButton")) + 1);
  EXPECT_EQ(
      question->text(),
      QStringLiteral("Recomeçar substitui a fazenda atual. Uma cópia anterior será preservada. Continuar?"));
  EXPECT_EQ(button("ConfirmSaveAction")->text(), QStringLiteral("Nova fazenda"));
  EXPECT_EQ(focused(), QStringLiteral("CancelSaveAction"));  // an accidental accept cancels

  // A second question while the first is open replaces it: the pending action, the place and the
  // wording all change without a cancel in between.
  click("DiscardExitButton");
  EXPECT_EQ(menu->pending(), QStringLiteral("exit"));
  EXPECT_EQ(index_of(block), index_of(button("DiscardExitButton")) + 1);
  EXPECT_EQ(button("ConfirmSaveAction")->text(), QStringLiteral("Sair sem salvar"));
  click("CancelSaveAction");
  EXPECT_FALSE(block->isVisible());
  // Cancelling hands the focus back to the last button that asked, not to the first one.
  EXPECT_EQ(focused(), QStringLiteral("DiscardExitButton"));
  EXPECT_EQ(exits, 0);

  click("DiscardExitButton");
  click("ConfirmSaveAction");
  // Confirming emits the request once and clears the pending action. The earlier cancelled
  // question has not been counted.
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(menu->pending().isEmpty());
  click("NewGameButton");
  click("ConfirmSaveAction");
  EXPECT_EQ(new_games, 1);
  click("LoadGameButton");
  click("ConfirmSaveAction");
  EXPECT_EQ(loads, 1);

  // "Voltar à fazenda" with a question open closes the dialog and forgets the question.
  click("LoadGameButton");
  click("CloseSaveButton");
  EXPECT_FALSE(menu->is_open());
  EXPECT_TRUE(menu->pending().isEmpty());
  // Still the one load confirmed before: closing the dialog must not count as a yes.
  EXPECT_EQ(loads, 1);
}

TEST_F(FarmSavePanelTest, ThePlainButtonsAskTheirRequests) {
  int saves = 0, starts = 0, quits = 0, achievements = 0, photos = 0;
  ScopedConnection a = menu->save_requested.connect([&] { ++saves; });
  ScopedConnection b = menu->start_menu_requested.connect([&] { ++starts; });
  ScopedConnection c = menu->quit_requested.connect([&] { ++quits; });
  ScopedConnection d = menu->achievements_requested.connect([&] { ++achievements; });
  ScopedConnection e = menu->photo_requested.connect([&] { ++photos; });
  open();
  click("SaveNowButton");
  click("StartMenuButton");
  click("SaveQuitButton");
  click("AchievementsButton");
  click("PhotoModeButton");
  // Each request arrived once and straight from the click, without a confirmation. Comparing one
  // list shows all five counts if any differs.
  EXPECT_EQ((std::vector<int>{saves, starts, quits, achievements, photos}),
            (std::vector<int>{1, 1, 1, 1, 1}));

  click("HelpFeedbackButton");
  click("CopyBuildInfo");
  EXPECT_FALSE(copied.isEmpty());
  EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("HelpStatus"))->text(),
            QStringLiteral("Informações copiadas."));
  click("HelpDiscord");
  // Only the scheme is checked, so the link may change without touching the test.
  EXPECT_TRUE(opened.startsWith(QStringLiteral("https://")));
  // No privacy link is set in the tests' project settings.
  EXPECT_FALSE(button("HelpPrivacy"));
}

TEST_F(FarmSavePanelTest, FiveVersionTapsInOneVisitSwitchTheMonitor) {
  PerfMonitorHost host(nullptr);
  FarmPerfMonitor& monitor = host.monitor();
  ASSERT_FALSE(monitor.enabled());
  menu->configure_perf(&monitor);
  open();
  click("HelpFeedbackButton");
  // Four taps, leaving the view, then four more make eight in total but never five in one visit,
  // so the monitor must stay off. The ninth tap is the fifth of the second visit and switches it
  // on.
  for (int i = 0; i < 4; ++i) click("HelpVersion");
  escape();
  click("HelpFeedbackButton");
  for (int i = 0; i < 4; ++i) click("HelpVersion");
  EXPECT_FALSE(monitor.enabled());
  click("HelpVersion");
  EXPECT_TRUE(monitor.enabled());
  // The copy button appears as soon as the monitor runs, without reopening the view.
  EXPECT_TRUE(button("CopyPerformance")->isVisible());
  EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("HelpStatus"))->text(),
            QStringLiteral("Medição de desempenho ligada"));
  click("CopyPerformance");
  EXPECT_FALSE(copied.isEmpty());
  // The same five taps switch the monitor off again, and the copy button goes with it.
  for (int i = 0; i < 5; ++i) click("HelpVersion");
  EXPECT_FALSE(monitor.enabled());
  EXPECT_FALSE(button("CopyPerformance")->isVisible());
}

TEST_F(FarmSavePanelTest, TheStartScreensOptionsNeverShowTheMenuView) {
  open();
  // The full menu is shown and closed first, so the preferences have to replace a menu view that
  // was already in use.
  menu->close_menu();
  driver.step_for(0.3);
  menu->open_preferences();
  driver.step_for(0.3);
  EXPECT_TRUE(menu->settings_shown());
  // With only the preferences open there is no view to step back to, so Esc closes the panel at
  // once. "BackToMenu" below does the same.
  escape();
  EXPECT_FALSE(menu->is_open());
  menu->open_preferences();
  driver.step_for(0.3);
  click("BackToMenu");
  EXPECT_FALSE(menu->is_open());
  // The view state alone does not tell whether anything is on screen, hence the pair: the menu
  // view must not be both selected and visible.
  EXPECT_FALSE(menu->menu_shown() && menu->isVisible());
}

TEST_F(FarmSavePanelTest, OnlyTheFreshFarmMessageFollowsALanguageChange) {
  const QString portuguese = QString::fromStdString(FarmSaveStore::fresh_message());
  menu->set_status(portuguese);
  // The locale is set before the signal, because listeners fetch their texts again when it fires.
  Translation::set_locale(QLatin1String(Translation::ENGLISH));
  FarmPreferences::events.changed.emit();
  const QString english = QString::fromStdString(FarmSaveStore::fresh_message());
  // If both languages gave the same text, the next check would prove nothing.
  EXPECT_NE(english, portuguese);
  EXPECT_EQ(menu->status(), english);
  // Any other status is kept as it stands, even when the language changes under it.
  menu->set_status(QStringLiteral("Fazenda salva."));
  // This also puts the locale back. It is set through a static call, so it would otherwise stay
  // English for the tests that follow.
  Translation::set_locale(QLatin1String(Translation::PORTUGUESE));
  FarmPreferences::events.changed.emit();
  EXPECT_EQ(menu->status(), QStringLiteral("Fazenda salva."));
}

TEST(FarmSavePanelPhone, HasNoPhotoModeNorDataFolderAndTallerButtons) {
  ui_test::FreshUserFolder folder;
  FakeFrameDriver driver;
  TweenSystem tweens;
  // Declared last, so it is destroyed first and takes both panels, its children, with it while the
  // driver and tweens still exist.
  QWidget window;
  auto* phone = new FarmSavePanel(&window, driver, tweens, true);
  // The phone panel leaves these buttons out altogether; the desktop panel in the same window
  // shows that the names are right and the lookup works.
  EXPECT_FALSE(phone->findChild<QPushButton*>(QStringLiteral("PhotoModeButton")));
  EXPECT_FALSE(phone->findChild<QPushButton*>(QStringLiteral("OpenDataFolder")));
  EXPECT_GE(phone->findChild<QPushButton*>(QStringLiteral("SaveNowButton"))->minimumHeight(), 48);
  auto* desktop = new FarmSavePanel(&window, driver, tweens, false);
  EXPECT_TRUE(desktop->findChild<QPushButton*>(QStringLiteral("PhotoModeButton")));
  EXPECT_TRUE(desktop->findChild<QPushButton*>(QStringLiteral("OpenDataFolder")));
}

}  // namespace
}  // namespace brotelia
