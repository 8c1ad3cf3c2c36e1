/*
 * Checks the crop record and its growth stages: which values are valid, which stage shows at a
 * given age, how the record loads from JSON, and how long a stage may be kept. The validity tests
 * are tables in which each case makes one change to a valid record and gives the expected answer.
 * Stage starts are fractions of the growth time, so with the default 30 s a start of 0.5 means 15
 * s. Model paths go through a fake checker that refuses a chosen path, so those cases need no real
 * files.
 */
#include "features/farming/plant_definition.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "features/content/fake_asset_checker.h"

namespace brotelia {
namespace {

Ref<PlantGrowthStage> stage(double starts_at, const std::string& scene = "assets/crops/stage.glb") {
  auto s = std::make_shared<PlantGrowthStage>();
  s->display_name = "Fase";
  s->starts_at = starts_at;
  s->scene = scene;
  return s;
}

Ref<ItemDefinition> item(const std::string& id) {
  auto i = std::make_shared<ItemDefinition>();
  i->id = id;
  i->display_name = id;
  return i;
}

// The valid starting point for the tables below. Fields not set here keep their defaults, among
// them the growth time of 30 s, which the age tests rely on.
PlantDefinition carrot() {
  PlantDefinition p;
  p.id = "carrot";
  p.display_name = "Cenoura";
  p.growth_stages = {stage(0.0), stage(0.5), stage(1.0)};
  p.seed_item = item("carrot_seed");
  p.harvest_item = item("carrot");
  return p;
}

TEST(PlantGrowthStageTest, ValidityRules) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(PlantGrowthStage&)> change;
    bool valid;
  };
  // A start may be anything from 0 to 1, ends included, and a burial depth must be finite and not
  // negative. NaN and infinity have their own cases because a plain range check can miss them.
  const Case cases[] = {
      {"plain", [](PlantGrowthStage&) {}, true},
      {"deep burial", [](PlantGrowthStage& s) { s.burial_depth = 3.5; }, true},
      {"negative burial", [](PlantGrowthStage& s) { s.burial_depth = -0.005; }, false},
      {"infinite burial", [](PlantGrowthStage& s) { s.burial_depth = inf; }, false},
      {"blank name", [](PlantGrowthStage& s) { s.display_name = "  "; }, false},
      {"start 1", [](PlantGrowthStage& s) { s.starts_at = 1.0; }, true},
      {"start above 1", [](PlantGrowthStage& s) { s.starts_at = 1.01; }, false},
      {"start below 0", [](PlantGrowthStage& s) { s.starts_at = -0.01; }, false},
      {"start NaN", [](PlantGrowthStage& s) { s.starts_at = nan; }, false},
      {"no model", [](PlantGrowthStage& s) { s.scene = ""; }, false},
      {"refused model", [](PlantGrowthStage& s) { s.scene = "assets/broken.glb"; }, false},
  };
  FakeAssetChecker assets;
  assets.refused.insert("assets/broken.glb");
  for (const auto& c : cases) {
    // Copies the stage, so a change made by one case does not reach the next.
    PlantGrowthStage s = *stage(0.5);
    c.change(s);
    EXPECT_EQ(s.is_valid(assets), c.valid) << c.what;
  }
  PlantGrowthStage packaged = *stage(0.5, "crops/stage.glb");
  // Without an argument the default checker is used, and it refuses this path.
  EXPECT_FALSE(packaged.is_valid());
}

TEST(PlantDefinitionTest, ValidityRules) {
  // An id may not begin with a digit, so this item is invalid by itself. It shows that the plant
  // checks its items and not just that they are present.
  auto invalid_item = item("9seed");
  struct Case {
    const char* what;
    std::function<void(PlantDefinition&)> change;
    bool valid;
  };
  // The harvest ceiling is 2147483647, the largest 32-bit signed number. The field is 64 bits
  // wide, so one more can be stored and has to be refused by the check.
  const Case cases[] = {
      {"plain", [](PlantDefinition&) {}, true},
      {"unlock level 0", [](PlantDefinition& p) { p.unlock_level = 0; }, false},
      {"bad id", [](PlantDefinition& p) { p.id = "carrot-1"; }, false},
      {"blank name", [](PlantDefinition& p) { p.display_name = ""; }, false},
      {"no seed", [](PlantDefinition& p) { p.seed_item = nullptr; }, false},
      {"invalid seed", [&](PlantDefinition& p) { p.seed_item = invalid_item; }, false},
      {"no produce", [](PlantDefinition& p) { p.harvest_item = nullptr; }, false},
      {"harvest 0", [](PlantDefinition& p) { p.harvest_quantity = 0; }, false},
      {"harvest at the ceiling", [](PlantDefinition& p) { p.harvest_quantity = 2147483647; }, true},
      {"harvest past the ceiling", [](PlantDefinition& p) { p.harvest_quantity = 2147483648; }, false},
      {"harvest huge",
       [](PlantDefinition& p) { p.harvest_quantity = std::numeric_limits<std::int64_t>::max(); }, false},
      {"growth time 0", [](PlantDefinition& p) { p.growth_duration_seconds = 0.0; }, false},
      {"growth time infinite",
       [](PlantDefinition& p) { p.growth_duration_seconds = std::numeric_limits<double>::infinity(); },
       false},
      {"one stage", [](PlantDefinition& p) { p.growth_stages = {stage(0.0)}; }, false},
      {"two stages",
       [](PlantDefinition& p) {
         p.growth_stages = {stage(0.0), stage(1.0)};
       },
       true},
      {"first not at 0",
       [](PlantDefinition& p) {
         p.growth_stages = {stage(0.1), stage(1.0)};
       },
       false},
      {"last not at 1",
       [](PlantDefinition& p) {
         p.growth_stages = {stage(0.0), stage(0.9)};
       },
       false},
      {"ends nearly exact",
       [](PlantDefinition& p) {
         // The ends are compared with a small tolerance, so a start that is off by a millionth
         // from rounding is accepted, while 0.1 and 0.9 above are not.
         p.growth_stages = {stage(0.000001), stage(0.999999)};
       },
       true},
      {"same start twice",
       [](PlantDefinition& p) {
         // Starts must strictly rise. With two stages at 0.5, one of them could not be told apart
         // by age.
         p.growth_stages = {stage(0.0), stage(0.5), stage(0.5), stage(1.0)};
       },
       false},
      {"falling starts",
       [](PlantDefinition& p) {
         p.growth_stages = {stage(0.0), stage(0.6), stage(0.4), stage(1.0)};
       },
       false},
      {"missing stage",
       [](PlantDefinition& p) {
         // The null sits between valid stages, so the check has to test the pointer before it
         // compares starts.
         p.growth_stages = {stage(0.0), nullptr, stage(1.0)};
       },
       false},
      {"refused stage model",
       [](PlantDefinition& p) { p.growth_stages[1] = stage(0.5, "assets/broken.glb"); }, false},
      {"basket", [](PlantDefinition& p) { p.harvest_tool = HarvestTool::BASKET; }, true},
      {"unknown tool", [](PlantDefinition& p) { p.harvest_tool = static_cast<HarvestTool>(2); }, false},
      {"regrowth",
       [](PlantDefinition& p) {
         // The first regrowth stage covers the start from 0, and the additional ones must lie
         // strictly between 0 and 1 in rising order.
         p.regrowth_stage = stage(0.0);
         p.additional_regrowth_stages = {stage(0.2), stage(0.5)};
       },
       true},
      {"invalid regrowth", [](PlantDefinition& p) { p.regrowth_stage = stage(0.0, ""); }, false},
      {"additional at 0",
       [](PlantDefinition& p) {
         p.regrowth_stage = stage(0.0);
         p.additional_regrowth_stages = {stage(0.0)};
       },
       false},
      {"additional at 1",
       [](PlantDefinition& p) {
         // At 1 the crop is ripe and shows its last growth stage, so an additional stage starting
         // there would have no time to show.
         p.regrowth_stage = stage(0.0);
         p.additional_regrowth_stages = {stage(1.0)};
       },
       false},
      {"additional repeated",
       [](PlantDefinition& p) {
         p.regrowth_stage = stage(0.0);
         p.additional_regrowth_stages = {stage(0.3), stage(0.3)};
       },
       false},
      {"additional missing",
       [](PlantDefinition& p) {
         p.regrowth_stage = stage(0.0);
         p.additional_regrowth_stages = {nullptr};
       },
       false},
  };
  FakeAssetChecker assets;
  assets.refused.insert("assets/broken.glb");
  for (const auto& c : cases) {
    // A new plant per case, so each one differs from the valid carrot by a single change.
    PlantDefinition p = carrot();
    c.change(p);
    EXPECT_EQ(p.is_valid(assets), c.valid) << c.what;
  }
}

TEST(PlantDefinitionTest, GrowthStageByAge) {
  const PlantDefinition p = carrot();
  struct Case {
    double age;
    int index;
  };
  // A stage begins exactly at its start: 14.999 s is still just under 0.5 and shows stage 0, 15 s
  // shows stage 1. Ages past the growth time stay on the last stage, and a negative age shows the
  // first.
  const Case cases[] = {{0.0, 0}, {14.999, 0}, {15.0, 1}, {29.999, 1}, {30.0, 2}, {500.0, 2}, {-4.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(p.stage_index(c.age), c.index) << c.age;
    // Compares pointers, so stage_at must return the very stage stored in the plant and not an
    // equal copy.
    EXPECT_EQ(p.stage_at(c.age, false), p.growth_stages[c.index]) << c.age;
  }
}

TEST(PlantDefinitionTest, RegrowthStages) {
  PlantDefinition p = carrot();
  p.regrowth_stage = stage(0.0);
  p.additional_regrowth_stages = {stage(0.2), stage(0.5)};
  EXPECT_EQ(p.stage_at(0.0, true), p.regrowth_stage);
  // 5.9 of 30 s is about 0.197, just short of the 0.2 where the first additional stage begins; 10
  // s is about 0.33 and is past it.
  EXPECT_EQ(p.stage_at(5.9, true), p.regrowth_stage);
  EXPECT_EQ(p.stage_at(10.0, true), p.additional_regrowth_stages[0]);
  EXPECT_EQ(p.stage_at(15.0, true), p.additional_regrowth_stages[1]);
  EXPECT_EQ(p.stage_at(29.9, true), p.additional_regrowth_stages[1]);
  EXPECT_EQ(p.stage_at(30.0, true), p.growth_stages.back());  // ripe shows the last growth stage
  EXPECT_EQ(p.stage_at(10.0, false), p.growth_stages[0]);

  const PlantDefinition plain = carrot();  // a regrowing flag without a regrowth stage
  // Without a regrowth stage the flag has no effect: 16 of 30 s is about 0.53, which is the second
  // growth stage.
  EXPECT_EQ(plain.stage_at(16.0, true), plain.growth_stages[1]);

  // stage_for accepts any type with these two field names, so a local struct can stand in for a
  // grid cell.
  struct Cell {
    double growth_seconds;
    bool regrowing;
  };
  EXPECT_EQ(p.stage_for(Cell{10.0, true}), p.additional_regrowth_stages[0]);
  EXPECT_EQ(p.stage_for(Cell{10.0, false}), p.growth_stages[0]);
}

TEST(PlantDefinitionTest, LoadsFromJsonSharingItemRecords) {
  RecordLoader loader(RecordLoader::default_root());
  Json seed = {{"id", "beet_seed"}, {"display_name", "Semente de beterraba"}};
  // Gives no starts_at, so the stage takes its default of 0, which the first stage of a valid
  // plant needs.
  Json stage_json = {{"display_name", "Broto"}, {"scene", "assets/crops/beet_0.glb"}};
  Json ripe = {{"display_name", "Madura"},
               {"starts_at", 1},
               {"scene", "assets/crops/beet_1.glb"},
               {"burial_depth", 0.05}};
  // Mixes number forms on purpose: a whole 120 goes into a floating-point field and 3.0 into a
  // whole-number field. The harvest tool is given by name here and by number further down.
  Json json = {{"type", "PlantDefinition"},
               {"id", "beet"},
               {"unlock_level", 2},
               {"tags", {"root"}},
               {"category", "vegetable"},
               {"display_name", "Beterraba"},
               {"growth_duration_seconds", 120},
               {"growth_stages", {stage_json, ripe}},
               {"harvest_tool", "BASKET"},
               {"regrowth_stage", stage_json},
               {"additional_regrowth_stages", Json::array()},
               {"harvest_item", {{"id", "beet"}, {"display_name", "Beterraba"}}},
               {"seed_item", seed},
               {"harvest_quantity", 3.0}};
  auto plant = loader.from_json<PlantDefinition>(json, "beet.json", "");
  ASSERT_TRUE(plant) << loader.first_error();
  EXPECT_EQ(plant->unlock_level, 2);
  EXPECT_EQ(plant->tags, std::vector<std::string>{"root"});
  EXPECT_EQ(plant->category, "vegetable");
  EXPECT_EQ(plant->growth_duration_seconds, 120.0);
  ASSERT_EQ(plant->growth_stages.size(), 2u);
  EXPECT_EQ(plant->growth_stages[1]->burial_depth, 0.05);
  EXPECT_EQ(plant->harvest_tool, HarvestTool::BASKET);
  ASSERT_TRUE(plant->regrowth_stage);
  EXPECT_EQ(plant->seed_item->id, "beet_seed");
  EXPECT_EQ(plant->harvest_quantity, 3);
  EXPECT_TRUE(plant->is_valid());

  // Loading does not require a valid plant. This one has no stages or items and still loads, with
  // each missing key left at its default.
  auto defaults = loader.from_json<PlantDefinition>(Json{{"id", "x"}}, "x.json", "");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->growth_duration_seconds, 30.0);
  EXPECT_EQ(defaults->harvest_tool, HarvestTool::SICKLE);
  EXPECT_EQ(defaults->harvest_quantity, 1);
  EXPECT_EQ(defaults->unlock_level, 1);
  EXPECT_FALSE(defaults->regrowth_stage);

  Json numbered = {{"id", "x"}, {"harvest_tool", 1}};
  auto by_number = loader.from_json<PlantDefinition>(numbered, "x.json", "");
  ASSERT_TRUE(by_number);
  EXPECT_EQ(by_number->harvest_tool, HarvestTool::BASKET);
  // An unknown name must fail the load and not fall back to the sickle. The next line does the
  // same for true, which could otherwise pass as the number 1, the basket.
  EXPECT_FALSE(loader.from_json<PlantDefinition>(Json{{"harvest_tool", "HOE"}}, "x.json", ""));
  EXPECT_FALSE(loader.from_json<PlantDefinition>(Json{{"harvest_tool", true}}, "x.json", ""));
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// The farming step keeps a crop's stage until its progress reaches the bound: wherever the bound says
// the stage holds, stage_at must agree, and at the bound itself something must be able to change.
TEST(PlantDefinitionTest, StageBoundHoldsExactlyAsLongAsTheStage) {
  PlantDefinition plant;
  plant.growth_duration_seconds = 7.0;
  // The order and the null would fail is_valid, but stage_at and stage_bound must still cope with
  // them and agree with each other.
  plant.growth_stages = {stage(0.0), stage(0.6), stage(0.25), nullptr, stage(1.0)};  // out of order
  plant.regrowth_stage = stage(0.0);
  plant.additional_regrowth_stages = {stage(0.5), stage(0.3)};
  for (bool regrowing : {false, true}) {
    // Ages run from 0 to 8 s in steps of 0.01, past the growth time of 7 s, so the ripe stage is
    // covered too.
    for (int step = 0; step <= 800; ++step) {
      const double age = step * 0.01;
      const double bound = plant.stage_bound(age, regrowing);
      // The bound must lie strictly ahead of the current progress, or the step would reach it at
      // once and keep nothing.
      ASSERT_GT(bound, plant.progress(age)) << age;
      const Ref<PlantGrowthStage>& shown = plant.stage_at(age, regrowing);
      // Walks on from this age until the bound and expects the same stage all the way. At 1 s of
      // regrowth, for example, the stage at 0.3 comes next, so the bound may be no later than 0.3,
      // which is 2.1 s. A bound that comes too early passes this loop; one that comes too late
      // fails.
      for (int later = step; later <= 800; ++later) {
        const double next = later * 0.01;
        if (plant.progress(next) >= bound) break;
        ASSERT_EQ(plant.stage_at(next, regrowing), shown)
            << age << " to " << next << " regrowing " << regrowing;
      }
    }
  }
  PlantDefinition single;
  single.growth_stages = {stage(0.0)};
  // With a single stage there is nothing to change to, so the bound is infinite and no progress
  // reaches it.
  EXPECT_EQ(single.stage_bound(3.0, false), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace brotelia
