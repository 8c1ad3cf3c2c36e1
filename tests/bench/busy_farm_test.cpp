// The busy farm the benchmarks run on: it really is busy, and the timed systems end ten minutes later
// in the same state whether the clock steps in tenths of a second or in the catch-up's ten seconds.
#include "../../bench/busy_farm.h"

#include <gtest/gtest.h>

#include <string>

namespace brotelia {
namespace {

using busy::BusyFarm;

TEST(BusyFarm, EverySystemHasWorkQueued) {
  BusyFarm farm;
  FarmSession& s = *farm.session;
  int processors = 0, shelters = 0;
  for (const std::string& id : s.grid.objects()->placed_ids()) {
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
  ASSERT_EQ(fine.state(), coarse.state());
  fine.run(600.0, 0.1);
  coarse.run(600.0, 10.0);
  std::string where;
  EXPECT_TRUE(busy::same_state(fine.state(), coarse.state(), 1e-6, &where))
      << "first difference at " << where;
  EXPECT_NE(fine.state(), BusyFarm().state());
}

}  // namespace
}  // namespace brotelia
