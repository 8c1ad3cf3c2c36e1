// The shelter dialog over the real rules and the packaged content: buying hens by click, filling the
// feeder from the barn, the hens eating in real time, refusals in the rules' words, a full feeder, and
// a shelter put away while its dialog shows.
#include "features/ui/panels/farm_animal_panel.h"

#include "features/animals/animal_system.h"
#include "production_fixture.h"

namespace brotelia::panel_test {
namespace {

// Puts clicks on a FarmAnimalPanel over a live farm and compares its labels and button states with
// what the animal rules, inventory and balance hold. SetUp configures the panel first and builds
// the chicken coop afterwards, so the dialog finds the shelter when open() asks for it by id.
// Tests also change the farm behind the dialog's back, and then step the driver or click before
// reading the widgets, because the labels are expected to follow only after that.
struct AnimalPanelTest : ProductionTest {
  FarmAnimalPanel* dialog = nullptr;
  std::string coop;

  void SetUp() override {
    ProductionTest::SetUp();
    dialog = new FarmAnimalPanel(root, driver, tweens);
    dialog->configure(*farm, *clock);
    coop = build("chicken_coop");
  }
  void open() {
    dialog->open_instance(coop);
    driver.step_for(0.3);
  }
  // Reads the first buy row only, which is enough while chicken is the only species sold for this
  // coop. There must be a row, since front() on an empty list is undefined.
  std::string buy_reason() { return s(dialog->buy_rows().front().reason->text()); }
  std::string feed_label(const std::string& item) {
    for (const auto& row : dialog->feed_rows()) {
      if (row.item->id == item) return s(row.label->text());
    }
    return "<none>";
  }
  // Buttons are found by object name, so feed("wheat", 5) looks for Feed_wheat_5.
  QPushButton* feed(const std::string& item, int units) {
    return find<QPushButton>(dialog,
                             QStringLiteral("Feed_%1_%2").arg(QString::fromStdString(item)).arg(units));
  }
  QPushButton* buy() { return find<QPushButton>(dialog, QStringLiteral("BuyAnimal_chicken")); }
};

TEST_F(AnimalPanelTest, HensAreBoughtFedAndEatInRealTime) {
  // Enough for two hens at 50, leaving 20, so a third purchase is refused for lack of coins.
  set_coins(120);
  open();
  ASSERT_TRUE(dialog->is_open());
  EXPECT_EQ(s(dialog->heading()->text()), "Galinheiro · 0/4 animais");
  EXPECT_EQ(s(dialog->balance_label()->text()), "120");
  EXPECT_EQ(s(dialog->animal_list()->text()), "Nenhum animal ainda.");
  EXPECT_EQ(s(dialog->production_status()->text()), "Sem animais");
  ASSERT_EQ(dialog->buy_rows().size(), 1u);
  EXPECT_EQ(s(buy()->text()), "Comprar galinha · 50");
  EXPECT_EQ(buy_reason(), "Ração → ovo em 45 s · Trigo → ovo em 1 min");
  // One row per feed of the species, in the species' order.
  ASSERT_EQ(dialog->feed_rows().size(), 2u);
  EXPECT_EQ(dialog->feed_rows()[0].item->id, "animal_feed");
  EXPECT_EQ(dialog->feed_rows()[1].item->id, "wheat");

  click(buy());
  click(buy());
  EXPECT_EQ(farm->animals.animals(coop).size(), 2u);
  EXPECT_EQ(s(dialog->balance_label()->text()), "20");
  EXPECT_EQ(s(dialog->heading()->text()), "Galinheiro · 2/4 animais");
  EXPECT_EQ(s(dialog->animal_list()->text()), "Galinha 1 · sem ração\nGalinha 2 · sem ração");
  EXPECT_EQ(buy_reason(), "Moedas insuficientes.") << "the rules' reason replaces the meal list";
  EXPECT_FALSE(buy()->isEnabled());

  // Feed: a stock of 3 moves 3 with the 5 button; the feed not in stock keeps its buttons off.
  stock("wheat", 3);
  driver.step();
  EXPECT_EQ(feed_label("wheat"), "Trigo · no comedouro 0 · no celeiro 3");
  EXPECT_FALSE(feed("animal_feed", 1)->isEnabled());
  EXPECT_FALSE(feed("animal_feed", 5)->isEnabled());
  // The 5 button works with only 3 in the barn: the move is cut to what is held.
  click(feed("wheat", 5));
  EXPECT_EQ(farm->inventory.get_quantity("wheat"), 0);
  EXPECT_EQ(feed_label("wheat"), "Trigo · no comedouro 3 · no celeiro 0");
  EXPECT_EQ(s(dialog->feeder_line()->text()), "Ração no comedouro: 3/40");
  EXPECT_FALSE(feed("wheat", 1)->isEnabled());

  // The first hen takes a meal of two units; at speed 5 its 60-second meal shows in real seconds.
  farm->animals.advance(0.1);
  clock->set_speed(5);
  driver.step();
  // The wheat meal lasts 60 game seconds and 0.1 has run, so 59.9 remain, worded for speed 5. The
  // first hen took 2 of the 3 units. The 1 left is too little for a wheat meal, so the second hen
  // stays without feed.
  EXPECT_EQ(s(dialog->animal_list()->text()),
            "Galinha 1 · comendo trigo · " + real(59.9, 5) + " para o próximo\nGalinha 2 · sem ração");
  EXPECT_EQ(s(dialog->production_status()->text()), "Trabalhando · falta " + real(59.9, 5));
  EXPECT_EQ(s(dialog->feeder_line()->text()), "Ração no comedouro: 1/40");
  // 60 s outlasts the remaining 59.9 s, so the meal ends, and one leftover unit cannot start
  // another. That is why exactly one egg is expected.
  farm->animals.advance(60.0);
  driver.step();
  EXPECT_EQ(farm->inventory.get_quantity("egg"), 1);
  EXPECT_EQ(s(dialog->status_line()->text()),
            "Cada animal come uma ração por vez. Os produtos e o esterco vão direto para o celeiro.");
}

TEST_F(AnimalPanelTest, AFullFeederAndAPausedGameTurnTheButtonsOff) {
  set_coins(1000);
  // 45 is 5 more than the feeder takes, so feed is still in the barn when the buttons go off.
  // Being full must be the cause, not an empty stock.
  stock("animal_feed", 45);
  stock("wheat", 2);
  open();
  EXPECT_TRUE(feed("animal_feed", 5)->isEnabled());
  for (int i = 0; i < 8; ++i) click(feed("animal_feed", 5));
  // Eight clicks of 5 make 40, the whole capacity. The feeds share it, so wheat is refused too
  // although 2 are held.
  EXPECT_EQ(farm->animals.feeder_units(coop), AnimalSystem::FEEDER_CAPACITY);
  for (int units : FarmAnimalPanel::FEED_STEPS) {
    EXPECT_FALSE(feed("animal_feed", units)->isEnabled());
    EXPECT_FALSE(feed("wheat", units)->isEnabled());
  }

  // With 1000 coins and an empty coop, the pause is what stands in the way of buying.
  run(false);
  driver.step();
  EXPECT_EQ(s(dialog->status_line()->text()), "Jogo pausado");
  EXPECT_EQ(buy_reason(), "Retome o jogo para comprar animais.");
  EXPECT_FALSE(buy()->isEnabled());
  click(buy());
  EXPECT_TRUE(farm->animals.animals(coop).empty());
}

TEST_F(AnimalPanelTest, HensAreNamedInTheOrderTheyWereBought) {
  set_coins(1000);
  // Bought through the rules before the dialog opens, so the numbering must come from the
  // shelter's own order and not from clicks seen by the panel.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(farm->animals.buy(coop, "chicken"));
  open();
  EXPECT_EQ(s(dialog->animal_list()->text()),
            "Galinha 1 · sem ração\nGalinha 2 · sem ração\nGalinha 3 · sem ração");
  stock("animal_feed", 1);
  // A single unit of animal_feed is a whole meal, unlike wheat, which takes two. Its 45 s less the
  // 1 s advanced below gives the 44 s expected in the list.
  ASSERT_EQ(farm->animals.add_feed(coop, "animal_feed", 1), 1);
  farm->animals.advance(1.0);
  click(buy());
  EXPECT_EQ(s(dialog->animal_list()->text()),
            "Galinha 1 · comendo ração · 44 s para o próximo\nGalinha 2 · sem ração\nGalinha 3 · sem ração\n"
            "Galinha 4 · sem ração");
  // The fourth hen fills the coop's 4 places, so the refusal is about room although coins remain.
  EXPECT_EQ(buy_reason(), "Abrigo cheio. Melhore para caber mais.");
}

TEST_F(AnimalPanelTest, APutAwayShelterClosesItsDialogAndCannotBeOpened) {
  open();
  ASSERT_TRUE(dialog->is_open());
  // Removing moves the shelter to storage, and the open dialog must notice on the next step
  // without being told.
  ASSERT_TRUE(farm->buildings.remove(coop));
  driver.step();
  EXPECT_FALSE(dialog->is_open());
  dialog->open_instance(coop);
  EXPECT_FALSE(dialog->is_open()) << "a stored shelter is still a shelter, but not on the island";
  dialog->open_instance("barn");
  EXPECT_FALSE(dialog->is_open());
}

}  // namespace
}  // namespace brotelia::panel_test
