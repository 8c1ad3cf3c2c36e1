// The HUD root, the hotbar and the status line over the real rules of the packaged content: picking
// tools and seeds by click, wheel and digit, refusals in their own words, the shortcuts' quiet cases,
// focus, unique control names and which controls stop the pointer.
#include <QLineEdit>
#include <set>

#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/hud_layer.h"
#include "features/ui/hud/hud_notices.h"
#include "features/ui/hud/hud_shortcuts.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

Json farm_at_level(std::int64_t level) {
  return Json::object(
      {{"coins", 5000},
       {"progression", Json::object({{"xp", config().progression->total_xp_for_level(level)}})}});
}

class HotbarTest : public HudTest {
 protected:
  void SetUp() override {
    build(config().new_session(farm_at_level(3)));
    stock("carrot_seed", 5);
    stock("wheat_seed", 3);
    stock("potato_seed", 2);
  }
  void stock(const std::string& id, std::int64_t amount) {
    ASSERT_TRUE(session->inventory.add(session->registry->get_item(id), amount)) << id;
  }
};

TEST_F(HotbarTest, ToolsAndSlotsFollowThePackagedContent) {
  ASSERT_EQ(session->hotbar_slots[0], "carrot_seed");
  ASSERT_EQ(session->hotbar_slots[1], "wheat_seed");
  ASSERT_EQ(session->hotbar_slots[2], "potato_seed");
  // Tools with a digit in digit order; the selection tools and tools without a digit have no button.
  std::vector<std::string> names;
  for (const auto& [t, button] : hud->tool_buttons) names.push_back(button->objectName().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"HoeButton", "WaterButton", "BasketButton", "HarvestButton",
                                             "AxeButton", "PickaxeButton"}));
  EXPECT_EQ(hud->hotkeys.size(), 10u);
  EXPECT_EQ(named("SeedButton"), hud->seed_slots[0]);
  EXPECT_EQ(named("Seed_wheat"), hud->seed_slots[1]);
  EXPECT_EQ(hud->seed_slots[0]->findChild<HudLabel*>(QStringLiteral("SeedCount"))->text().toStdString(), "5");
  EXPECT_EQ(hud->seed_slots[0]->findChild<HudLabel*>(QStringLiteral("Shortcut"))->text().toStdString(), "7");
  EXPECT_EQ(hud->seed_slots[3]->findChild<HudLabel*>(QStringLiteral("Shortcut"))->text().toStdString(), "0");
  EXPECT_EQ(named("HoeButton")->toolTip().toStdString(), "Enxada · arar (1)");
  EXPECT_FALSE(named("BasketButton")->examples.empty());
}

TEST_F(HotbarTest, WheelOverTheToolbarCyclesUsableSlotsAndDigitsPickToolsAndSeeds) {
  const QPoint over = centre_of(hud->toolbar);
  wheel(over, false);  // down: forward from nothing selected, slot 0 first
  ASSERT_EQ(seeds.size(), 1u);
  EXPECT_EQ(seeds.back(), crop("carrot"));
  EXPECT_EQ(status(), "Semente de cenoura · plantar (7)");
  EXPECT_TRUE(hud->seed_slots[0]->isChecked());
  wheel(over, false);
  EXPECT_EQ(seeds.back(), crop("wheat"));
  wheel(over, true);
  wheel(over, true);  // up from carrot wraps past the empty slot 3 to potato
  EXPECT_EQ(seeds.back(), crop("potato"));
  EXPECT_EQ(view->wheels, 0);  // the world never saw the wheel over the toolbar

  // The wheel elsewhere is the world's.
  const std::size_t before = seeds.size();
  wheel(QPoint(600, 200), false);
  EXPECT_EQ(seeds.size(), before);

  key(Qt::Key_1);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested.back(), tool("hoe"));
  hud->show_tool(tool("hoe"));  // the controller's answer
  EXPECT_TRUE(named("HoeButton")->isChecked());
  key(Qt::Key_1);  // the active tool's digit again asks for inspect
  EXPECT_EQ(requested.back(), nullptr);
  key(Qt::Key_8, Qt::KeypadModifier);  // keypad digits choose slots too
  EXPECT_EQ(seeds.back(), crop("wheat"));
  key(Qt::Key_8);  // the selected seed's digit again asks for inspect
  EXPECT_EQ(requested.back(), nullptr);
}

TEST_F(HotbarTest, DigitsFollowTheKeyPositionWhereThePlatformGivesOne) {
  auto slot = [](int key, Qt::KeyboardModifiers modifiers, quint32 scan, const char* platform) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, scan, 0, 0);
    return HudShortcuts::digit_slot(event, QString::fromLatin1(platform));
  };
  // A French layout's top row gives symbols; their position still says 1 and 0.
  EXPECT_EQ(slot(Qt::Key_Ampersand, Qt::NoModifier, 10, "xcb"), 1);
  EXPECT_EQ(slot(Qt::Key_Agrave, Qt::NoModifier, 19, "xcb"), 10);
  EXPECT_EQ(slot(Qt::Key_Ampersand, Qt::NoModifier, 0x02, "windows"), 1);
  EXPECT_EQ(slot(Qt::Key_Q, Qt::NoModifier, 24, "xcb"), 0);
  // Keypad digits by their key; the keypad without Num Lock is navigation, not a digit.
  EXPECT_EQ(slot(Qt::Key_3, Qt::KeypadModifier, 89, "xcb"), 3);
  EXPECT_EQ(slot(Qt::Key_End, Qt::KeypadModifier, 87, "xcb"), 0);
  // Without a position the key decides.
  EXPECT_EQ(slot(Qt::Key_0, Qt::NoModifier, 0, "cocoa"), 10);
}

TEST_F(HotbarTest, EmptyOrSpentSlotsLookRefusedAndSayWhy) {
  set_slot(1, "");
  HarvestHintButton* empty = hud->seed_slots[1];
  EXPECT_TRUE(empty->refused());
  EXPECT_TRUE(empty->isEnabled());  // refused, yet it takes the press to say why
  EXPECT_EQ(empty->objectName().toStdString(), "SeedSlot1");
  EXPECT_EQ(empty->toolTip().toStdString(), "Arraste sementes ou adubo para este espaço (8)");
  click(empty);
  EXPECT_EQ(status(), "Espaço 8 vazio. Arraste sementes ou adubo do celeiro para cá.");
  EXPECT_TRUE(seeds.empty());
  EXPECT_EQ(view->presses, 0);  // a refused slot never lets the press through to the world

  hud->show_notice(QStringLiteral("outra coisa"));
  key(Qt::Key_8);
  EXPECT_EQ(status(), "Espaço 8 vazio. Arraste sementes ou adubo do celeiro para cá.");

  // A tool the player does not own hides its button; its digit says where to get it.
  ASSERT_TRUE(session->registry->get_tool("axe"));
  auto axe = std::find_if(hud->tool_buttons.begin(), hud->tool_buttons.end(),
                          [](const auto& entry) { return entry.first->action == "chop"; });
  ASSERT_NE(axe, hud->tool_buttons.end());
  axe->second->hide();
  key(Qt::Key_5);
  EXPECT_EQ(status(), "Compre o machado na loja de ferramentas.");
  EXPECT_TRUE(requested.empty());
}

TEST_F(HotbarTest, FertiliserSlotSelectsTheItemAndNamesStayUnique) {
  stock("fertilizer", 4);
  const int fertiliser =
      static_cast<int>(std::find(session->hotbar_slots.begin(), session->hotbar_slots.end(), "fertilizer") -
                       session->hotbar_slots.begin());
  ASSERT_LT(fertiliser, 4);
  key(fertiliser == 3 ? Qt::Key_0 : Qt::Key_7 + fertiliser);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.back()->id, "fertilizer");
  hud->show_tool(session->registry->get_tool("item_selection"));  // the controller's answer
  EXPECT_EQ(status(), "Adubo · aplicar no canteiro");
  EXPECT_TRUE(hud->seed_slots[static_cast<std::size_t>(fertiliser)]->isChecked());
  click(hud->seed_slots[static_cast<std::size_t>(fertiliser)]);  // the selected item again: inspect
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested.back(), nullptr);

  // The primary seed in slot 1 beside an empty slot 0: both would be "SeedButton".
  set_slot(0, "");
  set_slot(1, "carrot_seed");
  std::set<QString> names;
  for (HarvestHintButton* slot : hud->seed_slots) EXPECT_TRUE(names.insert(slot->objectName()).second);
  EXPECT_EQ(named("SeedButton"), hud->seed_slots[1]);
}

TEST(HotbarNames, TwoConsumableItemsGetTheirOwnNames) {
  // A content with a second fertiliser beside the packaged one.
  auto content = std::make_shared<GameContent>(*config().content);
  auto second = std::make_shared<ItemDefinition>(*config().registry->get_item("fertilizer"));
  second->id = "compost_tea";
  second->display_name = "Chá de composto";
  content->items.push_back(second);
  auto registry = ContentRegistry::create(content, config().land->placeables);
  ASSERT_TRUE(registry->is_valid()) << registry->validation_error;
  auto farm = std::make_unique<FarmSession>(config().grid, registry, config().shop, config().land,
                                            Json::object({{"coins", 100}}), config().progression);

  struct Fixture : HudTest {
    void TestBody() override {}
  } fixture;
  fixture.build(std::move(farm));
  FarmSession& s = *fixture.session;
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("fertilizer"), 2));
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("compost_tea"), 2));
  std::set<QString> names;
  for (HarvestHintButton* slot : fixture.hud->seed_slots)
    EXPECT_TRUE(names.insert(slot->objectName()).second);
  EXPECT_TRUE(names.count(QStringLiteral("FertilizerButton")));
  EXPECT_TRUE(names.count(QStringLiteral("Fertilizer_compost_tea")));
  fixture.TearDown();
}

class StatusLineTest : public HudTest {};

TEST_F(StatusLineTest, EveryToolResultHasItsText) {
  using F = FarmingSystem;
  using G = GatheringSystem;
  struct Case {
    std::function<void()> show;
    const char* text;
  };
  const Cell cell{0, 0};
  const std::vector<Case> cases = {
      {[&] { hud->show_tilling_result(F::TillResult::SUCCESS, cell); },
       "Solo preparado! Plante uma semente."},
      {[&] { hud->show_tilling_result(F::TillResult::PAUSED, cell); },
       "Jogo pausado. Clique em ▶ para arar."},
      {[&] { hud->show_tilling_result(F::TillResult::LOCKED, cell); }, "Expanda a ilha antes de arar aqui."},
      {[&] { hud->show_tilling_result(F::TillResult::OCCUPIED, cell); },
       "Espaço ocupado por uma planta ou objeto."},
      {[&] { hud->show_tilling_result(F::TillResult::ALREADY_TILLED, cell); },
       "Este solo já está preparado."},
      {[&] { hud->show_tilling_result(F::TillResult::WATER, cell); }, "Não dá para arar na água."},
      {[&] { hud->show_tilling_result(F::TillResult::INVALID_CELL, cell); },
       "Selecione terra dentro da fazenda."},
      {[&] { hud->show_watering_result(F::WaterResult::SUCCESS, cell); },
       "Planta regada! O crescimento começou."},
      {[&] { hud->show_watering_result(F::WaterResult::ALREADY_WATERED, cell); },
       "Essa planta já foi regada."},
      {[&] { hud->show_watering_result(F::WaterResult::EMPTY_CELL, cell); },
       "Plante uma semente antes de regar."},
      {[&] { hud->show_watering_result(F::WaterResult::PAUSED, cell); },
       "Jogo pausado. Clique em ▶ para regar."},
      {[&] { hud->show_watering_result(F::WaterResult::LOCKED, cell); },
       "Expanda a ilha para cultivar aqui."},
      {[&] { hud->show_watering_result(F::WaterResult::INVALID_CELL, cell); },
       "Clique em uma planta dentro da fazenda."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::REMOVED, cell); },
       "Planta removida. Canteiro livre."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::USE_BASKET, cell); },
       "Use a cesta para colher esta cultura."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::USE_SICKLE, cell); },
       "Use a foice para colher esta cultura."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::NOT_MATURE, cell); },
       "A planta ainda está crescendo."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::EMPTY_CELL, cell); },
       "Não há planta neste canteiro para colher."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::PAUSED, cell); },
       "Jogo pausado. Clique em ▶ para colher."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::INVENTORY_REJECTED, cell); },
       "Celeiro não aceita essa colheita."},
      {[&] { hud->show_harvesting_result(F::HarvestResult::INVALID_CELL, cell); },
       "Clique em uma planta dentro da fazenda."},
      {[&] { hud->show_planting_result(F::PlantResult::UNTILLED, cell); }, "Use a enxada antes de plantar."},
      {[&] { hud->show_planting_result(F::PlantResult::OCCUPIED, cell); },
       "Já existe uma planta aqui. Escolha solo livre."},
      {[&] { hud->show_planting_result(F::PlantResult::PAUSED, cell); },
       "Jogo pausado. Clique em ▶ para plantar."},
      {[&] { hud->show_planting_result(F::PlantResult::INVALID_DEFINITION, cell); },
       "Esta semente está indisponível."},
      {[&] { hud->show_planting_result(F::PlantResult::NO_SEEDS, cell); },
       "Sem sementes de Cenoura. Compre na loja."},
      {[&] { hud->show_planting_result(F::PlantResult::SUCCESS, cell); },
       "Última semente plantada. Compre mais na loja."},
      {[&] { hud->show_planting_result(F::PlantResult::INVALID_CELL, cell); },
       "Clique em um canteiro dentro da fazenda."},
      {[&] { hud->show_gathering_result(G::Result::PAUSED, cell); },
       "Jogo pausado. Clique em ▶ para continuar."},
      {[&] { hud->show_gathering_result(G::Result::BARN_FULL, cell); }, "O celeiro não aceita mais disso."},
      {[&] { hud->show_gathering_result(G::Result::NOTHING, cell); }, "Nada para tirar aqui."},
      {[&] { hud->show_gathering_result(G::Result::WRONG_TOOL, cell); }, "Aqui é com outra ferramenta."},
  };
  for (const Case& c : cases) {
    hud->show_notice(QStringLiteral("antes"));
    c.show();
    EXPECT_EQ(status(), c.text);
  }
  // A clean harvest or clearing leaves the line to the harvest and gathered lines.
  hud->show_notice(QStringLiteral("antes"));
  hud->show_harvesting_result(F::HarvestResult::SUCCESS, cell);
  hud->show_gathering_result(G::Result::CLEARED, cell);
  EXPECT_EQ(status(), "antes");
}

TEST_F(StatusLineTest, RealFarmingShowsTheResultsAndTheHarvestLines) {
  // The first owned, tillable cell of the island.
  Cell cell = FarmGrid::INVALID_CELL;
  for (int z = 0; z < session->grid.depth() && cell == FarmGrid::INVALID_CELL; ++z)
    for (int x = 0; x < session->grid.width(); ++x)
      if (FarmGrid& g = session->grid; g.is_unlocked({x, z}) && g.is_empty({x, z}) && !g.is_water({x, z}) &&
                                       !g.has_object({x, z}) && !g.is_tilled({x, z})) {
        cell = Cell{x, z};
        break;
      }
  ASSERT_NE(cell, FarmGrid::INVALID_CELL);
  hud->show_tilling_result(session->farming.till(cell), cell);
  EXPECT_EQ(status(), "Solo preparado! Plante uma semente.");
  hud->show_tilling_result(session->farming.till(cell), cell);
  EXPECT_EQ(status(), "Este solo já está preparado.");
  hud->show_planting_result(session->farming.plant(cell, crop("carrot")), cell);
  EXPECT_EQ(status(), "Sem sementes de Cenoura. Compre na loja.");
  ASSERT_TRUE(session->inventory.add(session->registry->get_item("carrot_seed"), 2));
  hud->show_planting_result(session->farming.plant(cell, crop("carrot")), cell);
  EXPECT_EQ(status(), "Semente plantada! Clique em outro canteiro.");

  // One line per single harvest; one summary for an area, each crop once, in first-harvest order.
  hud->on_produce_harvested(Cell{-5, -5}, crop("carrot"), 3, 0);
  EXPECT_EQ(status(), "Cenoura ×3 no celeiro! Canteiro livre.");
  hud->on_produce_harvested(cell, crop("carrot"), 2, 2);
  EXPECT_EQ(status(), "Cenoura · Ouro ×2 no celeiro! Novos frutos a caminho.");
  hud->begin_area_action();
  hud->on_produce_harvested(cell, crop("carrot"), 2, 0);
  hud->on_produce_harvested(cell, crop("wheat"), 1, 0);
  hud->on_produce_harvested(cell, crop("carrot"), 3, 1);
  EXPECT_EQ(status(), "Cenoura · Ouro ×2 no celeiro! Novos frutos a caminho.");
  hud->end_area_action();
  EXPECT_EQ(status(), "Cenoura ×5, Trigo ×1 no celeiro!");
  hud->show_notice(QStringLiteral("antes"));
  hud->begin_area_action();
  hud->end_area_action();
  EXPECT_EQ(status(), "antes");
}

TEST_F(StatusLineTest, EachMessageReplacesTheLastAtOnceAndFadesIn) {
  hud->show_notice(QStringLiteral("primeira"));
  driver.step_for(0.05);
  hud->show_notice(QStringLiteral("segunda"));
  EXPECT_EQ(status(), "segunda");
  EXPECT_DOUBLE_EQ(hud->status_label->opacity(), 0.5);
  EXPECT_DOUBLE_EQ(hud->status_label->draw_offset().y(), HudNotices::FADE_OFFSET);
  driver.step_for(0.2);
  EXPECT_DOUBLE_EQ(hud->status_label->opacity(), 1.0);
  EXPECT_DOUBLE_EQ(hud->status_label->draw_offset().y(), 0.0);
  driver.step_for(30.0, 0.5);
  EXPECT_EQ(status(), "segunda");  // nothing expires

  // A paused clock says so on the line; running again gives back the tool's message.
  clock->set_paused(true);
  hud->show_running(clock->is_running());
  EXPECT_EQ(status(), "Tempo e ações agrícolas pausados.");
  clock->set_paused(false);
  hud->show_running(clock->is_running());
  EXPECT_EQ(status(), "Passe o mouse sobre um canteiro para ver o que fazer.");
  hud->show_inspection(Cell{3, 3}, "");
  EXPECT_TRUE(status().empty());  // the first inspection learns the lesson
}

class ShortcutTest : public HotbarTest {};

TEST_F(ShortcutTest, HeldSpacePausesOnceAndModifiersAndDialogsKeepKeys) {
  key(Qt::Key_Space);
  for (int i = 0; i < 5; ++i) key(Qt::Key_Space, Qt::NoModifier, true);
  EXPECT_EQ(pauses, 1);
  key(Qt::Key_7, Qt::NoModifier, true);  // a held digit selects nothing more
  EXPECT_TRUE(seeds.empty());

  key(Qt::Key_1, Qt::ControlModifier);
  key(Qt::Key_Space, Qt::AltModifier);
  EXPECT_TRUE(requested.empty());
  EXPECT_EQ(pauses, 1);

  // A text field keeps its digits.
  auto* field = new QLineEdit(&host);
  field->show();
  field->setFocus();
  QApplication::setActiveWindow(&host);
  ASSERT_TRUE(HudShortcuts::is_text_field(QApplication::focusWidget()));
  QTest::keyClick(window(), Qt::Key_7);
  EXPECT_TRUE(seeds.empty());
  EXPECT_EQ(field->text().toStdString(), "7");
  delete field;

  // An open dialog silences every shortcut.
  FarmModal dialog(hud->layout_root(), driver, tweens);
  dialog.build(QStringLiteral("Celeiro"));
  dialog.open_shop();
  key(Qt::Key_7);
  EXPECT_TRUE(seeds.empty());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  EXPECT_FALSE(hud->shortcuts()->handle(&space));
  EXPECT_EQ(pauses, 1);
  dialog.close_shop();
  driver.step_for(1.0);
  key(Qt::Key_7);
  EXPECT_EQ(seeds.size(), 1u);
}

TEST_F(ShortcutTest, EscClosesTheHelpCardAndHiddenHudHandlesNothing) {
  hud->show_help_card(true);
  ASSERT_TRUE(hud->help_card->isVisible());
  key(Qt::Key_Escape, Qt::NoModifier, true);  // a repeat closes nothing
  EXPECT_TRUE(hud->help_card->isVisible());
  key(Qt::Key_Escape);
  EXPECT_FALSE(hud->help_card->isVisible());
  hud->set_visible(false);
  key(Qt::Key_Space);
  EXPECT_EQ(pauses, 0);
}

TEST_F(HotbarTest, HudButtonsNeverTakeFocusAndOnlyControlsStopThePointer) {
  // The dialogs keep their own keyboard navigation, and so do the object menu's actions (the first one
  // takes the focus as the menu opens); the HUD's own buttons never take the focus.
  for (QAbstractButton* button : hud->layout_root()->findChildren<QAbstractButton*>()) {
    bool in_dialog = false;
    for (QWidget* at = button; at; at = at->parentWidget())
      in_dialog |= dynamic_cast<FarmModal*>(at) != nullptr ||
                   (at->objectName() == QLatin1String("ContextActions"));
    if (!in_dialog) {
      EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    }
  }
  click(named("HoeButton"));
  EXPECT_EQ(requested.back(), tool("hoe"));
  EXPECT_EQ(QApplication::focusWidget(), nullptr);

  // Buttons stop the pointer, refused ones included; the status line and the empty screen do not.
  EXPECT_EQ(hud->control_at(centre_of(named("HoeButton"))), named("HoeButton"));
  set_slot(3, "");
  EXPECT_EQ(hud->control_at(centre_of(hud->seed_slots[3])), hud->seed_slots[3]);
  EXPECT_EQ(hud->control_at(centre_of(hud->status_label)), nullptr);
  EXPECT_EQ(hud->control_at(QPoint(600, 200)), nullptr);
  EXPECT_FALSE(hud->layout_root()->mask().contains(QPoint(600, 200)));
  EXPECT_TRUE(hud->pointer_hit_test()(host.mapToGlobal(centre_of(named("WaterButton")))));

  // A press on empty screen goes to the world beneath the layer.
  QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 200));
  EXPECT_EQ(view->presses, 1);
  // So does a press between two buttons of the bar.
  const QPoint left = centre_of(hud->seed_slots[0]);
  const QPoint right = centre_of(hud->seed_slots[1]);
  QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, (left + right) / 2);
  EXPECT_EQ(view->presses, 2);
}

}  // namespace
}  // namespace brotelia::hud_test

namespace brotelia::hud_test {
namespace {

TEST_F(StatusLineTest, SalesCloseTogetherAddUpOnOneCoinPop) {
  // The top bar's coin counter, as it will stand in the HUD.
  auto* counter = new HudLabel(QStringLiteral("120"), hud->layout_root());
  counter->setGeometry(900, 30, 60, 24);
  counter->show();
  hud->coins_label = counter;
  hud->show_sale(5);
  driver.step_for(0.5);
  hud->show_sale(7);
  HudLabel* pop = hud->notices->sum_label();
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->text().toStdString(), "+12");
  EXPECT_DOUBLE_EQ(counter->draw_scale(), 1.12);
  driver.step_for(0.95);
  EXPECT_DOUBLE_EQ(counter->draw_scale(), 1.0);
  EXPECT_EQ(hud->coin_pop_sum, 0);
  EXPECT_FALSE(pop->isVisible());
  hud->show_sale(3);
  EXPECT_EQ(pop->text().toStdString(), "+3");
  EXPECT_EQ(pop->pos(), counter->pos() + QPoint(0, 28));
}

}  // namespace
}  // namespace brotelia::hud_test
