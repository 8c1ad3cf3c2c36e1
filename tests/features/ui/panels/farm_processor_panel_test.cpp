// The processor dialog over the real rules and the packaged content: a mill's recipes, queueing by
// click, the queue counting down in real time at each speed, a batch that waits for room in the barn,
// refusals in the rules' words, and a building put away while its dialog shows.
#include "features/ui/panels/farm_processor_panel.h"

#include <QProgressBar>

#include "features/inventory/inventory_system.h"
#include "features/processing/processor_system.h"
#include "features/processing/recipe_definition.h"
#include "production_fixture.h"

namespace brotelia::panel_test {
namespace {

// Runs a farm's processor rules beside the dialog that shows them, and compares the two after each
// step. A test builds a building, stocks its inputs and opens the dialog on the id that build()
// returned. From there production moves only through the processor's advance, while driver steps
// let the dialog catch up, so a check made after an advance needs a step first. The clock's speed
// changes only the waiting times shown, never how much game time an advance covers. The helpers
// read cards by recipe id and queue rows by a number that starts at 1.
struct ProcessorPanelTest : ProductionTest {
  FarmProcessorPanel* dialog = nullptr;
  std::string mill;

  void SetUp() override {
    ProductionTest::SetUp();
    dialog = new FarmProcessorPanel(root, driver, tweens);
    dialog->configure(*farm, *clock);
  }
  void open(const std::string& id) {
    dialog->open_instance(id);
    driver.step_for(0.3);
  }
  // Works only for a recipe of the building now shown: at() throws for any other id.
  std::string details(const std::string& recipe) {
    return s(dialog->recipe_rows().at(recipe).details->text());
  }
  std::string queue_label(int n) {
    return s(text_of(find<QLabel>(dialog, QStringLiteral("QueueLabel%1").arg(n))));
  }
  std::string enqueue_text(const std::string& recipe) {
    return button_text(dialog, QStringLiteral("Enqueue_%1").arg(QString::fromStdString(recipe)));
  }
  void enqueue(const std::string& recipe) {
    click(find<QPushButton>(dialog, QStringLiteral("Enqueue_%1").arg(QString::fromStdString(recipe))));
  }
};

TEST_F(ProcessorPanelTest, AMillQueuesFlourCountsDownAndSendsItToTheBarn) {
  mill = build("mill");  // level 4: flour is open, animal feed (level 6) is not
  // Six wheat is exactly two batches of three, enough to fill the queue of two and leave the barn
  // empty for the last checks.
  stock("wheat", 6);
  open(mill);
  ASSERT_TRUE(dialog->is_open());
  EXPECT_EQ(dialog->instance_id(), mill);
  EXPECT_EQ(s(dialog->heading()->text()), "Moinho · fila 0/2");
  EXPECT_EQ(details("mill_flour"), "Farinha de trigo\nInsumos: Trigo ×3\nSaídas: Farinha ×2 · 40 s")
      << "the recipe's own name heads its card";
  EXPECT_EQ(enqueue_text("mill_flour"), "Enfileirar");
  EXPECT_EQ(enqueue_text("mill_feed"), "Nível 6");
  EXPECT_FALSE(enabled(dialog, QStringLiteral("Enqueue_mill_feed")));
  EXPECT_EQ(s(dialog->status_line()->text()), "As saídas vão automaticamente para o celeiro.");
  EXPECT_FALSE(dialog->collect_button()->isEnabled());

  enqueue("mill_flour");
  // Inputs leave the barn when the batch is queued, not when it starts or ends, so 6 wheat is
  // already 3 here.
  EXPECT_EQ(farm->inventory.get_quantity("wheat"), 3);
  EXPECT_EQ(s(dialog->heading()->text()), "Moinho · fila 1/2");
  EXPECT_EQ(queue_label(1), "Farinha ×2 · Normal · 40 s");
  farm->processor.advance(10.0);
  driver.step();  // the dialog follows the clock every frame
  EXPECT_EQ(queue_label(1), "Farinha ×2 · Normal · 30 s");
  auto* bar = find<QProgressBar>(dialog, QStringLiteral("QueueBar1"));
  // Ten of the forty seconds are done, so the bar stands at a quarter of its maximum. Comparing
  // the product keeps the check free of the bar's own units.
  EXPECT_EQ(bar->value() * 4, bar->maximum());
  EXPECT_EQ(s(dialog->production_status()->text()), "Trabalhando · falta 30 s");

  // At speed 2 the same game time is half the wait; the recipe card says so too.
  clock->set_speed(2);
  driver.step();
  // The first batch has 30 s of game time left, which at speed 2 is a wait of 15 s. The card gives
  // the whole recipe, 40 s halved to 20.
  EXPECT_EQ(queue_label(1), "Farinha ×2 · Normal · 15 s");
  EXPECT_EQ(details("mill_flour"), "Farinha de trigo\nInsumos: Trigo ×3\nSaídas: Farinha ×2 · 20 s");

  // A full queue refuses every open recipe; the locked one still names its level.
  enqueue("mill_flour");
  EXPECT_EQ(farm->inventory.get_quantity("wheat"), 0);
  // A batch that has not started shows its own full duration, 40 / 2 = 20 s, without the 15 s
  // still to go on the batch ahead of it.
  EXPECT_EQ(queue_label(2), "Farinha ×2 · Normal · 20 s");
  EXPECT_EQ(enqueue_text("mill_flour"), "Fila cheia");
  EXPECT_FALSE(enabled(dialog, QStringLiteral("Enqueue_mill_flour")));
  EXPECT_EQ(enqueue_text("mill_feed"), "Nível 6");

  // One advance covers the 30 s left of the first batch and the 40 s of the second, so time left
  // over from one batch must carry into the next. Two batches of 2 give the 4 flour.
  farm->processor.advance(70.0);
  driver.step();
  EXPECT_EQ(farm->inventory.get_quantity("flour"), 4);
  EXPECT_EQ(s(dialog->heading()->text()), "Moinho · fila 0/2");
  EXPECT_FALSE(find<QLabel>(dialog, QStringLiteral("QueueLabel1"))->isVisible()) << "rows stay, hidden";
  EXPECT_EQ(enqueue_text("mill_flour"), "Insumos insuficientes");
  EXPECT_EQ(s(dialog->production_status()->text()), "Sem trigo no celeiro");
}

TEST_F(ProcessorPanelTest, ABatchWithNoRoomWaitsForCollectEvenAfterRoomIsMade) {
  mill = build("mill");
  stock("wheat", 3);
  // Leaves room for one flour while the batch makes two. The batch is not split: it stays whole in
  // the queue until both fit.
  stock("flour", InventorySystem::MAX_QUANTITY - 1);
  open(mill);
  enqueue("mill_flour");
  farm->processor.advance(45.0);
  driver.step();
  EXPECT_EQ(queue_label(1), "Farinha ×2 · Normal · Pronto para coletar");
  EXPECT_EQ(s(dialog->status_line()->text()), "Celeiro sem espaço. A produção aguarda coleta.");
  EXPECT_EQ(s(dialog->production_status()->text()), "Pronto para coletar");
  // The batch is ready, but the button depends on room too, so it stays off while the barn is
  // full.
  EXPECT_FALSE(dialog->collect_button()->isEnabled());

  ASSERT_TRUE(farm->inventory.remove("flour", 10));
  // Production is advanced again with room free to show that the batch is not sent by itself once
  // it has been held back. Only the button's state changes.
  farm->processor.advance(5.0);
  driver.step();
  EXPECT_TRUE(dialog->collect_button()->isEnabled());
  EXPECT_EQ(queue_label(1), "Farinha ×2 · Normal · Pronto para coletar") << "the batch waits for the press";
  click(dialog->collect_button());
  // The barn held the maximum less 1, lost 10 and gained 2, which leaves the maximum less 9.
  EXPECT_EQ(farm->inventory.get_quantity("flour"), InventorySystem::MAX_QUANTITY - 9);
  EXPECT_EQ(s(dialog->heading()->text()), "Moinho · fila 0/2");
  EXPECT_FALSE(dialog->collect_button()->isEnabled());
}

TEST_F(ProcessorPanelTest, PausedLockedAndAutomaticRecipesReadAsTheyShould) {
  const std::string hive = build("beehive");  // its honey makes itself
  const std::string composter = build("composter");
  open(hive);
  EXPECT_EQ(details("beehive_honey"),
            "Mel das flores\nInsumos: Sem insumos\nSaídas: Mel ×1 · 4 min\nProdução automática");

  clock->set_speed(5);
  driver.step();
  // Honey takes 4 minutes, or 240 s, and a fifth of that is 48 s. An automatic recipe's time is
  // scaled by the speed like any other.
  EXPECT_EQ(details("beehive_honey"),
            "Mel das flores\nInsumos: Sem insumos\nSaídas: Mel ×1 · 48 s\nProdução automática");
  dialog->close_shop();
  driver.step_for(0.3);

  // While paused the rules refuse everything and say why; a locked recipe still names its level.
  run(false);
  open(composter);
  EXPECT_EQ(s(dialog->status_line()->text()), "Jogo pausado");
  EXPECT_EQ(enqueue_text("composter_fertilizer"), "Jogo pausado");
  EXPECT_FALSE(enabled(dialog, QStringLiteral("Enqueue_composter_fertilizer")));
  EXPECT_EQ(dialog->recipe_rows().count("beehive_honey"), 0u) << "the cards are the shown building's";
  EXPECT_TRUE(SceneNodes::find<QPushButton>(dialog, QStringLiteral("Enqueue_beehive_honey")) == nullptr);
}

TEST_F(ProcessorPanelTest, InputListsNameTheLeastQualityAndNamelessRecipesTheirOutputs) {
  RecipeDefinition recipe;
  recipe.id = "tomato_jam";
  // An input can be a plain count or an object with a count and a least quality. The recipe here
  // carries one of each, and only the one with a least quality gets the bracketed note. With no
  // name set, a recipe is described by its outputs.
  recipe.inputs = Json::object({{"tomato", Json::object({{"qty", 2}, {"min_quality", 2}})}, {"flour", 1}});
  recipe.outputs = {{"bread", 1}, {"egg", 2}};
  EXPECT_EQ(dialog->inputs_text(recipe), "Tomate ×2 (mín. Ouro), Farinha ×1");
  EXPECT_EQ(dialog->outputs_text(recipe), "Pão ×1, Ovo ×2");
  recipe.inputs = Json::object();
  EXPECT_EQ(dialog->inputs_text(recipe), "Sem insumos");
}

TEST_F(ProcessorPanelTest, ARecipeAboveThePlayersLevelNamesItWhilePausedToo) {
  mill = build("mill");
  run(false);
  open(mill);
  // Two reasons apply to the feed recipe, the level and the pause, and the level wins. Flour is
  // open at this level, so it gives the pause as its reason.
  EXPECT_EQ(enqueue_text("mill_feed"), "Nível 6");
  EXPECT_EQ(enqueue_text("mill_flour"), "Jogo pausado");
}

TEST_F(ProcessorPanelTest, PuttingTheBuildingAwayClosesItsDialogAndOnlyBuildingsOpenIt) {
  mill = build("mill");
  // An id that matches no building must leave the dialog closed, without an error.
  dialog->open_instance("barn_does_not_exist");
  EXPECT_FALSE(dialog->is_open());
  open(mill);
  ASSERT_TRUE(dialog->is_open());
  ASSERT_TRUE(farm->buildings.remove(mill));
  // The removal does not close the dialog at once in this test's terms: the frame that follows is
  // where it must have noticed.
  driver.step();
  EXPECT_FALSE(dialog->is_open());
  dialog->open_instance(mill);  // in storage now
  EXPECT_FALSE(dialog->is_open());
}

}  // namespace
}  // namespace brotelia::panel_test
