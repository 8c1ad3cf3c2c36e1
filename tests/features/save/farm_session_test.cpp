// The farm session on the shipped content: what a fresh and a loaded farm start with, where the seeds
// come from, the hotbar refill and assignment, and the grant of free buildings, including one due in
// the middle of another building's purchase.
#include "features/save/farm_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../../bench/packaged_config.h"
#include "core/pcg32.h"
#include "features/buildings/island_objects.h"

namespace brotelia {
namespace {

using packaged::PackagedConfig;
using Slots = std::array<std::string, FarmSession::HOTBAR_SIZE>;

const PackagedConfig& config() {
  const PackagedConfig& c = packaged::PackagedConfig::get();
  EXPECT_TRUE(c.ok()) << c.error;
  return c;
}

// The experience at which the packaged curve starts a level.
std::int64_t xp_of(std::int64_t level) {
  return config().progression->total_xp_for_level(level);
}

Json at_xp(std::int64_t xp, std::int64_t coins = 5000) {
  return Json::object({{"coins", coins}, {"progression", Json::object({{"xp", xp}})}});
}

// A seed source that records how often it was asked.
struct CountedSeeds {
  std::shared_ptr<int> draws = std::make_shared<int>(0);
  FarmSession::SeedSource source(std::uint32_t first) const {
    auto count = draws;
    return [count, first]() { return first + static_cast<std::uint32_t>((*count)++); };
  }
};

struct HotbarLog {
  int events = 0;
  ScopedConnection link;
  explicit HotbarLog(FarmSession& farm) : link(farm.hotbar_changed.connect([this] { ++events; })) {}
};

void stock(FarmSession& farm, const std::string& id, std::int64_t amount = 5) {
  ASSERT_TRUE(farm.inventory.add(farm.registry->get_item(id), amount)) << id;
}

std::optional<Cell> free_cell_for(FarmSession& farm, const Ref<PlaceableDefinition>& kind) {
  for (int z = 0; z < farm.grid.depth(); ++z)
    for (int x = 0; x < farm.grid.width(); ++x)
      if (farm.buildings.can_place(kind, {x, z})) return Cell{x, z};
  return std::nullopt;
}

std::vector<std::string> placed_of_kind(const FarmSession& farm, std::string_view def_id) {
  std::vector<std::string> ids;
  for (const std::string& id : farm.grid.objects()->placed_ids())
    if (farm.grid.objects()->definition_id_of(id) == def_id) ids.push_back(id);
  return ids;
}

// ---- construction ----

TEST(FarmSessionStart, FreshFarmStartsFromTheConfigurationAndFreshSeeds) {
  CountedSeeds seeds;
  auto farm = config().new_session(Json::object(), seeds.source(1000));
  EXPECT_EQ(*seeds.draws, 3);  // quality generator, order board, discovery
  EXPECT_EQ(farm->economy.get_balance(), config().shop->starting_coins);
  EXPECT_EQ(farm->progression.xp(), 0);
  EXPECT_EQ(farm->progression.level(), 1);
  EXPECT_EQ(farm->hotbar_slots, Slots{});
  EXPECT_EQ(farm->saved_clock.elapsed_seconds, 0.0);
  EXPECT_FALSE(farm->saved_clock.manually_paused);
  EXPECT_EQ(farm->saved_clock.speed, 1);
  EXPECT_EQ(farm->orders.rng().state(), Pcg32(1001).state());
  EXPECT_EQ(farm->discovery.seed_value(), 1002);
  EXPECT_EQ(farm->orders.slot_count(), FarmSession::ORDER_SLOTS);
  EXPECT_EQ(farm->orders.refresh_seconds(), FarmSession::ORDER_REFRESH_SECONDS);
  EXPECT_EQ(farm->orders.decline_seconds(), FarmSession::ORDER_DECLINE_SECONDS);
  EXPECT_EQ(farm->achievements.value("level_up"), 1);
  EXPECT_EQ(farm->registry, config().registry);  // already narrowed to the island's catalog
  EXPECT_EQ(farm->farming.scraps_item, farm->registry->get_item("crop_scraps"));
}

TEST(FarmSessionStart, LoadedFarmTakesCoinsAndExperienceAndWaitsForItsSavedSeeds) {
  struct Case {
    const char* name;
    Json snapshot;
    std::int64_t coins, xp;
  };
  const std::int64_t start = config().shop->starting_coins;
  const std::vector<Case> cases = {
      {"coins only", Json::object({{"coins", 77}}), 77, 0},
      {"progression without xp", Json::object({{"coins", 5}, {"progression", Json::object()}}), 5, 0},
      {"xp without coins", Json::object({{"progression", Json::object({{"xp", xp_of(3)}})}}), start,
       xp_of(3)},
      {"whole reals", Json::parse(R"({"coins": 12.0, "progression": {"xp": 41.0}})"), 12, 41},
      {"other sections only", Json::object({{"hotbar", Json::array()}}), start, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountedSeeds seeds;
    auto farm = config().new_session(c.snapshot, seeds.source(1000));
    EXPECT_EQ(*seeds.draws, 1);  // the quality generator only
    EXPECT_EQ(farm->economy.get_balance(), c.coins);
    EXPECT_EQ(farm->progression.xp(), c.xp);
    // The board's own construction seed, whatever the source says.
    auto other = config().new_session(c.snapshot, packaged::counting_seeds(5000));
    EXPECT_EQ(farm->orders.rng().state(), other->orders.rng().state());
    EXPECT_EQ(farm->discovery.seed_value(), 0);
    EXPECT_EQ(farm->achievements.value("level_up"), farm->progression.level());
  }
}

TEST(FarmSessionStart, CropQualitySeedsFollowTheSeedSource) {
  auto first_crop_seed = [](std::uint32_t first) {
    auto farm = config().new_session(at_xp(0), packaged::counting_seeds(first));
    stock(*farm, "carrot_seed");
    const auto carrot = farm->registry->get_crop("carrot");
    for (int z = 0; z < farm->grid.depth(); ++z)
      for (int x = 0; x < farm->grid.width(); ++x)
        if (farm->farming.till({x, z}) == FarmingSystem::TillResult::SUCCESS) {
          EXPECT_EQ(farm->farming.plant({x, z}, carrot), FarmingSystem::PlantResult::SUCCESS);
          return farm->grid.crop_seed({x, z});
        }
    ADD_FAILURE() << "no tillable cell";
    return std::int64_t{-1};
  };
  EXPECT_EQ(first_crop_seed(7), first_crop_seed(7));
  EXPECT_NE(first_crop_seed(7), first_crop_seed(8));
}

TEST(FarmSessionStart, DefaultSeedSourceGivesEachFreshFarmItsOwnBoard) {
  const PackagedConfig& c = config();
  FarmSession a(c.grid, c.registry, c.shop, c.land, Json::object(), c.progression);
  FarmSession b(c.grid, c.registry, c.shop, c.land, Json::object(), c.progression);
  // Two 32-bit draws colliding in both seeds would be a broken source, not bad luck.
  EXPECT_FALSE(a.orders.rng().state() == b.orders.rng().state() &&
               a.discovery.seed_value() == b.discovery.seed_value());
}

// ---- hotbar ----

TEST(FarmSessionHotbar, RefillPutsUnlockedSeedsInCropOrderThenConsumableTools) {
  auto farm = config().new_session(at_xp(0));
  HotbarLog log(*farm);
  stock(*farm, "wheat_seed");  // locked at level 1: never enters a slot, even in stock
  EXPECT_EQ(farm->hotbar_slots, Slots{});
  EXPECT_EQ(log.events, 0);
  stock(*farm, "fertilizer");
  stock(*farm, "carrot_seed");
  stock(*farm, "carrot");  // produce is no hotbar item
  EXPECT_EQ(farm->hotbar_slots, (Slots{"fertilizer", "carrot_seed", "", ""}));
  EXPECT_EQ(log.events, 2);

  // Reaching level 2 unlocks the wheat seed that was waiting in the barn.
  ASSERT_TRUE(farm->progression.add_xp(xp_of(2), "plant"));
  EXPECT_EQ(farm->hotbar_slots, (Slots{"fertilizer", "carrot_seed", "wheat_seed", ""}));
  EXPECT_EQ(log.events, 3);
}

TEST(FarmSessionHotbar, SlotThatRunsOutIsRefilledInTheSameRefill) {
  auto farm = config().new_session(at_xp(xp_of(5)));
  for (const char* seed : {"carrot_seed", "wheat_seed", "potato_seed", "lettuce_seed", "tomato_seed"})
    stock(*farm, seed);
  ASSERT_EQ(farm->hotbar_slots, (Slots{"carrot_seed", "wheat_seed", "potato_seed", "lettuce_seed"}));
  HotbarLog log(*farm);
  ASSERT_TRUE(farm->inventory.remove("wheat_seed", 5));
  EXPECT_EQ(farm->hotbar_slots, (Slots{"carrot_seed", "tomato_seed", "potato_seed", "lettuce_seed"}));
  EXPECT_EQ(log.events, 1);
  // A change that moves no slot says nothing.
  stock(*farm, "carrot_seed");
  EXPECT_EQ(log.events, 1);
}

TEST(FarmSessionHotbar, AssignSwapsOrKeepsAndRefusesWhatCannotSitThere) {
  auto farm = config().new_session(at_xp(xp_of(2)));
  stock(*farm, "carrot_seed");
  stock(*farm, "wheat_seed");
  stock(*farm, "potato_seed");  // level 3
  stock(*farm, "carrot");
  ASSERT_EQ(farm->hotbar_slots, (Slots{"carrot_seed", "wheat_seed", "", ""}));
  HotbarLog log(*farm);

  struct Refusal {
    int index;
    const char* id;
  };
  for (const Refusal& r : std::vector<Refusal>{{-1, "carrot_seed"},
                                               {4, "carrot_seed"},
                                               {2, "potato_seed"},
                                               {2, "fertilizer"},  // stock 0
                                               {2, "carrot"},
                                               {2, "no_such_item"}}) {
    EXPECT_FALSE(farm->assign_hotbar(r.index, r.id)) << r.index << " " << r.id;
  }
  EXPECT_EQ(farm->hotbar_slots, (Slots{"carrot_seed", "wheat_seed", "", ""}));

  EXPECT_TRUE(farm->assign_hotbar(1, "wheat_seed"));
  EXPECT_EQ(log.events, 0);

  EXPECT_TRUE(farm->assign_hotbar(3, "wheat_seed"));
  EXPECT_EQ(farm->hotbar_slots, (Slots{"carrot_seed", "", "", "wheat_seed"}));
  EXPECT_TRUE(farm->assign_hotbar(3, "carrot_seed"));
  EXPECT_EQ(farm->hotbar_slots, (Slots{"wheat_seed", "", "", "carrot_seed"}));
  EXPECT_EQ(log.events, 2);
}

TEST(FarmSessionHotbar, SeedUnlockFollowsItemAndCrop) {
  auto farm = config().new_session(at_xp(xp_of(2)));
  EXPECT_TRUE(farm->is_seed_unlocked("carrot_seed"));
  EXPECT_TRUE(farm->is_seed_unlocked("wheat_seed"));
  EXPECT_TRUE(farm->is_seed_unlocked("fertilizer"));
  EXPECT_FALSE(farm->is_seed_unlocked("potato_seed"));
  EXPECT_FALSE(farm->is_seed_unlocked("carrot"));
  EXPECT_FALSE(farm->is_seed_unlocked(""));
}

// ---- granted buildings ----

TEST(FarmSessionGrant, DueBuildingIsGrantedOnceBesideTheMarket) {
  auto farm = config().new_session(at_xp(0));
  EXPECT_TRUE(farm->grant_objects().empty());  // the order board waits for level 3

  ASSERT_TRUE(farm->progression.add_xp(xp_of(3), "plant"));  // the level-up grants it
  const auto boards = placed_of_kind(*farm, "order_board");
  ASSERT_EQ(boards.size(), 1u);
  // The packaged market stands at (10, 8) with a 2 x 2 footprint: the cell past its far x edge on its
  // last row is free.
  EXPECT_EQ(farm->grid.objects()->anchor_of(boards[0]), (Cell{12, 9}));
  EXPECT_TRUE(farm->grant_objects().empty());

  // Stored in the depot still counts as owned.
  ASSERT_TRUE(farm->buildings.remove(boards[0]));
  EXPECT_TRUE(farm->grant_objects().empty());
  EXPECT_TRUE(placed_of_kind(*farm, "order_board").empty());
}

TEST(FarmSessionGrant, LoadedFarmIsGrantedWhatItIsDueWhenAsked) {
  auto farm = config().new_session(at_xp(xp_of(3)));
  EXPECT_TRUE(placed_of_kind(*farm, "order_board").empty());  // construction grants nothing
  const auto granted = farm->grant_objects();
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(placed_of_kind(*farm, "order_board"), granted);
}

// A first build whose experience reaches the grant's level used to leave the grant refused by the
// building rules' busy flag until the next level-up or start.
TEST(FarmSessionGrant, BuildingDueFromALevelUpInsideAPurchaseAppearsAtOnce) {
  auto farm = config().new_session(at_xp(xp_of(3) - 10));
  ASSERT_EQ(farm->progression.level(), 2);
  const auto flower_bed = farm->registry->get_placeable("flower_bed");
  const auto spot = free_cell_for(*farm, flower_bed);
  ASSERT_TRUE(spot);
  std::vector<std::string> placed;
  ScopedConnection link =
      farm->buildings.placed.connect([&](const std::string& id) { placed.push_back(id); });

  const std::string bed = farm->buildings.place(flower_bed, *spot);
  ASSERT_FALSE(bed.empty());
  EXPECT_EQ(farm->progression.level(), 3);
  const auto boards = placed_of_kind(*farm, "order_board");
  ASSERT_EQ(boards.size(), 1u);
  // The grant follows the purchase it came from.
  EXPECT_EQ(placed, (std::vector<std::string>{bed, boards[0]}));
}

TEST(FarmSessionGrant, GrantCellFallsBackFromStallToBarnToGridCentre) {
  auto farm = config().new_session(at_xp(0));
  IslandObjects& objects = *farm->grid.objects();
  EXPECT_EQ(farm->grant_cell(), (Cell{12, 9}));

  // A turned stall: its far x edge on its last row turns with it.
  ASSERT_TRUE(farm->buildings.move("market", {10, 8}, 1));
  const auto market = objects.definition("market");
  const Cell turned = market->rotated_cell({market->footprint.x, market->footprint.y - 1}, 1);
  EXPECT_EQ(farm->grant_cell(), (Cell{10 + turned.x, 8 + turned.z}));

  // A stall parked off the island is passed over for the barn at (10, 6): the cell past its far z edge.
  objects.set_anchor("market", FarmGrid::INVALID_CELL);
  objects.mark_changed();
  EXPECT_EQ(farm->grant_cell(), (Cell{10, 8}));

  ASSERT_TRUE(objects.remove_anchor("barn"));
  objects.mark_changed();
  EXPECT_EQ(farm->grant_cell(), (Cell{farm->grid.width() / 2, farm->grid.depth() / 2}));
}

TEST(FarmSessionGrant, OldLandWithoutObjectsGrantsNothing) {
  const PackagedConfig& c = config();
  RecordLoader loader(RecordLoader::default_root());
  auto old_grid = loader.load<GridConfig>("features/grid/default_grid");
  auto old_land = loader.load<ExpansionConfig>("features/expansion/default_expansion");
  ASSERT_TRUE(old_grid && old_land) << loader.first_error();
  FarmSession farm(old_grid, c.registry, c.shop, old_land, at_xp(xp_of(5)), c.progression, {},
                   packaged::counting_seeds());
  EXPECT_EQ(farm.grid.objects(), nullptr);
  EXPECT_EQ(farm.registry->placeables(), nullptr);
  EXPECT_TRUE(farm.grant_objects().empty());
  EXPECT_EQ(farm.grant_cell(), (Cell{old_grid->width / 2, old_grid->depth / 2}));
}

// ---- wiring ----

TEST(FarmSessionWiring, NewStallGetsItsQueueAsSoonAsItIsPlaced) {
  auto farm = config().new_session(at_xp(xp_of(9), 100000));
  ASSERT_GE(farm->progression.level(), 9);
  const auto stand = farm->registry->get_placeable("market_stand");
  stock(*farm, "wood", 12);
  stock(*farm, "stone", 4);
  const auto spot = free_cell_for(*farm, stand);
  ASSERT_TRUE(spot);
  const std::string id = farm->buildings.place(stand, *spot);
  ASSERT_FALSE(id.empty());
  const auto known = farm->market.known_ids();
  EXPECT_NE(std::find(known.begin(), known.end(), id), known.end());
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

TEST(FarmSessionWiring, LevelUpReachesLedgerAndChainBeforeTheHotbarAndTipsLast) {
  auto farm = config().new_session(at_xp(0));
  stock(*farm, "wheat_seed");
  stock(*farm, "potato_seed");
  std::vector<std::string> heard;
  ScopedConnection hotbar = farm->hotbar_changed.connect([&] {
    heard.push_back("hotbar ledger=" + std::to_string(farm->achievements.value("level_up")) +
                    " tips=" + std::to_string(farm->first_time_tips.pending().size()));
  });
  ASSERT_TRUE(farm->progression.add_xp(xp_of(2), "plant"));
  ASSERT_TRUE(farm->progression.add_xp(xp_of(3) - xp_of(2), "plant"));
  // Each level refills once; the "orders" tip of level 3 arrives after that refill.
  EXPECT_EQ(heard, (std::vector<std::string>{"hotbar ledger=2 tips=0", "hotbar ledger=3 tips=0"}));
  ASSERT_EQ(farm->first_time_tips.pending().size(), 1u);
  EXPECT_EQ(farm->first_time_tips.current().value("id", ""), "orders");
}

TEST(FarmSessionWiring, TutorialHelpAndRescueComeFromTheObjectiveChain) {
  auto broke = config().new_session(Json::object({{"coins", 0}}));
  EXPECT_EQ(broke->objective_help(), "broke");
  const std::int64_t paid = broke->rescue_tutorial();
  EXPECT_GT(paid, 0);
  EXPECT_EQ(broke->economy.get_balance(), paid);
  EXPECT_EQ(broke->rescue_tutorial(), 0);

  auto fresh = config().new_session();
  EXPECT_EQ(fresh->rescue_tutorial(), 0);
  EXPECT_EQ(fresh->economy.get_balance(), config().shop->starting_coins);
}

// A newcomer who cut the young carrots with the sickle and spent the last coins elsewhere, while the
// goal is to water the beds: no coin, no seed, no crop, nothing to sell. The rescue pays one seed, and
// the farm can start again.
TEST(FarmSessionWiring, StrandedNewcomerIsRescuedAtAGoalThatAsksForNoSeeds) {
  auto farm = config().new_session();
  farm->farming.set_simulation_active(true);
  farm->shop.set_simulation_active(true);
  ASSERT_EQ(farm->shop.buy("carrot_seed", 3), ShopSystem::Result::SUCCESS);
  std::vector<Cell> beds;
  for (int x = 0; x < farm->grid.width() && beds.size() < 3; ++x) {
    for (int z = 0; z < farm->grid.depth() && beds.size() < 3; ++z) {
      if (farm->farming.till({x, z}) == FarmingSystem::TillResult::SUCCESS) beds.push_back({x, z});
    }
  }
  ASSERT_EQ(beds.size(), 3u);
  for (Cell bed : beds) {
    ASSERT_EQ(farm->farming.plant(bed, farm->registry->get_crop("carrot")),
              FarmingSystem::PlantResult::SUCCESS);
  }
  ASSERT_EQ(farm->objectives.current()->id, "water_beds");
  for (Cell bed : beds) ASSERT_EQ(farm->farming.use_sickle(bed), FarmingSystem::HarvestResult::REMOVED);
  // Whatever the cut left in the barn is sold, and every coin spent.
  for (const auto& [stack, quantity] : farm->inventory.get_stacks()) {
    (void)farm->shop.sell(stack, quantity);
  }
  ASSERT_TRUE(farm->economy.spend(farm->economy.get_balance()));
  ASSERT_EQ(farm->objective_help(), "");

  const std::int64_t paid = farm->rescue_tutorial();
  EXPECT_GT(paid, 0);
  EXPECT_EQ(farm->rescue_tutorial(), 0);
  // Exactly one seed of the cheapest crop the player may plant.
  bool bought = false;
  for (const auto& crop : farm->registry->get_crops()) {
    if (farm->shop.buy(crop->seed_item->id) != ShopSystem::Result::SUCCESS) continue;
    EXPECT_EQ(farm->economy.get_balance(), 0) << crop->id;
    EXPECT_EQ(farm->farming.plant(beds[0], crop), FarmingSystem::PlantResult::SUCCESS) << crop->id;
    bought = true;
    break;
  }
  EXPECT_TRUE(bought);
}

TEST(FarmSessionWiring, BoughtLotsCountAsOwned) {
  auto farm = config().new_session(at_xp(xp_of(20), 1000000));
  EXPECT_EQ(farm->lots_owned(), 0);
  int bought = 0;
  for (const auto& area : config().land->areas)
    if (farm->expansion.purchase(area->id) == ExpansionSystem::Result::SUCCESS) ++bought;
  ASSERT_GT(bought, 0);
  EXPECT_EQ(farm->lots_owned(), bought);
}

}  // namespace
}  // namespace brotelia
