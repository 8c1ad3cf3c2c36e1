#pragma once
// The dialogs' widget tests: the 1280 by 800 window over a fresh user folder, the wording binder on it, the
// frames and tweens stepped by hand, and a real statistics log in the test's own data folder.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>

#include "../dialog_window_test.h"
#include "engine/scene_nodes.h"
#include "engine/user_data_folder.h"
#include "features/platform/disk_service_files.h"
#include "features/platform/local_telemetry.h"
#include "features/platform/shell/farm_service_preferences.h"
#include "features/platform/system_service_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"

namespace brotelia::dialogs_test {

struct DialogsTest : ui_test::DialogWindowTest {
  FarmInputHints hints;
  DiskServiceFiles files;
  SystemServiceClock clock;
  FarmServicePreferences service_preferences;
  std::unique_ptr<LocalTelemetry> telemetry;

  void SetUp() override {
    window.setProperty(FarmInputHints::PROPERTY, QVariant::fromValue<QObject*>(&hints));
    hints.set_touch(false);
    ASSERT_TRUE(open_window());
    telemetry = std::make_unique<LocalTelemetry>(UserDataFolder::path().toStdString(), files, clock,
                                                 service_preferences);
  }
  void TearDown() override {
    while (FarmModal::top()) FarmModal::top()->close_shop();
    driver.step_for(0.3);
  }

  template <typename T = QWidget>
  T* find(const QObject* under, const QString& name) {
    T* found = SceneNodes::find<T>(under, name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  static void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  void press_escape() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, Qt::Key_Escape);
  }
  static std::string s(const QString& text) { return text.toStdString(); }
};

}  // namespace brotelia::dialogs_test
