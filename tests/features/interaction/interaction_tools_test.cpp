// Tool actions, strokes and previews of the interaction controller over the packaged rules.
#include <set>

#include "features/interaction/interaction_fixture.h"

namespace brotelia::interaction_test {
namespace {

using TillResult = FarmingSystem::TillResult;
using HarvestResult = FarmingSystem::HarvestResult;

// Builds the line the log should hold for one tilling result: event name, result as its integer
// value, then the cell. Tests compare such strings, so the order of the parts matters.
std::string till_line(TillResult r, Cell c) {
  return "tilling_finished " + std::to_string(int(r)) + " " + text(c);
}

// Cells acted on, from the result events of one kind.
std::multiset<std::string> targets(const std::vector<std::string>& lines) {
  // A multiset keeps duplicates, so a cell that was acted on twice makes a comparison with the
  // expected cells fail.
  std::multiset<std::string> cells;
  // Keeps what follows the last space: "tilling_finished 0 12,13" gives "12,13".
  for (const auto& line : lines) cells.insert(line.substr(line.rfind(' ') + 1));
  return cells;
}

// Expected counterpart of targets(): the same text form, with each listed cell counted once, so
// the two compare directly whatever the order of the events.
std::multiset<std::string> cell_set(std::initializer_list<Cell> cells) {
  std::multiset<std::string> out;
  for (Cell c : cells) out.insert(text(c));
  return out;
}

TEST_F(InteractionTest, AMousePressOnARefusedCellIsDeniedAndStillReportsTheRefusal) {
  const Cell tilled{12, 13}, lake{14, 13}, grass{16, 13};
  till(tilled);
  farm->grid.set_soil_type(lake, "water");
  controller.set_tool(tool("hoe"));
  // The preview is a number: -1 means the action would be refused, 1 that it would work. Other
  // tests also meet 0 for neutral, and 2 for a strike or a growing crop under the sickle.
  EXPECT_EQ(controller.action_preview(tilled), -1);
  EXPECT_EQ(controller.action_preview(lake), -1);
  EXPECT_EQ(controller.action_preview(grass), 1);
  struct Case {
    Cell cell;
    TillResult result;
    bool denied;
  };
  // The whole log is compared, so the order is part of the rule: selection first, then the denial
  // if there is one, then the result, then the end of the stroke. A refused press still opens a
  // stroke and still reports its result, so a denial adds an event and replaces none.
  for (const Case& c : {Case{tilled, TillResult::ALREADY_TILLED, true}, Case{lake, TillResult::WATER, true},
                        Case{grass, TillResult::SUCCESS, false}}) {
    log.clear();
    controller.tap(at(c.cell));
    // The tap leaves a stroke open; closing it keeps one case from running into the next.
    controller.end_stroke();
    std::vector<std::string> expected;
    expected.push_back("selection_changed " + text(c.cell));
    if (c.denied) expected.push_back("action_denied " + text(c.cell));
    expected.push_back(till_line(c.result, c.cell));
    expected.push_back("stroke_ended");
    EXPECT_EQ(log, expected) << text(c.cell);
  }
}

TEST_F(InteractionTest, ATapWithAToolOnLockedLandDoesNothingWhileInspectingThereClearsTheSelection) {
  const Cell locked{2, 2};
  ASSERT_FALSE(farm->grid.is_unlocked(locked));
  controller.set_tool(tool("hoe"));
  log.clear();
  // Not even the selection changes, so the log stays empty and there is no stroke to end.
  controller.tap(at(locked));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(controller.stroking());

  // No tool means inspecting. A cell has to be selected first, or the tap on locked land would
  // have nothing to clear.
  controller.set_tool(nullptr);
  controller.tap(at(Cell{12, 12}));
  ASSERT_EQ(controller.selected_cell(), (Cell{12, 12}));
  log.clear();
  controller.tap(at(locked));
  // The text -1,-1 is the cell reported when nothing is selected.
  EXPECT_EQ(log, std::vector<std::string>{"selection_changed -1,-1"});
}

TEST_F(InteractionTest, ANineByNineWateringStrokePreviewsWatersEachCellOnceAndEndsOnce) {
  // The field covers x 8 to 16 and z 12 to 20; this strip, z 18 to 21, opens the land its last
  // rows need.
  farm->grid.unlock_area(CellRect{{6, 18}, 12, 4});
  const Cell centre{12, 16};
  std::set<std::string> field;
  for (int z = -4; z <= 4; ++z)
    for (int x = -4; x <= 4; ++x) {
      plant({centre.x + x, centre.z + z});
      field.insert(text({centre.x + x, centre.z + z}));
    }
  // Our own can with a 9 by 9 pattern, used as it is without a catalogue.
  controller.registry = nullptr;
  controller.tool_upgrades = nullptr;
  // The pattern reaches four cells to each side of the pointer, so at the centre it covers exactly
  // the 81 planted cells.
  controller.set_tool(custom_tool("water", square(4)));

  std::vector<int> hovered;
  std::vector<int> area_states;
  links.emplace_back(controller.preview_changed.connect([&](int s) { hovered.push_back(s); }));
  links.emplace_back(controller.area_preview_changed.connect(
      [&](Cell, const std::vector<Cell>&, const std::vector<int>& states) { area_states = states; }));
  controller.hover(at(centre));
  ASSERT_EQ(controller.hovered_cell(), centre);
  ASSERT_EQ(hovered, std::vector<int>{1});
  // The hovered cell reports through preview_changed, so the area holds the other 80 of the 81
  // cells.
  EXPECT_EQ(area_states.size(), 80u);
  EXPECT_EQ(std::count(area_states.begin(), area_states.end(), 1), 80);

  log.clear();
  controller.tap(at(centre));
  // Each step moves the pattern one cell along x, so it mostly covers cells already watered, and
  // the return to the centre covers nothing new. Without a memory of visited cells the stroke
  // would act on them again. The added 0.5 aims at the middle of a cell.
  for (int x = 1; x <= 3; ++x) controller.stroke_move(at(centre.x + x + 0.5, centre.z + 0.5));
  controller.stroke_move(at(centre));
  controller.end_stroke();

  std::map<std::string, int> successes;
  std::map<std::string, int> attempts;
  for (const auto& line : events("watering_finished")) {
    const std::string cell = line.substr(line.rfind(' ') + 1);
    ++attempts[cell];
    // Searching from position 0 only makes this a prefix test; the 0 in the text is the success
    // value.
    if (line.rfind("watering_finished 0 ", 0) == 0) ++successes[cell];
  }
  // This has to come before the loop below, whose operator[] would insert a missing cell with a
  // count of zero and so change the size.
  EXPECT_EQ(successes.size(), 81u);
  for (const auto& cell : field) EXPECT_EQ(successes[cell], 1) << cell;
  // Attempts also include cells beyond the field, at x 17 and up, that the moving pattern touched;
  // those too may be tried once at most.
  for (const auto& [cell, n] : attempts) EXPECT_EQ(n, 1) << cell;
  for (const auto& cell : field)
    EXPECT_TRUE(farm->grid.is_watered(Cell{std::stoi(cell), std::stoi(cell.substr(cell.find(',') + 1))}));
  EXPECT_EQ(count("stroke_ended"), 1);
  EXPECT_EQ(count("area_action_started"), count("area_action_finished"));
  EXPECT_EQ(count("action_denied"), 0);
}

TEST_F(InteractionTest, ALineToolLiesAcrossTheScreenThenAcrossTheStroke) {
  controller.registry = nullptr;
  controller.tool_upgrades = nullptr;
  controller.set_tool(custom_tool("till", {{-1, 0}, {0, 0}, {1, 0}}));
  // The reset view looks along the diagonal: the screen's right is as much x as z, which counts as x.
  ASSERT_EQ(controller.screen_axis(), (Cell{1, 0}));
  const auto hovered = controller.area_preview(Cell{12, 14});
  // The centre cell is left out, as it has its own preview.
  EXPECT_EQ(hovered.cells, (std::vector<Cell>{{11, 14}, {13, 14}}));

  controller.tap(at(Cell{12, 14}));
  // Moving along x turns the band to lie along z. The tap gives 3 cells at z 14; x 13 then adds
  // only its 2 outer cells, and x 14 and 15 add 3 each, 11 in all.
  controller.stroke_move(at(15.5, 14.5));
  controller.end_stroke();
  auto along_x = events("tilling_finished");
  EXPECT_EQ(targets(along_x), cell_set({{11, 14},
                                        {12, 14},
                                        {13, 14},  // the first cell: across the screen
                                        {13, 13},
                                        {13, 15},
                                        {14, 13},
                                        {14, 14},
                                        {14, 15},
                                        {15, 13},
                                        {15, 15},
                                        {15, 14}}));
  // (13, 14) was reached by the first cell already: acted on once.
  EXPECT_EQ(targets(along_x).count("13,14"), 1u);

  // A stroke along z lays the band along x, which is also how the tap lays it, so the result is
  // five full rows of three. Some of these cells were tilled by the first stroke; they still
  // appear because refused attempts are reported as well. The memory of visited cells belongs to
  // one stroke and does not carry over.
  log.clear();
  controller.tap(at(Cell{12, 12}));
  controller.stroke_move(at(12.5, 16.5));
  controller.end_stroke();
  EXPECT_EQ(targets(events("tilling_finished")), cell_set({{11, 12},
                                                           {12, 12},
                                                           {13, 12},
                                                           {11, 13},
                                                           {12, 13},
                                                           {13, 13},
                                                           {11, 14},
                                                           {12, 14},
                                                           {13, 14},
                                                           {11, 15},
                                                           {12, 15},
                                                           {13, 15},
                                                           {11, 16},
                                                           {12, 16},
                                                           {13, 16}}));
}

TEST_F(InteractionTest, AStrokeSkipsLockedLandAndResumesAfterASampleOffTheLand) {
  // Opens x 20 and 21 in this row and leaves 18 and 19 locked between them and the starting land.
  farm->grid.unlock_area(CellRect{{20, 14}, 2, 1});
  controller.set_tool(tool("hoe"));
  // Unlocked, locked, unlocked along one sample: the locked cells get nothing.
  controller.tap(at(Cell{16, 14}));
  // One long jump: the stroke fills in the cells between the two samples and skips the locked
  // ones, instead of stopping at the first.
  controller.stroke_move(at(Cell{21, 14}));
  controller.end_stroke();
  EXPECT_EQ(targets(events("tilling_finished")), cell_set({{16, 14}, {17, 14}, {20, 14}, {21, 14}}));

  // A sample on locked land breaks the path: the stretch up to it gets nothing.
  log.clear();
  controller.tap(at(Cell{16, 15}));
  // The sample itself lands on locked land, so even (17, 15), which is unlocked and on the way, is
  // not tilled.
  controller.stroke_move(at(Cell{19, 15}));
  // The path starts again from this cell; nothing is drawn to it from the locked sample, so only
  // (17, 16) is added.
  controller.stroke_move(at(Cell{17, 16}));
  controller.end_stroke();
  EXPECT_EQ(targets(events("tilling_finished")), cell_set({{16, 15}, {17, 16}}));
}

TEST_F(InteractionTest, ATouchStrokeIsNeverDeniedAndSparesGrowingCropsFromTheSickle) {
  controller.set_touch_mode(true);
  const Cell tilled{12, 13};
  till(tilled);
  controller.set_tool(tool("hoe"));
  // The second argument marks the tap as a touch. The refusal is still reported as a result, only
  // without the denial.
  controller.tap(at(tilled), true);
  controller.end_stroke();
  EXPECT_EQ(count("action_denied"), 0);
  EXPECT_EQ(events("tilling_finished"),
            std::vector<std::string>{till_line(TillResult::ALREADY_TILLED, tilled)});

  const Cell growing{14, 13};
  plant(growing);
  controller.set_tool(tool("sickle"));
  // A growing crop previews as 2, neither a refusal nor a plain success, because the sickle would
  // remove it and not harvest it.
  EXPECT_EQ(controller.action_preview(growing), 2);
  log.clear();
  controller.tap(at(growing), true);
  controller.end_stroke();
  EXPECT_EQ(count("harvesting_finished"), 0);
  EXPECT_FALSE(farm->grid.is_empty(growing));
  // Touch mode is still on, yet the crop now goes: the argument of this tap decides, not the mode.
  controller.tap(at(growing), false);
  controller.end_stroke();
  EXPECT_EQ(events("harvesting_finished"),
            std::vector<std::string>{"harvesting_finished " + std::to_string(int(HarvestResult::REMOVED)) +
                                     " " + text(growing)});
}

TEST_F(InteractionTest, PlantingTheLastSeedMidStrokeFallsBackToInspectAndEndsTheStroke) {
  upgrade("seed_selection", 1);  // three seeds in a line
  for (int x = 12; x <= 16; ++x) till({x, 14});
  // These two lines bring the stock to four from either side, a shortage or a surplus, so the test
  // does not depend on what the fixture hands out. Four is one full band of three plus a single
  // seed.
  give(crop->seed_item->id, 4 - farm->inventory.get_quantity(crop->seed_item->id));
  farm->inventory.remove(crop->seed_item->id, farm->inventory.get_quantity(crop->seed_item->id) - 4);
  ASSERT_EQ(farm->inventory.get_quantity(crop->seed_item->id), 4);
  // The listener runs while the seed is being taken, so the tool is dropped in the middle of the
  // pattern and not after it.
  links.emplace_back(
      farm->inventory.changed.connect([this] { controller.ensure_seed_available(farm->inventory); }));
  controller.select_seed(crop);
  ASSERT_EQ(controller.area_pattern().size(), 3u);

  log.clear();
  controller.tap(at(Cell{13, 14}));  // plants 12, 13 and 14
  // One seed left. The band now lies along z: 14 has no new bed, 15 takes the last seed, then out.
  controller.stroke_move(at(Cell{16, 14}));
  EXPECT_EQ(controller.active_tool(), nullptr);
  EXPECT_FALSE(controller.stroking());
  EXPECT_EQ(count("stroke_ended"), 1);
  // One area action for each band, at x 13, 14 and 15. The last is cut short by the lost tool but
  // still reports its finish, and the band at x 16 is never started.
  EXPECT_EQ(count("area_action_started"), 3);
  EXPECT_EQ(count("area_action_finished"), 3);
  int planted = 0;
  for (const auto& line : events("planting_finished")) planted += line.rfind("planting_finished 0 ", 0) == 0;
  // Beds 12, 13 and 14 from the tap and 15 from the move; the band at x 14 had nothing left to
  // plant.
  EXPECT_EQ(planted, 4);
  EXPECT_TRUE(farm->grid.is_empty(Cell{16, 14}));
  // The stroke ended with the tool: later samples do nothing.
  log.clear();
  controller.stroke_move(at(Cell{12, 14}));
  EXPECT_TRUE(log.empty());
}

TEST_F(InteractionTest, AListenerThatChangesTheToolStopsThePatternAtOnce) {
  controller.registry = nullptr;
  controller.tool_upgrades = nullptr;
  const auto line = custom_tool("till", {{-1, 0}, {0, 0}, {1, 0}});
  controller.set_tool(line);
  bool switched = false;
  links.emplace_back(controller.tilling_finished.connect([&](TillResult, Cell) {
    // Switches once only, so the listener does not replace the tool again should another result
    // arrive.
    if (!switched) {
      switched = true;
      controller.set_tool(custom_tool("water", {{0, 0}}));
    }
  }));
  log.clear();
  controller.tap(at(Cell{12, 14}));
  // The band has three cells, but the tool changes inside the first result. The other two get
  // neither the old tool nor the new one, while the area action still closes with its finished
  // event, so listeners that pair start and finish stay balanced.
  EXPECT_EQ(count("tilling_finished"), 1);
  EXPECT_EQ(count("watering_finished"), 0);
  EXPECT_EQ(count("area_action_finished"), 1);
  EXPECT_FALSE(controller.stroking());
}

TEST_F(InteractionTest, WhilePausedEveryToolPreviewsARefusalAndInspectingOrMovingStaysNeutral) {
  const Cell cell{12, 13};
  pause();
  // The cell is plain grass, where the hoe would otherwise preview 1, so its refusal comes from
  // the pause.
  for (const char* id : {"hoe", "watering_can", "basket", "sickle", "restore", "axe", "pickaxe"}) {
    controller.set_tool(tool(id));
    EXPECT_EQ(controller.action_preview(cell), -1) << id;
  }
  controller.select_seed(crop);
  EXPECT_EQ(controller.action_preview(cell), -1);
  // Moving and inspecting preview as 0, which must not be shown as a refusal.
  controller.set_tool(tool("move"));
  EXPECT_EQ(controller.action_preview(cell), 0);
  controller.set_tool(nullptr);
  EXPECT_EQ(controller.action_preview(cell), 0);
}

TEST_F(InteractionTest, SelectionAnnouncesTheSeedEvenWhenTheToolStays) {
  controller.set_tool(tool("hoe"));
  log.clear();
  controller.select_seed(crop);
  // Going from the hoe to a seed announces twice, as both tool and seed change. Picking the same
  // seed again announces once, so listeners that redraw on tool_changed must accept repeats.
  EXPECT_EQ(count("tool_changed"), 2);
  log.clear();
  controller.select_seed(crop);
  EXPECT_EQ(count("tool_changed"), 1);
  EXPECT_EQ(controller.selected_item(), crop->seed_item);

  // A catalogue tool the catalogue does not know changes nothing.
  log.clear();
  // The registry is set here, so a tool it does not hold is turned down and planting stays active.
  // Tests that use custom tools clear the registry first for this reason.
  controller.set_tool(custom_tool("till", {{0, 0}}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(controller.active_tool(), controller.plant_tool());
}

TEST_F(InteractionTest, GrassRestoringAndFertilisingReportByNotice) {
  const Cell bed{12, 13};
  till(bed);
  controller.set_tool(tool("restore"));
  controller.tap(at(bed));
  // The first tap turned the bed back into grass, so the second finds no bed and gets the refusal
  // text.
  controller.tap(at(bed));
  EXPECT_EQ(events("notice"),
            (std::vector<std::string>{"notice Grama restaurada.",
                                      "notice Escolha um canteiro arado vazio com o jogo em andamento."}));

  // The fertiliser goes through the item-selection tool, and the tool drops when the last bag is used.
  const Ref<ItemDefinition> fertilizer = farm->registry->get_item("fertilizer");
  ASSERT_TRUE(fertilizer);
  // A single bag, so that one use empties the stock and triggers the listener below.
  give("fertilizer", 1);
  links.emplace_back(
      farm->inventory.changed.connect([this] { controller.ensure_seed_available(farm->inventory); }));
  controller.select_item(fertilizer);
  EXPECT_EQ(controller.active_tool(), controller.fertilize_tool());
  EXPECT_EQ(controller.selected_item(), fertilizer);
  // The bed was restored to grass above and has to be tilled again before fertiliser can be
  // previewed on it.
  till(bed);
  EXPECT_EQ(controller.action_preview(bed), 1);
  log.clear();
  controller.tap(at(bed));
  EXPECT_EQ(events("notice"), std::vector<std::string>{"notice Adubo aplicado para este ciclo."});
  // Dropped by the inventory listener during the tap: using the last bag changes the stock, and
  // ensure_seed_available covers the fertiliser as well as seeds.
  EXPECT_EQ(controller.active_tool(), nullptr);

  // A seed chosen as an item is the seed-selection tool.
  controller.select_item(crop->seed_item);
  EXPECT_EQ(controller.active_tool(), controller.plant_tool());
  EXPECT_EQ(controller.plant_definition(), crop);
  // Something that is not a hotbar item is refused.
  controller.select_item(farm->registry->get_item("wood"));
  // The refusal leaves the previous choice in place and does not fall back to inspecting.
  EXPECT_EQ(controller.active_tool(), controller.plant_tool());
}

TEST_F(InteractionTest, TheBasketHarvestsARipeCrop) {
  const Cell cell{13, 14};
  plant(cell);
  controller.set_tool(tool("basket"));
  // The crop is planted but not ripe, so the basket is refused.
  EXPECT_EQ(controller.action_preview(cell), -1);
  ASSERT_EQ(farm->farming.water(cell), FarmingSystem::WaterResult::SUCCESS);
  // Time advances a minute at a time until the harvest validates. The limit of 100 steps, 6000
  // seconds, lets a crop that fails to ripen fail the checks below instead of hanging the test.
  for (int i = 0; i < 100 && farm->farming.validate_harvest(cell) != HarvestResult::SUCCESS; ++i)
    farm->farming.advance_time(60.0);
  EXPECT_EQ(controller.action_preview(cell), 1);
  log.clear();
  controller.tap(at(cell));
  EXPECT_EQ(events("harvesting_finished"),
            std::vector<std::string>{"harvesting_finished " + std::to_string(int(HarvestResult::SUCCESS)) +
                                     " " + text(cell)});
  EXPECT_EQ(count("action_denied"), 0);
}

TEST_F(InteractionTest, StrikesPreviewAsGatherTargetsOnlyWithTheRightTool) {
  const Cell weeds{13, 15}, rock{15, 15};
  // spawn_wild returns something empty when nothing was placed, so these guard against testing
  // bare ground.
  ASSERT_FALSE(farm->buildings.spawn_wild(farm->registry->get_placeable("weeds"), weeds).empty());
  ASSERT_FALSE(farm->buildings.spawn_wild(farm->registry->get_placeable("wild_rock"), rock).empty());
  using Result = GatheringSystem::Result;
  struct Case {
    const char* tool;
    Cell cell;
    int preview;
    Result result;
  };
  // The rock is struck twice in turn: the axe leaves it standing, and the pickaxe scores a hit on
  // it. The weeds clear in one strike. A wrong tool previews -1 and is denied, but like a refused
  // tilling it still sends its result.
  for (const Case& c : {Case{"axe", rock, -1, Result::WRONG_TOOL}, Case{"pickaxe", rock, 2, Result::HIT},
                        Case{"sickle", weeds, 2, Result::CLEARED}}) {
    controller.set_tool(tool(c.tool));
    EXPECT_EQ(controller.action_preview(c.cell), c.preview) << c.tool;
    log.clear();
    controller.tap(at(c.cell));
    controller.end_stroke();
    EXPECT_EQ(count("action_denied"), c.preview < 0 ? 1 : 0) << c.tool;
    EXPECT_EQ(
        events("gathering_finished"),
        std::vector<std::string>{"gathering_finished " + std::to_string(int(c.result)) + " " + text(c.cell)})
        << c.tool;
  }
}

TEST_F(InteractionTest, AbsentCollaboratorsTurnOffOnlyWhatNeedsThem) {
  const Cell weeds{13, 15};
  ASSERT_FALSE(farm->buildings.spawn_wild(farm->registry->get_placeable("weeds"), weeds).empty());
  // A second controller given only grid, camera, farming and a crop; gathering, buildings,
  // registry and upgrades stay unset.
  InteractionController bare;
  bare.dialog_open = [] { return false; };
  bare.configure(&farm->grid, rig.get(), &farm->farming, crop);
  int gathered = 0, harvested = 0;
  links.emplace_back(bare.gathering_finished.connect([&](GatheringSystem::Result, Cell) { ++gathered; }));
  links.emplace_back(bare.harvesting_finished.connect([&](HarvestResult, Cell) { ++harvested; }));
  // No catalogue: the record is used as it is; no upgrades: its first level.
  bare.set_tool(tool("axe"));
  EXPECT_EQ(bare.active_tool(), tool("axe"));
  // With no gathering system the axe has nothing to act through: the preview is a refusal and no
  // gathering result is sent.
  EXPECT_EQ(bare.action_preview(weeds), -1);
  bare.tap(at(weeds));
  EXPECT_EQ(gathered, 0);
  // Without gathering the sickle always harvests, and the tap goes to the cell under the pointer.
  bare.set_tool(tool("sickle"));
  bare.tap(at(weeds));
  // This counts the result event, not a crop: there is none on this cell, and the weeds are still
  // there afterwards.
  EXPECT_EQ(harvested, 1);
  EXPECT_EQ(bare.selected_cell(), weeds);
  EXPECT_TRUE(farm->grid.has_object(weeds));
  // The built-in selection and move records stand in for the catalogue's.
  EXPECT_EQ(bare.move_tool()->action, "move");
  bare.select_seed(crop);
  EXPECT_EQ(bare.active_tool(), bare.plant_tool());
  // Without upgrades a seed covers just its own cell, against the three cells the upgraded
  // selection gives elsewhere.
  EXPECT_EQ(bare.area_pattern().size(), 1u);
}

TEST_F(InteractionTest, PointsOffTheViewOrOffTheLandPickNoCell) {
  EXPECT_EQ(controller.pick_cell(at(Cell{12, 14})), (Cell{12, 14}));
  EXPECT_EQ(controller.pick_cell(QPointF(-5, 10)), FarmGrid::INVALID_CELL);
  // The view is 1280 wide, so 1280 is the first x outside it.
  EXPECT_EQ(controller.pick_cell(QPointF(1280, 10)), FarmGrid::INVALID_CELL);
  EXPECT_EQ(controller.pick_cell(at(Cell{2, 2})), FarmGrid::INVALID_CELL);  // locked
  // Building may aim anywhere, also off the grid.
  EXPECT_EQ(controller.pick_build_cell(at(Cell{2, 2})), (Cell{2, 2}));
  // Cells round down and not towards zero: -1.5 falls in cell -2, where plain truncation would
  // give -1.
  EXPECT_EQ(controller.pick_build_cell(at(-1.5, 3.5)), (Cell{-2, 3}));
  // A point that is not finite has no cell, even when building may aim off the grid.
  EXPECT_EQ(controller.pick_build_cell(QPointF(std::numeric_limits<double>::infinity(), 0)),
            FarmGrid::INVALID_CELL);
}

TEST_F(InteractionTest, SuspendingEndsTheStrokeAndClearsTheInspection) {
  controller.set_tool(tool("hoe"));
  controller.hover(at(Cell{12, 14}));
  controller.tap(at(Cell{12, 14}));
  // The tap must leave a stroke open, or the single stroke_ended below would prove nothing.
  ASSERT_TRUE(controller.stroking());
  log.clear();
  controller.set_suspended(true);
  EXPECT_FALSE(controller.stroking());
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
  EXPECT_EQ(count("stroke_ended"), 1);
  // While suspended, taps and hovers are dropped, so no tilling is reported and the hovered cell
  // stays cleared.
  controller.tap(at(Cell{13, 14}));
  controller.hover(at(Cell{13, 14}));
  EXPECT_EQ(count("tilling_finished"), 0);
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
}

}  // namespace
}  // namespace brotelia::interaction_test
