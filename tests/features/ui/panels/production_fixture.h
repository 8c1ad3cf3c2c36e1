#pragma once
// The panel fixture with a game clock and the production rules running beside it, and a way to put up
// a building of any kind on the farm's own land, as the player would after reaching its level.
#include <cmath>
#include <memory>
#include <string>

#include "features/time/game_clock.h"
#include "features/time/time_source.h"
#include "panel_fixture.h"

namespace brotelia::panel_test {

class StillTime : public TimeSource {
 public:
  std::int64_t monotonic_usec() const override { return 0; }
  bool is_recording_fixed_rate() const override { return false; }
  double nominal_frame_seconds() const override { return 1.0 / 60.0; }
};

struct ProductionTest : PanelTest {
  StillTime time;
  std::unique_ptr<GameClock> clock;

  void SetUp() override {
    clock = std::make_unique<GameClock>(time);
    PanelTest::SetUp();
    run(true);
  }

  // The clock and every rule system start or stop together, as the game switches them.
  void run(bool on) {
    set_running(on);
    farm->processor.set_simulation_active(on);
    farm->animals.set_simulation_active(on);
    farm->orders.set_simulation_active(on);
    clock->set_paused(!on);
  }

  // A building of that kind on the first free anchor of owned land; "" when none fits.
  std::string build(const std::string& id) {
    Ref<PlaceableDefinition> kind = farm->registry->get_placeable(id);
    EXPECT_TRUE(kind) << id;
    if (!kind) return "";
    reach_level(kind->unlock_level);
    set_coins(100000);
    for (const auto& [item, quantity] : kind->cost_materials) stock(item, quantity);
    for (int z = 0; z < farm->grid.depth(); ++z) {
      for (int x = 0; x < farm->grid.width(); ++x) {
        if (farm->buildings.can_place(kind, {x, z})) return farm->buildings.place(kind, {x, z});
      }
    }
    ADD_FAILURE() << "no room for " << id;
    return "";
  }

  // What a game duration reads as at a speed: real seconds, rounded up.
  static std::string real(double game_seconds, int speed = 1) {
    return GameClock::format_duration(static_cast<std::int64_t>(std::ceil(game_seconds / speed - 1e-9)));
  }
  std::string button_text(const QObject* under, const QString& name) {
    auto* button = find<QPushButton>(under, name);
    return button ? s(button->text()) : "<none>";
  }
  bool enabled(const QObject* under, const QString& name) {
    auto* button = find<QPushButton>(under, name);
    return button && button->isEnabled();
  }
};

}  // namespace brotelia::panel_test
