// The order board during an offline catch-up: four hours of game time in 10-second steps, and the same
// time in one call. The cost should follow the number of deadlines and waits that fall due, not the
// number of steps.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/features/content/content_fixture.h"
#include "features/orders/order_board.h"

namespace brotelia {
namespace {

struct BenchFarm {
  BenchFarm() {
    testing_content::Fixture fixture;
    GameContent content = fixture.content();
    auto quick = std::make_shared<OrderTemplate>();
    quick->id = "quick";
    quick->item_pool.ids = {"carrot", "carrot_seed", "wood"};
    quick->deadline_days = 1;
    auto slow = std::make_shared<OrderTemplate>(*quick);
    slow->id = "slow";
    slow->deadline_days = 3;
    content.orders = {quick, slow};
    registry = ContentRegistry::create(std::make_shared<GameContent>(content));
    progression =
        std::make_unique<ProgressionSystem>(std::make_shared<ProgressionConfig>(), registry, 0, &economy);
    board = std::make_unique<OrderBoard>(inventory, economy, *progression, registry, 4, 240.0, 120.0);
    board->seed_rng(12345);
  }
  std::shared_ptr<const ContentRegistry> registry;
  InventorySystem inventory;
  EconomySystem economy;
  std::unique_ptr<ProgressionSystem> progression;
  std::unique_ptr<OrderBoard> board;
};

void BM_CatchUpInTenSecondSteps(benchmark::State& state) {
  for (auto _ : state) {
    BenchFarm farm;
    for (int i = 0; i < 14400 / 10; ++i) farm.board->advance(10.0);
    benchmark::DoNotOptimize(farm.board->next_id());
  }
}
BENCHMARK(BM_CatchUpInTenSecondSteps);

void BM_CatchUpInOneCall(benchmark::State& state) {
  for (auto _ : state) {
    BenchFarm farm;
    farm.board->advance(14400.0);
    benchmark::DoNotOptimize(farm.board->next_id());
  }
}
BENCHMARK(BM_CatchUpInOneCall);

}  // namespace
}  // namespace brotelia
