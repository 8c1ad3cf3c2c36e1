// The window's panel services: the farm menu's requests and open state reach the main scene through
// them, the start screen gets its own layer above the HUD and leaves the world's clicks alone once the
// farm is entered, and the phone's back request steps through the dialogs down to the quit question.
#include "app/farm_panel_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "features/ui/dialog_window_test.h"
#include "features/ui/farm_skin.h"
#include "features/ui/modal_back_dialogs.h"
#include "features/ui/quit_confirmation.h"
#include "features/ui/ui_layers.h"

namespace brotelia {
namespace {

struct FarmPanelServicesTest : ui_test::DialogWindowTest {
  std::unique_ptr<FarmPanelServices> panels;
  void SetUp() override {
    ASSERT_TRUE(open_window());
    panels = std::make_unique<FarmPanelServices>(root, &window, driver, tweens, false);
  }
  void TearDown() override {
    panels.reset();
    driver.step_for(0.3);
  }
  void settle() { driver.step_for(0.3); }
};

TEST_F(FarmPanelServicesTest, TheFarmMenusStateAndRequestsComeThrough) {
  std::vector<bool> opened;
  int loads = 0;
  ScopedConnection a = panels->menu_opened_changed.connect([&](bool open) { opened.push_back(open); });
  ScopedConnection b = panels->load_requested.connect([&] { ++loads; });
  panels->set_status("Fazenda salva.");
  panels->open_menu();
  settle();
  EXPECT_TRUE(panels->is_menu_open());
  EXPECT_EQ(panels->farm_menu()->objectName(), QStringLiteral("SavePanel"));
  EXPECT_EQ(panels->farm_menu()->findChild<QLabel*>(QStringLiteral("SaveStatus"))->text(),
            QStringLiteral("Fazenda salva."));
  panels->farm_menu()->findChild<QPushButton*>(QStringLiteral("LoadGameButton"))->click();
  panels->farm_menu()->findChild<QPushButton*>(QStringLiteral("ConfirmSaveAction"))->click();
  EXPECT_EQ(loads, 1);
  panels->close_menu();
  settle();
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

TEST_F(FarmPanelServicesTest, TheStartScreenHasItsOwnLayerAndGoesAwayOnEnteringTheFarm) {
  int plays = 0, quits = 0;
  ScopedConnection a = panels->play_requested.connect([&] { ++plays; });
  ScopedConnection b = panels->start_quit_requested.connect([&] { ++quits; });
  EXPECT_FALSE(panels->start_layer());  // made on the first presentation
  panels->present_start_menu(true);
  settle();
  QWidget* layer = panels->start_layer();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->objectName(), QStringLiteral("StartScreen"));
  EXPECT_EQ(UiLayers::layer_of(layer), UiLayers::START_SCREEN);
  EXPECT_EQ(layer->geometry(), window.rect());
  EXPECT_TRUE(panels->is_start_menu_open());
  EXPECT_EQ(panels->start_menu()->play_button->text(), QStringLiteral("Continuar"));
  // The start screen's options are the second farm menu; the in-game one stays closed.
  EXPECT_EQ(panels->start_menu()->options()->objectName(), QStringLiteral("StartPreferences"));
  panels->start_menu()->play_button->click();
  panels->start_menu()->quit_button->click();
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(quits, 1);

  window.resize(1000, 700);
  EXPECT_EQ(layer->geometry(), window.rect());
  panels->enter_farm();
  EXPECT_FALSE(panels->is_start_menu_open());
  EXPECT_FALSE(layer->isVisible());
  // Presented again, the same screen comes back.
  panels->present_start_menu(true);
  EXPECT_EQ(panels->start_layer(), layer);
  EXPECT_TRUE(layer->isVisible());
}

TEST_F(FarmPanelServicesTest, TheBackRequestStepsThroughTheMenuToTheQuitQuestion) {
  int quits = 0;
  ScopedConnection a = panels->quit_requested.connect([&] { ++quits; });
  FarmSavePanel& menu = *panels->farm_menu();
  panels->back();  // nothing open: the menu opens
  settle();
  ASSERT_TRUE(menu.is_open());
  menu.show_help();
  panels->back();  // out of the help view
  EXPECT_TRUE(menu.menu_shown());
  menu.findChild<QPushButton*>(QStringLiteral("LoadGameButton"))->click();
  panels->back();  // the confirmation goes first
  EXPECT_TRUE(menu.pending().isEmpty());
  EXPECT_TRUE(menu.is_open());
  panels->back();  // then the quit question
  settle();
  auto* question = dynamic_cast<QuitConfirmation*>(FarmModal::top());
  ASSERT_TRUE(question);
  question->confirm_button->click();
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace brotelia
