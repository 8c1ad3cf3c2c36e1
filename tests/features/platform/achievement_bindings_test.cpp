/*
 * Drives the farming, building, shop, land, order, processing and animal systems through the
 * bindings and checks which statistics of the ledger move. Farm builds the systems over the
 * packaged content, and the bindings turn their signals into ledger records. A test must attach
 * the bindings before it acts, because a signal emitted earlier is not counted. Some tests perform
 * the whole action, while others emit a system's signal themselves to choose its values freely.
 */
#include "features/platform/achievement_bindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../../bench/packaged_config.h"
#include "core/ref.h"
#include "features/animals/animal_system.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/expansion_system.h"
#include "features/farming/farming_system.h"
#include "features/grid/farm_grid.h"
#include "features/grid/grid_config.h"
#include "features/inventory/inventory_system.h"
#include "features/orders/order_board.h"
#include "features/platform/achievements.h"
#include "features/processing/processor_system.h"
#include "features/progression/progression_config.h"
#include "features/progression/progression_system.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_config.h"
#include "features/shop/shop_system.h"

namespace brotelia {
namespace {

// The packaged island, content and catalog, loaded once for every test.
using Packaged = packaged::PackagedConfig;

// Every system the bindings listen to, as the session builds them, over the packaged content.
struct Farm {
  // Members are built in the order they are declared below, not in the order of this list, so a
  // system must stay declared after those it is handed. The barn is missing here because it is
  // default-built, still ahead of the farming system that takes its address. The level is turned
  // into the total experience that reaches it.
  explicit Farm(std::int64_t level = 10)
      : packaged(Packaged::get()),
        grid(*packaged.grid, packaged.land),
        wallet(100000),
        progression(packaged.progression, packaged.registry, packaged.progression->total_xp_for_level(level),
                    &wallet),
        farming(&grid, &barn, &progression),
        shop(barn, wallet, packaged.registry, progression),
        buildings(grid, barn, wallet, progression, &shop),
        expansion(grid, wallet, packaged.land, 5, &progression),
        orders(barn, wallet, progression, packaged.registry),
        processor(grid.objects(), barn, packaged.registry, progression),
        animals(grid.objects(), barn, wallet, packaged.registry, progression),
        market(shop, barn, wallet, *packaged.shop, grid.objects()) {}

  // Attaches all the optional systems too. Calling it again replaces the bindings, since emplace
  // destroys the earlier ones before it builds the new.
  void bind_all() {
    bindings.emplace(ledger, farming, orders, progression, buildings, &wallet, &market, &shop, &processor,
                     &animals, &expansion, &grid);
  }

  // The id must name a packaged placeable: build reads the material costs straight from the
  // result.
  Ref<PlaceableDefinition> kind(const std::string& id) const { return packaged.registry->get_placeable(id); }
  // The first free anchor on owned land where the building rules accept that kind.
  std::string build(const std::string& id) {
    // The materials go into the barn first, because the purchase below is a real one that has to
    // be paid for.
    for (const auto& [item, quantity] : kind(id)->cost_materials)
      barn.add(packaged.registry->get_item(item), quantity, false);
    // Scans row by row, so {1, 0} is tried before {0, 1}, and returns the id of the placed object
    // at the first cell that accepts it.
    for (int z = 0; z < packaged.grid->depth; ++z)
      for (int x = 0; x < packaged.grid->width; ++x)
        if (buildings.can_place(kind(id), {x, z})) return buildings.place(kind(id), {x, z});
    // No cell accepted the kind. Callers assert that the id is not empty before they rely on the
    // object.
    return "";
  }

  // A reference to the shared configuration, not a copy. It comes first because the initialisers
  // of the systems read from it.
  const Packaged& packaged;
  FarmGrid grid;
  InventorySystem barn;
  EconomySystem wallet;
  ProgressionSystem progression;
  FarmingSystem farming;
  ShopSystem shop;
  BuildSystem buildings;
  ExpansionSystem expansion;
  OrderBoard orders;
  ProcessorSystem processor;
  AnimalSystem animals;
  MarketHub market;
  // Belongs to this farm alone, so counts start from zero in each test that builds its own Farm.
  Achievements ledger{Achievements::default_catalog()};
  // Empty until a test attaches it. It is declared last and so destroyed first, while the systems
  // and the ledger it was given still exist.
  std::optional<AchievementBindings> bindings;
};

// The other tests use the same configuration without asking whether it loaded, so a broken load is
// reported here together with its message.
TEST(AchievementBindingsTest, PackagedWorldLoads) {
  const Packaged& p = Packaged::get();
  ASSERT_TRUE(p.ok()) << p.error;
}

// Runs the real sequence of till, plant, water, wait and harvest. Planting feeds the species list
// and harvesting the harvest count, so both end at 1 from a single crop.
TEST(AchievementBindingsTest, GrowingAndHarvestingACropCountsTheHarvestAndTheSpecies) {
  Farm farm(1);
  farm.bind_all();
  const Cell cell{8, 8};
  auto carrot = farm.packaged.registry->get_crop("carrot");
  ASSERT_TRUE(carrot);
  farm.barn.add(carrot->seed_item, 2, false);
  ASSERT_EQ(farm.farming.till(cell), FarmingSystem::TillResult::SUCCESS);
  ASSERT_EQ(farm.farming.plant(cell, carrot), FarmingSystem::PlantResult::SUCCESS);
  ASSERT_EQ(farm.farming.water(cell), FarmingSystem::WaterResult::SUCCESS);
  // One second past the growth time, so the crop is not left exactly on the boundary when it is
  // harvested.
  farm.farming.advance_time(carrot->growth_duration_seconds + 1);
  ASSERT_EQ(farm.farming.harvest(cell, true), FarmingSystem::HarvestResult::SUCCESS);

  EXPECT_EQ(farm.ledger.value("harvested"), 1);
  EXPECT_EQ(farm.ledger.value("species_planted"), 1);
  EXPECT_EQ(farm.ledger.planted(), std::vector<std::string>{"carrot"});
  EXPECT_TRUE(farm.ledger.is_unlocked("first_harvest"));
  // Planting experience may raise the level; the ledger holds what progression reached.
  EXPECT_EQ(farm.ledger.value("level_up") > 1, farm.progression.level() > 1);
}

// Emits the harvest signals directly, which lets quality and giant size be set without growing
// anything. Gold counts harvests, not units: 9 carrots of quality 2 add 1, and a giant of the same
// quality brings the total to 2.
TEST(AchievementBindingsTest, GoldAndGiantHarvests) {
  struct Case {
    int quality;
    bool giant;
    std::int64_t gold;
  };
  // A giant crop of gold or better adds two: one for its produce and one for the giant itself.
  const std::vector<Case> cases = {{0, false, 0}, {1, false, 0}, {2, false, 1}, {3, false, 1},
                                   {1, true, 0},  {2, true, 2},  {3, true, 2}};
  for (const auto& c : cases) {
    // A new farm for each case, as the ledger only adds up and would carry the counts of the case
    // before.
    Farm farm;
    farm.bind_all();
    auto carrot = farm.packaged.registry->get_crop("carrot");
    farm.farming.harvested.emit({8, 8}, carrot);
    farm.farming.produce_harvested.emit({8, 8}, carrot, 9, c.quality);
    if (c.giant) farm.farming.giant_harvested.emit({7, 7}, carrot, 9, c.quality);
    EXPECT_EQ(farm.ledger.value("harvested"), 1) << c.quality;
    EXPECT_EQ(farm.ledger.value("gold_harvested"), c.gold) << c.quality << c.giant;
    EXPECT_EQ(farm.ledger.value("giant_harvested"), c.giant ? 1 : 0);
  }
}

// Both purchases raise the placed count to 2, but the mill count stays at 1 because the bench is
// of another kind.
TEST(AchievementBindingsTest, OnlyBoughtObjectsCountAndOnlyAPlacedMillIsAMill) {
  Farm farm;
  farm.bind_all();
  ASSERT_FALSE(farm.build("mill").empty());
  const std::string bench = farm.build("bench");
  ASSERT_FALSE(bench.empty());
  EXPECT_EQ(farm.ledger.value("placed"), 2);
  EXPECT_EQ(farm.ledger.value("mill_built"), 1);
  EXPECT_TRUE(farm.ledger.is_unlocked("mill_built"));

  // Putting an object back from the depot is not a purchase.
  ASSERT_TRUE(farm.buildings.remove(bench));
  ASSERT_TRUE(farm.buildings.undo_remove());
  EXPECT_EQ(farm.ledger.value("placed"), 2);

  // A purchase announced for an id the object layer does not hold counts as placed but not as a mill.
  farm.buildings.purchased.emit("mill_999");
  EXPECT_EQ(farm.ledger.value("placed"), 3);
  EXPECT_EQ(farm.ledger.value("mill_built"), 1);
}

TEST(AchievementBindingsTest, LandPurchasesRecordTheOwnedLots) {
  Farm farm;
  farm.bind_all();
  EXPECT_EQ(farm.bindings->lots_owned(), 0);  // the starting lot is not bought
  std::int64_t bought = 0;
  // A refused purchase is skipped and the next area tried, so the test does not depend on which
  // lots are on sale first. The assertion after the loop makes sure that two really were bought.
  for (const auto& area : farm.expansion.get_areas()) {
    if (bought == 2) break;
    if (farm.expansion.purchase(area->id) == ExpansionSystem::Result::SUCCESS) ++bought;
  }
  ASSERT_EQ(bought, 2);
  EXPECT_EQ(farm.bindings->lots_owned(), 2);
  EXPECT_EQ(farm.ledger.value("lots_owned"), 2);
  // Not saved: a reload rebuilds it from the land.
  EXPECT_FALSE(farm.ledger.snapshot()["statistics"].contains("lots_owned"));
}

TEST(AchievementBindingsTest, LevelsSalesEarningsAndOrders) {
  Farm farm(1);
  farm.bind_all();
  // Adds the whole experience total of level 5 to a farm at level 1, which is enough to reach
  // level 5 whatever it already had.
  ASSERT_TRUE(farm.progression.add_xp(farm.packaged.progression->total_xp_for_level(5), "order"));
  EXPECT_EQ(farm.ledger.value("level_up"), farm.progression.level());
  EXPECT_TRUE(farm.ledger.is_unlocked("level_5"));

  // Coins may have been counted before this point, since the progression also holds the wallet, so
  // the sale is measured as a difference.
  const std::int64_t earned_before = farm.ledger.value("coins_earned");
  auto carrot = farm.packaged.registry->get_item("carrot");
  farm.barn.add(carrot, 4, false);
  ASSERT_EQ(farm.shop.sell("carrot", 3), ShopSystem::Result::SUCCESS);
  EXPECT_EQ(farm.ledger.value("sold"), 3);
  EXPECT_EQ(farm.ledger.value("coins_earned") - earned_before, 3 * farm.shop.sell_price("carrot"));
  // Market sales feed the same statistic as shop sales: 3 from the shop and 5 from here make 8.
  // The quality suffix does not matter to the count.
  farm.market.sold.emit("carrot@gold", 5);
  EXPECT_EQ(farm.ledger.value("sold"), 8);
  // Income that is not counted (a restored balance) is not earned.
  const std::int64_t earned = farm.ledger.value("coins_earned");
  farm.wallet.earn(50, true, false);
  EXPECT_EQ(farm.ledger.value("coins_earned"), earned);

  // A delivery: the board's reputation is read once the delivery is complete.
  farm.orders.advance(1.0);
  std::vector<Json> open = farm.orders.active_orders();
  ASSERT_FALSE(open.empty());
  const Json order = open.front();
  for (const auto& [key, quantity] : order["items"].items()) {
    // An order key may carry a quality after '@': "carrot@gold" is looked up as "carrot". Without
    // '@', find returns npos and substr keeps the whole key.
    auto item = farm.packaged.registry->get_item(key.substr(0, key.find('@')));
    ASSERT_TRUE(item) << key;
    farm.barn.add(item, quantity.get<std::int64_t>(), false);
  }
  ASSERT_TRUE(farm.orders.deliver(order)) << order.dump();
  EXPECT_EQ(farm.ledger.value("order_completed"), 1);
  EXPECT_EQ(farm.ledger.value("reputation"), farm.orders.reputation());
  EXPECT_EQ(farm.ledger.value("reputation"), 1);
}

// Here the recipe or product decides what is counted, not the building id: "building_1" serves for
// bread and fertilizer alike.
TEST(AchievementBindingsTest, BatchesAnimalsAndMilk) {
  Farm farm;
  farm.bind_all();
  struct Case {
    const char* recipe;
    const char* statistic;
  };
  for (const Case& c : {Case{"bakery_bread", "bread_made"}, Case{"composter_fertilizer", "composted"}}) {
    farm.processor.completed.emit("building_1", c.recipe);
    farm.processor.completed.emit("building_1", c.recipe);
    EXPECT_EQ(farm.ledger.value(c.statistic), 2) << c.recipe;
  }
  // Flour must leave the bread and compost counts at 2, the cow must not count as a chicken, and
  // the 4 eggs must stay out of the milk total of 3 + 2 = 5.
  farm.processor.completed.emit("mill_1", "mill_flour");
  farm.animals.bought.emit("coop_1", "chicken");
  farm.animals.bought.emit("cowshed_1", "cow");
  farm.animals.produced.emit("cowshed_1", "milk", 3);
  farm.animals.produced.emit("coop_1", "egg", 4);
  farm.animals.produced.emit("cowshed_1", "milk", 2);
  EXPECT_EQ(farm.ledger.value("bread_made"), 2);
  EXPECT_EQ(farm.ledger.value("composted"), 2);
  EXPECT_EQ(farm.ledger.value("chickens"), 1);
  EXPECT_EQ(farm.ledger.value("milk_collected"), 5);
}

TEST(AchievementBindingsTest, OptionalSystemsAreListenedToOnlyWhenGivenAndUntilTheBindingsEnd) {
  Farm farm;
  // Passes just the required systems, leaving the optional ones out, so the signals emitted next
  // have no listener that writes to the ledger.
  farm.bindings.emplace(farm.ledger, farm.farming, farm.orders, farm.progression, farm.buildings);
  farm.wallet.earn(10);
  farm.market.sold.emit("carrot", 2);
  farm.shop.sold.emit("carrot", 2);
  farm.processor.completed.emit("bakery_1", "bakery_bread");
  farm.animals.bought.emit("coop_1", "chicken");
  ASSERT_FALSE(farm.build("mill").empty());  // no grid given: bought, but not counted as a mill
  ASSERT_EQ(farm.expansion.purchase("east"), ExpansionSystem::Result::SUCCESS);
  EXPECT_EQ(farm.bindings->lots_owned(), 0);
  for (const char* statistic : {"coins_earned", "sold", "bread_made", "chickens", "mill_built", "lots_owned"})
    EXPECT_EQ(farm.ledger.value(statistic), 0) << statistic;
  // Buildings are a required system, so the mill still counts as placed although nothing could
  // look up its kind.
  EXPECT_EQ(farm.ledger.value("placed"), 1);

  // Land needs both the land rules and the grid.
  farm.bindings.emplace(farm.ledger, farm.farming, farm.orders, farm.progression, farm.buildings, nullptr,
                        nullptr, nullptr, nullptr, nullptr, &farm.expansion);
  // The lot "east" was bought above, yet the count stays 0 without the grid.
  EXPECT_EQ(farm.bindings->lots_owned(), 0);

  // Destroying the bindings ends their connections, so the harvest emitted below leaves the ledger
  // at 0.
  farm.bindings.reset();
  auto carrot = farm.packaged.registry->get_crop("carrot");
  farm.farming.harvested.emit({8, 8}, carrot);
  EXPECT_EQ(farm.ledger.value("harvested"), 0);
}

}  // namespace
}  // namespace brotelia
