/*
 * Drives a FirstTimeTips queue through the events that add tips, through acknowledging and through
 * saving and loading. A trigger appends an entry of id, value and replay flag; current() shows the
 * front one, or an empty object when nothing waits, and acknowledge() takes it off and notes its
 * id as seen. The fixture counts the changed signals, so the tests can tell a real change from an
 * ignored call. The last test feeds the static snapshot check with malformed and well-formed data.
 */
#include "features/objectives/first_time_tips.h"

#include <gtest/gtest.h>

namespace brotelia {
namespace {

Json entry(const std::string& id, std::int64_t value, bool replay) {
  return Json{{"id", id}, {"value", value}, {"replay", replay}};
}

struct TipsTest : ::testing::Test {
  FirstTimeTips tips;
  int changes = 0;
  // Declared last, so it is destroyed first and no signal can reach the counter after that is
  // gone.
  ScopedConnection connection = tips.changed.connect([this] { ++changes; });
};

TEST_F(TipsTest, QualityTipQueuesOnceAndKeepsTheFirstValue) {
  // Only 1 and 2 count as a quality worth a tip; the values on both sides of that range leave
  // queue and signal alone.
  for (std::int64_t quality : {0, 3, -1, 4}) tips.harvest(quality);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(tips.current(), Json::object());
  tips.harvest(1);
  tips.harvest(2);  // the silver entry stays as it was
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tips.current(), entry("quality", 1, false));
  tips.acknowledge();
  EXPECT_EQ(tips.seen(), (std::vector<std::string>{"quality"}));
  tips.harvest(2);
  EXPECT_TRUE(tips.pending().empty());
  // One signal for queueing and one for acknowledging; the harvest after that is silent because
  // the tip has been seen.
  EXPECT_EQ(changes, 2);
  // Nothing waiting: acknowledging does nothing.
  tips.acknowledge();
  EXPECT_EQ(changes, 2);
}

TEST_F(TipsTest, OrderAndReputationTriggersOnlyInRange) {
  // The orders tip waits for level 3 exactly: the levels after it do not queue the tip late.
  for (std::int64_t level : {1, 2, 4, 5}) tips.level_up(level, {});
  for (std::int64_t tier : {0, 4, -1}) tips.reputation_up(tier);
  EXPECT_TRUE(tips.pending().empty());
  tips.level_up(3, {});
  tips.reputation_up(2);
  EXPECT_EQ(tips.pending(), (std::vector<Json>{entry("orders", 0, false), entry("reputation", 2, false)}));
}

TEST_F(TipsTest, ReopenQueuesReplaysOfSeenTipsAndSkipsPendingOnes) {
  // Reopening queues both tips even though neither was shown before, and marks them as replays.
  // Acknowledging a replay still records the tip as seen.
  tips.reopen_orders(2);
  EXPECT_EQ(tips.pending(), (std::vector<Json>{entry("orders", 0, true), entry("reputation", 2, true)}));
  tips.acknowledge();
  tips.acknowledge();
  EXPECT_EQ(tips.seen(), (std::vector<std::string>{"orders", "reputation"}));
  tips.reopen_orders(9);  // clamped to the top tier
  EXPECT_EQ(tips.pending().back(), entry("reputation", 3, true));
  tips.acknowledge();
  tips.acknowledge();
  // Acknowledging a second replay adds no duplicate to the seen list.
  EXPECT_EQ(tips.seen(), (std::vector<std::string>{"orders", "reputation"}));

  FirstTimeTips fresh;
  fresh.level_up(3, {});
  // The waiting orders entry keeps its replay flag of false; only the reputation tip is added,
  // with tier -2 clamped to 0.
  fresh.reopen_orders(-2);
  EXPECT_EQ(fresh.pending(), (std::vector<Json>{entry("orders", 0, false), entry("reputation", 0, true)}));
}

TEST_F(TipsTest, SnapshotAndRestore) {
  EXPECT_EQ(tips.snapshot(), Json::object());
  tips.harvest(2);
  tips.acknowledge();
  tips.reopen_orders(1);
  Json saved = tips.snapshot();
  EXPECT_EQ(saved, (Json{{"seen", {"quality"}},
                         {"pending", {entry("orders", 0, true), entry("reputation", 1, true)}}}));
  // A whole number stored as a float must pass validation and come back as an integer, while 0.5
  // is refused.
  saved["pending"][1]["value"] = 1.0;

  FirstTimeTips other;
  int other_changes = 0;
  ScopedConnection c = other.changed.connect([&] { ++other_changes; });
  ASSERT_EQ(FirstTimeTips::validate_snapshot(saved), "");
  EXPECT_TRUE(other.restore(saved));
  // Loading is silent: restore() fires no changed signal, so a listener has to read the queue
  // itself.
  EXPECT_EQ(other_changes, 0);
  EXPECT_EQ(other.snapshot(), tips.snapshot());
  EXPECT_TRUE(other.snapshot()["pending"][1]["value"].is_number_integer());
  // The snapshot is a copy: changing it leaves the queue alone.
  Json copy = other.snapshot();
  copy["pending"][0]["value"] = 7;
  EXPECT_EQ(other.current(), entry("orders", 0, true));

  // An empty object is a valid save and clears what was there before.
  EXPECT_TRUE(other.restore(Json::object()));
  EXPECT_EQ(other.snapshot(), Json::object());
  EXPECT_FALSE(other.restore(Json{{"seen", {"quality", "quality"}}}));
}

TEST(TipsSnapshotTest, ValidationRefusesEveryMalformedShape) {
  const std::string bad = "Dicas de primeira vez inválidas.";
  // The values depend on the tip: quality takes 1 or 2, orders only 0, reputation 0 to 3. A seen
  // tip may wait again only as a replay.
  std::vector<Json> refused = {
      Json::array(),
      Json{{"seen", Json::array()}, {"other", Json::array()}},
      Json{{"seen", "quality"}},
      Json{{"pending", Json::object()}},
      Json{{"seen", {"quality", "orders", "reputation", "quality"}}},
      Json{{"seen", {"weather"}}},
      Json{{"seen", {"orders", "orders"}}},
      Json{{"seen", {1}}},
      Json{{"pending", {Json{{"id", "orders"}, {"value", 0}}}}},
      Json{{"pending", {Json{{"id", "orders"}, {"value", 0}, {"replay", false}, {"x", 1}}}}},
      Json{{"pending", {entry("weather", 0, false)}}},
      Json{{"pending", {entry("orders", 0, false), entry("orders", 0, true)}}},
      Json{{"pending", {Json{{"id", "orders"}, {"value", 0}, {"replay", 0}}}}},
      Json{{"pending", {Json{{"id", "orders"}, {"value", true}, {"replay", false}}}}},
      Json{{"pending", {Json{{"id", "orders"}, {"value", 0.5}, {"replay", false}}}}},
      Json{{"pending", {entry("quality", 3, false)}}},
      Json{{"pending", {entry("quality", 0, false)}}},
      Json{{"pending", {entry("orders", 1, false)}}},
      Json{{"pending", {entry("reputation", 4, false)}}},
      Json{{"pending", {entry("reputation", -1, true)}}},
      Json{{"seen", {"quality"}}, {"pending", {entry("quality", 1, false)}}},
      Json{{"pending", {"orders"}}},
  };
  for (const Json& data : refused) EXPECT_EQ(FirstTimeTips::validate_snapshot(data), bad) << data.dump();
  // Either list may be left out.
  std::vector<Json> accepted = {
      Json::object(),
      Json{{"seen", Json::array()}},
      Json{{"seen", {"quality"}}, {"pending", {entry("quality", 2, true), entry("reputation", 0, true)}}},
      Json{{"pending", {entry("orders", 0, false)}}},
  };
  for (const Json& data : accepted) EXPECT_EQ(FirstTimeTips::validate_snapshot(data), "") << data.dump();
}

}  // namespace
}  // namespace brotelia
