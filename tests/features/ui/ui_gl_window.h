#pragma once
// The game window the interface screenshot tests draw dialogs in, with what every such test sets up
// around it.
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

#include "engine/fake_frame_driver.h"
#include "engine/game_window.h"
#include "engine/tween_system.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/ui_scale.h"
#include "fresh_user_folder.h"

namespace brotelia::ui_gl_test {

// The window (GL under the virtual X server, 1280 by 800) with the tweens on the fake driver and no
// wall clock, the input hints hung on it, and a themed "Layout" root over it whose UI scale reads
// 96 dpi and never a handheld. The test configures the scale once its widgets are built.
struct UiGlWindow {
  FakeFrameDriver& driver;
  GameWindow window;
  QWidget* root = nullptr;
  UiScale scale;

  UiGlWindow(FakeFrameDriver& frame_driver, TweenSystem& tweens, FarmInputHints& hints)
      : driver(frame_driver), window(frame_driver), scale(frame_driver) {
    tweens.drive_from(driver, &window, [](double) { return 0.0; });
    window.setProperty(FarmInputHints::PROPERTY, QVariant::fromValue<QObject*>(&hints));
    window.resize(1280, 800);
    root = new QWidget(&window);
    root->setObjectName(QStringLiteral("Layout"));
    root->setGeometry(window.rect());
    FarmSkin::apply_theme(root);
    scale.dpi_override = 96;
    scale.is_deck = [] { return false; };
  }

  // Frames of the game, with the window's events handled between them as the real loop does.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      QCoreApplication::processEvents();
      driver.step();
    }
  }
};

}  // namespace brotelia::ui_gl_test
