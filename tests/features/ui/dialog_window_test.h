#pragma once
// The fixture of the dialog widget tests: a plain 1280 by 800 window with an interface root to open
// dialogs on, tweens on a fake frame driver with no wall clock, over a fresh user folder.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "engine/fake_frame_driver.h"
#include "engine/tween_system.h"
#include "fresh_user_folder.h"

namespace brotelia::ui_test {

struct DialogWindowTest : ::testing::Test {
  FreshUserFolder folder;
  FakeFrameDriver driver;
  TweenSystem tweens;
  QWidget window;
  QWidget* root = nullptr;

  // Drives the tweens, sizes the window and its root, shows it; true once it is the active window.
  bool open_window() {
    tweens.drive_from(driver, &window, [](double) { return 0.0; });
    window.resize(1280, 800);
    root = new QWidget(&window);
    root->setGeometry(window.rect());
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }
};

}  // namespace brotelia::ui_test
