/*
 * Drives an objective chain against a real wallet and progression and checks what it counts, pays,
 * announces and saves. Counted goals advance when a test passes events to `record`; state goals
 * read a live value through a callback, backed here by a map, and settle on `refresh` or right
 * after an earlier goal completes. `build` creates the system first and then connects listeners
 * that append to one shared log, so the order of coins, level-ups, changes and completions can be
 * compared as text. The last test needs no system and checks saved records directly through the
 * static validator.
 */
#include "features/objectives/objective_system.h"

#include <gtest/gtest.h>

#include <map>

#include "core/text.h"
#include "features/content/content_fixture.h"

namespace brotelia {
namespace {

using namespace testing_content;

// With no subject a counted goal accepts the event for any subject. Rewards default to zero, so a
// goal built without them adds no "earned" line to the log.
Ref<ObjectiveDefinition> goal(const std::string& id, const std::string& event, std::int64_t target,
                              std::string subject = {}, std::int64_t coins = 0, std::int64_t xp = 0) {
  auto d = std::make_shared<ObjectiveDefinition>();
  d->id = id;
  d->text = "Objetivo " + id;
  d->event = event;
  d->subject = std::move(subject);
  d->target = target;
  d->reward_coins = coins;
  d->reward_xp = xp;
  return d;
}

// Takes the goals by value and moves them in; validity is not checked here, which is why `build`
// asserts it.
Ref<ObjectiveCatalog> chain(std::vector<Ref<ObjectiveDefinition>> goals) {
  auto c = std::make_shared<ObjectiveCatalog>();
  c->definitions = std::move(goals);
  return c;
}

// Default curve: level 2 at 40 experience, level 3 at 150.
class ObjectiveSystemTest : public ::testing::Test {
 protected:
  // May run twice in one test: the chain and system are replaced, while the wallet, progression
  // and log carry on with what they hold. The wallet and level listeners are then connected a
  // second time, so a reward paid after a second build would be logged twice.
  void build(std::vector<Ref<ObjectiveDefinition>> goals) {
    catalog = chain(std::move(goals));
    // A failed assertion here returns from `build` alone; the test body would carry on.
    ASSERT_TRUE(catalog->is_valid());
    system = std::make_unique<ObjectiveSystem>(
        wallet, progression,
        [this](std::string_view kind, std::string_view subject) {
          // The key is the kind, a colon and the subject, so a goal without a subject is looked up
          // as "lots_owned:" with the colon kept. A missing key reads as zero, meaning not
          // reached.
          auto it = state.find(std::string(kind) + ":" + std::string(subject));
          return it == state.end() ? std::int64_t{0} : it->second;
        },
        catalog);
    connections.push_back(system->changed.connect([this] { log.push_back("changed"); }));
    connections.push_back(system->completed.connect(
        [this](const Ref<ObjectiveDefinition>& d) { log.push_back("completed " + d->id); }));
    connections.push_back(
        wallet.earned.connect([this](std::int64_t c) { log.push_back(fill("earned %d", c)); }));
    connections.push_back(
        progression.level_up.connect([this](std::int64_t level, const std::vector<std::string>&) {
          log.push_back(fill("level %d", level));
        }));
  }

  Fixture fixture;
  EconomySystem wallet;
  // Declared after the fixture and the wallet because its initializer uses both. Level-ups pay
  // their coins into this wallet, which adds to the balances the tests expect.
  ProgressionSystem progression{std::make_shared<ProgressionConfig>(), fixture.registry(), 0, &wallet};
  // Live values for state goals. Editing an entry tells the system nothing; a goal is judged again
  // at the next `refresh` or settling.
  std::map<std::string, std::int64_t> state;
  Ref<ObjectiveCatalog> catalog;
  std::unique_ptr<ObjectiveSystem> system;
  std::vector<std::string> log;
  // Declared last so it is destroyed first: listeners are cut before the log they write to and the
  // signals they hang on go away.
  std::vector<ScopedConnection> connections;
};

// The first record leaves 2 of 3; adding 5 makes 7, and the surplus 4 is dropped instead of
// carried into the next goal. The 5 experience stay below the 40 needed for level 2, so no level
// line appears in the log.
TEST_F(ObjectiveSystemTest, OvershootCompletesPaysAndStartsTheNextGoalAtZero) {
  build({goal("buy", "bought", 3, "carrot_seed", 10, 5), goal("till", "tilled", 2)});
  EXPECT_TRUE(system->record("bought", "carrot_seed", 2));
  EXPECT_EQ(system->progress(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"changed"}));
  log.clear();

  EXPECT_TRUE(system->record("bought", "carrot_seed", 5));
  EXPECT_EQ(system->current()->id, "till");
  EXPECT_EQ(system->progress(), 0);
  EXPECT_EQ(wallet.get_balance(), 10);
  EXPECT_EQ(progression.xp(), 5);
  // The wallet's own events come while settling; the chain's only once its state is complete.
  EXPECT_EQ(log, (std::vector<std::string>{"earned 10", "changed", "completed buy"}));
  EXPECT_EQ(system->completed_ids(), (std::vector<std::string>{"buy"}));
  EXPECT_TRUE(system->is_completed("buy"));
}

// A refusal returns false, moves no progress and emits nothing, so callers may report every event
// without checking which goal is active.
TEST_F(ObjectiveSystemTest, RecordRefusesWhatDoesNotCountForTheActiveGoal) {
  build({goal("plant", "planted", 5, "carrot"), goal("lots", "lots_owned", 1), goal("any", "tilled", 9)});
  struct Case {
    std::string event, subject;
    std::int64_t amount;
  };
  // In turn: another event, another subject, no subject although the goal names one, then a zero
  // and a negative amount.
  for (const Case& c : {Case{"tilled", "", 1}, Case{"planted", "beet", 1}, Case{"planted", "", 1},
                        Case{"planted", "carrot", 0}, Case{"planted", "carrot", -4}}) {
    EXPECT_FALSE(system->record(c.event, c.subject, c.amount))
        << c.event << " " << c.subject << " " << c.amount;
  }
  EXPECT_EQ(system->progress(), 0);
  EXPECT_TRUE(log.empty());

  EXPECT_TRUE(system->record("planted", "carrot", 5));
  ASSERT_EQ(system->current()->id, "lots");
  // A state goal counts nothing, whatever the event.
  EXPECT_FALSE(system->record("lots_owned", "", 1));
  EXPECT_FALSE(system->record("tilled", "", 1));
  // The state goal completes through the live value and a refresh; without this step "any" would
  // never become active and the record below would be refused.
  state["lots_owned:"] = 1;
  system->refresh();
  // A goal without a subject counts any subject.
  EXPECT_TRUE(system->record("tilled", "whatever", 9));
  EXPECT_TRUE(system->is_finished());
  // A finished chain has no active goal, so nothing can count and progress reads zero.
  EXPECT_FALSE(system->record("tilled"));
  EXPECT_EQ(system->progress(), 0);
}

// One harvest settles two goals: 40 experience reach level 2, which pays 10 coins and satisfies
// the level goal behind it, which pays 7 more.
TEST_F(ObjectiveSystemTest, LevelReachedThroughThePreviousRewardCompletesInTheSameSettling) {
  build({goal("harvest", "harvested", 1, "", 0, 40), goal("level2", "level", 2, "", 7),
         goal("next", "tilled", 1)});
  state.clear();
  // The state reader of a real farm answers the level; this one follows progression too.
  system = std::make_unique<ObjectiveSystem>(
      wallet, progression,
      [this](std::string_view kind, std::string_view) { return kind == "level" ? progression.level() : 0; },
      catalog);
  // These two listeners must be connected again because the system that `build` created was just
  // replaced. The wallet and level listeners from `build` still work and supply the "earned" and
  // "level" lines.
  connections.push_back(system->changed.connect([this] { log.push_back("changed"); }));
  connections.push_back(system->completed.connect(
      [this](const Ref<ObjectiveDefinition>& d) { log.push_back("completed " + d->id); }));
  // A level-up heard during settling tries to refresh and is ignored.
  connections.push_back(progression.level_up.connect([this](std::int64_t, const std::vector<std::string>&) {
    // Were this refresh not ignored, the level goal could settle in the middle of the first goal's
    // payout and break the order checked below.
    system->refresh();
    EXPECT_FALSE(system->record("tilled"));
  }));

  EXPECT_TRUE(system->record("harvested", "carrot"));
  EXPECT_EQ(progression.level(), 2);
  EXPECT_EQ(system->current()->id, "next");
  // Level coins (10) and the level goal's 7.
  EXPECT_EQ(wallet.get_balance(), 17);
  // Both completions share a single "changed", emitted after all payouts, and are then announced
  // in chain order.
  EXPECT_EQ(log, (std::vector<std::string>{"earned 10", "level 2", "earned 7", "changed", "completed harvest",
                                           "completed level2"}));
}

// Goals complete strictly in chain order. "coop" and "lots" are already satisfied, but refresh
// judges the active goal, and that is still "till".
TEST_F(ObjectiveSystemTest, ALaterGoalAlreadyReachedWaitsForTheOnesBeforeIt) {
  build({goal("till", "tilled", 2), goal("coop", "owned", 1, "coop"), goal("lots", "lots_owned", 1)});
  state["owned:coop"] = 1;
  state["lots_owned:"] = 3;
  system->refresh();
  EXPECT_EQ(system->current()->id, "till");
  EXPECT_EQ(log, (std::vector<std::string>{"changed"}));
  log.clear();
  // Reaching 2 of 2 lets settling run on through both waiting goals in the same call, leaving the
  // chain finished.
  EXPECT_TRUE(system->record("tilled", "", 2));
  EXPECT_TRUE(system->is_finished());
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "completed till", "completed coop", "completed lots"}));
  // Once finished, a refresh still reports a change and completes nothing.
  log.clear();
  system->refresh();
  EXPECT_EQ(log, (std::vector<std::string>{"changed"}));
}

// Progress is read on demand and clamped to 0..4: 2 stays 2, 9 reads 4 and -3 reads 0. No refresh
// is called, so the goal stays active even while its value is past the target.
TEST_F(ObjectiveSystemTest, StateGoalProgressIsTheLiveValueWithinTheTarget) {
  build({goal("chickens", "animals", 4, "chicken")});
  state["animals:chicken"] = 2;
  EXPECT_EQ(system->progress(), 2);
  state["animals:chicken"] = 9;
  EXPECT_EQ(system->progress(), 4);
  state["animals:chicken"] = -3;
  EXPECT_EQ(system->progress(), 0);
  EXPECT_EQ(system->snapshot()["progress"], 0);
}

TEST_F(ObjectiveSystemTest, RewardIsPaidOnlyUpToTheWalletsHeadroom) {
  build({goal("a", "tilled", 1, "", 50), goal("b", "tilled", 1, "", 50)});
  // This deposit logs an "earned" line of its own, hence the clear after it. It leaves room for 20
  // coins, so the first reward of 50 pays 20 and the second pays nothing and logs no "earned".
  ASSERT_TRUE(wallet.earn(EconomySystem::MAX_COINS - 20));
  log.clear();
  EXPECT_TRUE(system->record("tilled"));
  EXPECT_EQ(wallet.get_balance(), EconomySystem::MAX_COINS);
  // A full wallet gets nothing, and the goal still completes.
  EXPECT_TRUE(system->record("tilled"));
  EXPECT_TRUE(system->is_finished());
  EXPECT_EQ(log, (std::vector<std::string>{"earned 20", "changed", "completed a", "changed", "completed b"}));
}

// The second goal listens for the same event as the first, so a nested record that got through
// would complete it at once.
TEST_F(ObjectiveSystemTest, ListenersOfTheWalletCannotRecordWhileSettling) {
  build({goal("a", "tilled", 1, "", 5), goal("b", "tilled", 1)});
  bool refused = false;
  // `refused` starts false, so finding it true proves both that the listener ran and that the
  // nested record was turned down.
  connections.push_back(wallet.changed.connect([&] { refused = !system->record("tilled"); }));
  EXPECT_TRUE(system->record("tilled"));
  EXPECT_TRUE(refused);
  EXPECT_EQ(system->current()->id, "b");
  EXPECT_EQ(system->progress(), 0);
}

// Follows one saved record into a fresh system, then loads records that no longer line up with the
// chain. A successful restore is silent: it emits neither "changed" nor "completed".
TEST_F(ObjectiveSystemTest, SnapshotRoundTripAndRestoreRules) {
  build({goal("a", "tilled", 1), goal("b", "planted", 5), goal("c", "watered", 5)});
  EXPECT_EQ(ObjectiveSystem::empty_snapshot(catalog),
            (Json{{"completed", Json::array()}, {"active", "a"}, {"progress", 0}}));
  EXPECT_EQ(system->snapshot(), ObjectiveSystem::empty_snapshot(catalog));
  system->record("tilled");
  system->record("planted", "", 3);
  Json saved = system->snapshot();
  EXPECT_EQ(saved, (Json{{"completed", {"a"}}, {"active", "b"}, {"progress", 3}}));

  // A second build gives a system at the start of the same chain, so what is read after the
  // restore comes from the record.
  build({goal("a", "tilled", 1), goal("b", "planted", 5), goal("c", "watered", 5)});
  log.clear();
  saved["progress"] = 3.0;  // numbers come back from disk as reals
  EXPECT_TRUE(system->restore(saved));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(system->current()->id, "b");
  EXPECT_EQ(system->progress(), 3);

  // The saved active goal need not be the first one left: its progress is then dropped.
  EXPECT_TRUE(system->restore(Json{{"completed", Json::array()}, {"active", "c"}, {"progress", 4}}));
  EXPECT_EQ(system->current()->id, "a");
  EXPECT_EQ(system->progress(), 0);
  // Completed goals need not be a prefix of the chain.
  EXPECT_TRUE(system->restore(Json{{"completed", {"b"}}, {"active", "a"}, {"progress", 0}}));
  // With "b" already completed, finishing "a" skips over it and makes "c" active.
  system->record("tilled");
  EXPECT_EQ(system->current()->id, "c");

  // A refused record changes nothing.
  log.clear();
  Json before = system->snapshot();
  EXPECT_FALSE(system->restore(Json{{"completed", {"zzz"}}, {"active", "a"}, {"progress", 0}}));
  EXPECT_EQ(system->snapshot(), before);
  EXPECT_TRUE(log.empty());

  // A finished chain saves no active goal.
  system->record("watered", "", 5);
  // Completed ids keep the order in which they were finished, not chain order: "b" came with the
  // restored record, then "a" and "c" were played.
  EXPECT_EQ(system->snapshot(), (Json{{"completed", {"b", "a", "c"}}, {"active", ""}, {"progress", 0}}));
}

// Some records break several rules at once, so the expected message also fixes which check runs
// first. An empty message means the record is accepted.
TEST(ObjectiveSnapshotTest, ValidationChecksInOrder) {
  Ref<ObjectiveCatalog> catalog =
      chain({goal("a", "tilled", 3), goal("lvl", "level", 5), goal("c", "sold", 2)});
  const std::string bad = "Objetivos salvos inválidos.";
  const std::string progress = "Progresso de objetivo inválido.";
  const std::string repeated = "Objetivo concluído repetido ou desconhecido.";
  const std::string no_active = "Progresso sem objetivo ativo.";
  const std::string active = "Objetivo ativo inválido.";
  auto record = [](Json completed, Json act, Json prog) {
    return Json{
        {"completed", std::move(completed)}, {"active", std::move(act)}, {"progress", std::move(prog)}};
  };
  struct Case {
    Json data;
    std::string message;
  };
  Json extra = record(Json::array(), "a", 0);
  extra["more"] = 1;
  // Has three keys like a valid record, so it passes the key count and fails later, when progress
  // is looked up.
  Json missing_progress = Json{{"completed", Json::array()}, {"active", "a"}, {"other", 0}};
  // Saved progress must be whole, at least zero and below the target: for a target of 3, 2.0
  // passes while 3 is refused, since that goal would already be complete. A state goal may save
  // nothing but zero. Four completed ids in a chain of three are refused before repeats are looked
  // for, and an empty active goal is accepted with zero progress even while goals remain.
  std::vector<Case> cases = {
      {Json::array(), bad},
      {Json{{"completed", Json::array()}, {"active", "a"}}, bad},
      {extra, bad},
      {record(Json::object(), "a", 0), bad},
      {record(Json::array(), 3, 0), bad},
      {missing_progress, progress},
      {record(Json::array(), "a", 1.5), progress},
      {record(Json::array(), "a", -1), progress},
      {record(Json::array(), "a", true), progress},
      {record(Json::array(), "a", "1"), progress},
      // Progress is judged before the completed list.
      {record({"zz"}, "a", -1), progress},
      {record({"a", "lvl", "c", "a"}, "", 0), bad},
      {record({"a", "a"}, "c", 0), repeated},
      {record({"zz"}, "c", 0), repeated},
      {record({1}, "c", 0), repeated},
      {record({"a"}, "", 1), no_active},
      {record({"a"}, "", 1e30), no_active},
      {record({"a"}, "zz", 0), active},
      {record({"a"}, "a", 0), active},
      {record(Json::array(), "a", 3), progress},
      {record(Json::array(), "a", 3.0), progress},
      {record({"a"}, "lvl", 1), progress},
      // Valid ones.
      {record(Json::array(), "a", 2.0), ""},
      {record({"a"}, "", 0), ""},
      {record({"a", "c"}, "lvl", 0), ""},
      {record(Json::array(), "c", 1), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ObjectiveSystem::validate_snapshot(c.data, catalog), c.message) << c.data.dump();
}

}  // namespace
}  // namespace brotelia
