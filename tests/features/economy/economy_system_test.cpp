/*
 * Tests the coin wallet: which amounts it accepts, what balance results and which signals it
 * sends. A Recorder attached to the wallet writes both signals into one list, so the tests can
 * compare their order as well as their number.
 */
#include "features/economy/economy_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace brotelia {
namespace {

constexpr std::int64_t MAX = EconomySystem::MAX_COINS;

struct Recorder {
  explicit Recorder(EconomySystem& wallet) {
    // The balance is read when the signal arrives, so "changed 0" also proves that the wallet was
    // updated before it notified. The handlers keep this recorder's address, so it must stay in
    // place while the wallet can still signal.
    wallet.changed.connect(
        [this, &wallet] { log.push_back("changed " + std::to_string(wallet.get_balance())); });
    wallet.earned.connect([this](std::int64_t amount) { log.push_back("earned " + std::to_string(amount)); });
  }
  std::vector<std::string> log;
};

TEST(EconomySystemTest, SpendAndEarnWithinTheBalance) {
  EconomySystem wallet(100);
  Recorder events(wallet);
  EXPECT_TRUE(wallet.spend(100));
  EXPECT_EQ(wallet.get_balance(), 0);
  EXPECT_FALSE(wallet.spend(1));
  EXPECT_TRUE(wallet.earn(25));
  EXPECT_EQ(wallet.get_balance(), 25);
  EXPECT_EQ(events.log, (std::vector<std::string>{"changed 0", "changed 25", "earned 25"}));
}

TEST(EconomySystemTest, RefusalsChangeNothingAndStayQuiet) {
  // With 5 coins of room, 6 is the smallest amount too large to earn, and MAX - 4 is the smallest
  // too large to spend. The 64-bit extremes show that the checks hold even where a plain sum would
  // overflow.
  EconomySystem wallet(MAX - 5);
  Recorder events(wallet);
  const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  const std::int64_t highest = std::numeric_limits<std::int64_t>::max();
  for (std::int64_t amount : {std::int64_t{0}, std::int64_t{-1}, lowest, std::int64_t{6}, MAX, highest}) {
    EXPECT_FALSE(wallet.can_earn(amount)) << amount;
    EXPECT_FALSE(wallet.earn(amount)) << amount;
  }
  for (std::int64_t amount : {std::int64_t{0}, std::int64_t{-1}, lowest, MAX - 4, highest}) {
    EXPECT_FALSE(wallet.can_spend(amount)) << amount;
    EXPECT_FALSE(wallet.spend(amount)) << amount;
  }
  EXPECT_TRUE(events.log.empty());
  EXPECT_EQ(wallet.get_balance(), MAX - 5);
  EXPECT_TRUE(wallet.earn(5));  // exactly up to the ceiling
  EXPECT_EQ(wallet.get_balance(), MAX);
  EXPECT_FALSE(wallet.can_earn(1));
}

TEST(EconomySystemTest, NotifyAndCountedChooseTheEvents) {
  struct Case {
    bool notify;
    bool counted;
    std::vector<std::string> log;
  };
  // notify controls "changed" and counted controls "earned"; the balance grows by 10 in all four
  // cases.
  const Case cases[] = {
      {true, true, {"changed 10", "earned 10"}},
      {false, true, {"earned 10"}},
      {true, false, {"changed 10"}},
      {false, false, {}},
  };
  for (const auto& c : cases) {
    EconomySystem wallet;
    Recorder events(wallet);
    EXPECT_TRUE(wallet.earn(10, c.notify, c.counted));
    EXPECT_EQ(events.log, c.log) << c.notify << c.counted;
    EXPECT_EQ(wallet.get_balance(), 10);
  }
  EconomySystem wallet(5);
  Recorder events(wallet);
  EXPECT_TRUE(wallet.spend(2, false));
  EXPECT_TRUE(events.log.empty());
  EXPECT_EQ(wallet.get_balance(), 3);
}

TEST(EconomySystemDeathTest, InitialBalanceOutsideTheRangeIsAProgrammerError) {
  // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test run.
  // The ceiling itself is still a valid start.
  EXPECT_DEATH(EconomySystem(-1), "Invalid initial balance");
  EXPECT_DEATH(EconomySystem(MAX + 1), "Invalid initial balance");
  EXPECT_EQ(EconomySystem(MAX).get_balance(), MAX);
}

}  // namespace
}  // namespace brotelia
