/*
 * Checks the rules of a single placeable kind and its upgrade steps: validity, values per level,
 * rotation, cost value and reading from JSON. Two valid samples, a mill and a wild rock, serve as
 * starting points, and most tests change a fresh one and look at the effect. Validity can also be
 * asked with an AssetChecker, which then has a say on the scene paths. Reading a record and
 * judging it are separate steps, so a record may load and still be invalid.
 */
#include "features/buildings/placeable_definition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "core/caps.h"

namespace brotelia {
namespace {

// A 0 or an empty scene in a step means that the value of the earlier level carries on.
Ref<PlaceableUpgrade> step(int queue_size, std::string scene = "", int market_slots = 0,
                           int slot_capacity = 0) {
  auto u = std::make_shared<PlaceableUpgrade>();
  u->queue_size = queue_size;
  u->scene = std::move(scene);
  u->market_slots = market_slots;
  u->slot_capacity = slot_capacity;
  return u;
}

// Three steps make four levels, with queue sizes 2, 2, 4 and 4. The 2 by 3 footprint is not
// square, so that turning it shows. The sample must stay valid, or the refusal cases would pass
// for the wrong reason.
PlaceableDefinition mill() {
  PlaceableDefinition d;
  d.id = "mill";
  d.display_name = "Moinho";
  d.scene = "assets/models/mill.glb";
  d.category = "production";
  d.processor_id = "mill";
  d.footprint = {2, 3};
  d.cost_coins = 100;
  d.cost_materials = {{"wood", 5}};
  d.queue_size = 2;
  d.upgrades = {step(0), step(4, "assets/models/mill_2.glb"), step(0)};
  return d;
}

// Wild kinds follow the opposite rules: not movable, free of cost, without upgrades or processor,
// but with a clear action, hits and a yield.
PlaceableDefinition wild_rock() {
  PlaceableDefinition d;
  d.id = "wild_rock";
  d.display_name = "Pedra";
  d.scene = "assets/models/rock.glb";
  d.category = "wild";
  d.movable = false;
  d.clear_action = "mine";
  d.clear_hits = 3;
  d.clear_yield = {{"stone", 2}};
  return d;
}

// Refuses a single scene path, so a failure with this checker can be traced to that path.
class RefusingChecker : public AssetChecker {
 public:
  bool can_instantiate_scene(std::string_view path) const override { return path != "assets/models/bad.glb"; }
  bool can_load_texture(std::string_view) const override { return true; }
};

// Starts from valid samples and applies one fault per row. Where a change would cause a second
// fault, the row removes it: "queue 65" clears the upgrades, since a step of 4 would count as
// shrinking, and "granted with coins" clears materials and upgrades so that the coins alone are at
// fault.
TEST(PlaceableDefinitionTest, EachRuleRefusesItsFault) {
  ASSERT_TRUE(mill().is_valid());
  ASSERT_TRUE(wild_rock().is_valid());
  const RefusingChecker checker;
  ASSERT_TRUE(mill().is_valid(checker));
  // NaN compares false with everything, so a check such as scale <= 0 would let it through.
  const double nan = std::nan("");

  using Change = std::function<void(PlaceableDefinition&)>;
  // The base is a function and not an object, so each row gets a fresh sample. In the last row the
  // steps are 4, 0, 3: the 0 is passed over and 3 is compared with 4, which is a shrink.
  struct Case {
    const char* what;
    PlaceableDefinition (*base)();
    Change change;
  };
  // clang-format off
  const Case cases[] = {
      {"id starts with a digit", mill, [](auto& d) { d.id = "1mill"; }},
      {"blank name", mill, [](auto& d) { d.display_name = " \t"; }},
      {"no scene", mill, [](auto& d) { d.scene = ""; }},
      {"footprint 0", mill, [](auto& d) { d.footprint = {0, 1}; }},
      {"footprint 65", mill, [](auto& d) { d.footprint = {1, 65}; }},
      {"scale 0", mill, [](auto& d) { d.scale = 0.0; }},
      {"scale nan", mill, [nan](auto& d) { d.scale = nan; }},
      {"unknown category", mill, [](auto& d) { d.category = "house"; }},
      {"unlock level 0", mill, [](auto& d) { d.unlock_level = 0; }},
      {"coins above cap", mill, [](auto& d) { d.cost_coins = 2147483648LL; }},
      {"negative coins", mill, [](auto& d) { d.cost_coins = -1; }},
      {"material quantity 0", mill, [](auto& d) { d.cost_materials = {{"wood", 0}}; }},
      {"material quantity above cap", mill, [](auto& d) { d.cost_materials = {{"wood", 2147483648LL}}; }},
      {"material key not an id", mill, [](auto& d) { d.cost_materials = {{"wood plank", 1}}; }},
      {"movable wild", wild_rock, [](auto& d) { d.movable = true; }},
      {"granted wild", wild_rock, [](auto& d) { d.granted = true; }},
      {"wild with coins", wild_rock, [](auto& d) { d.cost_coins = 1; }},
      {"wild with materials", wild_rock, [](auto& d) { d.cost_materials = {{"wood", 1}}; }},
      {"wild with upgrades", wild_rock, [](auto& d) { d.upgrades = {step(0)}; }},
      {"wild with processor", wild_rock, [](auto& d) { d.processor_id = "mill"; }},
      {"clear action on a building", mill, [](auto& d) { d.clear_action = "chop"; d.clear_yield = {{"wood", 1}}; }},
      {"unknown clear action", wild_rock, [](auto& d) { d.clear_action = "dig"; }},
      {"clear hits 0", wild_rock, [](auto& d) { d.clear_hits = 0; }},
      {"clear hits 11", wild_rock, [](auto& d) { d.clear_hits = 11; }},
      {"clear without yield", wild_rock, [](auto& d) { d.clear_yield.clear(); }},
      {"yield of 0", wild_rock, [](auto& d) { d.clear_yield = {{"stone", 0}}; }},
      {"yield without action", wild_rock, [](auto& d) { d.clear_action = ""; }},
      {"queue 0", mill, [](auto& d) { d.queue_size = 0; d.upgrades.clear(); }},
      {"queue 65", mill, [](auto& d) { d.queue_size = 65; d.upgrades.clear(); }},
      {"negative own limit", mill, [](auto& d) { d.max_owned = -1; }},
      {"own limit above the object limit", mill, [](auto& d) { d.max_owned = 4097; }},
      {"granted with coins", mill, [](auto& d) { d.granted = true; d.cost_materials.clear(); d.upgrades.clear(); }},
      {"granted with materials", mill, [](auto& d) { d.granted = true; d.cost_coins = 0; d.upgrades.clear(); }},
      {"granted with upgrades", mill, [](auto& d) { d.granted = true; d.cost_coins = 0; d.cost_materials.clear(); }},
      {"processor not an id", mill, [](auto& d) { d.processor_id = "mill-2"; }},
      {"missing step", mill, [](auto& d) { d.upgrades.push_back(nullptr); }},
      {"invalid step", mill, [](auto& d) { d.upgrades.push_back(step(65)); }},
      {"queue shrinks after the base", mill, [](auto& d) { d.upgrades = {step(1)}; }},
      {"queue shrinks after a step", mill, [](auto& d) { d.upgrades = {step(4), step(0), step(3)}; }},
  };
  // clang-format on
  for (const auto& c : cases) {
    PlaceableDefinition d = c.base();
    c.change(d);
    EXPECT_FALSE(d.is_valid()) << c.what;
  }

  // This path has the same form as the accepted ones; the checker's answer is what makes it
  // invalid.
  auto bad_scene = mill();
  bad_scene.scene = "assets/models/bad.glb";
  EXPECT_FALSE(bad_scene.is_valid(checker));
  auto bad_step_scene = mill();
  // The scenes of upgrade steps go through the checker too, not just the base scene.
  bad_step_scene.upgrades = {step(0, "assets/models/bad.glb")};
  EXPECT_FALSE(bad_step_scene.is_valid(checker));

  // A granted free object without upgrades is fine; equal queue sizes do not shrink.
  auto granted = mill();
  granted.granted = true;
  granted.cost_coins = 0;
  granted.cost_materials.clear();
  granted.upgrades.clear();
  EXPECT_TRUE(granted.is_valid());
  auto steady = mill();
  // Base 2, then 2, unchanged, 2: the queue may stay level, it just may not drop.
  steady.upgrades = {step(2), step(0), step(2)};
  EXPECT_TRUE(steady.is_valid());
  auto limited = mill();
  // The largest limit accepted; the table above refuses 4097.
  limited.max_owned = 4096;
  EXPECT_TRUE(limited.is_valid());
}

TEST(PlaceableUpgradeTest, Ranges) {
  // Rows come in pairs around a limit, the last accepted value and the first refused one, such as
  // 64 and 65 slots. Each starts from a default step, which is valid by itself.
  struct Case {
    const char* what;
    std::function<void(PlaceableUpgrade&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"defaults", [](PlaceableUpgrade&) {}, true},
      {"level 1000", [](PlaceableUpgrade& u) { u.unlock_level = 1000; }, true},
      {"level 1001", [](PlaceableUpgrade& u) { u.unlock_level = 1001; }, false},
      {"level 0", [](PlaceableUpgrade& u) { u.unlock_level = 0; }, false},
      {"slots 64", [](PlaceableUpgrade& u) { u.market_slots = 64; }, true},
      {"slots 65", [](PlaceableUpgrade& u) { u.market_slots = 65; }, false},
      {"capacity 9999", [](PlaceableUpgrade& u) { u.slot_capacity = 9999; }, true},
      {"capacity 10000", [](PlaceableUpgrade& u) { u.slot_capacity = 10000; }, false},
      {"queue -1", [](PlaceableUpgrade& u) { u.queue_size = -1; }, false},
      {"coins above cap", [](PlaceableUpgrade& u) { u.cost_coins = 2147483648LL; }, false},
      {"bad scene path", [](PlaceableUpgrade& u) { u.scene = "mill.obj"; }, false},
  };
  for (const auto& c : cases) {
    PlaceableUpgrade u;
    c.change(u);
    EXPECT_EQ(u.is_valid(), c.valid) << c.what;
  }
}

TEST(PlaceableDefinitionTest, ValuesPerLevelFollowThePassedSteps) {
  auto d = mill();
  // The first step is reached at level 2, the second at 3 and the third at 4. Each sets some
  // values and leaves the rest at 0 or empty.
  d.upgrades = {step(0, "", 6, 0), step(4, "assets/models/mill_2.glb", 0, 20), step(0, "", 8, 0)};
  struct Row {
    int level;
    int queue;
    const char* scene;
    int slots;
    int capacity;
  };
  // At level 3 the queue, scene and capacity come from the second step, while the 6 slots remain
  // from the first. At level 4 just the slots change, to 8. Levels below 1 act like level 1, and
  // 99 acts like the highest level.
  const Row rows[] = {
      {-3, 2, "assets/models/mill.glb", 5, 10},  {1, 2, "assets/models/mill.glb", 5, 10},
      {2, 2, "assets/models/mill.glb", 6, 10},   {3, 4, "assets/models/mill_2.glb", 6, 20},
      {4, 4, "assets/models/mill_2.glb", 8, 20}, {99, 4, "assets/models/mill_2.glb", 8, 20},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(d.queue_size_at(r.level), r.queue) << r.level;
    EXPECT_EQ(d.scene_at(r.level), r.scene) << r.level;
    // The second argument is the value used while no passed step sets one: 5 slots and a capacity
    // of 10 at level 1.
    EXPECT_EQ(d.market_slots_at(r.level, 5), r.slots) << r.level;
    EXPECT_EQ(d.slot_capacity_at(r.level, 10), r.capacity) << r.level;
  }
  // The base level plus one per step: 1 + 3.
  EXPECT_EQ(d.max_level(), 4);
}

TEST(PlaceableDefinitionTest, RotationRules) {
  auto d = mill();  // 2 by 3
  EXPECT_EQ(d.rotated_footprint(), (PlaceableDefinition::Footprint{2, 3}));
  EXPECT_EQ(d.rotated_footprint(1), (PlaceableDefinition::Footprint{3, 2}));
  EXPECT_EQ(d.rotated_footprint(2), (PlaceableDefinition::Footprint{2, 3}));
  EXPECT_EQ(d.rotated_footprint(3), (PlaceableDefinition::Footprint{3, 2}));

  // One turn maps (x, z) to (depth - 1 - z, x), so (0, 0) goes to (3 - 1 - 0, 0) = (2, 0). Two
  // turns give (width - 1 - x, depth - 1 - z), and three give (z, width - 1 - x).
  EXPECT_EQ(d.rotated_cell({0, 0}, 1), (Cell{2, 0}));
  EXPECT_EQ(d.rotated_cell({1, 2}, 1), (Cell{0, 1}));
  EXPECT_EQ(d.rotated_cell({0, 0}, 2), (Cell{1, 2}));
  EXPECT_EQ(d.rotated_cell({0, 0}, 3), (Cell{0, 1}));
  EXPECT_EQ(d.rotated_cell({1, 2}, 0), (Cell{1, 2}));
  // Four turns leave the cell where it was, although valid_rotation below refuses 4 as a stored
  // value.
  EXPECT_EQ(d.rotated_cell({1, 2}, 4), (Cell{1, 2}));
  // Every cell of the footprint lands on a distinct cell of the rotated footprint.
  for (int turns = 0; turns < 4; ++turns) {
    auto size = d.rotated_footprint(turns);
    std::set<Cell> landed;
    for (int z = 0; z < 3; ++z)
      for (int x = 0; x < 2; ++x) {
        Cell c = d.rotated_cell({x, z}, turns);
        // size.y is the extent along z.
        EXPECT_TRUE(c.x >= 0 && c.x < size.x && c.z >= 0 && c.z < size.y) << turns;
        landed.insert(c);
      }
    // Six source cells landing on six distinct cells inside a footprint of six means that none is
    // left uncovered.
    EXPECT_EQ(landed.size(), 6u) << turns;
  }

  // All rows reuse the mill, so the fence is refused for its id and the rock for not being
  // movable. Rotation 0 is valid for them as well.
  struct Case {
    const char* id;
    bool movable;
    std::int64_t turns;
    bool valid;
  };
  const Case cases[] = {
      {"mill", true, 0, true},   {"mill", true, 3, true},   {"mill", true, 4, false},
      {"mill", true, -1, false}, {"fence", true, 0, true},  {"fence", true, 1, false},
      {"rock", false, 0, true},  {"rock", false, 2, false},
  };
  for (const auto& c : cases) {
    auto k = mill();
    k.id = c.id;
    k.movable = c.movable;
    EXPECT_EQ(k.valid_rotation(c.turns), c.valid) << c.id << " " << c.turns;
  }
  EXPECT_FALSE(wild_rock().can_rotate());
}

TEST(PlaceableDefinitionTest, OpensPanelForProcessorsAndShelters) {
  auto d = mill();
  EXPECT_TRUE(d.opens_panel());
  // A production building without a processor opens nothing; the category alone is enough just for
  // animals.
  d.processor_id.clear();
  EXPECT_FALSE(d.opens_panel());
  d.category = "animal";
  EXPECT_TRUE(d.opens_panel());
}

TEST(PlaceableDefinitionTest, CostValueSaturatesAtTheCap) {
  // Builds a pricing function that gives every item the same price.
  auto price = [](std::int64_t each) { return [each](const std::string&) { return each; }; };
  auto d = mill();
  // 100 coins plus 5 wood at 3 each.
  EXPECT_EQ(d.build_cost_value(price(3)), 115);
  // Without a pricing function the materials add nothing and the coins remain.
  EXPECT_EQ(d.build_cost_value(nullptr), 100);

  d.cost_coins = MAX_VALUE;
  d.cost_materials = {{"wood", MAX_VALUE}, {"stone", MAX_VALUE}};
  // Each product is close to 2^62, far beyond the cap, and the result must still be exactly
  // MAX_VALUE.
  EXPECT_EQ(d.build_cost_value(price(MAX_VALUE)), MAX_VALUE);
  d.cost_coins = 0;
  EXPECT_EQ(d.build_cost_value(price(2)), MAX_VALUE);  // 2 * (2^31 - 1) * 2 in 32 bits would wrap
  d.cost_materials = {{"wood", 1}};
  // Coins are 0 here, so the -50 for one wood would show as a negative total if it were added.
  EXPECT_EQ(d.build_cost_value(price(-50)), 0);  // a negative price never lowers the value
}

TEST(PlaceableDefinitionTest, ReadsEveryField) {
  RecordLoader loader(RecordLoader::default_root());
  // The footprint mixes 2 and 3.0: a whole number written with a decimal point is accepted as a
  // cell count.
  auto d = loader.from_json<PlaceableDefinition>(Json::parse(R"({
      "type": "PlaceableDefinition", "id": "mill", "display_name": "Moinho", "scene": "assets/models/mill.glb",
      "footprint": [2, 3.0], "scale": 1.5, "category": "production", "cost_coins": 100,
      "cost_materials": {"wood": 5, "brick": 2}, "unlock_level": 4, "movable": false, "wind_profile": "tree",
      "processor_id": "mill", "queue_size": 2, "inspect_name": "Moinho velho",
      "upgrades": [{"cost_coins": 50, "queue_size": 4, "unlock_level": 6, "scene": "assets/models/mill_2.glb",
                    "market_slots": 1, "slot_capacity": 2, "cost_materials": {"stone": 3, "brick": 1}}],
      "granted": false, "clear_action": "", "clear_hits": 2, "clear_yield": {}, "max_owned": 6})"),
                                                 "mill.json", "");
  ASSERT_TRUE(d) << loader.first_error();
  EXPECT_EQ(d->footprint, (PlaceableDefinition::Footprint{2, 3}));
  EXPECT_DOUBLE_EQ(d->scale, 1.5);
  // Costs keep the order they were written in: they are taken and priced in that order.
  EXPECT_EQ(d->cost_materials, (ItemAmounts{{"wood", 5}, {"brick", 2}}));
  // Shows that comparing ItemAmounts takes the order into account; otherwise the check above would
  // prove nothing about it.
  EXPECT_NE(d->cost_materials, (ItemAmounts{{"brick", 2}, {"wood", 5}}));
  EXPECT_EQ(d->unlock_level, 4);
  EXPECT_FALSE(d->movable);
  EXPECT_EQ(d->wind_profile, "tree");
  EXPECT_EQ(d->shown_inspect_name(), "Moinho velho");
  ASSERT_EQ(d->upgrades.size(), 1u);
  EXPECT_EQ(d->upgrades[0]->queue_size, 4);
  EXPECT_EQ(d->upgrades[0]->unlock_level, 6);
  EXPECT_EQ(d->upgrades[0]->cost_materials, (ItemAmounts{{"stone", 3}, {"brick", 1}}));
  EXPECT_EQ(d->clear_hits, 2);
  EXPECT_EQ(d->max_owned, 6);
  EXPECT_TRUE(d->is_valid());

  // Has neither a scene nor a display name and still loads, because from_json does not apply
  // is_valid.
  auto tree = loader.from_json<PlaceableDefinition>(
      Json::parse(R"({"id": "tree", "category": "wild", "movable": false, "clear_action": "chop",
                      "clear_yield": {"wood": 2, "crop_scraps": 1}})"),
      "tree.json", "");
  ASSERT_TRUE(tree) << loader.first_error();
  EXPECT_EQ(tree->clear_yield, (ItemAmounts{{"wood", 2}, {"crop_scraps", 1}}));
  EXPECT_NE(tree->clear_yield, (ItemAmounts{{"crop_scraps", 1}, {"wood", 2}}));

  // A record with just an id shows the defaults: one cell, a movable decoration, a queue of 1 and
  // no ownership limit of its own.
  auto defaults = loader.from_json<PlaceableDefinition>(Json::parse(R"({"id": "bench"})"), "bench.json", "");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->footprint, (PlaceableDefinition::Footprint{1, 1}));
  EXPECT_EQ(defaults->category, "decoration");
  EXPECT_TRUE(defaults->movable);
  EXPECT_EQ(defaults->queue_size, 1);
  EXPECT_EQ(defaults->max_owned, 0);
  EXPECT_EQ(defaults->shown_inspect_name(), "");

  // A footprint needs two numbers in an array, and an unknown key such as queue in place of
  // queue_size is refused, not ignored.
  for (const char* bad : {R"({"footprint": [2]})", R"({"footprint": 2})", R"({"queue": 2})"}) {
    // A new loader for each input keeps the error of one from affecting the next.
    RecordLoader fresh(RecordLoader::default_root());
    EXPECT_FALSE(fresh.from_json<PlaceableDefinition>(Json::parse(bad), "bad.json", "")) << bad;
  }
  // A queue size beyond the int range must stay invalid rather than wrap to 2.
  auto huge = loader.from_json<PlaceableDefinition>(
      Json::parse(
          R"({"id": "mill", "display_name": "M", "scene": "assets/models/mill.glb", "queue_size": 4294967298})"),
      "huge.json", "");
  // The value is 2^32 + 2. It loads, and the range check in is_valid must then refuse it.
  ASSERT_TRUE(huge);
  EXPECT_FALSE(huge->is_valid());
}

}  // namespace
}  // namespace brotelia
