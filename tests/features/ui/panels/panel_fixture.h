/*
 * Sets up a farm session, an on-screen window with a root widget for dialogs, and helpers that
 * bring the farm into a wanted state and look at widgets. SetUp builds the window first and the
 * session last, with 1000 coins and the rules running; TearDown closes the dialogs still open and
 * gives them frames to finish. The tweens run from the same driver the tests step, so animations
 * move with those steps. The state helpers work through the session's inventory, progression and
 * economy, and fail the test when one of them refuses.
 */
#pragma once
// A farm of the packaged content and an interface root to open the dialogs on: frames and tweens
// stepped by hand, the wording binder on the window, preferences in a private folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>
#include <string>

#include "../../../../bench/packaged_config.h"
#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/scene_nodes.h"
#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"

namespace brotelia::panel_test {

struct PanelTest : ::testing::Test {
  QTemporaryDir tmp;
  // Members are destroyed in reverse order, so the session goes before the window with root, and
  // the tweens and the driver go after both.
  FakeFrameDriver driver;
  TweenSystem tweens;
  QWidget window;
  QWidget* root = nullptr;
  FarmInputHints hints;
  std::unique_ptr<FarmSession> farm;
  std::vector<std::string> cues;

  void SetUp() override {
    ASSERT_TRUE(packaged::PackagedConfig::get().ok()) << packaged::PackagedConfig::get().error;
    UserDataFolder::set_override(tmp.path());
    FarmPreferences::load_settings({}, false);
    tweens.drive_from(driver, &window, [](double) { return 0.0; });
    window.setProperty(FarmInputHints::PROPERTY, QVariant::fromValue<QObject*>(&hints));
    hints.set_touch(false);
    window.resize(1280, 800);
    root = new QWidget(&window);
    root->setGeometry(window.rect());
    window.show();
    window.activateWindow();
    // Keyboard focus, which some tests check, needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    new_farm(1000);
  }
  void TearDown() override {
    while (FarmModal::top()) FarmModal::top()->close_shop();
    driver.step_for(0.3);
    UserDataFolder::set_override({});
  }

  void new_farm(std::int64_t coins) {
    farm = packaged::PackagedConfig::get().new_session(Json::object({{"coins", coins}}));
    set_running(true);
  }
  void set_running(bool on) {
    farm->shop.set_simulation_active(on);
    farm->tool_upgrades.set_simulation_active(on);
    farm->buildings.set_simulation_active(on);
    farm->farming.set_simulation_active(on);
  }
  void stock(const std::string& id, std::int64_t amount, std::int64_t quality = 0) {
    // An ASSERT in a helper returns from the helper alone; the test is marked failed but runs on.
    ASSERT_TRUE(farm->inventory.add(farm->registry->get_item(id), amount, true, quality)) << id;
  }
  void reach_level(std::int64_t level) {
    while (farm->progression.level() < level) {
      ASSERT_TRUE(farm->progression.add_xp(farm->progression.config->xp_for_level(farm->progression.level()),
                                           "test"));
    }
  }
  // Level-ups pay coins: set the balance afterwards.
  void set_coins(std::int64_t coins) {
    // Moves the balance by the difference, so set_coins(18) on 1000 coins spends 982.
    const std::int64_t balance = farm->economy.get_balance();
    if (coins > balance) {
      ASSERT_TRUE(farm->economy.earn(coins - balance));
    }
    if (coins < balance) {
      ASSERT_TRUE(farm->economy.spend(balance - coins));
    }
  }
  template <typename T = QWidget>
  T* find(const QObject* under, const QString& name) {
    T* found = SceneNodes::find<T>(under, name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  static QString text_of(QLabel* label) { return label ? label->text() : QStringLiteral("<none>"); }
  static std::string s(const QString& text) { return text.toStdString(); }

  // A left press and release on a control through the application, as a real click arrives.
  static void click(QWidget* widget, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, widget->rect().center());
  }

  // The live widgets under `under` whose names begin with one of the prefixes, named twice or more.
  static std::vector<std::string> repeated_names(const QObject* under, const std::vector<QString>& prefixes) {
    std::multiset<QString> names;
    for (QWidget* widget : under->findChildren<QWidget*>()) {
      const QString name = widget->objectName();
      for (const QString& prefix : prefixes) {
        if (name.startsWith(prefix)) {
          names.insert(name);
          // A name that matches two prefixes is counted once; counted twice it would look like a
          // repeat.
          break;
        }
      }
    }
    std::vector<std::string> repeated;
    // upper_bound jumps to the next different name, so {A, A, B} reports A once.
    for (auto it = names.begin(); it != names.end(); it = names.upper_bound(*it)) {
      if (names.count(*it) > 1) repeated.push_back(it->toStdString());
    }
    return repeated;
  }
};

}  // namespace brotelia::panel_test
