#pragma once
// A HUD over a farm of the packaged content in a shown window: the real rules, the frame driver and
// the tweens stepped by hand, the wording binder in desktop mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "../../../../bench/packaged_config.h"
#include "../../time/fake_time_source.h"
#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/tween_system.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/item_definition.h"
#include "features/time/game_clock.h"
#include "features/tools/tool_definition.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/harvest_hint_button.h"
#include "features/ui/hud/hud_hotbar.h"
#include "features/ui/hud/hud_label.h"

namespace brotelia::hud_test {

inline const packaged::PackagedConfig& config() {
  return packaged::PackagedConfig::get();
}

// The host stands in for the 3D view and counts the presses that reach the world.
class WorldStandIn : public QWidget {
 public:
  int presses = 0;
  int wheels = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void wheelEvent(QWheelEvent*) override { ++wheels; }
};

class HudTest : public ::testing::Test {
 public:
  void SetUp() override { build(config().new_session(Json::object({{"coins", 5000}}))); }

  void build(std::unique_ptr<FarmSession> farm) {
    ASSERT_TRUE(config().ok()) << config().error;
    hud.reset();
    session = std::move(farm);
    clock = std::make_unique<GameClock>(time);
    host.resize(1200, 680);
    if (!view) {
      // The 3D view's stand-in fills the window beneath the HUD, as in the game window.
      view = new WorldStandIn();
      view->setParent(&host);
      view->setObjectName(QStringLiteral("View"));
      view->setGeometry(host.rect());
    }
    hints.set_touch(false);
    tweens.drive_from(driver, &host, [](double dt) { return dt; });
    hud = std::make_unique<FarmHUD>(&host, driver, tweens, &hints);
    hud->configure(session->grid, session->farming, session->registry, *clock, session->inventory,
                   session->economy, *session);
    session->farming.set_simulation_active(true);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    driver.step_frames(2);
    links.emplace_back(
        hud->tool_requested.connect([this](const Ref<ToolDefinition>& t) { requested.push_back(t); }));
    links.emplace_back(
        hud->seed_selected.connect([this](const Ref<PlantDefinition>& p) { seeds.push_back(p); }));
    links.emplace_back(
        hud->item_selected.connect([this](const Ref<ItemDefinition>& i) { items.push_back(i); }));
    links.emplace_back(hud->pause_requested.connect([this] { ++pauses; }));
  }

  void TearDown() override {
    links.clear();
    hud.reset();
  }

  QWindow* window() { return host.windowHandle(); }
  std::string status() const { return hud->status_label->text().toStdString(); }
  Ref<ToolDefinition> tool(const std::string& id) const { return session->registry->get_tool(id); }
  Ref<PlantDefinition> crop(const std::string& id) const { return session->registry->get_crop(id); }
  HarvestHintButton* named(const char* name) const {
    return hud->layout_root()->findChild<HarvestHintButton*>(QString::fromUtf8(name));
  }
  // The centre of a control in the window's coordinates.
  QPoint centre_of(QWidget* control) const { return control->mapTo(&host, control->rect().center()); }

  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false,
           quint32 scan_code = 0, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scan_code, 0, 0, text, repeat);
    QCoreApplication::sendEvent(window(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, scan_code, 0, 0, text, repeat);
    QCoreApplication::sendEvent(window(), &release);
  }
  // A wheel step at a point of the window; up is away from the player.
  void wheel(QPoint at, bool up) {
    const QPointF local(at);
    QWheelEvent event(local, QPointF(host.mapToGlobal(at)), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window(), &event);
  }
  void click(QWidget* control) {
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre_of(control));
  }
  // Puts the item into a slot directly, as a refill would, and announces it.
  void set_slot(int index, const std::string& id) {
    session->hotbar_slots[static_cast<std::size_t>(index)] = id;
    session->hotbar_changed.emit();
  }

  FakeFrameDriver driver;
  TweenSystem tweens;
  FakeTimeSource time;
  QWidget host;
  WorldStandIn* view = nullptr;
  FarmInputHints hints;
  std::unique_ptr<FarmSession> session;
  std::unique_ptr<GameClock> clock;
  std::unique_ptr<FarmHUD> hud;
  std::vector<Ref<ToolDefinition>> requested;
  std::vector<Ref<PlantDefinition>> seeds;
  std::vector<Ref<ItemDefinition>> items;
  int pauses = 0;
  std::vector<ScopedConnection> links;
};

}  // namespace brotelia::hud_test
