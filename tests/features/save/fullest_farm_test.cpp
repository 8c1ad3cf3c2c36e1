// The fullest farm a player can reach must always fit in a save file.
#include "../../../bench/fullest_farm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

namespace brotelia {
namespace {

TEST(FullestFarm, Builds) {
  const fullest::PackagedConfig& config = fullest::PackagedConfig::get();
  ASSERT_TRUE(config.ok()) << config.error;
  fullest::Outcome out;
  auto t0 = std::chrono::steady_clock::now();
  auto farm = fullest::build_fullest_farm(config, {}, &out);
  auto t1 = std::chrono::steady_clock::now();
  std::cout << "ms " << std::chrono::duration<double, std::milli>(t1 - t0).count() << " placed " << out.placed
            << " stored " << out.stored << " queues " << out.queues << " shelters " << out.shelters
            << " lots " << out.stall_lots << " crops " << out.crops << " problem '" << out.problem << "'\n";
  EXPECT_EQ(out.problem, "");
}

}  // namespace
}  // namespace brotelia
