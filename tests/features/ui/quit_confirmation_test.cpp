// The phone's back ladder over real dialogs: a dialog above the menu closes, the menu's inline steps
// come back first, then "Sair do jogo?" opens with "Cancelar" focused; confirming asks the menu to
// quit; the question frees itself once closed.
#include "features/ui/quit_confirmation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/scene_nodes.h"
#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/platform/farm_mobile.h"
#include "features/ui/farm_menu_back.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/modal_back_dialogs.h"

namespace brotelia {
namespace {

// A menu reduced to plain flags. Cancelling or returning to the main view clears the matching
// flag, so the next back press falls through to the following step, and a quit request is only
// counted. The dialog is not owned here; it is a child of the fixture's window.
struct TestMenu : FarmMenuBack {
  FarmModal* dialog = nullptr;
  bool pending = false;
  bool subview = false;
  int quits = 0;
  FarmModal* menu_dialog() override { return dialog; }
  bool confirmation_pending() const override { return pending; }
  void cancel_confirmation() override { pending = false; }
  bool subview_visible() const override { return subview; }
  void show_main_view() override { subview = false; }
  void request_quit() override { ++quits; }
};

// Members are destroyed in reverse order, so the window and the dialogs under it go before the
// tweens and the driver those dialogs were built with. Keep the window declared after both.
struct QuitConfirmationTest : ::testing::Test {
  QTemporaryDir tmp;
  FakeFrameDriver driver;
  TweenSystem tweens;
  QWidget window;
  TestMenu menu;
  void SetUp() override {
    // Set before the settings load, so that anything read from the user data folder comes from the
    // temporary one.
    UserDataFolder::set_override(tmp.path());
    FarmPreferences::load_settings({}, false);
    tweens.drive_from(driver, &window, [](double) { return 0.0; });
    window.resize(1280, 800);
    window.show();
    window.activateWindow();
    // Qt reports a focus widget only while a window is active, and the ladder test checks which
    // button has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Built but not opened, so the first back press in the ladder test finds no dialog and has to
    // open the menu.
    menu.dialog = new FarmModal(&window, driver, tweens);
    menu.dialog->setObjectName(QStringLiteral("FarmMenu"));
    menu.dialog->build(QStringLiteral("Menu"));
  }
  void TearDown() override {
    // Closing a dialog takes it off the stack, so the loop walks a copy. The step after it gives
    // the closing time to run before the window goes away.
    for (FarmModal* open : std::vector<FarmModal*>(FarmModal::stack())) open->close_shop();
    driver.step_for(0.3);
    UserDataFolder::set_override({});
  }
};

TEST_F(QuitConfirmationTest, BackLadderEndsInTheQuitQuestion) {
  ModalBackDialogs dialogs(menu, driver, tweens);
  using Step = FarmMobile::BackStep;
  EXPECT_EQ(FarmMobile::back(dialogs), Step::OPENED_MENU);
  EXPECT_TRUE(menu.dialog->is_open());
  auto* other = new FarmModal(&window, driver, tweens);
  other->build(QStringLiteral("Loja"));
  other->open_shop();
  EXPECT_EQ(FarmMobile::back(dialogs), Step::CLOSED_DIALOG);
  EXPECT_FALSE(other->is_open());
  // Both flags are raised at once to fix their order: the first press clears only the
  // confirmation, the second the subview, and the third finds nothing left and asks about
  // quitting.
  menu.pending = true;
  menu.subview = true;
  EXPECT_EQ(FarmMobile::back(dialogs), Step::CANCELLED_CONFIRMATION);
  EXPECT_EQ(FarmMobile::back(dialogs), Step::SHOWED_MAIN_VIEW);
  EXPECT_EQ(FarmMobile::back(dialogs), Step::ASKED_QUIT);
  driver.step();
  QuitConfirmation* quit = dialogs.quit_confirmation();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->objectName(), QStringLiteral("QuitConfirmation"));
  EXPECT_EQ(quit->parentWidget(), menu.dialog->parentWidget());
  EXPECT_EQ(FarmModal::top(), quit);
  EXPECT_EQ(QApplication::focusWidget(), SceneNodes::find<QWidget>(quit, QStringLiteral("CancelQuit")));

  QTest::mouseClick(SceneNodes::find<QWidget>(quit, QStringLiteral("ConfirmQuit")), Qt::LeftButton);
  EXPECT_EQ(menu.quits, 1);
  // The question leaves the stack as soon as it is answered, before any time passes, although the
  // widget itself still exists.
  EXPECT_EQ(FarmModal::top(), menu.dialog);
  driver.step_for(0.3);
  // No event loop runs here to deliver deferred deletions, so they are sent by hand once the
  // closing time has passed. After this the local pointer to the question must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs.quit_confirmation(), nullptr);  // freed after closing
}

TEST_F(QuitConfirmationTest, CancelClosesWithoutQuitting) {
  ModalBackDialogs dialogs(menu, driver, tweens);
  // Opened directly instead of through the back ladder, so that the menu lies under the question
  // and must be on top again after cancelling.
  menu.dialog->open_shop();
  dialogs.open_quit_confirmation();
  driver.step();
  QTest::mouseClick(SceneNodes::find<QWidget>(dialogs.quit_confirmation(), QStringLiteral("CancelQuit")),
                    Qt::LeftButton);
  driver.step_for(0.3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(menu.quits, 0);
  EXPECT_EQ(dialogs.quit_confirmation(), nullptr);
  EXPECT_EQ(FarmModal::top(), menu.dialog);
}

}  // namespace
}  // namespace brotelia
