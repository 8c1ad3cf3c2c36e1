/*
 * Tests ProgressionSystem together with a wallet and a content registry. Experience enters through
 * add_xp or the first-build and first-expansion rewards, moves the level, pays coins and is then
 * announced; restore_xp and restore_reward_history set the same state without announcing or
 * paying. The fixture records events as text in one log, so a test can compare their order as well
 * as their content. The last test asks whether a curve is long enough for everything the content
 * unlocks.
 */
#include "features/progression/progression_system.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "features/content/content_fixture.h"

namespace brotelia {
namespace {

using namespace testing_content;

constexpr std::int64_t MAX_XP = ProgressionConfig::MAX_XP;

// Joins with commas and no spaces; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
  return out;
}

// Default curve: level 2 at 40, level 3 at 150, level 4 at 360. The fixture unlocks cow, milk, cheese,
// cow_barn, dairy and make_cheese at level 2 and the beet crop with its items at level 3.
class ProgressionTest : public ::testing::Test {
 protected:
  // Copies config at the time of the call, so a test must change config before it calls make();
  // later changes do not reach the system. Without an economy, levels still rise but no coins are
  // paid.
  ProgressionSystem make(std::int64_t xp = 0, EconomySystem* economy = nullptr) {
    return ProgressionSystem(std::make_shared<ProgressionConfig>(config), registry, xp, economy);
  }
  // Records every event of the system and the wallet in the order they arrive.
  void listen(ProgressionSystem& p, EconomySystem* economy = nullptr) {
    // The connections go into the fixture, not a local, so that the handlers outlive this
    // function.
    connections.push_back(p.xp_gained.connect([this](std::int64_t gain, std::int64_t total) {
      log.push_back(brotelia::fill("xp %d %d", gain, total));
    }));
    connections.push_back(p.level_up.connect([this](std::int64_t level, const std::vector<std::string>& ids) {
      log.push_back(brotelia::fill("level %d %s", level, joined(ids)));
    }));
    // The wallet writes into the same log as the system, which is what makes the order between the
    // two visible.
    if (economy) {
      connections.push_back(economy->changed.connect([this] { log.push_back("changed"); }));
      connections.push_back(
          economy->earned.connect([this](std::int64_t c) { log.push_back(brotelia::fill("earned %d", c)); }));
    }
  }

  // Declaration order matters here: registry is initialised from fixture, and connections,
  // declared last, is destroyed before the log its handlers write to.
  Fixture fixture;
  std::shared_ptr<const ContentRegistry> registry = fixture.registry();
  ProgressionConfig config;
  std::vector<std::string> log;
  std::vector<ScopedConnection> connections;
};

TEST_F(ProgressionTest, GainAcrossLevelsAnnouncesEachLevelAndPaysOnce) {
  EconomySystem wallet;
  auto p = make(0, &wallet);
  listen(p, &wallet);
  // 40 + 110 = 150 lands exactly on the start of level 3. Two levels at 10 coins each are paid as
  // one sum of 20, before the gain and the levels are announced, so a listener to those already
  // sees the new balance.
  EXPECT_TRUE(p.add_xp(150, "harvest"));
  EXPECT_EQ(p.level(), 3);
  EXPECT_EQ(p.xp(), 150);
  EXPECT_EQ(wallet.get_balance(), 20);
  // The crop "beet" and its item "beet" are announced once.
  EXPECT_EQ(log, (std::vector<std::string>{"earned 20", "changed", "xp 150 150",
                                           "level 2 cow,milk,cheese,cow_barn,dairy,make_cheese",
                                           "level 3 beet,beet_seed"}));
  EXPECT_EQ(p.rewarded_level(), 3);
  EXPECT_FALSE(p.is_busy());
}

TEST_F(ProgressionTest, GainWithinALevelPaysNothing) {
  EconomySystem wallet;
  auto p = make(0, &wallet);
  listen(p, &wallet);
  // One point short of level 2.
  EXPECT_TRUE(p.add_xp(39, "plant"));
  EXPECT_EQ(log, (std::vector<std::string>{"xp 39 39"}));
  EXPECT_EQ(p.level(), 1);
  EXPECT_EQ(p.xp_in_level(), 39);
}

TEST_F(ProgressionTest, RefusalsChangeNothingAndStaySilent) {
  auto p = make(10);
  listen(p);
  // Zero, negative amounts and an empty source are each refused, leaving the 10 points as they
  // were.
  EXPECT_FALSE(p.add_xp(0, "plant"));
  EXPECT_FALSE(p.add_xp(-4, "plant"));
  EXPECT_FALSE(p.add_xp(5, ""));
  EXPECT_EQ(p.xp(), 10);

  ASSERT_TRUE(p.restore_xp(config.xp_cap()));
  EXPECT_EQ(p.level(), 30);
  // The top level has no next step, so progress within it is 0 and there is no room for a gain.
  EXPECT_EQ(p.xp_in_level(), 0);
  EXPECT_FALSE(p.add_xp(1, "order"));
  EXPECT_TRUE(log.empty());
}

TEST_F(ProgressionTest, SingleLevelCurveRefusesEveryGain) {
  // Set before make() copies the configuration. The cap is then 0, so there is never room for a
  // gain.
  config.max_level = 1;
  auto p = make();
  EXPECT_FALSE(p.add_xp(100, "objective"));
  EXPECT_EQ(p.level(), 1);
  EXPECT_EQ(p.xp(), 0);
}

TEST_F(ProgressionTest, GainIsHeldToTheRoomLeft) {
  auto p = make(config.xp_cap() - 5);
  listen(p);
  EXPECT_TRUE(p.add_xp(100, "order"));
  EXPECT_EQ(p.xp(), config.xp_cap());
  // The event reports the 5 points really added, not the 100 asked for. Only the first entry is
  // compared because reaching level 30 adds one of its own.
  EXPECT_EQ(log.front(), brotelia::fill("xp 5 %d", config.xp_cap()));
}

TEST_F(ProgressionTest, CoinsCutByTheWalletAreNeverPaidLater) {
  EconomySystem wallet(EconomySystem::MAX_COINS - 5);
  auto p = make(0, &wallet);
  // Level 2 pays 10 coins but only 5 fit, and the other 5 are lost. After spending 100 and earning
  // level 3's 10 the balance is 90 below the limit; a remembered debt would make it 85.
  EXPECT_TRUE(p.add_xp(40, "plant"));
  EXPECT_EQ(wallet.get_balance(), EconomySystem::MAX_COINS);
  ASSERT_TRUE(wallet.spend(100));
  EXPECT_TRUE(p.add_xp(110, "plant"));  // level 3 pays its own 10 only
  EXPECT_EQ(wallet.get_balance(), EconomySystem::MAX_COINS - 90);
}

// Levels times a large reward passes 2^31: the coins are summed in 64 bits and held at the limit
// instead of wrapping into nothing (or a debt).
TEST_F(ProgressionTest, LevelCoinsSaturateInsteadOfWrapping) {
  struct Case {
    std::int64_t reward, xp, balance;
  };
  // 150 points climb two levels and 360 climb three. 3 x 1000000000 is past the limit and held
  // there, while 2 x 1000000000 still fits and must be paid in full.
  for (Case k : {Case{MAX_XP, 150, EconomySystem::MAX_COINS}, Case{1000000000, 360, EconomySystem::MAX_COINS},
                 Case{1000000000, 150, 2000000000}}) {
    config.level_reward_coins = k.reward;
    EconomySystem wallet;
    auto p = make(0, &wallet);
    EXPECT_TRUE(p.add_xp(k.xp, "order"));
    EXPECT_EQ(wallet.get_balance(), k.balance) << k.reward << " " << k.xp;
  }
  config.level_reward_coins = MAX_XP;
  auto no_wallet = make();
  // Without a wallet the coins of 29 levels have nowhere to go, and the climb to level 30 must
  // still succeed.
  EXPECT_TRUE(no_wallet.add_xp(config.xp_cap(), "order"));
  EXPECT_EQ(no_wallet.level(), 30);
}

TEST_F(ProgressionTest, StartingLevelCountsAsPaid) {
  EconomySystem wallet;
  auto p = make(150, &wallet);
  EXPECT_EQ(p.level(), 3);
  EXPECT_EQ(p.xp_in_level(), 0);
  // 150 + 210 = 360 starts level 4. Only that level is paid; levels 2 and 3 were reached before
  // the system existed and count as settled.
  EXPECT_TRUE(p.add_xp(210, "plant"));
  EXPECT_EQ(p.level(), 4);
  EXPECT_EQ(wallet.get_balance(), 10);
}

TEST_F(ProgressionTest, ListenersThatCallBackAreRefused) {
  EconomySystem wallet;
  auto p = make(0, &wallet);
  bool busy_seen = false;
  // Starts as true so that the test also fails if the listener never runs.
  bool nested = true;
  auto tower = make_placeable("tower", "landmark", 1, 100);
  connections.push_back(p.level_up.connect([&](std::int64_t, const std::vector<std::string>&) {
    busy_seen = p.is_busy();
    // Both calls have valid arguments, so they can only be refused because the system is busy.
    // add_xp returning false is what lets restore_xp run at all.
    nested = p.add_xp(5, "plant") || p.restore_xp(0);
    // These two return nothing to check, so the empty reward lists below show that they were
    // ignored. Had they been recorded, the real first build could never be rewarded later.
    p.reward_first_build(tower);
    p.reward_first_expansion("lot_a", 100);
  }));
  EXPECT_TRUE(p.add_xp(40, "plant"));
  EXPECT_TRUE(busy_seen);
  EXPECT_FALSE(nested);
  EXPECT_FALSE(p.is_busy());
  EXPECT_EQ(p.xp(), 40);
  EXPECT_TRUE(p.rewarded_buildings().empty());
  EXPECT_TRUE(p.rewarded_areas().empty());
  EXPECT_TRUE(p.add_xp(5, "plant"));  // the flag is cleared afterwards
}

TEST_F(ProgressionTest, UnlockTestNeedsAnIntegerLevelWithinReach) {
  auto p = make(150);  // level 3
  auto with_level = [](std::int64_t level) {
    // make_item hands out a pointer to const; the cast allows the level to be set before the item
    // is passed on as a read-only record.
    auto item = std::const_pointer_cast<ItemDefinition>(make_item("x"));
    item->unlock_level = level;
    return Ref<ItemDefinition>(item);
  };
  EXPECT_TRUE(p.is_unlocked(with_level(1)));
  // At level 3 the accepted range is 1 to 3. Levels of 0 or less are refused, not treated as open
  // from the start, and so is a null record.
  EXPECT_TRUE(p.is_unlocked(with_level(3)));
  EXPECT_FALSE(p.is_unlocked(with_level(4)));
  EXPECT_FALSE(p.is_unlocked(with_level(0)));
  EXPECT_FALSE(p.is_unlocked(with_level(-2)));
  EXPECT_FALSE(p.is_unlocked(Ref<ItemDefinition>()));
  EXPECT_FALSE(p.is_unlocked(fixture.hoe));      // tools unlock per level, not as a record
  EXPECT_FALSE(p.is_unlocked(fixture.carrots));  // templates have a minimum level instead
  EXPECT_TRUE(p.is_unlocked(fixture.beet_crop));
  EXPECT_TRUE(p.is_unlocked(fixture.make_cheese));
  EXPECT_TRUE(p.is_unlocked(registry->get_unlockable_definitions().front()));
}

TEST_F(ProgressionTest, FirstBuildIsRewardedOncePerPaidKind) {
  auto p = make();
  // 400 coins and 10 wood at 3 coins: 430, a quarter rounded gives 108 points.
  auto tower = make_placeable("tower", "landmark", 1, 400, {{"wood", 10}});
  EXPECT_EQ(p.build_cost_value(*tower), 430);
  EXPECT_EQ(p.build_reward(*tower), 108);
  // An item without an offer counts nothing.
  EXPECT_EQ(p.build_cost_value(*make_placeable("shed", "decoration", 1, 8, {{"cheese", 50}})), 8);
  // MAX_XP coins plus wood worth 3 x MAX_XP is held at MAX_XP.
  EXPECT_EQ(p.build_cost_value(*make_placeable("big", "decoration", 1, MAX_XP, {{"wood", MAX_XP}})), MAX_XP);

  listen(p);
  p.reward_first_build(tower);
  EXPECT_EQ(p.xp(), 108);
  p.reward_first_build(tower);
  // A second record with the same id, which shows that repeats are recognised by id and not by
  // pointer.
  p.reward_first_build(changed(tower));  // the same kind, by id
  EXPECT_EQ(p.xp(), 108);
  EXPECT_EQ(log.size(), 2u);  // one gain and level 2, nothing from the repeats
  // Made without a price, the bench is neither rewarded nor added to the list, and a null record
  // is ignored.
  p.reward_first_build(make_placeable("bench", "decoration"));
  p.reward_first_build(nullptr);
  EXPECT_EQ(p.xp(), 108);
  EXPECT_EQ(p.rewarded_buildings(), (std::vector<std::string>{"tower"}));
}

TEST_F(ProgressionTest, FirstBuildAtTheCapIsStillRecorded) {
  auto p = make(config.xp_cap());
  p.reward_first_build(fixture.cow_barn);
  // No points fit at the cap, but the building is noted all the same and so counts as already
  // rewarded.
  EXPECT_EQ(p.rewarded_buildings(), (std::vector<std::string>{"cow_barn"}));
  EXPECT_EQ(p.xp(), config.xp_cap());
}

TEST_F(ProgressionTest, FirstExpansionIsRewardedOncePerArea) {
  auto p = make();
  p.reward_first_expansion("lot_a", 400);
  // 400 / 4 = 100 points. The repeat adds none, even at the same cost.
  EXPECT_EQ(p.xp(), 100);
  p.reward_first_expansion("lot_a", 400);
  EXPECT_EQ(p.xp(), 100);
  // Unlike a building without a cost, a free area is rewarded with the minimum of 50. The next
  // one, 5000 / 4 = 1250, is cut to the maximum of 300, giving 450 in all.
  p.reward_first_expansion("lot_b", 0);
  EXPECT_EQ(p.xp(), 150);
  p.reward_first_expansion("lot_c", 5000);
  EXPECT_EQ(p.xp(), 450);
  EXPECT_EQ(p.rewarded_areas(), (std::vector<std::string>{"lot_a", "lot_b", "lot_c"}));
}

TEST_F(ProgressionTest, RestoreSetsStateSilently) {
  EconomySystem wallet;
  auto p = make(0, &wallet);
  listen(p, &wallet);
  EXPECT_FALSE(p.restore_xp(-1));
  EXPECT_FALSE(p.restore_xp(config.xp_cap() + 1));
  // Restorable values run from 0 to the cap. 160 is 10 points into level 3, which starts at 150;
  // neither events nor coins come from it.
  EXPECT_TRUE(p.restore_xp(160));
  EXPECT_EQ(p.level(), 3);
  EXPECT_EQ(p.xp_in_level(), 10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(wallet.get_balance(), 0);

  // Reading the history back must give the same JSON. The dairy and lot_a then earn nothing, as
  // they are already on the lists.
  p.restore_reward_history(Json::parse(R"({"level": 3, "buildings": ["dairy"], "areas": ["lot_a"]})"));
  EXPECT_EQ(p.reward_history(), Json::parse(R"({"level": 3, "buildings": ["dairy"], "areas": ["lot_a"]})"));
  p.reward_first_build(fixture.dairy);
  p.reward_first_expansion("lot_a", 100);
  EXPECT_EQ(p.xp(), 160);
  // 160 + 200 = 360 starts level 4, and the history's level moves along with the payment.
  EXPECT_TRUE(p.add_xp(200, "order"));  // level 4: only its own coins
  EXPECT_EQ(wallet.get_balance(), 10);
  EXPECT_EQ(p.reward_history()["level"], 4);
}

TEST_F(ProgressionTest, SupportsNeedsEveryUnlockWithinTheCurve) {
  EXPECT_TRUE(config.supports(registry.get()));
  EXPECT_FALSE(config.supports(nullptr));
  // A registry built without content is not valid, and a curve never supports one.
  ContentRegistry invalid(nullptr, nullptr);
  EXPECT_FALSE(config.supports(&invalid));

  ProgressionConfig short_curve;
  short_curve.max_level = 3;
  EXPECT_TRUE(short_curve.supports(registry.get()));
  short_curve.max_level = 2;  // the beet unlocks at 3
  EXPECT_FALSE(short_curve.supports(registry.get()));

  ProgressionConfig broken;
  broken.xp_plant = -1;
  EXPECT_FALSE(broken.supports(registry.get()));

  struct Case {
    const char* name;
    std::function<void(GameContent&)> change;
  };
  // Each row adds one thing that unlocks at 31, one above the default top level, to show that
  // every kind of content is looked at.
  const Case cases[] = {
      {"tool level", [](GameContent& c) { c.tools.push_back(make_tool("can", "water", 2, {}, 31)); }},
      {"template", [](GameContent& c) { c.orders.push_back(make_template("late", {"beet"}, 31)); }},
      {"item", [](GameContent& c) { c.items.push_back(make_item("gem", 31)); }},
      {"recipe",
       [](GameContent& c) {
         c.recipes.push_back(make_recipe("late", "dairy", Json::object({{"milk", 1}}), {{"cheese", 1}}, 31));
       }},
  };
  for (const auto& k : cases) {
    // A copy, so that an addition does not stay for the next row.
    GameContent content = fixture.content();
    k.change(content);
    auto r = ContentRegistry::create(std::make_shared<GameContent>(content));
    // The registry has to be valid first: supports() also returns false for an invalid one, and
    // the check below would then pass for the wrong reason.
    ASSERT_TRUE(r->is_valid()) << k.name << ": " << r->validation_error;
    EXPECT_FALSE(config.supports(r.get())) << k.name;
  }
  PlaceableCatalog late = fixture.catalog();
  late.definitions.push_back(make_placeable("tower", "landmark", 31));
  // The registry from with_placeables is a temporary that lives until the end of the full
  // expression, long enough for supports() to use the raw pointer.
  EXPECT_FALSE(config.supports(registry->with_placeables(std::make_shared<PlaceableCatalog>(late)).get()));
  PlaceableCatalog late_wild = fixture.catalog();
  late_wild.definitions.push_back(make_placeable("wild_rock", "wild", 31));  // wild objects never unlock
  EXPECT_TRUE(
      config.supports(registry->with_placeables(std::make_shared<PlaceableCatalog>(late_wild)).get()));
}

}  // namespace
}  // namespace brotelia
