// The feedback layer over the packaged farm, drawn by the recording device with its tweens stepped by
// hand: the area receipt and its shared grain budget, the routine label limit, floods of events, the
// ripening wave spread over frames, harvests with and without the basket, the denial blink, building
// dust, reduced motion and the fixed lifetimes.
#include "features/rendering/action_feedback.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <functional>

#include "core/text.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/frame_plan.h"
#include "engine/render/mesh_node.h"
#include "engine/render/text_image_cache.h"
#include "engine/render/text_label.h"
#include "features/buildings/island_objects.h"
#include "features/rendering/cell_indicator.h"
#include "features/ui/quality_style.h"
#include "world_fixture.h"

namespace brotelia {
namespace {

using world_test::Farm;

// Walks depth first, calling fn on a child before that child's own children, and never on the node
// passed in. The counts and lists built on it therefore leave out the root, and labels come out in
// tree order, which is why the tests may index them.
void visit(const Node& node, const std::function<void(const Node&)>& fn) {
  for (const auto& child : node.children()) {
    fn(*child);
    visit(*child, fn);
  }
}

int count_named(const Node& node, std::string_view name) {
  int n = 0;
  visit(node, [&](const Node& c) { n += c.name() == name ? 1 : 0; });
  return n;
}

// The pointers are borrowed from the tree. They hold only while the effect that owns the label
// lives, so a test that steps the tweens past a lifetime must fetch them again.
std::vector<const TextLabel*> labels_in(const Node& node) {
  std::vector<const TextLabel*> out;
  visit(node, [&](const Node& c) {
    if (auto* l = dynamic_cast<const TextLabel*>(&c)) out.push_back(l);
  });
  return out;
}

// Looks at direct children only, unlike count_named, which searches the whole subtree. The harvest
// tests rely on this to tell the icon standing on an effect from the icon of the same name under
// its label.
std::vector<const Node*> children_named(const Node& node, std::string_view name) {
  std::vector<const Node*> out;
  for (const auto& c : node.children())
    if (c->name() == name) out.push_back(c.get());
  return out;
}

class ActionFeedbackTest : public ::testing::Test {
 protected:
  // The layer needs its grid and its tweens before any event is sent. It is given the farm's own
  // tweens, so farm.tween() moves every effect by an exact time and nothing depends on a real
  // clock.
  void SetUp() override {
    feedback = &farm.scene.root().add<ActionFeedback>();
    feedback->grid = &farm.grid();
    feedback->configure(farm.tweens, &world_test::library());
    farm.stock("carrot_seed", 500);
    // Room for a 9 by 9 field beside the barn: the new farm's own free land is narrower.
    ASSERT_TRUE(farm.grid().unlock_area({{18, 6}, 9, 9}));
    // Only the tests that draw use this camera. It looks down diagonally at the middle of the
    // farm's bounds with a size wide enough to take in the fields planted below.
    camera = &farm.scene.root().add<Camera>("Camera");
    const GroundRect bounds = farm.grid().get_world_bounds();
    const QVector3D middle(float(bounds.x + bounds.width / 2), 0, float(bounds.z + bounds.depth / 2));
    camera->look_at(middle + QVector3D(30, 30, 30), middle);
    camera->size = 60;
    camera->set_viewport({800, 600});
    farm.scene.camera = camera;
  }
  // A square field of planted carrots on free owned land: the first block, row by row, that fits.
  std::vector<Cell> field(int side) {
    // Tries each corner in turn and plants only once a whole block is known to be free, so a
    // rejected block leaves no stray crops behind. The result is in row order: in a field of 9,
    // index 31 is the fifth cell of the fourth row. If nothing fits, the failure is recorded and
    // an empty list returned, so callers that index it should check the size first.
    const FarmGrid& g = farm.grid();
    auto free = [&](Cell c) {
      return g.is_unlocked(c) && g.is_empty(c) && !g.has_object(c) && !g.is_water(c);
    };
    for (int z0 = 0; z0 + side <= g.depth(); ++z0)
      for (int x0 = 0; x0 + side <= g.width(); ++x0) {
        // The flag is also part of both loop conditions, so the first occupied cell ends the scan
        // of this block and the search moves on to the next corner.
        bool fits = true;
        for (int z = z0; z < z0 + side && fits; ++z)
          for (int x = x0; x < x0 + side && fits; ++x) fits = free({x, z});
        if (!fits) continue;
        std::vector<Cell> cells;
        for (int z = z0; z < z0 + side; ++z)
          for (int x = x0; x < x0 + side; ++x) {
            EXPECT_TRUE(farm.plant({x, z})) << x << "," << z;
            cells.push_back({x, z});
          }
        return cells;
      }
    ADD_FAILURE() << "no free " << side << " by " << side << " block";
    return {};
  }
  int grains() const { return count_named(*feedback, "Grain"); }
  // Draws a fresh frame, then counts the recorded draws by node name. The shadow pass is left out
  // because a node that casts a shadow would otherwise be counted a second time.
  int drawn(const std::string& name) {
    farm.draw();
    int n = 0;
    for (const auto& d : farm.device.draws()) n += d.node == name && d.pass != RecordingDevice::Pass::Shadow;
    return n;
  }

  Farm farm;
  ActionFeedback* feedback = nullptr;
  Camera* camera = nullptr;
};

TEST_F(ActionFeedbackTest, WateringAFieldShowsOneReceiptAndAtMost32Drops) {
  const auto cells = field(9);
  ASSERT_EQ(cells.size(), 81u);
  // Here the events come from the real farming system through its signal. The link is made after
  // the field is planted and covers watering alone, and it is dropped at the end of the test body,
  // before the fixture's farm and layer go.
  std::vector<ScopedConnection> links;
  links.emplace_back(farm.session->farming.watered.connect([this](Cell c) { feedback->watered(c); }));
  feedback->begin_batch(cells.front());
  EXPECT_TRUE(feedback->is_batching());
  for (Cell c : cells) ASSERT_EQ(farm.session->farming.water(c), FarmingSystem::WaterResult::SUCCESS);
  // Nothing shows while the action runs: every label and grain waits for the receipt.
  EXPECT_EQ(grains(), 0);
  EXPECT_TRUE(labels_in(*feedback).empty());
  feedback->end_batch();
  EXPECT_FALSE(feedback->is_batching());

  const auto receipts = children_named(*feedback, "AreaReceipt");
  ASSERT_EQ(receipts.size(), 1u);
  const auto lines = labels_in(*receipts.front());
  ASSERT_EQ(lines.size(), 1u);
  // The count in the line is of labels said, not of cells watered: 81 cells asked for one, but a
  // routine text is said at most ten times, and the requests inside a batch use up that same
  // allowance.
  EXPECT_EQ(lines[0]->text, QStringLiteral("Regada ×10"));
  EXPECT_EQ(lines[0]->font_size, 46);
  EXPECT_EQ(lines[0]->outline_size, 10);
  EXPECT_EQ(labels_in(*feedback).size(), 1u);
  // The first 32 cells get one drop each, the rest none.
  EXPECT_EQ(grains(), 32);
  for (std::size_t i = 0; i < cells.size(); ++i)
    EXPECT_EQ(count_named(*feedback->effect_at(cells[i]), "Grain"), i < 32 ? 1 : 0) << i;
  // The tween times add up over the rest of the test: 0.05 s here, 1.10 s after the next step,
  // which is past the cells' one second but short of the receipt's 1.3 s, then 1.40 s, when both
  // are gone. Drawing does not advance them.
  farm.tween(0.05f);
  EXPECT_EQ(drawn("Grain"), 32);
  EXPECT_EQ(drawn("FeedbackLabel"), 1);

  // Cell effects go after a second, the receipt after 1.3 s, and nothing is left running.
  farm.tween(1.05f);
  EXPECT_EQ(feedback->effect_at(cells.front()), nullptr);
  EXPECT_EQ(children_named(*feedback, "AreaReceipt").size(), 1u);
  farm.tween(0.3f);
  EXPECT_TRUE(feedback->children().empty());
  farm.tween(0.05f);
  EXPECT_EQ(farm.tweens.running_count(), 0);
}

TEST_F(ActionFeedbackTest, AreaBudgetIsDealtOnePerRequestAndPass) {
  // Ten tilled cells wanting 5 grains each share 32 as 4, 4, 3, 3, 3, 3, 3, 3, 3, 3.
  std::vector<Cell> cells;
  for (int x = 6; x < 16; ++x) cells.push_back({x, 8});
  feedback->begin_batch(cells.front());
  for (Cell c : cells) feedback->tilled(c);
  feedback->end_batch();
  // Three full passes over ten cells hand out 30 grains. The two left over go to the first two
  // cells in the fourth pass, so those get 4 and the rest stay at 3; no cell reaches the 5 it
  // asked for.
  const int expected[10] = {4, 4, 3, 3, 3, 3, 3, 3, 3, 3};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(count_named(*feedback->effect_at(cells[i]), "Grain"), expected[i]) << i;
  auto lines = labels_in(*children_named(*feedback, "AreaReceipt").at(0));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->text, QStringLiteral("Solo arado ×10"));

  // The eleventh tilled cell of the layer's life shows its grains but no label.
  farm.tween(1.5f);
  feedback->tilled({6, 10});
  Node* eleventh = feedback->effect_at({6, 10});
  ASSERT_NE(eleventh, nullptr);
  EXPECT_EQ(count_named(*eleventh, "Grain"), 5);
  EXPECT_TRUE(labels_in(*eleventh).empty());
  EXPECT_EQ(feedback->routine_count("Solo arado"), 10);

  // A request whose cell was taken over by a later effect before the receipt closed gets nothing; a
  // receipt with nothing said is not shown.
  farm.tween(1.5f);
  // The denial replaces the effect on the first cell while the batch is still open, which voids
  // that cell's request. The other cell is then alone with the budget of 32 and gets all 5 grains.
  // Both labels were refused because the text is used up, so the receipt has no line and is left
  // out.
  feedback->begin_batch({6, 12});
  feedback->tilled({6, 12});
  feedback->tilled({7, 12});
  feedback->denied({6, 12});
  feedback->end_batch();
  EXPECT_EQ(count_named(*feedback->effect_at({6, 12}), "Grain"), 0);
  EXPECT_EQ(count_named(*feedback->effect_at({7, 12}), "Grain"), 5);
  EXPECT_TRUE(children_named(*feedback, "AreaReceipt").empty());
}

TEST_F(ActionFeedbackTest, FortyWateringsGiveOneDropToTheFirst32) {
  const auto cells = field(7);  // 49 cells, the first 40 watered
  // Calls the layer directly, without the farming system, so the numbers depend on the requests
  // alone. With 40 requests the first pass already spends all 32 grains, leaving the last eight
  // cells with none.
  feedback->begin_batch(cells.front());
  for (int i = 0; i < 40; ++i) feedback->watered(cells[std::size_t(i)]);
  feedback->end_batch();
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(count_named(*feedback->effect_at(cells[std::size_t(i)]), "Grain"), i < 32 ? 1 : 0) << i;
  const auto lines = labels_in(*children_named(*feedback, "AreaReceipt").at(0));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->text, QStringLiteral("Regada ×10"));
}

TEST_F(ActionFeedbackTest, FloodsOfEventsKeepOneEffectPerCellAndTenLabels) {
  std::vector<Cell> cells;
  for (int z = 6; z < 16; ++z)
    for (int x = 6; x < 16; ++x) cells.push_back({x, z});
  // Ten rounds of three events on 100 cells make 3000 events in 0.2 s of tween time, well inside
  // one lifetime. Effects can therefore disappear here only by being replaced, not by running out.
  for (int round = 0; round < 10; ++round) {
    for (Cell c : cells) {
      feedback->watered(c);
      feedback->planted(c);
      feedback->tilled(c);
    }
    farm.tween(0.02f);
  }
  // Each cell shows only its latest effect; every routine text was said ten times in all.
  EXPECT_EQ(feedback->children().size(), cells.size());
  EXPECT_EQ(labels_in(*feedback).size(), 0u);  // the 30 labels said came early and were replaced
  for (const char* text : {"Regada", "Plantada", "Solo arado"}) EXPECT_EQ(feedback->routine_count(text), 10);
  EXPECT_LE(grains(), int(cells.size()) * 5);
  farm.tween(1.05f);
  EXPECT_TRUE(feedback->children().empty());
  EXPECT_EQ(farm.tweens.running_count(), 0);

  // A flood of area actions: each one is a receipt with at most 32 grains.
  for (int action = 0; action < 5; ++action) {
    feedback->begin_batch(cells.front());
    for (Cell c : cells) {
      feedback->tilled(c);
      feedback->watered(c);
    }
    feedback->end_batch();
    EXPECT_LE(grains(), 32);
  }
  EXPECT_EQ(children_named(*feedback, "AreaReceipt").size(), 0u);  // every routine label is used up
}

TEST_F(ActionFeedbackTest, TwoEffectsOnOneCellLeaveOnlyTheSecond) {
  feedback->tilled({8, 8});
  Node* first = feedback->effect_at({8, 8});
  ASSERT_NE(first, nullptr);
  // Half a second is inside the first effect's lifetime, so it is still showing when the second
  // arrives. The single child left proves that it is removed at once rather than left to fade
  // beside the new one.
  farm.tween(0.5f);
  feedback->watered({8, 8});
  EXPECT_NE(feedback->effect_at({8, 8}), first);
  EXPECT_EQ(feedback->children().size(), 1u);
  const auto texts = labels_in(*feedback);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, QStringLiteral("Regada"));
}

TEST_F(ActionFeedbackTest, LabelsRisePopAndFadeOverEverything) {
  feedback->tilled({8, 8});
  const auto labels = labels_in(*feedback);
  ASSERT_EQ(labels.size(), 1u);
  const TextLabel* l = labels[0];
  EXPECT_EQ(l->font_size, 38);
  EXPECT_FLOAT_EQ(l->pixel_size, 0.008f);
  EXPECT_FALSE(l->depth_test);
  EXPECT_FALSE(l->cast_shadows);
  // The start pose, before any tween has run: the label begins 0.6 above its effect and at 0.6 of
  // its size. By 0.4 s the pop is over and the rise is under way with full alpha; by 0.85 s it has
  // climbed 0.52 and faded out.
  EXPECT_FLOAT_EQ(l->position().y(), 0.6f);
  EXPECT_FLOAT_EQ(l->scale().x(), 0.6f);
  farm.tween(0.4f);
  EXPECT_GT(l->position().y(), 0.6f);
  EXPECT_FLOAT_EQ(l->scale().x(), 1.0f);
  EXPECT_EQ(l->modulate.alpha(), 255);
  farm.tween(0.45f);
  EXPECT_NEAR(l->position().y(), 0.6f + 0.52f, 1e-4);
  EXPECT_EQ(l->modulate.alpha(), 0);
  // Drawn in the pass over the world, never as a shadow caster.
  farm.draw();
  const auto* draw = farm.device.find(RecordingDevice::Pass::Overlay, "FeedbackLabel");
  ASSERT_NE(draw, nullptr);
  EXPECT_TRUE(draw->billboard);
  EXPECT_EQ(farm.device.find(RecordingDevice::Pass::Shadow, "Grain"), nullptr);
}

TEST_F(ActionFeedbackTest, HarvestShowsProduceAndTheBasketOnlyForACropThatStays) {
  const auto carrot = farm.crop("carrot");
  ASSERT_TRUE(farm.plant({8, 8}));
  // The last two arguments are the amount and the quality. The basket does not depend on them but
  // on the grid: only the first cell was planted, so only there does a crop remain after the
  // harvest. Quality 2 gives the two stars in the text and picks the third colour of the table.
  feedback->produce_harvested({8, 8}, carrot, 3, 2);  // the cell still holds a crop
  feedback->produce_harvested({9, 8}, carrot, 1, 0);  // harvested for good
  Node* stays = feedback->effect_at({8, 8});
  Node* gone = feedback->effect_at({9, 8});
  EXPECT_EQ(count_named(*stays, "FeedbackBasket"), 1);
  EXPECT_EQ(count_named(*gone, "FeedbackBasket"), 0);

  const auto lines = labels_in(*stays);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->text, QStringLiteral("Cenoura ✦✦ ×3"));
  EXPECT_EQ(lines[0]->color, QualityStyle::COLORS[2]);
  EXPECT_FLOAT_EQ(lines[0]->position().y(), 1.38f);
  // The item icon sits just left of the text, measured in the label's own font.
  const auto icons = children_named(*lines[0], "ProduceIcon");
  ASSERT_EQ(icons.size(), 1u);
  const auto* icon = dynamic_cast<const Billboard*>(icons[0]);
  ASSERT_NE(icon->image(), nullptr);
  // The label's look has to be rebuilt exactly, bold and 38 pixels high, or the measured width
  // would differ. Pixels times 0.008 give world units; the icon's centre then lies half the text,
  // half the icon (0.19) and a gap of 0.08 to the left, hence the negative offset.
  QFont font(TextImageCache::font_family());
  font.setBold(true);
  font.setPixelSize(38);
  const float text_width = float(QFontMetricsF(font).horizontalAdvance(lines[0]->text)) * 0.008f;
  EXPECT_NEAR(icon->offset_right, -(text_width / 2 + 0.38f / 2 + 0.08f), 1e-4);
  EXPECT_FLOAT_EQ(icon->width, 0.38f);

  // The jumping produce icon peaks then falls and fades.
  const auto jumper = dynamic_cast<const Billboard*>(children_named(*stays, "ProduceIcon").at(0));
  farm.tween(0.22f);
  EXPECT_NEAR(jumper->position().y(), 1.1f, 0.05f);
  farm.tween(0.26f);
  EXPECT_NEAR(jumper->position().y(), 0.35f, 1e-3);
  EXPECT_EQ(jumper->modulate.alpha(), 0);

  // On screen the icon sits beside the label along the camera's right, at the label's height.
  farm.draw();
  // The plan items are matched by the address of their billboard, since names would not tell the
  // two produce icons apart. The offset must be applied along the camera's right; along a world
  // axis the icon would drift from the text as soon as the view turned.
  const FramePlan& plan = farm.device.last_plan();
  const DrawItem *text = nullptr, *beside = nullptr;
  for (const DrawItem& d : plan.overlay) {
    if (d.billboard == lines[0]) text = &d;
    if (d.billboard == icon) beside = &d;
  }
  ASSERT_TRUE(text && beside);
  EXPECT_NEAR((beside->center - (text->center + plan.camera_right * icon->offset_right)).length(), 0.0f,
              1e-4);
}

TEST_F(ActionFeedbackTest, AreaHarvestCollectsTitlesWithIconsAndTheBasket) {
  const auto carrot = farm.crop("carrot");
  ASSERT_TRUE(farm.plant({8, 8}));
  feedback->begin_batch({8, 8});
  // Lines are merged by crop and quality: the two plain harvests of 2 and 3 become one line of 5,
  // while the single one of quality 1 keeps a line of its own, 0.42 higher. One cell that still
  // holds a crop is enough for the receipt's one basket.
  feedback->produce_harvested({8, 8}, carrot, 2, 0);
  feedback->produce_harvested({9, 8}, carrot, 3, 0);
  feedback->produce_harvested({10, 8}, carrot, 1, 1);
  EXPECT_TRUE(labels_in(*feedback).empty());
  feedback->end_batch();
  const Node* receipt = children_named(*feedback, "AreaReceipt").at(0);
  EXPECT_EQ(count_named(*receipt, "FeedbackBasket"), 1);
  const auto lines = labels_in(*receipt);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->text, QStringLiteral("Cenoura ×5"));
  EXPECT_EQ(lines[1]->text, QStringLiteral("Cenoura ✦ ×1"));
  EXPECT_EQ(lines[1]->color, QualityStyle::COLORS[1]);
  EXPECT_FLOAT_EQ(lines[0]->position().y(), 1.3f);
  EXPECT_FLOAT_EQ(lines[1]->position().y(), 1.3f + 0.42f);
  EXPECT_EQ(children_named(*lines[0], "ProduceIcon").size(), 1u);
  EXPECT_FLOAT_EQ(dynamic_cast<const Billboard*>(children_named(*lines[0], "ProduceIcon")[0])->width, 0.46f);
}

TEST_F(ActionFeedbackTest, GiantHarvestAndGiantBurst) {
  const auto carrot = farm.crop("carrot");
  feedback->giant_harvested({6, 6}, carrot, 9, 0);
  // The giant is named by one cell but its effect is stored one further along both axes, so {6, 6}
  // is found at {7, 7}. The burst below follows the same rule, and looking at the named cell would
  // miss it.
  Node* centre = feedback->effect_at({7, 7});
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(count_named(*centre, "Grain"), 12);
  EXPECT_EQ(labels_in(*centre).at(0)->font_size, 76);

  feedback->giant({10, 10});
  Node* burst = feedback->effect_at({11, 11});
  ASSERT_NE(burst, nullptr);
  const auto lines = labels_in(*burst);
  // The word comes first and eight more labels follow it, so the order in which they are added
  // matters to the checks on the first line.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0]->text, QStringLiteral("Gigante!"));
  EXPECT_EQ(lines[0]->font_size, 64);
  EXPECT_EQ(lines[0]->outline_size, 14);
  EXPECT_EQ(count_named(*burst, "Grain"), 12);
  farm.tween(0.5f);
  EXPECT_EQ(count_named(*burst, "Grain"), 0);  // grains free themselves when they land
}

TEST_F(ActionFeedbackTest, GatheringListsEveryItemAndIsNeverCollected) {
  const auto wood = farm.session->registry->get_item("wood");
  const auto stone = farm.session->registry->get_item("stone");
  ASSERT_TRUE(wood && stone);
  feedback->begin_batch({8, 8});
  // The labels are read while the batch is still open, which shows that gathering bypasses it.
  // Closing the batch then finds nothing collected and makes no receipt. The icon offset here is a
  // fixed distance, not one measured from the text as for a harvest.
  feedback->gathered({8, 8}, {{wood, 3}, {stone, 1}});
  const auto lines = labels_in(*feedback->effect_at({8, 8}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->text, QString::fromStdString(trf("%s ×%d", wood->display_name, 3)));
  EXPECT_FLOAT_EQ(lines[0]->position().y(), 1.2f);
  EXPECT_FLOAT_EQ(lines[1]->position().y(), 1.5f);
  EXPECT_FLOAT_EQ(
      dynamic_cast<const Billboard*>(children_named(*lines[0], "ProduceIcon").at(0))->offset_right, -0.96f);
  feedback->end_batch();
  EXPECT_TRUE(children_named(*feedback, "AreaReceipt").empty());
}

TEST_F(ActionFeedbackTest, DenialBlinksOnUnlockedCellsOnly) {
  feedback->reduced_motion = true;  // blinks all the same
  feedback->denied({0, 0});         // not owned land
  EXPECT_EQ(feedback->effect_at({0, 0}), nullptr);
  feedback->denied({8, 8});
  Node* root = feedback->effect_at({8, 8});
  ASSERT_NE(root, nullptr);
  auto* marker = root->find<CellIndicator>("CellIndicator");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->color(), QColor(0xff, 0x49, 0x3b));
  EXPECT_FALSE(marker->denied()->visible());  // a plain outline, no cross
  const float step = 0.01f;
  std::vector<std::pair<float, bool>> seen;
  for (float t = 0; t < 0.45f; t += step) {
    // The sample is taken before the step, so each pair holds the state at its own time, starting
    // from zero.
    seen.push_back({t, marker->visible()});
    farm.tweens.advance(step, step);
  }
  // Answers with the first sample at or after the time asked. A time beyond the last sample reads
  // as hidden, which would let a check for hidden pass without proof, so the times asked must stay
  // below 0.45.
  auto visible_at = [&](float t) {
    for (const auto& s : seen)
      if (s.first >= t) return s.second;
    return false;
  };
  EXPECT_TRUE(visible_at(0.05f));
  EXPECT_FALSE(visible_at(0.13f));
  EXPECT_TRUE(visible_at(0.22f));
  EXPECT_FALSE(visible_at(0.4f));
}

TEST_F(ActionFeedbackTest, BuildingDustRingsTheTurnedFootprint) {
  const IslandObjects* objects = farm.grid().objects();
  const auto anchor = objects->anchor_of("barn");
  ASSERT_TRUE(anchor);
  const auto footprint = objects->definition("barn")->rotated_footprint(objects->rotation_of("barn"));
  feedback->building_placed("barn");
  feedback->building_placed("no_such_object");
  const auto dust = children_named(*feedback, "BuildingDust");
  ASSERT_EQ(dust.size(), 1u);
  const WorldPoint a = farm.grid().cell_to_world(*anchor);
  const float half = float(farm.grid().cell_size()) / 2;
  // The dust is centred on the footprint, not on its anchor: a side of n cells shifts it by n - 1
  // half cells, so 3 cells shift it by one whole cell and a side of 1 not at all. The turned
  // footprint matters because a quarter turn swaps width and depth.
  EXPECT_NEAR(dust[0]->position().x(), float(a.x) + float(footprint.x - 1) * half, 1e-4);
  EXPECT_NEAR(dust[0]->position().z(), float(a.z) + float(footprint.y - 1) * half, 1e-4);
  EXPECT_EQ(count_named(*dust[0], "Grain"), 10);
  farm.tween(0.45f);
  EXPECT_EQ(count_named(*dust[0], "Grain"), 0);
}

// Every effect a moment after it began and a little later: with motion, something in it rises, pops,
// jumps or flies between the two; under reduced motion nothing of it moves (fades aside). The denial
// blink only shows and hides, in both.
TEST_F(ActionFeedbackTest, ReducedMotionStillsEveryEffect) {
  const auto carrot = farm.crop("carrot");
  const auto wood = farm.session->registry->get_item("wood");
  ASSERT_TRUE(carrot && wood);
  // Where everything of the layer stands and how large it is.
  auto poses = [this] {
    std::vector<float> out;
    visit(*feedback, [&](const Node& n) {
      const QMatrix4x4 t = n.transform();
      out.insert(out.end(), t.constData(), t.constData() + 16);
    });
    return out;
  };
  struct Case {
    const char* name;
    std::function<void(Cell)> act;
    // True unless a case says otherwise, so a newly added effect is expected to move with motion
    // on and to hold still without it.
    bool moves = true;
  };
  const std::vector<Case> cases = {
      {"tilled", [&](Cell c) { feedback->tilled(c); }},
      {"planted", [&](Cell c) { feedback->planted(c, carrot); }},
      {"watered", [&](Cell c) { feedback->watered(c); }},
      {"harvested", [&](Cell c) { feedback->produce_harvested(c, carrot, 2); }},
      {"giant harvested", [&](Cell c) { feedback->giant_harvested(c, carrot, 9, 0); }},
      {"gathered",
       [&](Cell c) {
         feedback->gathered(c, {{wood, 3}});
       }},
      {"building placed", [&](Cell) { feedback->building_placed("barn"); }},
      {"production done", [&](Cell c) { feedback->processing_completed(c); }},
      {"giant formed", [&](Cell c) { feedback->giant(c, carrot); }},
      {"ripened", [&](Cell c) { feedback->matured(c); }},
      {"denied", [&](Cell c) { feedback->denied(c); }, false},
  };
  // Each case runs only twice, so the routine texts stay far below their limit of ten and their
  // labels take part in both passes.
  for (bool reduced : {false, true}) {
    feedback->reduced_motion = reduced;
    for (const Case& c : cases) {
      farm.tween(1.5f);  // every earlier effect is gone
      c.act({8, 8});
      farm.tween(0.02f);
      // Poses are compared at 0.02 s and 0.12 s, early enough to catch the quick pops and jumps.
      // An effect that shows nothing under reduced motion, such as ripening, gives two empty lists
      // and so passes as still.
      const std::vector<float> early = poses();
      farm.tween(0.1f);
      EXPECT_EQ(early != poses(), c.moves && !reduced) << c.name << (reduced ? ", reduced" : "");
    }
  }
}

TEST_F(ActionFeedbackTest, ReducedMotionKeepsLabelsInPlaceAndDropsEveryGrain) {
  feedback->reduced_motion = true;
  feedback->tilled({8, 8});
  feedback->watered({9, 8});
  feedback->building_placed("barn");
  feedback->matured({10, 8});
  feedback->giant_harvested({6, 12}, farm.crop("carrot"), 9, 0);
  EXPECT_EQ(grains(), 0);
  EXPECT_EQ(feedback->effect_at({10, 8}), nullptr);  // no sparkle
  EXPECT_TRUE(children_named(*feedback, "BuildingDust").empty());
  // A giant harvest is its double-size label only.
  Node* giant = feedback->effect_at({7, 13});
  ASSERT_NE(giant, nullptr);
  ASSERT_EQ(giant->children().size(), 1u);
  const auto giant_label = labels_in(*giant);
  ASSERT_EQ(giant_label.size(), 1u);
  EXPECT_EQ(giant_label[0]->font_size, 76);
  EXPECT_TRUE(children_named(*giant_label[0], "ProduceIcon").empty());

  // The label starts at full size instead of popping from 0.6, and its height is unchanged after
  // 0.85 s. The fade still runs, so reduced motion does not leave text standing.
  const TextLabel* l = labels_in(*feedback->effect_at({8, 8})).at(0);
  EXPECT_FLOAT_EQ(l->scale().x(), 1.0f);
  farm.tween(0.85f);
  EXPECT_FLOAT_EQ(l->position().y(), 0.6f);
  EXPECT_EQ(l->modulate.alpha(), 0);
}

class MaturationWaveTest : public ActionFeedbackTest {
 protected:
  // Announces only the first count cells but returns the whole field of 49, so count must not
  // exceed that. The crops are really planted, which the large wave needs: it looks at the grid
  // again before showing a sparkle.
  std::vector<Cell> ripen(int count) {
    const auto cells = field(7);
    feedback->begin_maturation();
    for (int i = 0; i < count; ++i) feedback->matured(cells[std::size_t(i)]);
    feedback->end_maturation();
    return cells;
  }
  // Counts cells with an effect of any kind, which equals the sparkles only because these tests
  // send no other events.
  int sparkling(const std::vector<Cell>& cells) const {
    int n = 0;
    for (Cell c : cells) n += feedback->effect_at(c) ? 1 : 0;
    return n;
  }
};

TEST_F(MaturationWaveTest, SmallWaveSparklesEightAndCountsTheRest) {
  const auto cells = ripen(20);
  EXPECT_EQ(sparkling(cells), 8);
  for (int i = 0; i < 8; ++i) {
    const auto stars = labels_in(*feedback->effect_at(cells[std::size_t(i)]));
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[2]->font_size, 33);
    EXPECT_FLOAT_EQ(stars[0]->position().x(), -0.3f);
  }
  const auto receipts = children_named(*feedback, "MaturationReceipt");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(labels_in(*receipts[0]).at(0)->text, QStringLiteral("✦ ×12"));
  // The receipt stands at the mean position of the cells it counts, the 12 from index 8 to 19, not
  // at the middle of the whole wave. The eight that sparkle themselves are left out of both the
  // number and the place.
  QVector3D mean;
  for (int i = 8; i < 20; ++i) {
    const WorldPoint p = farm.grid().cell_to_world(cells[std::size_t(i)]);
    mean += QVector3D(float(p.x), float(p.y), float(p.z));
  }
  mean /= 12.0f;
  EXPECT_NEAR((receipts[0]->position() - mean).length(), 0.0f, 1e-4);
  EXPECT_FALSE(feedback->is_processing_frames());
}

TEST_F(MaturationWaveTest, LargeWaveSpreadsOverLaterFrames) {
  const auto cells = ripen(40);
  EXPECT_EQ(sparkling(cells), 0);
  EXPECT_TRUE(children_named(*feedback, "MaturationReceipt").empty());
  EXPECT_EQ(feedback->pending_sparkles(), 8u);
  // The first call only lets the wave's own frame pass. The next one brings the receipt for the 32
  // others and the first two sparkles, so the two calls must not be merged.
  feedback->process_frame();  // the frame of the wave itself
  EXPECT_EQ(sparkling(cells), 0);
  feedback->process_frame();
  ASSERT_EQ(children_named(*feedback, "MaturationReceipt").size(), 1u);
  EXPECT_EQ(labels_in(*children_named(*feedback, "MaturationReceipt")[0]).at(0)->text,
            QStringLiteral("✦ ×32"));
  EXPECT_EQ(sparkling(cells), 2);
  // A crop harvested meanwhile is skipped.
  farm.grid().clear_crop(cells[2]);
  feedback->process_frame();
  EXPECT_EQ(sparkling(cells), 3);
  feedback->process_frame();
  feedback->process_frame();
  EXPECT_EQ(sparkling(cells), 7);
  EXPECT_FALSE(feedback->is_processing_frames());
  EXPECT_EQ(children_named(*feedback, "MaturationReceipt").size(), 1u);
}

TEST_F(MaturationWaveTest, CancelDropsWhatWaits) {
  const auto cells = ripen(40);
  // Both the queued sparkles and the receipt are dropped. Five frames would have been enough to
  // show all of them, as the large wave does, so the empty result is not just a matter of waiting.
  feedback->cancel_pending_maturation();
  for (int i = 0; i < 5; ++i) feedback->process_frame();
  EXPECT_EQ(sparkling(cells), 0);
  EXPECT_TRUE(children_named(*feedback, "MaturationReceipt").empty());
  // Outside a wave a ripening crop sparkles at once.
  feedback->matured(cells[0]);
  EXPECT_EQ(sparkling(cells), 1);
}

}  // namespace
}  // namespace brotelia
