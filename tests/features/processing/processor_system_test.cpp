/*
 * Checks how barn stock becomes queued batches and, as time is handed in, stock again. Inputs
 * leave the inventory when a batch is queued; advance then works on the head of each queue, and a
 * finished output goes into the inventory by itself unless its stack is full, when it waits as
 * ready until collect. Tests that read the event log call listen after their set-up, so that the
 * log holds just the step under test. The result must not depend on how time is split, with one
 * exception that has its own test, and a listener called during a change finds the system busy.
 */
#include "features/processing/processor_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "features/processing/processing_fixture.h"

namespace brotelia {
namespace {

using namespace testing_processing;
using Log = std::vector<std::string>;
// The most units one stack can hold. Giving MAX leaves a batch no room, and MAX - 2 leaves room
// for two units.
constexpr std::int64_t MAX = InventorySystem::MAX_QUANTITY;

// The other tests rest on this content. If it is invalid, the message printed here tells why,
// where the rest would just fail in confusing ways.
TEST_F(ProcessingTest, FixtureContentIsValid) {
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;
}

// ---- input planning ----

TEST(ProcessorPlan, InputsAreDrawnFromTheLowestAcceptableQualityUpward) {
  struct Case {
    const char* name;
    std::string recipe;
    std::vector<std::pair<std::int64_t, std::int64_t>> milk;  // (quality, units) in the barn
    Json expected;
  };
  // make_cheese takes two milk, and the batch gets the lowest quality among the units drawn: one
  // normal and one gold give 0, one silver and one gold give 1. make_butter also takes two but
  // accepts none below silver, so four normal units give no plan, which is an empty object. A
  // generator's plan has empty stacks instead, and so can be told apart from no plan.
  const std::vector<Case> cases = {
      {"normal first, gold keeps the rest",
       "make_cheese",
       {{0, 1}, {2, 5}},
       Json{{"stacks", {{"milk", 1}, {"milk@gold", 1}}}, {"quality", 0}}},
      {"silver then gold gives silver",
       "make_cheese",
       {{1, 1}, {2, 3}},
       Json{{"stacks", {{"milk@silver", 1}, {"milk@gold", 1}}}, {"quality", 1}}},
      {"all diamond", "make_cheese", {{3, 2}}, Json{{"stacks", {{"milk@diamond", 2}}}, {"quality", 3}}},
      {"one unit short", "make_cheese", {{0, 1}}, Json::object()},
      {"normal below the minimum", "make_butter", {{0, 4}}, Json::object()},
      {"minimum skips normal",
       "make_butter",
       {{0, 4}, {1, 1}, {3, 1}},
       Json{{"stacks", {{"milk@silver", 1}, {"milk@diamond", 1}}}, {"quality", 1}}},
      {"fixed rule ignores what goes in",
       "gold_cheese",
       {{0, 3}},
       Json{{"stacks", {{"milk", 1}}}, {"quality", 2}}},
      {"a generator always has a plan", "well_water", {}, Json{{"stacks", Json::object()}, {"quality", 0}}},
  };
  // A new farm for each case, because milk left from one case would change the plan of the next.
  for (const auto& c : cases) {
    Farm farm;
    for (auto [quality, units] : c.milk) farm.give("milk", units, quality);
    EXPECT_EQ(farm.processor.input_plan(*farm.registry->get_recipe(c.recipe)), c.expected) << c.name;
  }
}

// ---- queuing ----

TEST(ProcessorEnqueue, ReasonsComeInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(Farm&)> setup;
    std::string instance;
    std::string recipe;
    std::string reason;
  };
  // Several cases break two rules at once, and the reason that comes out shows which is tested
  // first: pause, then an unavailable recipe, then the level, then a full queue, then a generator
  // already queued or missing inputs.
  const std::vector<Case> cases = {
      {"paused beats everything", [](Farm& f) { f.processor.set_simulation_active(false); }, "nowhere",
       "nothing", "Jogo pausado"},
      {"unknown building", [](Farm&) {}, "dairy_9", "make_cheese", "Receita indisponível"},
      {"unknown recipe", [](Farm&) {}, "dairy_1", "make_soup", "Receita indisponível"},
      {"recipe of another kind", [](Farm&) {}, "well_1", "make_cheese", "Receita indisponível"},
      {"panel building", [](Farm&) {}, "barn", "make_cheese", "Receita indisponível"},
      {"building without processor", [](Farm&) {}, "shed_1", "make_cheese", "Receita indisponível"},
      {"locked even with the inputs at hand", [](Farm& f) { f.give("milk", 5); }, "dairy_1", "aged_cheese",
       "Nível insuficiente"},
      {"locked beats a full queue",
       [](Farm& f) {
         // Two batches use four of the six milk and fill the queue of a level 1 dairy. The two
         // units left are enough for aged_cheese, so the level and the full queue are both in the
         // way and the level is named.
         f.give("milk", 6);
         f.processor.enqueue("dairy_1", "make_cheese");
         f.processor.enqueue("dairy_1", "make_cheese");
       },
       "dairy_1", "aged_cheese", "Nível insuficiente"},
      {"full queue with inputs at hand",
       [](Farm& f) {
         // Six milk leave two after the queue is filled, enough for another cheese, so missing
         // inputs cannot be the reason.
         f.give("milk", 6);
         f.processor.enqueue("dairy_1", "make_cheese");
         f.processor.enqueue("dairy_1", "make_cheese");
       },
       "dairy_1", "make_cheese", "Fila cheia"},
      {"generator already queued", [](Farm& f) { f.processor.advance(1); }, "well_1", "well_water",
       "Produção automática em andamento"},
      {"silver required, normal held", [](Farm& f) { f.give("milk", 4); }, "dairy_1", "make_butter",
       "Insumos insuficientes"},
      {"allowed", [](Farm& f) { f.give("milk", 2); }, "dairy_1", "make_cheese", ""},
      {"generator by hand in an empty queue", [](Farm&) {}, "well_1", "well_water", ""},
      {"unlocked at level 3",
       [](Farm& f) {
         // aged_cheese needs a single milk, so with the level reached this is just enough.
         f.reach_level_3();
         f.give("milk", 1);
       },
       "dairy_1", "aged_cheese", ""},
  };
  for (const auto& c : cases) {
    Farm farm;
    c.setup(farm);
    EXPECT_EQ(farm.processor.enqueue_reason(c.instance, c.recipe), c.reason) << c.name;
    // The operation follows its twin.
    const Json before = farm.processor.snapshot();
    // enqueue must succeed exactly when enqueue_reason is empty. The reason is read first, since a
    // successful enqueue uses up the milk and would change the answer. A refused one must leave
    // the queues untouched.
    EXPECT_EQ(farm.processor.enqueue(c.instance, c.recipe), c.reason.empty()) << c.name;
    if (!c.reason.empty()) {
      EXPECT_EQ(farm.processor.snapshot(), before) << c.name;
    }
  }
}

// One normal and three gold milk: the plan takes the normal one and one gold, which leaves two
// gold and makes a batch of quality 0. Although two stacks change, the inventory announces itself
// once, and before the queue does.
TEST_F(ProcessingTest, EnqueueTakesThePlannedStacksThenAnnounces) {
  give("milk", 1);
  give("milk", 3, 2);
  listen();
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  EXPECT_EQ(held("milk"), 0);
  EXPECT_EQ(held("milk", 2), 2);
  EXPECT_EQ(processor.queue("dairy_1"), (std::vector<Json>{entry("make_cheese", 0.0, 0)}));
  EXPECT_EQ(log, (Log{"inventory", "changed"}));

  // A generator takes nothing from the barn, so the barn stays silent.
  log.clear();
  ASSERT_TRUE(processor.enqueue("well_1", "well_water"));
  EXPECT_EQ(log, (Log{"changed"}));

  // A fixed-rule recipe carries its own quality.
  ASSERT_TRUE(processor.enqueue("dairy_1", "gold_cheese"));
  EXPECT_EQ(processor.queue("dairy_1").back(), entry("gold_cheese", 0.0, 2));
}

TEST_F(ProcessingTest, CapacityFollowsTheUpgradeLevelAndPlacement) {
  EXPECT_EQ(processor.capacity("dairy_1"), 2);
  // The capacity is read from the building's present level, so the upgrade counts at once, without
  // a new system or a restore.
  objects.set_level("dairy_1", 2);
  EXPECT_EQ(processor.capacity("dairy_1"), 3);
  give("milk", 6);
  // Six milk are exactly three batches. Afterwards the barn is empty too, yet the reason given is
  // the full queue.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  EXPECT_EQ(processor.enqueue_reason("dairy_1", "make_cheese"), "Fila cheia");
  EXPECT_EQ(processor.capacity("nowhere"), 0);
  // The four include aged_cheese, which this farm cannot queue yet: the list follows the
  // building's kind and not the player's level.
  EXPECT_EQ(processor.recipes("dairy_1").size(), 4u);
  EXPECT_TRUE(processor.recipes("barn").empty());
  EXPECT_TRUE(processor.recipes("shed_1").empty());
}

// ---- time ----

TEST_F(ProcessingTest, LeftoverTimeFlowsToTheNextEntryAndAnEmptiedQueueDropsTheRest) {
  // Two normal units for the cheese and two silver ones for the butter, which refuses normal milk.
  give("milk", 2);
  give("milk", 2, 1);
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  processor.advance(8);
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_butter"));
  listen();
  // The cheese stands at 8 of 10 s, so 2 s finish it, the next 5 s finish the butter, and the last
  // 3 s are dropped with the empty queue. The well's generator reaches 18 of 30 s and adds no
  // batch to the log.
  processor.advance(10);
  EXPECT_EQ(held("cheese"), 1);
  EXPECT_EQ(held("butter", 1), 1);
  EXPECT_TRUE(processor.queue("dairy_1").empty());
  // An emptied queue leaves the snapshot altogether. An empty list in its place would be refused
  // by the validator when the game is loaded.
  EXPECT_FALSE(processor.snapshot().contains("dairy_1"));
  // The inventory, progress and queue events come once for the whole step and before the batch
  // events, so a listener to a finished batch already sees the final stock and queues. The batches
  // then follow in the order they finished.
  EXPECT_EQ(log, (Log{"inventory", "progressed", "changed", "completed dairy_1 make_cheese",
                      "batches dairy_1 make_cheese 1", "completed dairy_1 make_butter",
                      "batches dairy_1 make_butter 1"}));
}

TEST_F(ProcessingTest, ProgressWithoutCompletionIsOnlyProgress) {
  // Restoring puts the batch in place without any milk and before listen, so nothing but the step
  // is logged.
  ASSERT_TRUE(processor.restore(Json{{"dairy_1", {entry("make_cheese")}}}));
  listen();
  processor.advance(2.5);
  EXPECT_EQ(log, (Log{"progressed"}));
  EXPECT_DOUBLE_EQ(processor.queue("dairy_1")[0]["elapsed"].get<double>(), 2.5);
  // The well's generator started on the way, which is progress too.
  EXPECT_EQ(processor.queue("well_1"), (std::vector<Json>{entry("well_water", 2.5)}));
}

TEST_F(ProcessingTest, AFullOutputStackBlocksTheQueueUntilThereIsRoom) {
  give("milk", 2);
  give("milk", 2, 1);
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_butter"));
  // The batch will have quality 0, so its output belongs in this stack and finds no room.
  give("cheese", MAX);
  // The cheese stops at 10 s and waits. The 20 s left over must not pass to the butter behind it,
  // which stays at 0.
  processor.advance(30);
  std::vector<Json> queue = processor.queue("dairy_1");
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0], entry("make_cheese", 10.0, 0, true));
  EXPECT_EQ(queue[1], entry("make_butter", 0.0, 1));
  EXPECT_TRUE(processor.has_ready("dairy_1"));
  EXPECT_FALSE(processor.can_collect("dairy_1"));
  EXPECT_FALSE(processor.collect("dairy_1"));
  processor.advance(30);
  EXPECT_EQ(processor.queue("dairy_1")[1]["elapsed"], 0.0);

  // Taking out one unit makes room for exactly the one cheese that is waiting.
  ASSERT_TRUE(inventory.remove("cheese", 1, false));
  EXPECT_TRUE(processor.can_collect("dairy_1"));
  listen();
  EXPECT_TRUE(processor.collect("dairy_1"));
  // No batch events here: the batch was announced when it finished, and announcing it again on
  // collection would count it twice.
  EXPECT_EQ(log, (Log{"inventory", "changed"}));
  EXPECT_EQ(held("cheese"), MAX);
  EXPECT_EQ(processor.queue("dairy_1"), (std::vector<Json>{entry("make_butter", 0.0, 1)}));
  // Collecting hands no time to the next entry. The butter becomes the head at 0 and moves only
  // with this step.
  processor.advance(1);
  EXPECT_EQ(processor.queue("dairy_1")[0]["elapsed"], 1.0);
}

// A batch of well_water takes 30 s and gives one water, so 100 s alone in the queue are three
// batches with 10 s left. However many finish, the step sends one completed event, and the batches
// event carries the count.
TEST(ProcessorGenerator, AloneItRunsManyBatchesInOneStep) {
  struct Case {
    const char* name;
    std::int64_t water_held;  // before the step
    double step;
    std::int64_t water_after;
    Json entry_after;
    Log events;
  };
  // With room for two, the third batch finishes at 90 s and waits as ready: it counts among the 3
  // though only two are in stock, and the last 10 s are lost. With no room the first batch already
  // waits, so the count is 1 and the inventory stays silent.
  const std::vector<Case> cases = {
      {"room for all",
       0,
       100,
       3,
       entry("well_water", 10.0),
       {"inventory", "progressed", "changed", "completed well_1 well_water", "batches well_1 well_water 3"}},
      {"room for two",
       MAX - 2,
       100,
       MAX,
       entry("well_water", 30.0, 0, true),
       {"inventory", "progressed", "changed", "completed well_1 well_water", "batches well_1 well_water 3"}},
      {"no room at all",
       MAX,
       100,
       MAX,
       entry("well_water", 30.0, 0, true),
       {"progressed", "changed", "completed well_1 well_water", "batches well_1 well_water 1"}},
      {"not yet due", 0, 20, 0, entry("well_water", 20.0), {"progressed"}},
      {"exactly one",
       0,
       30,
       1,
       entry("well_water", 0.0),
       {"inventory", "progressed", "changed", "completed well_1 well_water", "batches well_1 well_water 1"}},
  };
  for (const auto& c : cases) {
    Farm farm;
    if (c.water_held) farm.give("water", c.water_held);
    // Called after the water is given, or that gift would appear as the first event.
    farm.listen();
    farm.processor.advance(c.step);  // starts the generator, then runs it
    EXPECT_EQ(farm.held("water"), c.water_after) << c.name;
    EXPECT_EQ(farm.processor.queue("well_1"), (std::vector<Json>{c.entry_after})) << c.name;
    EXPECT_EQ(farm.log, c.events) << c.name;
  }
}

TEST_F(ProcessingTest, AReadyGeneratorCollectsOneBatchAndQueuesItselfAgain) {
  // Room for one: the batch of the first 30 s is stored, the one finished at 60 s waits, and the
  // other 40 s are lost.
  give("water", MAX - 1);
  processor.advance(100);
  ASSERT_TRUE(processor.has_ready("well_1"));
  ASSERT_TRUE(inventory.remove("water", 5, false));
  ASSERT_TRUE(processor.collect("well_1"));
  // Removing five leaves MAX - 5, and collecting adds a single unit. The time spent blocked is not
  // made up, though four more units would fit, and the generator starts again from 0.
  EXPECT_EQ(held("water"), MAX - 4);
  EXPECT_EQ(processor.queue("well_1"), (std::vector<Json>{entry("well_water")}));
}

TEST_F(ProcessingTest, AGeneratorSharingItsQueueGoesOneBatchAtATime) {
  give("wood", 1);
  processor.advance(12.5);  // the generator starts by itself
  ASSERT_TRUE(processor.enqueue("well_1", "well_bucket"));
  // The generator is also queued already, so this shows that the full queue is named first.
  EXPECT_EQ(processor.enqueue_reason("well_1", "well_water"), "Fila cheia");
  listen();
  // 17.5 s finish the generator, which queues itself behind the bucket; the bucket takes 10 s; the
  // generator, alone again, gets the last 5 s.
  processor.advance(32.5);
  // One water from the generator's batch and five from the bucket.
  EXPECT_EQ(held("water"), 6);
  EXPECT_EQ(processor.queue("well_1"), (std::vector<Json>{entry("well_water", 5.0)}));
  EXPECT_EQ(log, (Log{"inventory", "progressed", "changed", "completed well_1 well_water",
                      "batches well_1 well_water 1", "completed well_1 well_bucket",
                      "batches well_1 well_bucket 1"}));
}

TEST_F(ProcessingTest, LockedGeneratorsDoNotStartAndPanelKindsNeverQueue) {
  // The same generator, now locked until level 3, and the only recipe in the registry made below.
  auto gated = changed(content.well_water, [](RecipeDefinition& r) { r.unlock_level = 3; });
  GameContent c = content.base.content();
  c.animals = {};
  c.items.push_back(content.butter);
  c.recipes = {gated};
  auto locked_registry = ContentRegistry::create(std::make_shared<GameContent>(c), catalog);
  ASSERT_TRUE(locked_registry->is_valid()) << locked_registry->validation_error;
  // A progression of its own, so that raising the level here goes with the changed registry.
  ProgressionSystem level{std::make_shared<ProgressionConfig>(), locked_registry};
  ProcessorSystem p(&objects, inventory, locked_registry, level);
  p.advance(50);
  EXPECT_EQ(p.snapshot(), Json::object());
  // This much experience reaches level 3. The generator then starts with the next step, and the 50
  // s spent locked are not credited: 50 s give one batch and 20 s of progress, where 100 s would
  // have left 10 s.
  ASSERT_TRUE(level.restore_xp(150));
  p.advance(50);
  EXPECT_EQ(p.snapshot(), (Json{{"well_1", {entry("well_water", 20.0)}}}));
}

// The clock may hand the system any split of the same time: the outcome must not depend on it.
struct Outcome {
  InventorySystem::Stacks stacks;
  Json queues;
  std::map<std::string, std::int64_t> cycles;  // "instance/recipe" -> batches announced
};

Outcome run_in_steps(double total, double step) {
  Farm farm;
  // Room for one butter, so the second batch in dairy_2 has to block, wherever the steps happen to
  // fall.
  farm.give("butter", MAX - 1);
  // A head with progress and a second entry; a queue that will block on the butter limit; a generator
  // at the head with the bucket behind it.
  const Json start = {{"dairy_1", {entry("make_cheese", 3.25), entry("make_cheese")}},
                      {"dairy_2", {entry("make_butter"), entry("make_butter")}},
                      {"well_1", {entry("well_water", 12.5), entry("well_bucket")}}};
  // Restoring sets the progress and needs no inputs, so the runs differ in nothing but the size of
  // their steps.
  EXPECT_TRUE(farm.processor.restore(start));
  Outcome out;
  // Adds n rather than one, because a long step can announce several generator batches in one
  // event where short steps announce them singly.
  ScopedConnection c =
      farm.processor.batches_completed.connect([&](const std::string& id, const std::string& recipe,
                                                   std::int64_t n) { out.cycles[id + "/" + recipe] += n; });
  // The small amount taken off before rounding up absorbs the error of the division, which could
  // otherwise add a step with almost no time in it. The last step gets what remains: with steps of
  // 7 s, 95 s are thirteen whole steps and one of 4 s.
  const auto steps = static_cast<std::int64_t>(std::ceil(total / step - 1e-9));
  for (std::int64_t i = 0; i < steps; ++i)
    farm.processor.advance(i + 1 < steps ? step : total - step * (steps - 1));
  out.stacks = farm.inventory.get_stacks();
  out.queues = farm.processor.snapshot();
  return out;
}

// Compares elapsed with a tolerance, since hundreds of short steps gather rounding errors, and the
// other fields exactly. Equal sizes together with the presence of each expected key mean that the
// two hold the same buildings. The sizes and keys are asserted because the lines after them index
// by them.
void expect_same_queues(const Json& actual, const Json& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    ASSERT_TRUE(actual.contains(it.key())) << what << " " << it.key();
    const Json& a = actual[it.key()];
    ASSERT_EQ(a.size(), it.value().size()) << what << " " << it.key();
    for (std::size_t i = 0; i < a.size(); ++i) {
      const Json& e = it.value()[i];
      EXPECT_EQ(a[i]["recipe_id"], e["recipe_id"]) << what;
      EXPECT_EQ(a[i]["ready"], e["ready"]) << what;
      EXPECT_EQ(a[i]["quality"], e["quality"]) << what;
      EXPECT_NEAR(a[i]["elapsed"].get<double>(), e["elapsed"].get<double>(), 1e-6) << what << " " << it.key();
    }
  }
}

TEST(ProcessorSteps, OneLongStepEqualsManyShortOnes) {
  const double total = 95.0;
  // Worked out by hand: cheese at 6.75 and 16.75; butter fits once (5 s), the second waits at 10 s;
  // water 1 at 17.5, 5 at 27.5, then generator batches at 57.5 and 87.5 with 7.5 s left over.
  const InventorySystem::Stacks expected_stacks = {{"butter", MAX}, {"cheese", 2}, {"water", 8}};
  // dairy_1 finished both batches and so is missing here. The second butter waits at its full 5 s.
  const Json expected_queues = {{"dairy_2", {entry("make_butter", 5.0, 0, true)}},
                                {"well_1", {entry("well_water", 7.5)}}};
  // Batches count when they finish, not when they are stored, so the blocked butter makes two. The
  // water in stock is three generator batches and the five units of the bucket: 8.
  const std::map<std::string, std::int64_t> expected_cycles = {{"dairy_1/make_cheese", 2},
                                                               {"dairy_2/make_butter", 2},
                                                               {"well_1/well_bucket", 1},
                                                               {"well_1/well_water", 3}};
  // The sizes include steps that end exactly on a batch (2.5 reaches 17.5), steps that do not
  // divide the total (7), and steps that span several batches. 500 is cut down to the total and
  // equals 95.
  for (double step : {0.1, 0.3, 1.0, 2.5, 7.0, 10.0, 30.0, 95.0, 500.0}) {
    const std::string what = "step " + std::to_string(step);
    Outcome out = run_in_steps(total, step);
    EXPECT_EQ(out.stacks, expected_stacks) << what;
    expect_same_queues(out.queues, expected_queues, what);
    EXPECT_EQ(out.cycles, expected_cycles) << what;
  }
}

TEST(ProcessorSteps, AnEmptiedQueueStartsItsGeneratorOnlyAtTheNextStep) {
  // The one place where the split matters: the bucket empties the well's queue at 10 s, and the
  // generator waits for the next call rather than taking the rest of the step.
  auto run = [](std::vector<double> steps) {
    Farm farm;
    // The bucket is alone, so no generator is in the queue to go behind it, unlike in the test
    // where the two share the well.
    EXPECT_TRUE(farm.processor.restore(Json{{"well_1", {entry("well_bucket")}}}));
    for (double s : steps) farm.processor.advance(s);
    return farm.processor.queue("well_1");
  };
  // Both runs last 16 s. In the first, the 5 s after the bucket fall within its step and are lost,
  // so the generator has just the 1 s of the next call. In the second, those 5 s are a call of
  // their own, and the generator reaches 6 s.
  EXPECT_EQ(run({15, 1}), (std::vector<Json>{entry("well_water", 1.0)}));
  EXPECT_EQ(run({10, 5, 1}), (std::vector<Json>{entry("well_water", 6.0)}));
}

TEST(ProcessorSteps, ClockTicksAddUpToWholeBatches) {
  // Tenths of a second do not sum exactly; a batch still finishes on the tick that reaches it.
  for (double tick : {0.1, 0.2, 0.3, 0.6}) {
    Farm farm;
    // Rounded and not cut, since a quotient a hair below a whole number would lose a tick.
    const auto ticks = static_cast<int>(std::llround(300.0 / tick));
    for (int i = 0; i < ticks; ++i) farm.processor.advance(tick);
    // 300 s are ten batches of 30 s. If rounding errors delayed the last one by a tick, there
    // would be nine units and an elapsed time near 30 instead of 0.
    EXPECT_EQ(farm.held("water"), 10) << tick;
    EXPECT_NEAR(farm.processor.queue("well_1")[0]["elapsed"].get<double>(), 0.0, 1e-6) << tick;
  }
}

TEST_F(ProcessingTest, StepsThatAreNotTimeDoNothing) {
  give("milk", 2);
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  const Json before = processor.snapshot();
  listen();
  // HUGE_VAL is infinity. A refused step does not even start the well's generator, which the
  // unchanged snapshot shows.
  for (double s : {0.0, -1.0, std::nan(""), HUGE_VAL}) processor.advance(s);
  EXPECT_EQ(processor.snapshot(), before);
  EXPECT_TRUE(log.empty());

  InventorySystem barn;
  // Without placed objects there are no buildings: time passes without effect, no recipe is
  // available, and just a document without queues can be restored.
  ProcessorSystem loose(nullptr, barn, registry, progression);
  loose.advance(10);
  EXPECT_EQ(loose.snapshot(), Json::object());
  EXPECT_EQ(loose.enqueue_reason("dairy_1", "make_cheese"), "Receita indisponível");
  EXPECT_TRUE(loose.restore(Json::object()));
  EXPECT_FALSE(loose.restore(Json{{"dairy_1", {entry("make_cheese")}}}));
}

TEST_F(ProcessingTest, HugeStepsStayWithinTheStackLimit) {
  // This is far more batches than a 64-bit integer can count, so the room in the stack has to
  // limit the number. One batch more than fits is left waiting.
  processor.advance(1e300);
  EXPECT_EQ(held("water"), MAX);
  EXPECT_EQ(processor.queue("well_1"), (std::vector<Json>{entry("well_water", 30.0, 0, true)}));
}

// ---- switch and busy flag ----

TEST_F(ProcessingTest, SimulationSwitchStopsEverythingAndAnnouncesOnlyChanges) {
  give("milk", 4);
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  listen();
  // The simulation is already active, so this changes nothing and sends nothing.
  processor.set_simulation_active(true);
  EXPECT_TRUE(log.empty());
  processor.set_simulation_active(false);
  processor.set_simulation_active(false);
  EXPECT_EQ(log, (Log{"availability"}));
  EXPECT_FALSE(processor.is_active());
  EXPECT_EQ(processor.enqueue_reason("dairy_1", "make_cheese"), "Jogo pausado");
  EXPECT_FALSE(processor.enqueue("dairy_1", "make_cheese"));
  // Time that passes during the pause is not saved up. After the switch comes back, the cheese
  // still needs its full 10 s.
  processor.advance(20);
  EXPECT_EQ(processor.queue("dairy_1")[0]["elapsed"], 0.0);
  processor.set_simulation_active(true);
  processor.advance(10);
  EXPECT_TRUE(processor.queue("dairy_1").empty());
  EXPECT_EQ(held("cheese"), 1);
}

TEST_F(ProcessingTest, ListenersOfAChangeCannotQueueCollectOrStepAgain) {
  give("milk", 8);
  give("water", MAX);  // the well's generator will be ready and collectable only after room appears
  std::vector<std::string> seen;
  // Run from inside the event handlers. Enough milk is left for dairy_2 and an empty document is
  // otherwise valid, so both refusals come from the busy state alone. The step of 100 s must
  // likewise leave the queues as they are.
  auto probe = [&](const std::string& when) {
    seen.push_back(when + (processor.is_active() ? " active" : " busy"));
    EXPECT_FALSE(processor.enqueue("dairy_2", "make_cheese")) << when;
    EXPECT_FALSE(processor.restore(Json::object())) << when;
    const Json before = processor.snapshot();
    processor.advance(100);
    EXPECT_EQ(processor.snapshot(), before) << when;
  };
  {
    ScopedConnection a = inventory.changed.connect([&] { probe("inventory"); });
    ScopedConnection b = processor.changed.connect([&] { probe("changed"); });
    ASSERT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  }
  // One entry for each event: had a probe got through, its own events would have called the
  // handlers again and made this list longer.
  EXPECT_EQ(seen, (std::vector<std::string>{"inventory busy", "changed busy"}));
  seen.clear();
  {
    ScopedConnection a = processor.completed.connect([&](const std::string&, const std::string&) {
      probe("completed");
      // Makes room for the waiting water, so that being busy is the only thing left to stop
      // collect.
      ASSERT_TRUE(inventory.remove("water", 1, false));
      EXPECT_FALSE(processor.collect("well_1"));
    });
    ScopedConnection b = processor.progressed.connect([&] { probe("progressed"); });
    processor.advance(40);
  }
  // The step finishes the cheese and the generator's batch, hence two completed events. The system
  // is still busy at the last of them.
  EXPECT_EQ(seen, (std::vector<std::string>{"progressed busy", "completed busy", "completed busy"}));
  EXPECT_TRUE(processor.is_active());
  // The call that was refused inside the handler works once the step has returned.
  EXPECT_TRUE(processor.collect("well_1"));
  EXPECT_EQ(processor.queue("dairy_2").size(), 0u);
}

// ---- storage ----

TEST_F(ProcessingTest, AStoredBuildingKeepsItsQueueFrozen) {
  give("milk", 2);
  ASSERT_TRUE(processor.enqueue("dairy_1", "make_cheese"));
  processor.advance(4);
  // From here the building is in storage and no longer placed, while the processor still holds its
  // queue under the same id.
  ASSERT_TRUE(objects.remove_anchor("dairy_1"));
  objects.store(Json{{"id", "dairy_1"}, {"def_id", "dairy"}, {"level", 1}});
  objects.mark_changed();

  EXPECT_EQ(processor.definition("dairy_1"), nullptr);
  EXPECT_EQ(processor.capacity("dairy_1"), 0);
  EXPECT_EQ(processor.enqueue_reason("dairy_1", "make_cheese"), "Receita indisponível");
  processor.advance(100);
  EXPECT_EQ(processor.queue("dairy_1"), (std::vector<Json>{entry("make_cheese", 4.0)}));
  // A saved game with a queue for a stored building must load, so restore has to count stored
  // buildings as known.
  EXPECT_TRUE(processor.restore(processor.snapshot()));

  ASSERT_TRUE(objects.unstore("dairy_1"));
  objects.place("dairy_1", "dairy", {0, 0}, 1, 0);
  objects.mark_changed();
  EXPECT_EQ(processor.definition("dairy_1"), catalog->find("dairy"));
  // The batch goes on from 4 s, so 6 s finish it. Had the time in storage counted, it would have
  // finished earlier; had the queue been reset, it would need 10 s.
  processor.advance(6);
  EXPECT_EQ(held("cheese"), 1);
}

}  // namespace
}  // namespace brotelia
