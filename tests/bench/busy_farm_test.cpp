// The busy farm the benchmarks run on: it really is busy, and the timed systems end ten minutes later
// in the same state whether the clock steps in tenths of a second or in the catch-up's ten seconds.
#include "../../bench/busy_farm.h"

#include <gtest/gtest.h>

#include <string>

#include "features/time/offline_catch_up.h"

namespace brotelia {
namespace {

using busy::BusyFarm;

TEST(BusyFarm, EverySystemHasWorkQueued) {
  BusyFarm farm;
  FarmSession& s = *farm.session;
  int processors = 0, shelters = 0;
  for (const std::string& id : s.grid.objects()->placed_ids()) {
    // A placed object counts as a processor if it has recipes and as a shelter if it lists
    // species; one with neither is passed over.
    if (!s.processor.recipes(id).empty()) {
      ++processors;
      EXPECT_EQ(static_cast<int>(s.processor.queue(id).size()), s.processor.capacity(id)) << id;
    }
    if (!s.animals.species(id).empty()) {
      ++shelters;
      EXPECT_EQ(static_cast<int>(s.animals.animals(id).size()), s.animals.capacity(id)) << id;
      EXPECT_EQ(s.animals.feeder_units(id), AnimalSystem::FEEDER_CAPACITY) << id;
    }
  }
  EXPECT_GE(processors, 10);
  EXPECT_GE(shelters, 4);
  ASSERT_GE(s.market.ids().size(), 2u);
  for (const std::string& id : s.market.ids()) {
    const MarketQueue& queue = s.market.queue(id);
    EXPECT_EQ(static_cast<std::int64_t>(queue.lots.size()), queue.slot_count) << id;
  }
  EXPECT_EQ(static_cast<std::int64_t>(s.orders.active_orders().size()), s.orders.slot_count());
  EXPECT_GE(s.farming.growing_cells().size(), 200u);
}

TEST(BusyFarm, ShortAndLongStepsEndInTheSameState) {
  BusyFarm fine, coarse;
  // Both farms must start equal, or a later difference could come from the setup and not from the
  // step length.
  ASSERT_EQ(fine.state(), coarse.state());
  fine.run(600.0, 0.1);
  coarse.run(600.0, 10.0);
  // The same 600 seconds take 6000 steps on one farm and 60 on the other. Sums of reals round
  // differently over so many steps, hence the tolerance of 1e-6.
  std::string where;
  EXPECT_TRUE(busy::same_state(fine.state(), coarse.state(), 1e-6, &where))
      << "first difference at " << where;
  // Two farms that never moved would match as well, so this proves that the run changed something.
  EXPECT_NE(fine.state(), BusyFarm().state());
}

TEST(BusyFarm, FourHourCatchUpStepsTheWiredSystemsAndReportsEveryKind) {
  BusyFarm away, stepped;
  busy::StillTime time;
  GameClock clock(time);
  away.wire(clock);
  // The absence is 5 * 3600 = 18000 seconds, while the farm to compare with runs for MAX_SECONDS.
  // Both use the same step, so their states must match exactly.
  const Json report = OfflineCatchUp::apply(clock, *away.session, 1000.0, 1000.0 + 5 * 3600.0);
  stepped.run(OfflineCatchUp::MAX_SECONDS, OfflineCatchUp::STEP_SECONDS);
  EXPECT_EQ(away.state(), stepped.state());

  const Json& entries = report["entries"];
  ASSERT_GE(entries.size(), 3u) << entries.dump();
  EXPECT_EQ(entries.front()["kind"], "sale");
  bool crops = false, products = false;
  // Starts at 1 because the sale entry comes first; no second one may follow it.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const std::string kind = entries[i]["kind"];
    crops = crops || kind == "crop";
    products = products || kind == "production";
    if (kind == "orders") {
      EXPECT_EQ(i, entries.size() - 1) << "orders come last";
    }
    EXPECT_NE(kind, "sale");
  }
  EXPECT_TRUE(crops);
  EXPECT_TRUE(products);
}

}  // namespace
}  // namespace brotelia
