// The settings screen's "Reduzir movimento" and offline-growth switches played in the real window with
// synthetic clicks and keys: once flipped, the camera moves at once, the wind calms down and the save
// message stops promising growth while the game is closed, without a restart.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "app/farm_play_fixture.h"
#include "core/text.h"
#include "features/camera/isometric_camera.h"
#include "features/farming/crop_view.h"
#include "features/ui/farm_preferences.h"

namespace brotelia {
namespace {

class SettingsPlayGl : public FarmPlayFixture {
 protected:
  void before_scene() override {
    FarmPreferences::load_settings({}, false);
    farm_menu = true;
  }
  void SetUp() override {
    FarmPlayFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window->activateWindow();  // the keys go to the window
    rig = world->camera_rig();
  }
  void TearDown() override {
    FarmPlayFixture::TearDown();
    FarmPreferences::load_settings({}, false);
  }
  // A control of the farm menu, brought into view first where the menu scrolls.
  void click_in_view(const char* name) {
    auto* control = window->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
      if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(control);
    }
    settle_layout();
    click_control(name);
  }
  bool at(const QVector3D& point) const { return (rig->position() - point).length() < 1e-3f; }

  IsometricCamera* rig = nullptr;
};

TEST_F(SettingsPlayGl, BothSwitchesChangePlayAtOnce) {
  const QVector3D aside(5, 0, 4);
  // Full motion: the camera glides to a point and back home.
  rig->focus_on(aside);
  EXPECT_FALSE(at(aside));
  frames(30);
  EXPECT_TRUE(at(aside));
  key(Qt::Key_Home);
  EXPECT_FALSE(at(QVector3D()));
  frames(30);
  EXPECT_TRUE(at(QVector3D()));
  EXPECT_FLOAT_EQ(world->crop_view()->wind().strength(), float(main->wind_strength));

  click_control("SaveMenuButton");
  settle();
  click_in_view("SettingsButton");
  settle();
  auto* reduce = window->findChild<QAbstractButton*>(QStringLiteral("ReducedProgressionMotion"));
  auto* growth = window->findChild<QAbstractButton*>(QStringLiteral("OfflineGrowth"));
  ASSERT_TRUE(reduce && growth);
  ASSERT_FALSE(reduce->isChecked());
  ASSERT_TRUE(growth->isChecked());
  click_in_view("ReducedProgressionMotion");
  click_in_view("OfflineGrowth");
  EXPECT_TRUE(FarmPreferences::reduced_motion());
  EXPECT_FALSE(FarmPreferences::offline_growth());
  save_shot(QStringLiteral("settings_motion_switches.png"));

  // Saving from the menu: no word of growing while closed any more.
  click_in_view("BackToMenu");
  settle();
  click_in_view("SaveNowButton");
  auto* status = window->findChild<QLabel*>(QStringLiteral("SaveStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text().toStdString(), tr("Fazenda salva."));
  save_shot(QStringLiteral("settings_motion_saved.png"));
  click_in_view("CloseSaveButton");
  settle();

  // Reduced motion: the same moves are made at once, and the wind blows at a fifth.
  rig->focus_on(aside);
  EXPECT_TRUE(at(aside));
  key(Qt::Key_Home);
  EXPECT_TRUE(at(QVector3D()));
  EXPECT_FLOAT_EQ(world->crop_view()->wind().strength(), float(FarmMain::REDUCED_MOTION_WIND));
}

}  // namespace
}  // namespace brotelia
