/*
 * Runs shelters full of animals through buying, feeding, eating and saving, against a small world
 * with a wallet, a barn and placed or stored buildings. Feed moves from the barn to a shelter's
 * feeder, advance turns it into meals, and finished meals put products back into the barn. Each
 * operation changes several objects that announce their changes, so many tests compare the order
 * of a shared event log and call back into the system from a listener. Such nested calls must be
 * refused. The save tests check that refused data leaves the state alone.
 */
#include "features/animals/animal_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/caps.h"
#include "features/animals/animal_test_world.h"
#include "features/buildings/island_layout.h"
#include "features/content/record_loader.h"
#include "features/grid/grid_config.h"

namespace brotelia {
namespace {

using namespace animal_test;
using Strings = std::vector<std::string>;

// The references are bound to parts of world, so world has to be declared before them.
class AnimalSystemTest : public ::testing::Test {
 protected:
  AnimalWorld world;
  AnimalSystem& animals = world.animals;
  AnimalContent& content = world.content;
};

// ---- purchases ----

TEST_F(AnimalSystemTest, BuyReasonsComeInTheirOrder) {
  struct Case {
    const char* name;
    std::int64_t coins;
    std::int64_t xp;
    bool active;
    const char* shelter;
    const char* species;
    const char* reason;
  };
  // Several cases break more than one rule at once, and the text returned shows which is checked
  // first. The first has no valid shelter, species, level or coins, yet only the pause is
  // reported. The order is pause, species and shelter, level, capacity, then coins.
  const Case cases[] = {
      {"paused comes first", 0, 0, false, "nowhere", "ghost", "Retome o jogo para comprar animais."},
      {"unknown species", 1000, 150, true, "pen_1", "ghost", "Esse animal não mora aqui."},
      {"species of another shelter", 1000, 150, true, "pen_1", "hen", "Esse animal não mora aqui."},
      {"not a shelter", 1000, 150, true, "bench_1", "hen", "Esse animal não mora aqui."},
      {"unknown instance", 1000, 150, true, "coop_9", "hen", "Esse animal não mora aqui."},
      {"a stored shelter takes no animals", 1000, 150, true, "coop_2", "hen", "Esse animal não mora aqui."},
      {"level before capacity and coins", 0, 40, true, "pen_1", "goat", "Alcance o nível indicado."},
      {"full before coins", 0, 150, true, "coop_1", "hen", "Abrigo cheio. Melhore para caber mais."},
      {"coins", 99, 150, true, "pen_1", "goat", "Moedas insuficientes."},
      {"allowed", 100, 150, true, "pen_1", "goat", ""},
  };
  for (const Case& c : cases) {
    AnimalWorld w(1000, c.xp);
    // Four hens fill coop_1 for the capacity case. They are bought while the wallet still holds
    // its starting coins, before the next line lowers the balance.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(w.animals.buy("coop_1", "hen"));
    w.wallet.spend(w.wallet.get_balance() - c.coins, false);
    w.animals.set_simulation_active(c.active);
    EXPECT_EQ(w.animals.buy_reason(c.shelter, c.species), c.reason) << c.name;
    // A refused purchase must leave the animals exactly as they were, so the state is kept for
    // comparison.
    const auto before = w.animals.snapshot();
    EXPECT_EQ(w.animals.buy(c.shelter, c.species), std::string(c.reason).empty()) << c.name;
    if (*c.reason) {
      EXPECT_EQ(w.animals.snapshot(), before) << c.name;
    }
  }
}

TEST_F(AnimalSystemTest, BuyPaysThenAnnouncesAndRefusesCallsFromTheWalletListener) {
  world.listen();
  std::string reason_inside;
  bool bought_inside = true;
  // The wallet announces the payment while buy is still running. At that point the system answers
  // as if paused and a second purchase is refused. Without this guard the listener could buy again
  // from inside its own notification.
  world.connections.push_back(world.wallet.changed.connect([&] {
    reason_inside = animals.buy_reason("pen_1", "goat");
    bought_inside = animals.buy("pen_1", "goat");
  }));
  ASSERT_TRUE(animals.buy("pen_1", "goat"));
  // One goat at 100 coins was paid for, not two.
  EXPECT_EQ(world.wallet.get_balance(), 900);
  EXPECT_EQ(reason_inside, "Retome o jogo para comprar animais.");
  EXPECT_FALSE(bought_inside);
  // The wallet speaks first, during the purchase. The system's own events wait until the animal is
  // in place, so their listeners see the finished state.
  EXPECT_EQ(world.log, (Strings{"wallet", "bought pen_1 goat", "changed"}));
  ASSERT_EQ(animals.animals("pen_1").size(), 1u);
  // The fields are species, current feed, seconds into the meal and meals finished. A new animal
  // starts idle.
  EXPECT_EQ(animals.animals("pen_1")[0], (AnimalSystem::Animal{"goat", "", 0.0, 0}));
}

TEST_F(AnimalSystemTest, FreeSpeciesLeavesTheWalletQuiet) {
  // Needs its own registry, because the price belongs to the definition and the shared content
  // must stay unchanged for the rest of the test.
  auto free_hen = changed(content.hen, [](AnimalDefinition& a) { a.price = 0; });
  GameContent game = content.base.content();
  game.items.insert(game.items.end(), {content.hay, content.corn, content.egg, content.manure});
  game.animals.push_back(free_hen);
  auto registry = ContentRegistry::create(std::make_shared<GameContent>(game), content.catalog);
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;
  AnimalSystem system(&world.objects, world.barn, world.wallet, registry, world.progression);
  world.listen();
  // This second system has its own signals, so its event is connected by hand. A "wallet" entry in
  // the log would mean that a payment of zero was announced.
  system.changed.connect([&] { world.log.push_back("changed"); });
  EXPECT_TRUE(system.buy("coop_1", "hen"));
  EXPECT_EQ(world.wallet.get_balance(), 1000);
  EXPECT_EQ(world.log, (Strings{"changed"}));
}

TEST_F(AnimalSystemTest, ShelterQueriesFollowTheObjectAndItsLevel) {
  EXPECT_TRUE(animals.is_shelter("coop_1"));
  EXPECT_TRUE(animals.is_shelter("coop_2"));  // in storage
  EXPECT_FALSE(animals.is_shelter("bench_1"));
  EXPECT_FALSE(animals.is_shelter("coop_9"));
  EXPECT_EQ(animals.capacity("coop_1"), 4);
  EXPECT_EQ(animals.capacity("coop_2"), 6);  // its storage entry's level
  EXPECT_EQ(animals.capacity("bench_1"), 0);
  // The level is read when capacity is asked, so the raise from 4 to 6 places shows at once, with
  // no advance in between.
  world.objects.set_level("coop_1", 2);
  EXPECT_EQ(animals.capacity("coop_1"), 6);
  ASSERT_EQ(animals.species("coop_1").size(), 1u);
  EXPECT_EQ(animals.species("coop_1")[0], content.hen);
  EXPECT_TRUE(animals.species("bench_1").empty());

  // A system without building objects is allowed. It knows no shelters, refuses purchases with the
  // ordinary message and has nothing to advance.
  AnimalSystem without(nullptr, world.barn, world.wallet, content.registry, world.progression);
  EXPECT_FALSE(without.is_shelter("coop_1"));
  EXPECT_EQ(without.buy_reason("coop_1", "hen"), "Esse animal não mora aqui.");
  without.advance(10.0);  // nothing to run, nothing to crash
}

// ---- feeding ----

TEST_F(AnimalSystemTest, AddFeedMovesWhatFitsAndWhatTheBarnHolds) {
  struct Case {
    const char* name;
    const char* shelter;
    const char* item;
    std::int64_t in_barn;
    std::int64_t in_feeder;
    std::int64_t asked;
    bool active;
    std::int64_t moved;
  };
  // The amount moved is the smallest of what was asked, what the barn holds and what the feeder
  // has room for. In the first case that is 50, 100 and 40 - 10 = 30, so 30 units move. A partial
  // move is a normal result and the return value tells the caller how much it was.
  const Case cases[] = {
      {"fills the feeder up to 40", "coop_1", "hay", 100, 10, 50, true, 30},
      {"no more than the barn holds", "coop_1", "hay", 7, 0, 50, true, 7},
      {"an empty barn moves nothing", "coop_1", "hay", 0, 0, 5, true, 0},
      {"a full feeder moves nothing", "coop_1", "hay", 10, 40, 5, true, 0},
      {"an item nobody there eats", "coop_1", "egg", 10, 0, 5, true, 0},
      {"hay for goats too", "pen_1", "hay", 10, 0, 5, true, 5},
      {"a stored shelter is still a shelter", "coop_2", "corn", 10, 0, 5, true, 5},
      {"not a shelter", "bench_1", "hay", 10, 0, 5, true, 0},
      {"nothing asked", "coop_1", "hay", 10, 0, 0, true, 0},
      {"a negative ask", "coop_1", "hay", 10, 0, -3, true, 0},
      {"paused", "coop_1", "hay", 10, 0, 5, false, 0},
  };
  for (const Case& c : cases) {
    AnimalWorld w;
    Ref<ItemDefinition> item = w.content.registry->get_item(c.item);
    // The barn gets both shares, because the feeder can only be filled from it. For 100 and 10 it
    // receives 110, and 100 remain after the setup.
    w.give(item, c.in_barn + c.in_feeder);
    // Corn in the feeder stands for what is already there: it counts against the 40 units.
    if (c.in_feeder > 0) {
      ASSERT_EQ(w.animals.add_feed(c.shelter, c.item, c.in_feeder), c.in_feeder);
    }
    // Pausing comes after the feeder is stocked, since a paused system would move nothing.
    w.animals.set_simulation_active(c.active);
    EXPECT_EQ(w.animals.add_feed(c.shelter, c.item, c.asked), c.moved) << c.name;
    // Together with the next check this shows that units are neither lost nor made on the way.
    EXPECT_EQ(w.barn.get_quantity(c.item), c.in_barn - c.moved) << c.name;
    EXPECT_EQ(w.animals.feeder_units(c.shelter), c.in_feeder + c.moved) << c.name;
  }
}

TEST_F(AnimalSystemTest, FeedersShareFortyUnitsOverAllFeedsAndAnnounceAfterTheBarn) {
  world.give(content.hay, 50);
  world.give(content.corn, 50);
  EXPECT_EQ(animals.add_feed("coop_1", "corn", 25), 25);
  world.listen();
  // Starts at -1 so that the 0 expected later proves the listener ran and was refused.
  std::int64_t nested = -1;
  world.connections.push_back(
      world.barn.changed.connect([&] { nested = animals.add_feed("coop_1", "hay", 1); }));
  // The 25 units of corn leave room for 15 of the 40, so 25 asked gives 15.
  EXPECT_EQ(animals.add_feed("coop_1", "hay", 25), 15);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(animals.feeder("coop_1"), (AnimalSystem::Feeder{{"corn", 25}, {"hay", 15}}));
  // The barn announces in the middle of the move, the system afterwards. Here "changed" comes
  // before the specific event, while a purchase sends its specific event first.
  EXPECT_EQ(world.log, (Strings{"barn", "changed", "fed coop_1 hay 15"}));
}

TEST_F(AnimalSystemTest, TakeFeedReturnsStockToTheBarn) {
  world.give(content.hay, 10);
  ASSERT_EQ(animals.add_feed("coop_1", "hay", 10), 10);
  world.listen();
  EXPECT_EQ(animals.take_feed("coop_1", "hay", 4), 4);
  EXPECT_EQ(world.log, (Strings{"barn", "changed"}));
  EXPECT_EQ(animals.take_feed("coop_1", "hay", 50), 6);  // no more than the feeder holds
  // A feed that reaches zero is removed instead of staying as a zero entry. A shelter with neither
  // animals nor feed then drops out of the snapshot altogether.
  EXPECT_TRUE(animals.feeder("coop_1").empty());
  EXPECT_EQ(world.barn.get_quantity("hay"), 10);
  EXPECT_TRUE(animals.snapshot().empty());  // neither animals nor feed

  world.give(content.hay, 10);
  ASSERT_EQ(animals.add_feed("coop_1", "hay", 10), 10);
  EXPECT_EQ(animals.take_feed("coop_1", "corn", 5), 0);  // none of it there
  EXPECT_EQ(animals.take_feed("pen_1", "hay", 5), 0);    // no state
  EXPECT_EQ(animals.take_feed("coop_1", "hay", 0), 0);
  animals.set_simulation_active(false);
  EXPECT_EQ(animals.take_feed("coop_1", "hay", 5), 0);
  animals.set_simulation_active(true);
  // Fills the barn to its limit, so there is no room for returned hay. The feed must then stay in
  // the feeder, where all 10 units are still counted below.
  world.barn.add(content.hay, InventorySystem::MAX_QUANTITY - world.barn.get_quantity("hay"), false);
  EXPECT_EQ(animals.take_feed("coop_1", "hay", 5), 0);  // the barn cannot take it
  EXPECT_EQ(animals.feeder_units("coop_1"), 10);
}

// ---- meals ----

TEST_F(AnimalSystemTest, AnimalsEarlierInTheListAreServedFirst) {
  animals.buy("coop_1", "hen");
  animals.buy("coop_1", "hen");
  // A hen's hay meal takes 2 units. The first hen gets them, and the single unit left is not
  // enough for the second, which stays idle with no time counted.
  world.give(content.hay, 3);
  animals.add_feed("coop_1", "hay", 3);
  animals.advance(1.0);
  auto list = animals.animals("coop_1");
  EXPECT_EQ(list[0].eating, "hay");
  EXPECT_DOUBLE_EQ(list[0].elapsed, 1.0);
  EXPECT_EQ(list[1].eating, "");
  EXPECT_EQ(list[1].elapsed, 0.0);
  EXPECT_EQ(animals.feeder("coop_1"), (AnimalSystem::Feeder{{"hay", 1}}));
}

TEST_F(AnimalSystemTest, AMealTakesTheFirstFeedWithAWholeMealInStock) {
  animals.buy("coop_1", "hen");
  // Hay is the hen's first choice, but a meal needs 2 units and there is only one. A feed with
  // less than a whole meal is passed over, not partly eaten.
  world.give(content.hay, 1);
  world.give(content.corn, 5);
  animals.add_feed("coop_1", "hay", 1);
  animals.add_feed("coop_1", "corn", 5);
  // One second short of the 90 s corn meal, so the first choice is still visible and just 1 of 5
  // corn is gone.
  animals.advance(89.0);
  EXPECT_EQ(animals.animals("coop_1")[0].eating, "corn");
  EXPECT_EQ(animals.feeder("coop_1"), (AnimalSystem::Feeder{{"hay", 1}, {"corn", 4}}));
}

TEST_F(AnimalSystemTest, EveryThirdMealAlsoGivesManureRightAfterItsProduct) {
  animals.buy("coop_1", "hen");
  world.give(content.corn, 9);
  animals.add_feed("coop_1", "corn", 9);
  world.listen();
  // Nine corn meals of 90 s fit exactly into this single step. Meals 3, 6 and 9 each add manure,
  // which makes 9 eggs and 3 manure.
  animals.advance(9 * 90.0);
  Strings expected;
  for (int meal = 1; meal <= 9; ++meal) {
    expected.push_back("produced coop_1 egg 1");
    if (meal % 3 == 0) expected.push_back("produced coop_1 manure 1");
  }
  // The barn announces each meal while it ends; the system's own events come after the whole step.
  Strings barn(9, "barn");
  expected.insert(expected.begin(), barn.begin(), barn.end());
  expected.push_back("changed");
  EXPECT_EQ(world.log, expected);
  EXPECT_EQ(world.barn.get_quantity("egg"), 9);
  EXPECT_EQ(world.barn.get_quantity("manure"), 3);
  // The feeder is empty, so the hen ends idle while its meal count stays at 9.
  EXPECT_EQ(animals.animals("coop_1")[0], (AnimalSystem::Animal{"hen", "", 0.0, 9}));
}

TEST_F(AnimalSystemTest, AFullBarnLeavesTheAnimalOnItsFinishedMeal) {
  animals.buy("coop_1", "hen");
  world.give(content.hay, 4);
  animals.add_feed("coop_1", "hay", 4);
  // With the egg count at its limit the finished meal cannot be delivered.
  world.give(content.egg, InventorySystem::MAX_QUANTITY);
  animals.advance(60.0);
  animals.advance(600.0);
  // Elapsed time stops at the 60 s of the meal and does not grow to 660. The meal is not counted
  // yet, so cycles stays 0.
  EXPECT_EQ(animals.animals("coop_1")[0], (AnimalSystem::Animal{"hen", "hay", 60.0, 0}));
  EXPECT_EQ(animals.feeder_units("coop_1"), 2);  // no second meal while it waits

  // Waiting does not count as eating: an advance with only a waiting animal announces nothing.
  world.listen();
  animals.advance(10.0);
  EXPECT_TRUE(world.log.empty());

  // Makes room for exactly one egg.
  world.barn.remove("egg", 1, false);
  animals.advance(0.5);
  EXPECT_EQ(world.barn.get_quantity("egg"), InventorySystem::MAX_QUANTITY);
  // The waiting meal is delivered at the start of the step and the next one begins at once, so the
  // whole 0.5 s counts towards it. Its 2 hay empty the feeder.
  EXPECT_EQ(animals.animals("coop_1")[0], (AnimalSystem::Animal{"hen", "hay", 0.5, 1}));
  EXPECT_EQ(animals.feeder_units("coop_1"), 0);
}

TEST_F(AnimalSystemTest, ManureThatDoesNotFitHoldsBackTheProductToo) {
  animals.buy("coop_1", "hen");
  world.give(content.corn, 3);
  animals.add_feed("coop_1", "corn", 3);
  world.give(content.manure, InventorySystem::MAX_QUANTITY);
  // Long enough for all three corn meals. The third owes an egg and manure, and since the manure
  // has no room neither is delivered: eggs stay at 2 and the hen waits at 90 s with two meals
  // counted. Delivering the egg alone would break the link between the meal count and its outputs.
  animals.advance(1000.0);
  EXPECT_EQ(world.barn.get_quantity("egg"), 2);
  EXPECT_EQ(animals.animals("coop_1")[0], (AnimalSystem::Animal{"hen", "corn", 90.0, 2}));
}

// Two hens in coop_1 with 10 hay and 5 corn, two goats in pen_1 with 7 hay, run for 250 s.
void stock_farm(AnimalWorld& w) {
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(w.animals.buy("coop_1", "hen"));
    ASSERT_TRUE(w.animals.buy("pen_1", "goat"));
  }
  // Exactly the 10 and 7 units handed out below, so no hay stays in the barn and the later barn
  // counts come only from the run.
  w.give(w.content.hay, 17);
  w.give(w.content.corn, 5);
  w.animals.add_feed("coop_1", "hay", 10);
  w.animals.add_feed("coop_1", "corn", 5);
  w.animals.add_feed("pen_1", "hay", 7);
}

TEST_F(AnimalSystemTest, OneLongStepGivesTheSameMealsAsManyShortOnes) {
  constexpr double TOTAL = 250.0;
  // One world is advanced in a single step and checked against values worked out by hand. It then
  // serves as the measure for every step size below.
  AnimalWorld reference;
  stock_farm(reference);
  reference.listen();
  reference.animals.advance(TOTAL);
  // Hens: both end hay meals at 60 and 120; the hay is gone when the second hen starts at 120, so it
  // eats corn from 120 and from 210, the first hen hay until 180 and corn from then on. Goats: seven
  // 30 s hay meals, the last from 90 to 120.
  const auto hens = reference.animals.animals("coop_1");
  EXPECT_EQ(hens[0], (AnimalSystem::Animal{"hen", "corn", 70.0, 3}));
  EXPECT_EQ(hens[1], (AnimalSystem::Animal{"hen", "corn", 40.0, 3}));
  EXPECT_EQ(reference.barn.get_quantity("egg"), 6);
  EXPECT_EQ(reference.barn.get_quantity("manure"), 2);
  EXPECT_EQ(reference.barn.get_quantity("wool"), 14);
  // Corn meals start at 120, 180 and 210 s, which leaves 2 of the 5 units.
  EXPECT_EQ(reference.animals.feeder("coop_1"), (AnimalSystem::Feeder{{"corn", 2}}));
  EXPECT_TRUE(reference.animals.feeder("pen_1").empty());
  // Outputs of one shelter, in order (a long step reports shelter by shelter, short steps interleave).
  auto produced = [](const Strings& log, const std::string& shelter) {
    Strings out;
    // rfind with position 0 is a test for the start of the line. The space after the shelter keeps
    // "coop_1" from also matching a longer id such as "coop_10".
    for (const auto& line : log)
      if (line.rfind("produced " + shelter + " ", 0) == 0) out.push_back(line);
    return out;
  };

  // Some steps land on the ends of meals, such as 10 and 60. Others cross them, such as 7 and
  // 33.3, and 249.9 leaves a last step of 0.1 s. A system that let only one meal end per step, or
  // dropped the time left over after one, would differ from the reference.
  for (double step : {0.1, 0.25, 1.0, 7.0, 10.0, 33.3, 60.0, 90.0, 249.9}) {
    AnimalWorld w;
    stock_farm(w);
    w.listen();
    double done = 0.0;
    // Sums of steps like 0.1 are not exact, so a tiny remainder counts as finished instead of
    // causing one more step.
    while (TOTAL - done > 1e-9) {
      // The last step is cut to end at 250 s: seven steps of 33.3 s reach 233.1, and the eighth is
      // 16.9 s.
      const double now = std::min(step, TOTAL - done);
      w.animals.advance(now);
      done += now;
    }
    for (const char* shelter : {"coop_1", "pen_1"}) {
      const auto expected = reference.animals.animals(shelter);
      const auto got = w.animals.animals(shelter);
      // Stops here on a mismatch, because the loop below indexes both lists.
      ASSERT_EQ(got.size(), expected.size()) << step;
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].eating, expected[i].eating) << step << " " << shelter << " " << i;
        EXPECT_EQ(got[i].cycles, expected[i].cycles) << step << " " << shelter << " " << i;
        // Only the elapsed time has a tolerance, since it collects rounding over many steps. Feeds
        // and meal counts must agree exactly.
        EXPECT_NEAR(got[i].elapsed, expected[i].elapsed, 1e-6) << step << " " << shelter << " " << i;
      }
      EXPECT_EQ(w.animals.feeder(shelter), reference.animals.feeder(shelter)) << step;
      EXPECT_EQ(produced(w.log, shelter), produced(reference.log, shelter)) << step << " " << shelter;
    }
    for (const char* item : {"egg", "manure", "wool", "hay", "corn"})
      EXPECT_EQ(w.barn.get_quantity(item), reference.barn.get_quantity(item)) << step << " " << item;
  }
}

TEST_F(AnimalSystemTest, AdvanceRefusesBadTimePausesAndNestedCalls) {
  animals.buy("coop_1", "hen");
  world.give(content.hay, 20);
  // With hay ready, any step that was accepted would start a meal. An empty eating field therefore
  // shows that the step was refused.
  animals.add_feed("coop_1", "hay", 20);
  for (double bad :
       {0.0, -5.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    animals.advance(bad);
    EXPECT_EQ(animals.animals("coop_1")[0].eating, "") << bad;
  }
  animals.set_simulation_active(false);
  animals.advance(10.0);
  EXPECT_EQ(animals.animals("coop_1")[0].eating, "");
  animals.set_simulation_active(true);

  // The barn announces the egg while the step is under way: a nested advance does nothing then.
  world.connections.push_back(world.barn.changed.connect([&] { animals.advance(1000.0); }));
  // The egg comes at 60 s and the hen is 1 s into its next meal. Had the nested 1000 s been run as
  // well, there would be more eggs and another elapsed time.
  animals.advance(61.0);
  EXPECT_EQ(animals.animals("coop_1")[0], (AnimalSystem::Animal{"hen", "hay", 1.0, 1}));
  EXPECT_EQ(world.barn.get_quantity("egg"), 1);
}

TEST_F(AnimalSystemTest, StoredSheltersWaitAndAreNotCounted) {
  animals.buy("coop_1", "hen");
  animals.buy("coop_1", "hen");
  world.give(content.hay, 4);
  // Both hens take 2 units, so each has a meal under way when the shelter is put away.
  animals.add_feed("coop_1", "hay", 4);
  animals.advance(30.0);
  EXPECT_EQ(animals.count("hen"), 2);
  EXPECT_EQ(animals.count("goat"), 0);

  // Moves the coop from the island into storage in the building objects. The animal system is not
  // told directly and has to notice it from them.
  world.objects.remove_anchor("coop_1");
  world.objects.store(Json{{"id", "coop_1"}, {"def_id", "coop"}, {"level", 1}});
  world.objects.mark_changed();
  world.listen();
  animals.advance(100.0);
  EXPECT_TRUE(world.log.empty());
  EXPECT_EQ(animals.count("hen"), 0);
  // The 100 s in storage did not count: the meal stands at 30 s, and the hens are kept although
  // count leaves them out.
  EXPECT_DOUBLE_EQ(animals.animals("coop_1")[0].elapsed, 30.0);
  EXPECT_EQ(animals.buy_reason("coop_1", "hen"), "Esse animal não mora aqui.");

  world.objects.unstore("coop_1");
  world.objects.place("coop_1", "coop", {0, 0}, 1, 0);
  world.objects.mark_changed();
  // The 30 s from before and these 30 s complete both meals, giving 2 eggs. Progress made before
  // storage was not lost.
  animals.advance(30.0);
  EXPECT_EQ(world.barn.get_quantity("egg"), 2);
  EXPECT_EQ(animals.count("hen"), 2);
}

TEST_F(AnimalSystemTest, AdvanceAnnouncesOnlyWhenSomethingAte) {
  animals.buy("coop_1", "hen");
  world.listen();
  animals.advance(10.0);  // an idle animal with an empty feeder
  EXPECT_TRUE(world.log.empty());
  world.give(content.hay, 2);
  animals.add_feed("coop_1", "hay", 2);
  // Drops the entries that stocking the feeder has just made, so the log shows the advance alone.
  world.log.clear();
  animals.advance(10.0);
  EXPECT_EQ(world.log, (Strings{"changed"}));
}

// ---- saves ----

Json shelter(Json animals, Json feeder = Json::object()) {
  return Json{{"animals", std::move(animals)}, {"feeder", std::move(feeder)}};
}
// The arguments are Json and not C++ types, so that the cases below can put null, text or a
// boolean where a string or number belongs.
Json animal(Json species, Json eating, Json elapsed, Json cycles) {
  return Json{{"animal", std::move(species)},
              {"eating", std::move(eating)},
              {"elapsed", std::move(elapsed)},
              {"cycles", std::move(cycles)}};
}

TEST_F(AnimalSystemTest, SnapshotRoundTripsAndKeepsTheOrder) {
  // The pen is filled before the coop on purpose: alphabetical order would swap them, and the
  // saved order has to be the order of creation.
  animals.buy("pen_1", "goat");
  animals.buy("coop_1", "hen");
  world.give(content.hay, 5);
  world.give(content.corn, 3);
  animals.add_feed("pen_1", "hay", 5);
  animals.add_feed("coop_1", "corn", 3);
  animals.advance(12.5);
  const Json saved = animals.snapshot();
  // Comparing the dumped text also checks the order of the keys. Each animal has started one meal,
  // so hay falls from 5 to 4 and corn from 3 to 2.
  EXPECT_EQ(saved.dump(),
            Json({{"pen_1", shelter(Json::array({animal("goat", "hay", 12.5, 0)}), {{"hay", 4}})},
                  {"coop_1", shelter(Json::array({animal("hen", "corn", 12.5, 0)}), {{"corn", 2}})}})
                .dump());

  AnimalWorld other;
  // Whole numbers come back from a file as reals.
  Json reread = Json::parse(saved.dump());
  reread["pen_1"]["animals"][0]["cycles"] = 0.0;
  reread["pen_1"]["feeder"]["hay"] = 4.0;
  ASSERT_TRUE(other.animals.restore(reread));
  EXPECT_EQ(other.animals.snapshot(), saved);
  // The text matches too, so the reals 0.0 and 4.0 put in above are written out as whole numbers
  // again.
  EXPECT_EQ(other.animals.snapshot().dump(), saved.dump());
}

TEST_F(AnimalSystemTest, ValidateSnapshotNamesTheFirstFault) {
  const Json good_hen = animal("hen", "hay", 30.0, 4);
  struct Case {
    const char* name;
    Json data;
    const char* message;
  };
  // Checks run from the outside in: the whole, then each shelter's shape, its animal count, its
  // feeder and at last its animals one by one. Cases with two faults pin this order, such as 65
  // broken animals next to a bad feeder. Elapsed time may equal the meal length, as with corn at
  // 90 s, because a full barn leaves an animal in just that state. An idle animal must have no
  // time at all.
  const Case cases[] = {
      {"empty", Json::object(), ""},
      {"whole reals", Json{{"coop_1", shelter({animal("hen", "", 0, 2.0)}, {{"hay", 3.0}})}}, ""},
      {"a meal at its very end", Json{{"coop_1", shelter({animal("hen", "corn", 90, 0)})}}, ""},
      {"not a dictionary", Json::array(), "Animais inválidos."},
      {"shelter not a dictionary", Json{{"coop_1", Json::array()}}, "Abrigo de animais inválido."},
      {"a third key",
       Json{{"coop_1", Json{{"animals", Json::array()}, {"feeder", Json::object()}, {"x", 1}}}},
       "Abrigo de animais inválido."},
      {"feeder a list", Json{{"coop_1", Json{{"animals", Json::array()}, {"feeder", Json::array()}}}},
       "Abrigo de animais inválido."},
      {"animals missing", Json{{"coop_1", Json{{"animalz", Json::array()}, {"feeder", Json::object()}}}},
       "Abrigo de animais inválido."},
      {"65 animals", Json{{"coop_1", shelter(Json(std::vector<Json>(65, good_hen)))}},
       "Animais demais num abrigo."},
      {"too many animals before a bad feeder",
       Json{{"coop_1", shelter(Json(std::vector<Json>(65, 1)), {{"x", 0}})}}, "Animais demais num abrigo."},
      {"unknown feed item", Json{{"coop_1", shelter(Json::array(), {{"pebble", 1}})}}, "Comedouro inválido."},
      {"zero units", Json{{"coop_1", shelter(Json::array(), {{"hay", 0}})}}, "Comedouro inválido."},
      {"41 units", Json{{"coop_1", shelter(Json::array(), {{"hay", 41}})}}, "Comedouro inválido."},
      {"units as text", Json{{"coop_1", shelter(Json::array(), {{"hay", "3"}})}}, "Comedouro inválido."},
      {"units as a boolean", Json{{"coop_1", shelter(Json::array(), {{"hay", true}})}},
       "Comedouro inválido."},
      {"fractional units", Json{{"coop_1", shelter(Json::array(), {{"hay", 2.5}})}}, "Comedouro inválido."},
      {"sum above 40", Json{{"coop_1", shelter(Json::array(), {{"hay", 30}, {"corn", 11}})}},
       "Comedouro inválido."},
      {"feeder before animals", Json{{"coop_1", shelter({1}, {{"hay", 0}})}}, "Comedouro inválido."},
      {"entry not a dictionary", Json{{"coop_1", shelter({1})}}, "Animal inválido."},
      {"five keys",
       Json{{"coop_1",
             shelter({Json{{"animal", "hen"}, {"eating", ""}, {"elapsed", 0}, {"cycles", 0}, {"x", 0}}})}},
       "Animal inválido."},
      {"species a number", Json{{"coop_1", shelter({animal(3, "", 0, 0)})}}, "Animal inválido."},
      {"eating null", Json{{"coop_1", shelter({animal("hen", nullptr, 0, 0)})}}, "Animal inválido."},
      {"unknown species", Json{{"coop_1", shelter({animal("dragon", "", 0, 0)})}}, "Animal desconhecido."},
      {"eats what it does not", Json{{"coop_1", shelter({animal("goat", "corn", 0, 0)})}},
       "Animal comendo o que não come."},
      {"past the meal", Json{{"coop_1", shelter({animal("hen", "hay", 60.5, 0)})}},
       "Tempo do animal inválido."},
      {"idle with time", Json{{"coop_1", shelter({animal("hen", "", 1.0, 0)})}}, "Tempo do animal inválido."},
      {"negative time", Json{{"coop_1", shelter({animal("hen", "hay", -1.0, 0)})}},
       "Tempo do animal inválido."},
      {"time as text", Json{{"coop_1", shelter({animal("hen", "hay", "1", 0)})}},
       "Tempo do animal inválido."},
      {"time as a boolean", Json{{"coop_1", shelter({animal("hen", "", false, 0)})}},
       "Tempo do animal inválido."},
      {"negative cycles", Json{{"coop_1", shelter({animal("hen", "", 0, -1)})}},
       "Ciclos do animal inválidos."},
      {"cycles past the cap", Json{{"coop_1", shelter({animal("hen", "", 0, MAX_VALUE + 1)})}},
       "Ciclos do animal inválidos."},
      {"fractional cycles", Json{{"coop_1", shelter({animal("hen", "", 0, 1.5)})}},
       "Ciclos do animal inválidos."},
      {"cycles as a boolean", Json{{"coop_1", shelter({animal("hen", "", 0, true)})}},
       "Ciclos do animal inválidos."},
      {"shelter by shelter",
       Json{{"coop_1", shelter({animal("dragon", "", 0, 0)})}, {"pen_1", Json::array()}},
       "Animal desconhecido."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnimalSystem::validate_snapshot(c.data, *content.registry), c.message) << c.name;
    AnimalWorld w;
    // Gives the world something to lose. On an empty world a failed restore that had cleared the
    // state would go unnoticed.
    w.animals.buy("coop_1", "hen");
    const Json before = w.animals.snapshot();
    // restore must accept exactly the data for which validate_snapshot gives an empty message.
    EXPECT_EQ(w.animals.restore(c.data), std::string(c.message).empty()) << c.name;
    if (*c.message) {
      EXPECT_EQ(w.animals.snapshot(), before) << c.name;
    }
  }
}

TEST_F(AnimalSystemTest, RestoreIsRefusedWhileAChangeIsUnderWay) {
  // Starts as true so that false proves the listener ran and was refused. An accepted restore
  // would have replaced the state in the middle of the purchase.
  bool restored = true;
  world.connections.push_back(
      world.wallet.changed.connect([&] { restored = animals.restore(Json::object()); }));
  ASSERT_TRUE(animals.buy("coop_1", "hen"));
  EXPECT_FALSE(restored);
  EXPECT_EQ(animals.animals("coop_1").size(), 1u);
}

// A save holds a state for every shelter the player owns, placed or stored. The building rules stop at
// the instance limit, so the limit must be accepted; the grid size and the shelter footprints of the
// packaged content only ever allow fewer placed at once.
TEST_F(AnimalSystemTest, EveryShelterAPlayerCanOwnFitsInASave) {
  // If the building limit were raised past this one, a player could own more shelters than a save
  // accepts.
  EXPECT_GE(AnimalSystem::MAX_SHELTERS, IslandLayout::MAX_INSTANCES);

  RecordLoader loader(RecordLoader::default_root());
  auto catalog = loader.load<PlaceableCatalog>(PlaceableCatalog::DEFAULT_PATH);
  ASSERT_TRUE(catalog);
  std::size_t shelter_kinds = 0;
  for (const auto& kind : catalog->definitions) {
    if (kind->category != "animal") continue;
    ++shelter_kinds;
    // Whole-number division counts the footprints that fit along each side. For a side of 32 and a
    // 2 x 2 footprint that is 16 * 16 = 256.
    const auto most_on_largest_grid = static_cast<std::size_t>((GridConfig::MAX_SIDE / kind->footprint.x) *
                                                               (GridConfig::MAX_SIDE / kind->footprint.y));
    EXPECT_LE(most_on_largest_grid, AnimalSystem::MAX_SHELTERS) << kind->id;
  }
  // Guards the loop above: without any shelter kind in the catalogue it would check nothing.
  EXPECT_GT(shelter_kinds, 0u);

  const Json fed = shelter(Json::array({animal("hen", "hay", 1.0, 0)}), {{"hay", 1}});
  Json data = Json::object();
  for (std::size_t i = 1; i <= AnimalSystem::MAX_SHELTERS; ++i) data["coop_" + std::to_string(i)] = fed;
  EXPECT_EQ(AnimalSystem::validate_snapshot(data, *content.registry), "");
  // Most of these ids belong to no building in this world. Restoring checks the data against the
  // content only, so the state does not depend on buildings being placed first.
  ASSERT_TRUE(animals.restore(data));
  EXPECT_EQ(animals.snapshot().size(), AnimalSystem::MAX_SHELTERS);
  // The loop began at 1, so this is a new key and takes the count one past the limit.
  data["coop_0"] = fed;
  EXPECT_EQ(AnimalSystem::validate_snapshot(data, *content.registry), "Animais inválidos.");
}

// More shelters than fill the packaged island (32 x 32 cells of 2 x 2 coops is 256), some of them in
// storage: what the game wrote, it reads back.
TEST_F(AnimalSystemTest, AFarmWithManyStoredSheltersReadsItsSaveBack) {
  // One unit for each of the 300 coops, enough to give every one a state to save.
  world.give(content.corn, 300);
  for (int i = 1; i <= 300; ++i) {
    // Ids run from coop_101 to coop_400, clear of the coop_1 and coop_2 already in the world.
    const std::string id = "coop_" + std::to_string(100 + i);
    if (i <= 256) {
      // Sixteen coops to a row, two cells apart: number 1 goes to (0, 0), number 17 to (0, 2) and
      // number 256 to (30, 30).
      world.objects.place(id, "coop", {2 * ((i - 1) % 16), 2 * ((i - 1) / 16)}, 1, 0);
    } else {
      world.objects.store(Json{{"id", id}, {"def_id", "coop"}, {"level", 1}});
    }
    ASSERT_EQ(animals.add_feed(id, "corn", 1), 1) << id;
  }
  world.objects.mark_changed();
  // Passing through text checks what a written file would give back, not just the object in
  // memory.
  const Json saved = Json::parse(animals.snapshot().dump());
  EXPECT_EQ(saved.size(), 300u);
  AnimalWorld other;
  ASSERT_TRUE(other.animals.restore(saved));
  EXPECT_EQ(other.animals.snapshot(), saved);
}

}  // namespace
}  // namespace brotelia
