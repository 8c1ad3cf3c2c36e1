/*
 * Checks the start-up validation by feeding it the shipped records, whole or with chosen damage,
 * and looking at which fault comes back. Records are taken fresh from the main scene, a damage
 * function swaps some of them for altered copies or null, and the run's outcome is compared with
 * the expected fault. Taken together, the cases pin the order grid, clock, shop, land, content,
 * progression.
 */
#include "app/startup_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/main_scene.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/expansion/expansion_config.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/shop/shop_config.h"

namespace brotelia {
namespace {

// The scene lives only for this call. The returned records hold their own references, so they stay
// usable after it is destroyed.
StartupChecks::Records shipped() {
  std::unique_ptr<FarmMain> main = MainScene::instance({}, {});
  return {main->grid_config, main->content, main->shop_config, main->expansion_config,
          main->progression_config};
}

// T has to be named at each call, because a lambda argument cannot deduce the std::function
// parameter. The record must not be null, since it is dereferenced for the copy.
template <typename T>
Ref<T> changed(const Ref<T>& record, const std::function<void(T&)>& change) {
  // Changing a copy leaves the record that came from the scene as it was, so damage stays within
  // one case.
  auto copy = std::make_shared<T>(*record);
  change(*copy);
  return copy;
}

// One column less still passes the grid's own check but no longer fits the expansion record, so
// this reaches the land fault and not the grid fault.
Ref<GridConfig> narrow_grid(const StartupChecks::Records& r) {
  return changed<GridConfig>(r.grid, [](GridConfig& g) { g.width -= 1; });
}
Ref<ShopConfig> broken_shop(const StartupChecks::Records& r) {
  return changed<ShopConfig>(r.shop, [](ShopConfig& s) { s.market_slots = 0; });
}
// Repeats the first crop, which makes the registry built from this content report a validation
// error.
Ref<GameContent> doubled_crops(const StartupChecks::Records& r) {
  return changed<GameContent>(r.content, [](GameContent& c) { c.crops.push_back(c.crops.front()); });
}

TEST(StartupChecks, TheShippedRecordsPassAndGiveAValidRegistry) {
  const StartupChecks::Outcome outcome = StartupChecks::run(shipped(), StartupChecks::ClockChild::ABSENT);
  EXPECT_TRUE(outcome.ok()) << outcome.fault;
  ASSERT_NE(outcome.registry, nullptr);
  EXPECT_TRUE(outcome.registry->is_valid());
  EXPECT_NE(outcome.registry->placeables(), nullptr);  // the island's catalog is part of the content
}

// Each case breaks one record and, where it matters, a later one too: only the earlier fault is named.
TEST(StartupChecks, TheFirstFaultInOrderIsTheOneReported) {
  struct Case {
    const char* name;
    std::function<void(StartupChecks::Records&)> damage;
    // Passed to the run beside the records, since the clock child is not one of them.
    StartupChecks::ClockChild clock;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"no grid",
       [](auto& r) {
         // The null shop and the foreign clock would each be a fault of their own; naming the grid
         // proves that it is looked at first.
         r.grid = nullptr;
         r.shop = nullptr;
       },
       StartupChecks::ClockChild::FOREIGN, std::string(StartupChecks::GRID_FAULT)},
      {"invalid grid",
       [](auto& r) { r.grid = changed<GridConfig>(r.grid, [](GridConfig& g) { g.width = 0; }); },
       StartupChecks::ClockChild::ABSENT, std::string(StartupChecks::GRID_FAULT)},
      {"foreign clock before the shop", [](auto& r) { r.shop = broken_shop(r); },
       StartupChecks::ClockChild::FOREIGN, std::string(StartupChecks::CLOCK_FAULT)},
      {"shop before the land",
       [](auto& r) {
         r.shop = broken_shop(r);
         r.grid = narrow_grid(r);
       },
       StartupChecks::ClockChild::GAME_CLOCK, std::string(StartupChecks::SHOP_FAULT)},
      {"a valid grid that does not match the land, before the content",
       [](auto& r) {
         r.grid = narrow_grid(r);
         r.content = doubled_crops(r);
       },
       StartupChecks::ClockChild::ABSENT, std::string(StartupChecks::LAND_FAULT)},
      {"no land", [](auto& r) { r.expansion = nullptr; }, StartupChecks::ClockChild::ABSENT,
       std::string(StartupChecks::LAND_FAULT)},
      {"content before the progression",
       [](auto& r) {
         // The missing progression would fail too, so a content fault here shows that content is
         // checked earlier.
         r.content = doubled_crops(r);
         r.progression = nullptr;
       },
       StartupChecks::ClockChild::ABSENT, "content"},
      {"no progression", [](auto& r) { r.progression = nullptr; }, StartupChecks::ClockChild::ABSENT,
       std::string(StartupChecks::PROGRESSION_FAULT)},
      {"unreachable unlock level",
       [](auto& r) {
         // The record is present this time, but a top level of 2 must give the same fault as
         // having no record.
         r.progression = changed<ProgressionConfig>(r.progression, [](auto& p) { p.max_level = 2; });
       },
       StartupChecks::ClockChild::ABSENT, std::string(StartupChecks::PROGRESSION_FAULT)},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so that no damage carries over into the next one.
    StartupChecks::Records records = shipped();
    c.damage(records);
    const StartupChecks::Outcome outcome = StartupChecks::run(records, c.clock);
    // "content" is a marker and not the expected text: the real fault ends with the registry's own
    // error, which is known only after the run.
    if (c.fault == "content") {
      EXPECT_TRUE(outcome.fault.starts_with(StartupChecks::CONTENT_FAULT)) << c.name << ": " << outcome.fault;
      // Rejected content still hands back its registry, and the next checks read the error from
      // it.
      ASSERT_NE(outcome.registry, nullptr) << c.name;
      EXPECT_EQ(outcome.fault,
                std::string(StartupChecks::CONTENT_FAULT) + outcome.registry->validation_error);
      EXPECT_FALSE(outcome.registry->validation_error.empty());
    } else {
      EXPECT_EQ(outcome.fault, c.fault) << c.name;
    }
  }
}

}  // namespace
}  // namespace brotelia
