/*
 * Plays ObjectiveBindings against real game systems: actions on a Farm raise events that move a
 * chain of goals forward, and the tests check the progress, the live values and the help or coins
 * offered to a player who is stuck. Content supplies the items, prices and island, and Farm wires
 * the systems on top and records completed goals and rescues. Goals are worked off in list order,
 * so an event counts only for the goal active at that moment.
 */
#include "features/objectives/objective_bindings.h"

#include <gtest/gtest.h>

#include <map>

#include "features/animals/animal_system.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_test_content.h"
#include "features/content/content_fixture.h"
#include "features/expansion/expansion_system.h"
#include "features/farming/farming_system.h"
#include "features/grid/farm_grid.h"
#include "features/orders/order_board.h"
#include "features/processing/processor_system.h"
#include "features/shop/market_hub.h"
#include "features/shop/shop_system.h"

namespace brotelia {
namespace {

using namespace testing_content;

constexpr std::int64_t MAX = EconomySystem::MAX_COINS;

// An empty subject leaves the goal open to any item or place, as the tilling and watering goals
// use it.
Ref<ObjectiveDefinition> goal(const std::string& id, const std::string& event, std::int64_t target,
                              std::string subject = {}) {
  auto d = std::make_shared<ObjectiveDefinition>();
  d->id = id;
  d->text = "Objetivo " + id;
  d->event = event;
  d->subject = std::move(subject);
  d->target = target;
  return d;
}

// The content fixture plus a market stall, a dairy that processes, a flower decoration, a radish whose
// cheap seed unlocks only at level 3 and a gold bar priced at the coin ceiling. A 10 x 10 island whose
// home lot (x 0..5, z 0..3) holds the market at (5, 3); the lots "east" and "south" are for sale.
struct Content {
  // The initialisers below run in declaration order and build on each other: the catalog reads
  // base, the island needs the catalog, and the registry needs the catalog and the three extra
  // items. Moving a member up would make it read one that is not built yet.
  Fixture base;
  Ref<ItemDefinition> radish_seed = make_item("radish_seed", 3);
  Ref<ItemDefinition> radish = make_item("radish", 3);
  Ref<ItemDefinition> gold_bar = make_item("gold_bar");
  Ref<PlaceableCatalog> catalog = make_catalog();
  Ref<ExpansionConfig> island = make_island();
  std::shared_ptr<const ContentRegistry> registry = make_registry();

  Ref<PlaceableCatalog> make_catalog() const {
    // Works on a copy, so the definition held by the fixture keeps its own processor and queue
    // settings.
    auto dairy = std::make_shared<PlaceableDefinition>(*base.dairy);
    dairy->processor_id = "dairy";
    dairy->queue_size = 2;
    auto market = std::make_shared<PlaceableDefinition>(*make_placeable("market", "production"));
    market->processor_id = "market";
    market->max_owned = PlaceableCatalog::MAX_STALLS;
    auto c = std::make_shared<PlaceableCatalog>();
    c->definitions = {base.cow_barn, dairy, market, make_placeable("flowers", "decoration", 1, 10)};
    return c;
  }
  Ref<ExpansionConfig> make_island() const {
    auto config =
        std::const_pointer_cast<ExpansionConfig>(test::make_island({test::entry("market", "market", 5, 3)}));
    // The island and the registry share one catalog, so the market standing on the home lot is the
    // same definition the registry hands out.
    config->placeables = catalog;
    return config;
  }
  std::shared_ptr<const ContentRegistry> make_registry() const {
    GameContent content = base.content();
    content.items.insert(content.items.end(), {radish_seed, radish, gold_bar});
    // The first price is what the player pays and the second what the player gets: a radish seed
    // costs 2 and cannot be sold, while a radish sells for 3.
    content.offers.insert(content.offers.end(), {make_offer(radish_seed, 2, 0), make_offer(gold_bar, MAX, 0),
                                                 make_offer(radish, 0, 3)});
    content.crops.push_back(make_crop("radish", radish_seed, radish, 3));
    return ContentRegistry::create(std::make_shared<GameContent>(content), catalog);
  }
};

// Every system the bindings listen to, built on that content and wired as the session does.
struct Farm {
  // The bindings and the objective system need each other. The bindings are built first and lend
  // out their state reader, the objective system is made from it in the body, and attach() then
  // closes the circle.
  explicit Farm(std::vector<Ref<ObjectiveDefinition>> goals, std::int64_t coins = 0)
      : wallet(coins),
        progression(std::make_shared<ProgressionConfig>(), content.registry, 0, &wallet),
        farming(&grid, &barn, &progression),
        shop(barn, wallet, content.registry, progression),
        market(shop, barn, wallet, shop_config, grid.objects()),
        build(grid, barn, wallet, progression, &shop),
        expansion(grid, wallet, content.island, 1, &progression),
        orders(barn, wallet, progression, content.registry),
        processor(grid.objects(), barn, content.registry, progression),
        animals(grid.objects(), barn, wallet, content.registry, progression),
        bindings(farming, shop, market, build, expansion, progression, grid, &orders, &processor, &animals,
                 content.registry, &barn, &wallet) {
    // A fatal ASSERT cannot be used in a constructor, so broken content is reported here and the
    // construction goes on.
    EXPECT_TRUE(content.registry->is_valid()) << content.registry->validation_error;
    auto catalog = std::make_shared<ObjectiveCatalog>();
    catalog->definitions = std::move(goals);
    EXPECT_TRUE(catalog->is_valid());
    objectives = std::make_unique<ObjectiveSystem>(wallet, progression, bindings.state_reader(), catalog);
    bindings.attach(objectives.get());
    connections.push_back(objectives->completed.connect(
        [this](const Ref<ObjectiveDefinition>& d) { completed.push_back(d->id); }));
    connections.push_back(bindings.rescued.connect([this](std::int64_t c) { rescued.push_back(c); }));
  }

  // A failed ASSERT leaves only this helper; the calling test is marked as failed but continues.
  void give(const Ref<ItemDefinition>& item, std::int64_t units) {
    ASSERT_TRUE(barn.add(item, units, false));
  }
  // The placeholder keeps a comparison readable once the chain is finished and current() has no
  // goal to give.
  std::string active() const { return objectives->current() ? objectives->current()->id : "(finished)"; }
  Ref<PlaceableDefinition> kind(const std::string& id) const { return content.registry->get_placeable(id); }
  // The progression holds the wallet, so levelling may change the balance. Tests that depend on an
  // exact amount check or empty the wallet afterwards.
  void reach_level(std::int64_t level) {
    while (progression.level() < level) progression.add_xp(10, "harvest");
  }

  // Members are built in this order, whatever the constructor's list says. Each system takes
  // references to earlier ones, so a new system belongs below everything it uses.
  Content content;
  GridConfig grid_config = test::grid_config(10, 10);
  FarmGrid grid{grid_config, content.island};
  InventorySystem barn;
  EconomySystem wallet;
  ProgressionSystem progression;
  FarmingSystem farming;
  ShopSystem shop;
  ShopConfig shop_config;
  MarketHub market;
  BuildSystem build;
  ExpansionSystem expansion;
  OrderBoard orders;
  ProcessorSystem processor;
  AnimalSystem animals;
  ObjectiveBindings bindings;
  std::unique_ptr<ObjectiveSystem> objectives;
  std::vector<std::string> completed;
  std::vector<std::int64_t> rescued;
  // Destroyed before the vectors above, so no handler can write into one that is already gone.
  std::vector<ScopedConnection> connections;
};

TEST(ObjectiveBindingsTest, CropAndTradeEventsCountForTheirGoals) {
  Farm farm({goal("buy", "bought", 2, "carrot_seed"), goal("till", "tilled", 2),
             goal("plant", "planted", 1, "carrot"), goal("water", "watered", 1),
             goal("harvest", "harvested", 1, "carrot"), goal("sell", "sold", 3, "carrot")},
            100);
  ASSERT_EQ(farm.shop.buy("carrot_seed", 2), ShopSystem::Result::SUCCESS);
  // Units count, not purchases: a single call for two seeds meets the target of 2.
  EXPECT_EQ(farm.active(), "till");
  ASSERT_EQ(farm.farming.till({0, 0}), FarmingSystem::TillResult::SUCCESS);
  ASSERT_EQ(farm.farming.till({1, 0}), FarmingSystem::TillResult::SUCCESS);
  EXPECT_EQ(farm.active(), "plant");
  ASSERT_EQ(farm.farming.plant({0, 0}, farm.content.base.carrot_crop), FarmingSystem::PlantResult::SUCCESS);
  ASSERT_EQ(farm.farming.water({0, 0}), FarmingSystem::WaterResult::SUCCESS);
  // Enough time for the watered carrot to ripen, without which the harvest below would fail.
  farm.farming.advance_time(1000.0);
  ASSERT_EQ(farm.farming.harvest({0, 0}, true), FarmingSystem::HarvestResult::SUCCESS);
  EXPECT_EQ(farm.active(), "sell");

  // Selling over the shop counter is not a stall sale.
  farm.give(farm.content.base.carrot, 3);
  ASSERT_EQ(farm.shop.sell("carrot", 1), ShopSystem::Result::SUCCESS);
  EXPECT_EQ(farm.objectives->progress(), 0);
  // Stall sales count by item, whatever the quality.
  ASSERT_TRUE(farm.barn.add(farm.content.base.carrot, 1, false, ItemQuality::GOLD));
  ASSERT_TRUE(farm.market.send_items("carrot@gold", 1));
  ASSERT_TRUE(farm.market.send_items("carrot", 2));
  // The stall sells as time passes. One gold carrot and two normal ones add up to the target of 3.
  farm.market.advance(1000.0);
  EXPECT_EQ(farm.completed, (std::vector<std::string>{"buy", "till", "plant", "water", "harvest", "sell"}));
}

TEST(ObjectiveBindingsTest, BuildingProcessingAndAnimalEventsCountByPlaceableAndOutput) {
  Farm farm({goal("flowers", "built", 1, "flowers"), goal("dairy", "built", 1, "dairy"),
             goal("cheese", "processed", 2, "cheese"), goal("barn", "owned", 1, "cow_barn"),
             goal("cows", "animals", 1, "cow"), goal("feed", "fed", 3, "cow_barn")},
            1000);
  farm.reach_level(2);
  // Another kind's purchase does not count; granted buildings are no purchase either.
  ASSERT_FALSE(farm.build.place(farm.kind("dairy"), {0, 0}).empty());
  EXPECT_EQ(farm.objectives->progress(), 0);
  ASSERT_FALSE(farm.build.place(farm.kind("flowers"), {1, 0}).empty());
  // The dairy placed earlier is not counted in hindsight, because "built" counts events while its
  // goal is active. A second one is needed.
  ASSERT_FALSE(farm.build.place(farm.kind("dairy"), {2, 0}).empty());
  EXPECT_EQ(farm.active(), "cheese");

  // Four milk cover both jobs, and the queue size of 2 set in Content has room for them.
  farm.give(farm.content.base.milk, 4);
  const std::string dairy = farm.grid.objects()->owner_at({2, 0});
  ASSERT_TRUE(farm.processor.enqueue(dairy, "make_cheese"));
  ASSERT_TRUE(farm.processor.enqueue(dairy, "make_cheese"));
  farm.processor.advance(100.0);
  // The goal names the output "cheese", not the recipe "make_cheese", and both jobs are done after
  // this step.
  EXPECT_EQ(farm.active(), "barn");

  farm.give(farm.content.base.wood, 5);
  ASSERT_FALSE(farm.build.place(farm.kind("cow_barn"), {3, 0}).empty());
  EXPECT_EQ(farm.active(), "cows");
  // The id of a placed object is looked up through a cell it covers.
  const std::string shelter = farm.grid.objects()->owner_at({3, 0});
  ASSERT_TRUE(farm.animals.buy(shelter, "cow"));
  EXPECT_EQ(farm.active(), "feed");
  farm.give(farm.content.base.carrot, 3);
  // The subject of "fed" is the kind of shelter, not the feed. Three units in one call fill the
  // target of 3.
  EXPECT_EQ(farm.animals.add_feed(shelter, "carrot", 3), 3);
  EXPECT_TRUE(farm.objectives->is_finished());
}

TEST(ObjectiveBindingsTest, LiveValuesOfTheStateKinds) {
  Farm farm({goal("lots", "lots_owned", 2), goal("orders", "orders_delivered", 1), goal("level", "level", 3)},
            500);
  EXPECT_EQ(farm.bindings.read_state("level"), 1);
  // The home lot is not counted, so a new farm owns 0 lots and buying "east" makes it 1.
  EXPECT_EQ(farm.bindings.read_state("lots_owned"), 0);
  // Tilling is a counted event, not a state, so there is no live value to read and the answer is
  // 0.
  EXPECT_EQ(farm.bindings.read_state("tilled"), 0);
  // The market came with the island and was never bought, yet it counts as owned.
  EXPECT_EQ(farm.bindings.owned("market"), 1);

  ASSERT_EQ(farm.expansion.purchase("east"), ExpansionSystem::Result::SUCCESS);
  EXPECT_EQ(farm.bindings.owned_lots(), 1);
  EXPECT_EQ(farm.active(), "lots");
  ASSERT_EQ(farm.expansion.purchase("south"), ExpansionSystem::Result::SUCCESS);
  EXPECT_EQ(farm.active(), "orders");

  // The board needs a step of time before it is asked for its orders, since front() on an empty
  // list is undefined.
  farm.orders.advance(1.0);
  farm.give(farm.content.base.carrot, 10);
  ASSERT_TRUE(farm.orders.deliver(farm.orders.active_orders().front()));
  EXPECT_EQ(farm.bindings.read_state("orders_delivered"), 1);
  EXPECT_EQ(farm.active(), "level");
  farm.reach_level(3);
  EXPECT_TRUE(farm.objectives->is_finished());

  // Objects in storage are not owned.
  const std::string flowers = farm.build.place(farm.kind("flowers"), {0, 0});
  ASSERT_FALSE(flowers.empty());
  EXPECT_EQ(farm.bindings.owned("flowers"), 1);
  ASSERT_TRUE(farm.build.remove(flowers));
  EXPECT_EQ(farm.bindings.owned("flowers"), 0);
}

TEST(ObjectiveBindingsTest, CoinsNeededForThePlantedOrBoughtSeeds) {
  Farm farm({goal("plant", "planted", 10, "carrot"), goal("till", "tilled", 1)}, 12);
  // Four counted, two seeds in the barn, seeds at 5: (10 - 4 - 2) x 5 - 12 = 8.
  for (int x = 0; x < 4; ++x) farm.objectives->record("planted", "carrot");
  farm.give(farm.content.base.carrot_seed, 2);
  EXPECT_EQ(farm.bindings.coins_needed(), 8);
  // Six seeds now cover the six plantings left. (10 - 4 - 6) x 5 - 12 would give -12, and the
  // result stops at 0.
  farm.give(farm.content.base.carrot_seed, 4);
  EXPECT_EQ(farm.bindings.coins_needed(), 0);
  // A goal of another kind needs no coins.
  for (int x = 0; x < 6; ++x) farm.objectives->record("planted", "carrot");
  EXPECT_EQ(farm.active(), "till");
  EXPECT_EQ(farm.bindings.coins_needed(), 0);

  struct Case {
    Ref<ObjectiveDefinition> goal;
    std::int64_t needed;
  };
  // A case gets its own farm with 12 coins and nothing counted yet, so the full target has to be
  // paid for.
  for (const Case& c : {Case{goal("b", "bought", 3, "carrot_seed"), 3},  // 3 x 5 - 12
                        Case{goal("b", "bought", 3, "carrot"), 0},       // not sold in the shop
                        Case{goal("b", "bought", 3), 0},                 // no item named
                        Case{goal("b", "planted", 3, "turnip"), 0},      // no such crop
                        Case{goal("b", "planted", 3), 0},
                        // 999 bars at the coin ceiling pass it many times over: capped, not wrapped.
                        Case{goal("b", "bought", 999, "gold_bar"), MAX}}) {
    // The 12 coins come off before the cap is applied: capping the price first would give MAX - 12
    // for the gold bars.
    Farm other({c.goal}, 12);
    EXPECT_EQ(other.bindings.coins_needed(), c.needed) << c.goal->event << " " << c.goal->subject;
  }
}

// Each block sets up one situation. A seed in the barn means "plant", a growing crop "wait", goods
// that can be sold "sell", the price of one seed "buy", and none of these "broke". The answer is
// empty when no coins are missing.
TEST(ObjectiveBindingsTest, HelpFollowsItsLadder) {
  // Ten carrot seeds at 5 make 50 coins, the amount the balances below are measured against. A
  // fresh list is made per call because Farm takes the goals over.
  auto needy = [] { return std::vector<Ref<ObjectiveDefinition>>{goal("buy", "bought", 10, "carrot_seed")}; };
  {
    Farm farm({goal("till", "tilled", 1)});
    EXPECT_EQ(farm.bindings.help(), "");  // nothing to buy
  }
  {
    Farm farm(needy(), 50);
    EXPECT_EQ(farm.bindings.help(), "");  // enough coins
  }
  {
    Farm farm(needy());
    farm.give(farm.content.base.beet_seed, 1);  // any crop's seed, even a locked one
    EXPECT_EQ(farm.bindings.help(), "plant");
  }
  {
    // Five coins buy exactly one seed. Once it is planted, both wallet and barn are empty and the
    // growing crop is the only hope left.
    Farm farm(needy(), 5);
    ASSERT_EQ(farm.shop.buy("carrot_seed"), ShopSystem::Result::SUCCESS);
    ASSERT_EQ(farm.farming.till({0, 0}), FarmingSystem::TillResult::SUCCESS);
    ASSERT_EQ(farm.farming.plant({0, 0}, farm.content.base.carrot_crop), FarmingSystem::PlantResult::SUCCESS);
    EXPECT_EQ(farm.wallet.get_balance(), 0);
    EXPECT_EQ(farm.bindings.help(), "wait");
  }
  {
    Farm farm(needy());
    farm.give(farm.content.base.carrot, 1);
    ASSERT_TRUE(farm.market.send_items("carrot", 1));
    EXPECT_EQ(farm.bindings.help(), "sell");  // goods on a stall
  }
  {
    Farm farm(needy());
    farm.give(farm.content.base.cheese, 3);  // no offer: nothing to sell
    EXPECT_EQ(farm.bindings.help(), "broke");
    farm.give(farm.content.base.wood, 1);  // sells for 1
    EXPECT_EQ(farm.bindings.help(), "sell");
  }
  {
    Farm farm(needy(), 5);
    // One seed is within reach even though the goal still lacks 45 coins.
    EXPECT_EQ(farm.bindings.help(), "buy");
  }
  {
    // Radish seeds cost 2 but unlock at level 3.
    Farm farm(needy(), 4);
    EXPECT_EQ(farm.bindings.help(), "broke");
    farm.reach_level(3);
    // Levelling may have paid coins. Below 50 the goal still cannot be met, so the help is not
    // empty for having enough.
    ASSERT_LT(farm.wallet.get_balance(), 50);
    EXPECT_EQ(farm.bindings.help(), "buy");
  }
}

TEST(ObjectiveBindingsTest, RescueGrantsExactlyTheMissingCoinsOnlyWhenBroke) {
  Farm farm({goal("buy", "bought", 10, "carrot_seed"), goal("till", "tilled", 1)}, 3);
  std::vector<std::int64_t> earned;
  ScopedConnection c = farm.wallet.earned.connect([&](std::int64_t coins) { earned.push_back(coins); });
  // Ten seeds at 5 cost 50, and 3 coins are there: 50 - 3 = 47.
  EXPECT_EQ(farm.bindings.rescue(), 47);
  EXPECT_EQ(farm.wallet.get_balance(), 50);
  EXPECT_EQ(farm.rescued, (std::vector<std::int64_t>{47}));
  // The payment goes through the wallet like other income, and it arrives as a single amount.
  EXPECT_EQ(earned, (std::vector<std::int64_t>{47}));
  // No longer broke: nothing more.
  EXPECT_EQ(farm.bindings.rescue(), 0);
  EXPECT_EQ(farm.rescued.size(), 1u);

  farm.give(farm.content.base.wood, 1);
  // The wallet is empty again, but the wood can be sold, so the player has a way out and gets no
  // coins.
  ASSERT_TRUE(farm.wallet.spend(50));
  EXPECT_EQ(farm.bindings.help(), "sell");
  EXPECT_EQ(farm.bindings.rescue(), 0);

  Farm finished({goal("till", "tilled", 1)});
  ASSERT_TRUE(finished.objectives->record("tilled"));
  EXPECT_EQ(finished.bindings.rescue(), 0);
}

// At a goal that asks for no seeds the help is empty, yet a player without a coin and with nothing to
// earn one by would be stuck for good: the rescue pays one seed of the cheapest unlocked crop.
TEST(ObjectiveBindingsTest, RescueAtAGoalWithoutSeedsPaysOneCheapestUnlockedSeed) {
  for (const char* kind : {"tilled", "watered", "harvested", "sold", "built", "lots_owned"}) {
    // Compared as a string_view, because == on two char pointers would compare addresses. The
    // state goal gets a target of 1, the counted ones 3.
    const bool state = std::string_view(kind) == "lots_owned";
    Farm farm({goal("goal", kind, state ? 1 : 3), goal("after", "tilled", 1)});
    EXPECT_EQ(farm.bindings.help(), "") << kind;
    EXPECT_EQ(farm.bindings.rescue(), 5) << kind;  // a carrot seed; radish seeds are still locked
    EXPECT_EQ(farm.rescued, (std::vector<std::int64_t>{5})) << kind;
    // Buying proves that the payment was enough. It empties the wallet again, so the refusal that
    // follows rests on the seed alone.
    EXPECT_EQ(farm.shop.buy("carrot_seed"), ShopSystem::Result::SUCCESS) << kind;
    EXPECT_EQ(farm.bindings.rescue(), 0) << kind;  // a seed in the barn
  }
  {
    Farm farm({goal("water", "watered", 3)}, 3);
    EXPECT_EQ(farm.bindings.rescue(), 2);  // what one carrot seed still costs
    EXPECT_EQ(farm.wallet.get_balance(), 5);
  }
  {
    Farm farm({goal("water", "watered", 3)});
    farm.reach_level(3);
    // Removes whatever levelling may have paid, so the rescue has to cover the whole price of 2.
    ASSERT_TRUE(farm.wallet.spend(farm.wallet.get_balance()));
    EXPECT_EQ(farm.bindings.rescue(), 2);  // radish seeds are unlocked now
  }
}

TEST(ObjectiveBindingsTest, NoRescueWhileAnythingCanStillEarnCoins) {
  // A watering goal needs no seeds, so its help is empty, and each refusal below comes from the
  // one source of income the block sets up.
  auto water = [] { return std::vector<Ref<ObjectiveDefinition>>{goal("water", "watered", 3)}; };
  {
    Farm farm(water(), 5);
    EXPECT_EQ(farm.bindings.rescue(), 0);  // enough for a seed
  }
  {
    Farm farm(water());
    farm.give(farm.content.base.beet_seed, 1);  // any seed, even a locked one
    EXPECT_EQ(farm.bindings.rescue(), 0);
  }
  {
    Farm farm(water(), 5);
    ASSERT_EQ(farm.shop.buy("carrot_seed"), ShopSystem::Result::SUCCESS);
    ASSERT_EQ(farm.farming.till({0, 0}), FarmingSystem::TillResult::SUCCESS);
    ASSERT_EQ(farm.farming.plant({0, 0}, farm.content.base.carrot_crop), FarmingSystem::PlantResult::SUCCESS);
    EXPECT_EQ(farm.bindings.rescue(), 0);  // a crop on the field
  }
  {
    Farm farm(water());
    farm.give(farm.content.base.wood, 1);  // sells for 1
    EXPECT_EQ(farm.bindings.rescue(), 0);
  }
  {
    Farm farm(water());
    farm.give(farm.content.base.carrot, 1);
    ASSERT_TRUE(farm.market.send_items("carrot", 1));
    EXPECT_EQ(farm.bindings.rescue(), 0);  // goods on a stall
  }
  {
    // The coins pay for the dairy and are then spent down to 0, which leaves the running job as
    // the only thing of possible worth.
    Farm farm(water(), 1000);
    farm.reach_level(2);
    ASSERT_FALSE(farm.build.place(farm.kind("dairy"), {2, 0}).empty());
    farm.give(farm.content.base.milk, 2);
    ASSERT_TRUE(farm.processor.enqueue(farm.grid.objects()->owner_at({2, 0}), "make_cheese"));
    ASSERT_TRUE(farm.wallet.spend(farm.wallet.get_balance()));
    EXPECT_EQ(farm.bindings.rescue(), 0);  // cheese in the making
    farm.processor.advance(100.0);
    EXPECT_EQ(farm.bindings.rescue(), 5);  // cheese sells for nothing: stranded after all
  }
  {
    Farm farm({goal("water", "watered", 1)});
    ASSERT_TRUE(farm.objectives->record("watered"));
    EXPECT_EQ(farm.bindings.rescue(), 0);  // the chain is finished
  }
}

TEST(ObjectiveBindingsTest, RescueOfAHugeAmountIsPaidWithinTheHeadroomAndReportsWhatWasPaid) {
  // The need is capped at MAX, but with 3 coins in the wallet only MAX - 3 still fit. Both the
  // return value and the signal must give that smaller amount.
  Farm farm({goal("bars", "bought", 999, "gold_bar")}, 3);
  ASSERT_EQ(farm.bindings.help(), "broke");
  EXPECT_EQ(farm.bindings.rescue(), MAX - 3);
  EXPECT_EQ(farm.wallet.get_balance(), MAX);
  EXPECT_EQ(farm.rescued, (std::vector<std::int64_t>{MAX - 3}));
}

TEST(ObjectiveBindingsTest, WithoutAttachedSystemOrCollaboratorsNothingIsNeeded) {
  Farm farm({goal("buy", "bought", 10, "carrot_seed")});
  // Leaves out the optional collaborators at the end of the list: orders, processor, animals,
  // registry, barn and wallet.
  ObjectiveBindings bare(farm.farming, farm.shop, farm.market, farm.build, farm.expansion, farm.progression,
                         farm.grid);
  EXPECT_EQ(bare.coins_needed(), 0);
  EXPECT_EQ(bare.rescue(), 0);
  bare.attach(farm.objectives.get());
  EXPECT_EQ(bare.coins_needed(), 0);  // no catalog, wallet or barn
  EXPECT_EQ(bare.help(), "");
  // State kinds whose system was not passed in read as 0.
  EXPECT_EQ(bare.read_state("orders_delivered"), 0);
  EXPECT_EQ(bare.read_state("animals", "cow"), 0);
  // The fully wired bindings see the same farm as broke, so the empty answers above come from the
  // absent collaborators alone.
  EXPECT_EQ(farm.bindings.help(), "broke");
}

}  // namespace
}  // namespace brotelia
