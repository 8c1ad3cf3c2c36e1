/*
 * Exercises the tool upgrade system against a small content set, with an inventory, economy and
 * progression system behind it, so a purchase really moves coins and wood. Every test builds its
 * own Farm, and the table of refusal reasons builds one per row, so no levels or stock carry over.
 * The Farm arguments fix the starting coins, experience and wood, and later changes go through the
 * systems' own calls. Together the tests pin down which refusal reason wins, the order of signals
 * around a purchase, and what a saved record of levels must satisfy before it replaces the current
 * one.
 */
#include "features/tools/tool_upgrade_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "features/content/content_fixture.h"

namespace brotelia {
namespace {

using testing_content::make_crop;
using testing_content::make_item;
using testing_content::make_offer;

// Experience totals, counted from zero, that put the player at levels 2 and 3 under the default
// ProgressionConfig. The unlock levels in ToolContent are chosen around them, so a change to that
// config's thresholds has to be carried over here.
constexpr std::int64_t LEVEL_2_XP = 40;
constexpr std::int64_t LEVEL_3_XP = 150;

// Materials are a list of pairs and not a map, so the same item can be listed twice; the lantern's
// second level relies on that.
Ref<ToolLevel> make_level(std::int64_t coins, std::vector<std::pair<std::string, std::int64_t>> materials,
                          std::int64_t unlock_level) {
  auto level = std::make_shared<ToolLevel>();
  level->cost_coins = coins;
  level->cost_materials = std::move(materials);
  level->unlock_level = unlock_level;
  return level;
}

// The position in levels gives the tool level: levels[0] is what level 1 costs, levels[1] is the
// price of going from 1 to 2. The id doubles as the display name.
Ref<ToolDefinition> make_tool(const std::string& id, const std::string& action, std::int64_t slot,
                              bool starts_owned, std::vector<Ref<ToolLevel>> levels) {
  auto tool = std::make_shared<ToolDefinition>();
  tool->id = id;
  tool->display_name = id;
  tool->icon = "assets/icons/" + id + ".png";
  tool->action = action;
  tool->hotkey_slot = slot;
  tool->starts_owned = starts_owned;
  tool->levels = std::move(levels);
  return tool;
}

// hoe (owned): free, then 20 coins and 3 wood from level 2, then 50 coins from level 3.
// sickle (owned): one level only. lantern (not owned): 10 coins, then 2 wood listed as 1 wood twice.
// compass (not owned): 5 coins from level 3.
struct ToolContent {
  Ref<ItemDefinition> seed = make_item("seed");
  Ref<ItemDefinition> carrot = make_item("carrot");
  Ref<ItemDefinition> wood = make_item("wood");
  Ref<ToolDefinition> hoe =
      make_tool("hoe", "till", 1, true,
                {make_level(0, {}, 1), make_level(20, {{"wood", 3}}, 2), make_level(50, {}, 3)});
  Ref<ToolDefinition> sickle = make_tool("sickle", "sickle", 2, true, {make_level(0, {}, 1)});
  Ref<ToolDefinition> lantern = make_tool(
      "lantern", "water", 0, false, {make_level(10, {}, 1), make_level(0, {{"wood", 1}, {"wood", 1}}, 1)});
  Ref<ToolDefinition> compass = make_tool("compass", "mine", 0, false, {make_level(5, {}, 3)});

  // The registry is handed the same shared definitions that this struct holds, which lets the
  // tests compare level pointers with content.hoe->levels[0] and the like. A set that fails
  // validation is reported here with the registry's own message, before it can cause confusing
  // failures further on.
  std::shared_ptr<const ContentRegistry> registry() const {
    auto content = std::make_shared<GameContent>();
    content->items = {seed, carrot, wood};
    content->offers = {make_offer(seed, 5, 0), make_offer(carrot, 0, 10)};
    content->crops = {make_crop("carrot", seed, carrot)};
    content->expansion_reserve_seed_id = "seed";
    content->tools = {hoe, sickle, lantern, compass};
    auto registry = ContentRegistry::create(content);
    EXPECT_TRUE(registry->is_valid()) << registry->validation_error;
    return registry;
  }
};

// Member order matters, because members are built in declaration order: the registry is made from
// content, progression takes the registry and the economy, and tools takes all the systems, so it
// comes last. Moving tools above inventory would hand it an object not yet constructed.
struct Farm {
  explicit Farm(std::int64_t coins = 100, std::int64_t xp = 0, std::int64_t wood = 0)
      : registry(content.registry()),
        economy(coins),
        progression(std::make_shared<ProgressionConfig>(), registry, xp, &economy),
        tools(registry, inventory, economy, progression) {
    if (wood > 0) {
      // EXPECT and not ASSERT, since the fatal form returns from the function and cannot be used
      // in a constructor.
      EXPECT_TRUE(inventory.add(content.wood, wood, false));
    }
  }

  ToolContent content;
  std::shared_ptr<const ContentRegistry> registry;
  EconomySystem economy;
  ProgressionSystem progression;
  InventorySystem inventory;
  ToolUpgradeSystem tools;
};

// Three kinds of "nothing" are told apart. A known tool not owned has no current level, but its
// next one is levels[0]; a tool at its top level has no next; an id the content lacks reads as
// level 0 with no next, without failing. The snapshot lists owned tools only.
TEST(ToolUpgradeSystemLevels, NewFarmOwnsTheStartingToolsAtLevelOne) {
  Farm farm;
  EXPECT_EQ(farm.tools.level("hoe"), 1);
  EXPECT_EQ(farm.tools.level("sickle"), 1);
  EXPECT_FALSE(farm.tools.owns("lantern"));
  EXPECT_EQ(farm.tools.current("hoe"), farm.content.hoe->levels[0]);
  EXPECT_EQ(farm.tools.next("hoe"), farm.content.hoe->levels[1]);
  EXPECT_EQ(farm.tools.current("lantern"), nullptr);
  EXPECT_EQ(farm.tools.next("lantern"), farm.content.lantern->levels[0]);
  EXPECT_EQ(farm.tools.next("sickle"), nullptr);
  EXPECT_EQ(farm.tools.level("shovel"), 0);
  EXPECT_EQ(farm.tools.next("shovel"), nullptr);
  EXPECT_EQ(farm.tools.snapshot(), Json::parse(R"({"hoe": 1, "sickle": 1})"));
}

// The defaults are generous: level 3, 100 coins and 10 wood cover any single purchase in
// ToolContent. A row that gives no numbers is therefore refused for the reason it names and not
// for lack of means. Rows are filled by position, so one that needs setup must spell out the
// numbers before it.
struct ReasonCase {
  const char* name;
  std::string tool;
  std::string reason;
  std::int64_t coins = 100;
  std::int64_t xp = LEVEL_3_XP;
  std::int64_t wood = 10;
  std::function<void(Farm&)> setup = {};
};

// The reason and the purchase agree; a refused purchase takes nothing and emits nothing.
TEST(ToolUpgradeSystemReasons, FirstFailingCheckDecides) {
  // Several rows fail more than one check on purpose, to fix the order. The compass row has no
  // coins either, yet reports the level. With 19 coins and no wood the hoe's second level (20
  // coins, 3 wood) reports coins. For the repeated material, setup spends the 10 coins on lantern
  // level 1, leaving 1 wood against 1 + 1 = 2; checking each entry alone would let it pass.
  const std::vector<ReasonCase> cases = {
      {"paused beats the top level", "sickle", "Retome o jogo para melhorar ferramentas.", 100, LEVEL_3_XP,
       10, [](Farm& f) { f.tools.set_simulation_active(false); }},
      {"paused beats a possible purchase", "hoe", "Retome o jogo para melhorar ferramentas.", 100, LEVEL_3_XP,
       10, [](Farm& f) { f.tools.set_simulation_active(false); }},
      {"top level", "sickle", "Sem melhoria disponível."},
      {"not in the content", "shovel", "Sem melhoria disponível."},
      {"locked first level of a tool not owned", "compass", "Alcance o nível indicado para comprar.", 0, 0,
       0},
      {"locked later level of an owned tool", "hoe", "Alcance o nível indicado para melhorar.", 0, 0, 0},
      {"coins before materials", "hoe", "Moedas insuficientes.", 19, LEVEL_2_XP, 0},
      {"materials short", "hoe", "Materiais insuficientes.", 20, LEVEL_2_XP, 2},
      {"quality stacks are no material", "hoe", "Materiais insuficientes.", 20, LEVEL_2_XP, 0,
       [](Farm& f) { ASSERT_TRUE(f.inventory.add(f.content.wood, 5, false, ItemQuality::GOLD)); }},
      {"exactly enough", "hoe", "", 20, LEVEL_2_XP, 3},
      {"a repeated material counts in full", "lantern", "Materiais insuficientes.", 10, 0, 1,
       [](Farm& f) { ASSERT_TRUE(f.tools.upgrade("lantern")); }},
      {"free level of materials only", "lantern", "", 0, 0, 2,
       [](Farm& f) {
         // The 10 coins earned here go straight into lantern level 1. That leaves a balance of 0,
         // which must still be enough for level 2, whose coin cost is 0.
         f.economy.earn(10, false, false);
         ASSERT_TRUE(f.tools.upgrade("lantern"));
         ASSERT_EQ(f.economy.get_balance(), 0);
       }},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.name);
    Farm farm(c.coins, c.xp, c.wood);
    if (c.setup) c.setup(farm);
    EXPECT_EQ(farm.tools.upgrade_reason(c.tool), c.reason);
    EXPECT_EQ(farm.tools.can_upgrade(c.tool), c.reason.empty());
    // What follows applies to refusals only: it compares the state before and after a failed
    // upgrade.
    if (c.reason.empty()) continue;
    const Json levels = farm.tools.snapshot();
    const auto stacks = farm.inventory.get_stacks();
    const std::int64_t balance = farm.economy.get_balance();
    int events = 0;
    // Connected after setup has run, so the signals of its own purchases and pauses are not
    // counted.
    ScopedConnection a = farm.tools.changed.connect([&] { ++events; });
    ScopedConnection b = farm.tools.availability_changed.connect([&] { ++events; });
    EXPECT_FALSE(farm.tools.upgrade(c.tool));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(farm.tools.snapshot(), levels);
    EXPECT_EQ(farm.inventory.get_stacks(), stacks);
    EXPECT_EQ(farm.economy.get_balance(), balance);
  }
}

// The hoe's second level takes 20 of 25 coins and 3 of 4 wood, leaving 5 and 1. Listeners to
// changed and upgraded run while the upgrade is still in progress, so any other tool is refused
// with the busy reason.
TEST(ToolUpgradeSystemUpgrade, PaysMaterialsThenCoinsAndAnnouncesWhileBusy) {
  Farm farm(25, LEVEL_2_XP, 4);
  std::vector<std::string> events;
  ScopedConnection a = farm.inventory.changed.connect([&] { events.push_back("inventory"); });
  ScopedConnection b = farm.economy.changed.connect([&] { events.push_back("wallet"); });
  ScopedConnection c = farm.tools.changed.connect(
      [&] { events.push_back("changed: " + farm.tools.upgrade_reason("lantern")); });
  // Tries to buy from inside the signal. The nested call must return false and add no events of
  // its own, or the expected list below would grow.
  ScopedConnection d = farm.tools.upgraded.connect([&](const std::string& id, std::int64_t level) {
    events.push_back("upgraded " + id + " " + std::to_string(level));
    events.push_back(farm.tools.upgrade("lantern") ? "nested bought" : "nested refused");
  });
  // Emitted last, once the busy state is over: the lantern's reason is now the real one, 5 coins
  // left against a price of 10.
  ScopedConnection e = farm.tools.availability_changed.connect(
      [&] { events.push_back("availability: " + farm.tools.upgrade_reason("lantern")); });

  EXPECT_TRUE(farm.tools.upgrade("hoe"));
  EXPECT_EQ(farm.tools.level("hoe"), 2);
  EXPECT_EQ(farm.economy.get_balance(), 5);
  EXPECT_EQ(farm.inventory.get_quantity("wood"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"inventory", "wallet", "changed: Concluindo melhoria.",
                                              "upgraded hoe 2", "nested refused",
                                              "availability: Moedas insuficientes."}));
}

// Exactly 10 coins are enough for the first level. The snapshot is compared as text, which also
// fixes the order of its keys: the content's order, not alphabetical.
TEST(ToolUpgradeSystemUpgrade, BuyingAToolNotOwnedAddsItToTheSnapshot) {
  Farm farm(10);
  std::vector<std::string> events;
  ScopedConnection a = farm.inventory.changed.connect([&] { events.push_back("inventory"); });
  ScopedConnection b = farm.economy.changed.connect([&] { events.push_back("wallet"); });
  EXPECT_TRUE(farm.tools.upgrade("lantern"));
  EXPECT_TRUE(farm.tools.owns("lantern"));
  EXPECT_EQ(farm.tools.current("lantern"), farm.content.lantern->levels[0]);
  EXPECT_EQ(events, (std::vector<std::string>{"wallet"}));  // coins only: no barn event
  EXPECT_EQ(farm.tools.snapshot().dump(), R"({"hoe":1,"sickle":1,"lantern":1})");
  EXPECT_EQ(farm.progression.xp(), 0);  // upgrades give no experience
}

// Only a real change of the clock is announced: the farm starts active, so setting true is silent,
// and the second false adds nothing to the first. The single grant of 150 experience then passes
// level 2 at 40 and level 3 at 150, taking the count from 1 to 3, even though the farm is paused.
TEST(ToolUpgradeSystemAvailability, FollowsTheClockAndLevelUps) {
  Farm farm;
  int heard = 0;
  ScopedConnection c = farm.tools.availability_changed.connect([&] { ++heard; });
  farm.tools.set_simulation_active(true);
  EXPECT_EQ(heard, 0);
  farm.tools.set_simulation_active(false);
  farm.tools.set_simulation_active(false);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(farm.tools.is_active());
  ASSERT_TRUE(farm.progression.add_xp(LEVEL_3_XP, "order"));
  EXPECT_EQ(heard, 3);
}

TEST(ToolUpgradeSystemSnapshot, ValidationRefusesTheWholeRecordForAnyBadEntry) {
  Farm farm;
  const std::string bad = "Níveis de ferramentas inválidos.";
  // JSON text has no way to write this value, so its row builds the object in code instead of
  // parsing it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row gives the record, the player's level and the expected message, empty when accepted. A
  // tool not owned is expressed by leaving it out, so level 0 is refused, while a missing starting
  // tool is an error. Whole reals such as 2.0 pass, but true is refused rather than read as 1. The
  // player's level is checked against the unlock level of the saved tool level: hoe 3 and compass
  // 1 both need player level 3.
  const std::vector<std::tuple<const char*, Json, std::int64_t, std::string>> cases = {
      {"levels as saved", Json::parse(R"({"hoe": 2, "sickle": 1, "compass": 1})"), 3, ""},
      {"a whole real", Json::parse(R"({"hoe": 2.0, "sickle": 1.0})"), 2, ""},
      {"a fraction", Json::parse(R"({"hoe": 2.5, "sickle": 1})"), 3, bad},
      {"level 0", Json::parse(R"({"hoe": 1, "sickle": 1, "lantern": 0})"), 3, bad},
      {"above the tool's levels", Json::parse(R"({"hoe": 4, "sickle": 1})"), 3, bad},
      {"a tool the content lacks", Json::parse(R"({"hoe": 1, "sickle": 1, "shovel": 1})"), 3, bad},
      {"a missing starting tool", Json::parse(R"({"hoe": 1})"), 3, bad},
      {"a boolean", Json::parse(R"({"hoe": true, "sickle": 1})"), 3, bad},
      {"a text", Json::parse(R"({"hoe": "1", "sickle": 1})"), 3, bad},
      {"not a number", Json::object({{"hoe", nan}, {"sickle", 1}}), 3, bad},
      {"not a dictionary", Json::array({"hoe", "sickle"}), 3, bad},
      {"a level above the player's", Json::parse(R"({"hoe": 3, "sickle": 1})"), 2, bad},
      {"a tool not owned above the player's level", Json::parse(R"({"hoe": 1, "sickle": 1, "compass": 1})"),
       2, bad},
  };
  for (const auto& [name, data, player_level, expected] : cases) {
    EXPECT_EQ(ToolUpgradeSystem::validate_snapshot(data, *farm.registry, player_level), expected) << name;
  }
}

TEST(ToolUpgradeSystemSnapshot, RestoreTakesTheSavedLevelsSilentlyOrNothing) {
  Farm farm(100, LEVEL_2_XP);
  int events = 0;
  ScopedConnection a = farm.tools.changed.connect([&] { ++events; });
  ScopedConnection b = farm.tools.availability_changed.connect([&] { ++events; });

  EXPECT_FALSE(farm.tools.restore(Json::parse(R"({"hoe": 3, "sickle": 1})")));  // level 3 not reached
  EXPECT_EQ(farm.tools.level("hoe"), 1);
  // No payment is involved: the lantern goes from not owned to level 2 with no wood in the barn.
  // The keys are out of order here, and the snapshot below still comes out in the content's order.
  EXPECT_TRUE(farm.tools.restore(Json::parse(R"({"sickle": 1.0, "hoe": 2.0, "lantern": 2})")));
  EXPECT_EQ(farm.tools.level("hoe"), 2);
  EXPECT_EQ(farm.tools.level("lantern"), 2);
  EXPECT_EQ(farm.tools.snapshot().dump(), R"({"hoe":2,"sickle":1,"lantern":2})");
  EXPECT_TRUE(farm.tools.restore(Json::parse(R"({"hoe": 1, "sickle": 1})")));
  EXPECT_FALSE(farm.tools.owns("lantern"));  // left out of the record: no longer owned
  EXPECT_EQ(events, 0);
}

TEST(ToolUpgradeSystemSnapshot, RestoreIsRefusedDuringAnUpgrade) {
  Farm farm(100, LEVEL_2_XP, 3);
  // Starts as true so that the check below also fails if the handler never runs.
  bool restored = true;
  ScopedConnection c = farm.tools.upgraded.connect(
      [&](const std::string&, std::int64_t) { restored = farm.tools.restore(farm.tools.snapshot()); });
  EXPECT_TRUE(farm.tools.upgrade("hoe"));
  EXPECT_FALSE(restored);
  EXPECT_EQ(farm.tools.level("hoe"), 2);
}

}  // namespace
}  // namespace brotelia
