// The offline catch-up on the shipped content: how long it runs (and when it runs nothing), what the
// report says about the time away whatever times it is handed, and how the summary groups what
// happened while the clock ran.
#include "features/time/offline_catch_up.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../../bench/packaged_config.h"
#include "features/content/record_loader.h"
#include "features/time/game_clock.h"
#include "features/time/offline_summary.h"
#include "features/time/time_source.h"

namespace brotelia {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double LEFT = 1767225600.0;  // a plausible Unix time of leaving

const packaged::PackagedConfig& config() {
  const auto& c = packaged::PackagedConfig::get();
  // A fatal assertion can only be used in a function returning void, so a failed load is recorded
  // here and the caller carries on.
  EXPECT_TRUE(c.ok()) << c.error;
  return c;
}

class StillTime : public TimeSource {
 public:
  // With a source that stands still, the clock can only move through the catch-up, so the elapsed
  // times below are exact.
  std::int64_t monotonic_usec() const override { return 0; }
  bool is_recording_fixed_rate() const override { return false; }
  double nominal_frame_seconds() const override { return 0.0; }
};

// A session at a given level with its timed systems on a clock, wired as the main scene wires them.
struct Farm {
  // The level is reached by giving the session the total experience for it. Passing a registry
  // swaps the content the session runs on, and null keeps the shipped one.
  explicit Farm(std::int64_t level = 5, std::shared_ptr<const ContentRegistry> registry = nullptr) {
    const auto& c = config();
    Json snapshot{{"coins", 100000}, {"progression", {{"xp", c.progression->total_xp_for_level(level)}}}};
    session =
        std::make_unique<FarmSession>(c.grid, registry ? registry : c.registry, c.shop, c.land, snapshot,
                                      c.progression, FarmingSystem::Providers{}, packaged::counting_seeds());
    FarmSession& s = *session;
    // The board fills its slots at its first step: those orders were there before the player left.
    s.orders.advance(0.001);
    // The listener captures the session object itself, which stays at the same address because the
    // unique_ptr owns it. Each step reaches the systems in this order, so sales, production,
    // animals and orders all see the same slice of time.
    link = clock.time_advanced.connect([&s](double seconds) {
      s.farming.advance_time(seconds);
      s.market.advance(seconds);
      s.processor.advance(seconds);
      s.animals.advance(seconds);
      s.orders.advance(seconds);
    });
  }

  // A failed assertion in this helper leaves only the helper, so the test body would carry on
  // after it with the failure recorded.
  void stock(const std::string& id, std::int64_t units, std::int64_t quality = ItemQuality::NORMAL) {
    ASSERT_TRUE(session->inventory.add(session->registry->get_item(id), units, false, quality)) << id;
  }
  // Tills, plants and waters the next free cells of the starting land.
  void plant(const std::string& crop, int cells) {
    // Exactly one seed is stocked for each cell to plant.
    stock(crop + "_seed", cells);
    for (int z = 0; z < session->grid.depth() && cells > 0; ++z)
      for (int x = 0; x < session->grid.width() && cells > 0; ++x) {
        // Cells that cannot be tilled are skipped without using a seed. The search runs along x
        // first, then z, and the count left at the end shows whether the land had enough room.
        if (session->farming.till({x, z}) != FarmingSystem::TillResult::SUCCESS) continue;
        ASSERT_EQ(session->farming.plant({x, z}, session->registry->get_crop(crop)),
                  FarmingSystem::PlantResult::SUCCESS);
        ASSERT_EQ(session->farming.water({x, z}), FarmingSystem::WaterResult::SUCCESS);
        --cells;
      }
    ASSERT_EQ(cells, 0) << "no room to plant " << crop;
  }
  std::string place(const std::string& kind) {
    auto definition = session->registry->get_placeable(kind);
    // The building materials are stocked first, and the first cell that fits is used. Callers must
    // check the result, since an empty id means that no cell fitted.
    for (const auto& [item, units] : definition->cost_materials) stock(item, units);
    for (int z = 0; z < session->grid.depth(); ++z)
      for (int x = 0; x < session->grid.width(); ++x)
        if (session->buildings.can_place(definition, {x, z}))
          return session->buildings.place(definition, {x, z});
    return "";
  }
  Json catch_up(double away, bool enabled = true) {
    return OfflineCatchUp::apply(clock, *session, LEFT, LEFT + away, enabled);
  }

  // Declaration order matters: the clock is built on the time source, and members are destroyed in
  // reverse, so the link goes first, while the clock and the session it joins still exist.
  StillTime time;
  GameClock clock{time};
  std::unique_ptr<FarmSession> session;
  ScopedConnection link;
};

// ---- how long, and the time away ----

struct TimesCase {
  const char* name;
  double saved_at;
  double now;
  bool enabled;
  bool paused;
  // The duration is how long the farm runs, while away is what the player is told. They differ
  // when the run is capped, switched off or paused.
  double duration;
  double away;
};

TEST(OfflineCatchUpDuration, RunsAtMostFourHoursAndReportsAFiniteTimeAway) {
  // The time of leaving counts only when it is finite and above zero, and now must be finite and
  // later. Even the smallest positive double passes: 30 minus it rounds to 30. At the other end
  // the time away is limited to MAX_AWAY_SECONDS, while the run is still cut to 14400 s.
  const TimesCase cases[] = {
      {"one hour", LEFT, LEFT + 3600, true, false, 3600, 3600},
      {"five hours", LEFT, LEFT + 18000, true, false, 14400, 18000},
      {"switched off", LEFT, LEFT + 7200, false, false, 0, 7200},
      {"left paused", LEFT, LEFT + 7200, true, true, 0, 7200},
      {"no time of leaving", 0, LEFT, true, false, 0, 0},
      {"negative time of leaving", -5, LEFT, true, false, 0, 0},
      {"clock went back", LEFT, LEFT - 600, true, false, 0, 0},
      {"same instant", LEFT, LEFT, true, false, 0, 0},
      {"NaN now", LEFT, NaN, true, false, 0, 0},
      {"NaN time of leaving", NaN, LEFT, true, false, 0, 0},
      {"infinite now", LEFT, INF, true, false, 0, 0},
      {"infinitely long ago", -INF, LEFT, true, false, 0, 0},
      {"time of leaving infinitely late", INF, LEFT, true, false, 0, 0},
      {"now at the end of the reals", 1.0, std::numeric_limits<double>::max(), true, false, 14400,
       OfflineCatchUp::MAX_AWAY_SECONDS},
      {"huge time of leaving, earlier now", std::numeric_limits<double>::max(), 1.0, true, false, 0, 0},
      {"tiniest time of leaving", std::numeric_limits<double>::denorm_min(), 30.0, true, false, 30, 30},
  };
  for (const TimesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OfflineCatchUp::duration(c.saved_at, c.now, c.enabled, c.paused), c.duration);
    const double away = OfflineCatchUp::away_seconds(c.saved_at, c.now);
    EXPECT_TRUE(std::isfinite(away));
    // Negative zero compares equal to zero, so the comparison below would let it through; the sign
    // bit is checked for that reason.
    EXPECT_FALSE(std::signbit(away));
    EXPECT_EQ(away, c.away);
  }
}

TEST(OfflineCatchUpApply, FiveHoursAwayRunsTheFullFourHoursOnTheClock) {
  Farm farm;
  int steps = 0;
  double longest = 0.0;
  ScopedConnection count = farm.clock.time_advanced.connect([&](double seconds) {
    ++steps;
    longest = std::max(longest, seconds);
  });
  const Json report = farm.catch_up(5 * 3600.0);
  EXPECT_EQ(report["seconds"], 14400.0);
  EXPECT_EQ(report["away_seconds"], 18000.0);
  EXPECT_EQ(report["capped"], true);
  // Four hours are 14400 s, which makes 1440 steps of 10 s. The fifth hour shows up in the time
  // away but is never simulated.
  EXPECT_EQ(steps, 1440);
  EXPECT_EQ(longest, OfflineCatchUp::STEP_SECONDS);
  EXPECT_EQ(farm.clock.elapsed_seconds(), 14400.0);
}

TEST(OfflineCatchUpApply, NothingRunsWhenSwitchedOffLeftPausedOrWithoutATimeOfLeaving) {
  struct Case {
    const char* name;
    double saved_at;
    double now;
    bool enabled;
    bool paused;
    double away;
  };
  // The time away is still reported when the run is switched off or the clock was left paused, but
  // it is zero when the two times make no usable span.
  const Case cases[] = {{"switched off", LEFT, LEFT + 7200, false, false, 7200},
                        {"left paused", LEFT, LEFT + 7200, true, true, 7200},
                        {"save without a time of leaving", 0, LEFT, true, false, 0},
                        {"time of leaving in the future", LEFT + 60, LEFT, true, false, 0},
                        {"now infinitely late", LEFT, INF, true, false, 0},
                        {"now not a number", LEFT, NaN, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm;
    // A planted carrot serves as a probe: its growth age would rise if even one step reached the
    // farm.
    farm.plant("carrot", 1);
    farm.clock.set_paused(c.paused);
    const Json report = OfflineCatchUp::apply(farm.clock, *farm.session, c.saved_at, c.now, c.enabled);
    // The whole report is compared, so a run of nothing must still carry all four fields, with an
    // empty list of entries.
    EXPECT_EQ(
        report,
        (Json{{"seconds", 0.0}, {"away_seconds", c.away}, {"capped", false}, {"entries", Json::array()}}));
    EXPECT_EQ(farm.clock.elapsed_seconds(), 0.0);
    EXPECT_EQ(farm.session->grid.growth_age(farm.session->farming.growing_cells().at(0)), 0.0);
  }
}

TEST(OfflineCatchUpApply, AClockStoppedPartWayReportsWhatRan) {
  Farm farm;
  int steps = 0;
  ScopedConnection stop = farm.clock.time_advanced.connect([&](double) {
    // The suspension arrives during the fifth step. That step still counts, so five steps of 10 s
    // give the 50 s reported.
    if (++steps == 5) farm.clock.set_application_suspended(true);
  });
  const Json report = farm.catch_up(5 * 3600.0);
  EXPECT_EQ(report["seconds"], 50.0);
  // Five hours exceed the limit, yet the run was cut short by the suspension and not by the limit,
  // so it does not count as capped.
  EXPECT_EQ(report["capped"], false);
  EXPECT_EQ(report["away_seconds"], 18000.0);
}

// ---- the summary ----

TEST(OfflineSummary, CropsGroupByKindInTheOrderTheFirstOfEachMatured) {
  Farm farm;
  farm.plant("wheat", 3);   // 45 s
  farm.plant("carrot", 1);  // 30 s, so it matures first
  const Json report = farm.catch_up(600);
  // Wheat was planted first but carrot comes first here, because entries follow the moment of
  // maturing. The three wheat plants share one entry with their quantities added.
  EXPECT_EQ(report["entries"],
            (Json::array({{{"kind", "crop"}, {"source", "carrot"}, {"item", "carrot"}, {"quantity", 1}},
                          {{"kind", "crop"}, {"source", "wheat"}, {"item", "wheat"}, {"quantity", 3}}})));
}

TEST(OfflineSummary, EachCompletedCycleCountsEveryOutputOfItsRecipe) {
  // The shipped recipes make one product each, so the mill's flour also leaves scraps here.
  RecordLoader loader(RecordLoader::default_root());
  // Copying the content copies the list but not the recipes it points to.
  auto content = std::make_shared<GameContent>(*loader.load<GameContent>("features/content/default_content"));
  for (auto& recipe : content->recipes) {
    if (recipe->id != "mill_flour") continue;
    // The recipe is copied, changed and put back in the list, so the loaded record that others may
    // share keeps its single output.
    auto two = std::make_shared<RecipeDefinition>(*recipe);
    two->outputs = {{"flour", 2}, {"crop_scraps", 1}};
    recipe = two;
  }
  auto registry = ContentRegistry::create(content, config().land->placeables);
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;
  Farm farm(5, registry);
  const std::string mill = farm.place("mill");
  ASSERT_FALSE(mill.empty());
  farm.stock("wheat", 6);
  ASSERT_TRUE(farm.session->processor.enqueue(mill, "mill_flour"));
  ASSERT_TRUE(farm.session->processor.enqueue(mill, "mill_flour"));
  // 600 s is enough for both queued batches. Two batches of 2 flour and 1 scrap give 4 and 2, with
  // one entry for each product.
  const Json report = farm.catch_up(600);
  EXPECT_EQ(report["entries"],
            (Json::array(
                {{{"kind", "production"}, {"source", "mill"}, {"item", "flour"}, {"quantity", 4}},
                 {{"kind", "production"}, {"source", "mill"}, {"item", "crop_scraps"}, {"quantity", 2}}})));
}

TEST(OfflineSummary, SalesComeFirstAndNewOrdersLastEachCountedOnce) {
  Farm farm;
  farm.stock("carrot", 3);
  farm.stock("carrot", 2, ItemQuality::SILVER);
  MarketQueue& stall = farm.session->market.queue(farm.session->market.active_id());
  ASSERT_TRUE(stall.send_items("carrot", 3));
  ASSERT_TRUE(stall.send_items("carrot@silver", 2));
  // Orders already on the board never count; the one declined leaves a slot that refills while away.
  const auto before = farm.session->orders.active_orders();
  ASSERT_GE(before.size(), 2u);
  ASSERT_TRUE(farm.session->orders.decline(before.front()));
  // The next id is noted after the decline and before the run, so the difference afterwards is the
  // number of orders that appeared while away.
  const std::int64_t first_new = farm.session->orders.next_id();
  const std::int64_t coins = farm.session->economy.get_balance();

  // This summary is built by the test, after the goods are sent and the order declined, so that it
  // can still be questioned once the run is over.
  OfflineSummary summary(*farm.session);
  const Json report = OfflineCatchUp::apply(farm.clock, summary, LEFT, LEFT + 14400);
  const Json& entries = report["entries"];
  ASSERT_GE(entries.size(), 2u) << entries.dump();
  // Three normal and two silver carrots merge into one sale of 5. The coins are taken from the
  // change in balance, so the test does not depend on the shipped prices.
  EXPECT_EQ(
      entries.front(),
      (Json{{"kind", "sale"}, {"quantity", 5}, {"coins", farm.session->economy.get_balance() - coins}}));
  const std::int64_t appeared = farm.session->orders.next_id() - first_new;
  ASSERT_GT(appeared, 0) << "the declined slot should have refilled";
  EXPECT_EQ(entries.back(), (Json{{"kind", "orders"}, {"quantity", appeared}}));

  // Detached after the run: later steps change nothing in it.
  EXPECT_FALSE(summary.is_attached());
  const Json after = summary.entries();
  // Another hour on the same clock would add to the entries if the summary were still listening.
  farm.clock.advance_unscaled(3600, 10);
  EXPECT_EQ(summary.entries(), after);
}

TEST(OfflineSummary, AnimalProductsGroupUnderTheirShelter) {
  Farm farm(12);
  const std::string coop = farm.place("chicken_coop");
  ASSERT_FALSE(coop.empty());
  ASSERT_TRUE(farm.session->animals.buy(coop, "chicken"));
  farm.stock("animal_feed", 10);
  // Three feed units go in although ten are in stock. Three meals of 45 s take 135 s, well within
  // the 600 s, so the run does not end before them.
  ASSERT_EQ(farm.session->animals.add_feed(coop, "animal_feed", 3), 3);
  const Json report = farm.catch_up(600);
  // Three meals of 45 s; manure every third meal.
  EXPECT_EQ(
      report["entries"],
      (Json::array(
          {{{"kind", "production"}, {"source", "chicken_coop"}, {"item", "egg"}, {"quantity", 3}},
           {{"kind", "production"}, {"source", "chicken_coop"}, {"item", "manure"}, {"quantity", 1}}})));
}

}  // namespace
}  // namespace brotelia
