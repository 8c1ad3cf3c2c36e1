// The start screen's column: its play button's wording, that nothing but entering the farm closes it,
// its own dialogs stacked above it, the phone variant, and the framing it reports in landscape and
// portrait.
#include "features/ui/menu/farm_start_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "features/ui/dialog_window_test.h"
#include "features/ui/menu/farm_credits_panel.h"
#include "features/ui/menu/farm_save_panel.h"

namespace brotelia {
namespace {

// Holds the desktop start menu in a real window and counts its framing reports. The tests call
// `present` to show the menu and `enter_farm` to leave it, as its buttons only send requests.
struct FarmStartMenuTest : ui_test::DialogWindowTest {
  FarmStartMenu* start = nullptr;
  int frames_reported = 0;
  ScopedConnection framing;

  void SetUp() override {
    ASSERT_TRUE(open_window());
    start = new FarmStartMenu(root, driver, tweens, false);
    framing = start->framing_changed.connect([this](bool, QRect) { ++frames_reported; });
  }
  void TearDown() override {
    // Cut before the menu is deleted, so nothing emitted during its destruction reaches the
    // counter.
    framing.disconnect();
    delete start;
    driver.step_for(0.3);
  }
  QPushButton* button(const char* name) const { return start->findChild<QPushButton*>(QLatin1String(name)); }
  // Steps long enough for a dialog to finish closing, so a test can check the state right after
  // the call.
  void escape() {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : start, Qt::Key_Escape);
    driver.step_for(0.3);
  }
};

TEST_F(FarmStartMenuTest, ThePlayButtonSaysWhetherASaveWaits) {
  // The argument says whether a save exists: false offers a beginning, true a continuation. The
  // menu is entered and presented again, so the text must be renewed on each showing.
  start->present(false);
  EXPECT_EQ(start->play_button->text(), QStringLiteral("Começar"));
  start->enter_farm();
  driver.step_for(0.3);
  start->present(true);
  driver.step_for(0.3);
  EXPECT_EQ(start->play_button->text(), QStringLiteral("Continuar"));
  // The play button has the focus, so the keyboard can start the game right away.
  EXPECT_EQ(QApplication::focusWidget(), start->play_button);
  EXPECT_TRUE(start->quit_button->isVisible());
  EXPECT_EQ(start->quit_button->text(), QStringLiteral("Sair"));  // no key: Esc does not quit here
  // Without the logo picture the title is the sign; no privacy link is set here.
  EXPECT_TRUE(start->findChild<QWidget*>(QStringLiteral("StartTitle")));
  EXPECT_FALSE(button("StartPrivacy"));
}

TEST_F(FarmStartMenuTest, OnlyEnteringTheFarmClosesItAndItsDialogsCloseBackToIt) {
  int plays = 0, quits = 0;
  ScopedConnection a = start->play_requested.connect([&] { ++plays; });
  ScopedConnection b = start->quit_requested.connect([&] { ++quits; });
  start->present(false);
  driver.step_for(0.3);
  escape();
  EXPECT_TRUE(start->is_open());
  QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(5, 5));  // beside the column
  EXPECT_TRUE(start->is_open());

  button("StartOptions")->click();
  driver.step_for(0.3);
  ASSERT_TRUE(start->options()->is_open());
  // The options open on the settings view, and a single Esc closes them, leaving the start menu
  // open underneath.
  EXPECT_TRUE(start->options()->settings_shown());
  escape();
  EXPECT_FALSE(start->options()->is_open());
  EXPECT_TRUE(start->is_open());

  button("StartCredits")->click();
  driver.step_for(0.3);
  ASSERT_TRUE(start->credits()->is_open());
  // The dialog lies above the start menu on the modal stack, so Esc reaches the dialog first;
  // after it closes, the menu is the top again.
  EXPECT_EQ(FarmModal::top(), start->credits());
  escape();
  EXPECT_FALSE(start->credits()->is_open());
  EXPECT_EQ(FarmModal::top(), start);

  button("StartPlay")->click();
  button("StartQuit")->click();
  // A click sends one request and no more. The closing checked below comes from `enter_farm`.
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(quits, 1);
  start->enter_farm();
  EXPECT_FALSE(start->is_open());
}

TEST_F(FarmStartMenuTest, TheFramingLeavesTheColumnsStripInLandscape) {
  start->present(false);
  driver.step_for(0.3);
  window.resize(1000, 600);
  // The sizes are handed down by hand from window to root to menu, and `resize_panel` then lays
  // the column out from the final size.
  root->setGeometry(window.rect());
  start->setGeometry(root->rect());
  start->resize_panel();
  EXPECT_TRUE(start->landscape());
  const int column = start->panel->width();
  EXPECT_EQ(start->panel->x(), 70);
  // The farm's strip begins 32 pixels right of the column and ends at 960 of 1000. With a column
  // 300 wide it starts at 402 and is 558 wide.
  EXPECT_EQ(start->farm_rect().x(), 70 + column + 32);
  EXPECT_EQ(start->farm_rect().width(), 960 - (70 + column + 32));
  EXPECT_TRUE(start->landscape_shade()->isVisible());

  // Portrait (and square): the column is centred and the farm is framed in the whole screen.
  window.resize(600, 600);
  root->setGeometry(window.rect());
  start->setGeometry(root->rect());
  // Counted from here, so only a report caused by the new shape can satisfy the check.
  const int before = frames_reported;
  start->resize_panel();
  EXPECT_GT(frames_reported, before);
  // Equal sides do not count as landscape; the width must exceed the height.
  EXPECT_FALSE(start->landscape());
  EXPECT_EQ(start->farm_rect(), QRect(0, 0, 600, 600));
  // Positions are whole pixels, so an odd column width cannot be centred exactly: 301 wide at x
  // 149 has its middle at 299.5.
  EXPECT_NEAR(start->panel->x() + start->panel->width() / 2.0, 300.0, 1.0);
}

TEST(FarmStartMenuPhone, HasNoQuitButtonAndPhoneOptions) {
  ui_test::FreshUserFolder folder;
  FakeFrameDriver driver;
  TweenSystem tweens;
  QWidget window;
  window.resize(800, 400);
  auto* start = new FarmStartMenu(&window, driver, tweens, true);
  start->present(true);
  // The window is never shown, so `isVisible` would be false for any button. `isVisibleTo` asks
  // whether the button would show if the menu did.
  EXPECT_FALSE(start->quit_button->isVisibleTo(start));
  EXPECT_TRUE(start->options()->mobile());
  delete start;
}

}  // namespace
}  // namespace brotelia
