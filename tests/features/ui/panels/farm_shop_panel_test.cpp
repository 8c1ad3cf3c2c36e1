// The shop over the real rules and the packaged content: cards from the offers, buying by click, hold
// and Shift, every refusal in the rules' order (tooltip, reason line and, on a press, the message
// line and the "denied" cue), receipts, closing, opening on an item, and the tools tab.
#include "features/ui/panels/farm_shop_panel.h"

#include <QGridLayout>
#include <QSpinBox>

#include "features/content/game_content.h"
#include "features/interaction/pointer_gestures.h"
#include "features/time/game_clock.h"
#include "features/tools/tool_level.h"
#include "features/tools/tool_upgrade_system.h"
#include "features/ui/area_pattern_view.h"
#include "features/ui/panels/farm_tool_shop.h"
#include "features/ui/stock_button.h"
#include "features/ui/tool_tier_badge.h"
#include "panel_fixture.h"

namespace brotelia::panel_test {
namespace {

// Keeps one shop dialog open over the fixture's current farm. Tests act on it through object names
// and read the outcome from the farm's rules, the message line and the collected cues. The panel
// is configured with parts of one session, so a test that replaces the farm has to call make_shop
// again.
struct ShopPanelTest : PanelTest {
  FarmShopPanel* shop = nullptr;
  ScopedConnection heard;

  void SetUp() override {
    PanelTest::SetUp();
    make_shop();
  }
  void make_shop() {
    delete shop;
    shop = new FarmShopPanel(root, driver, tweens);
    shop->configure(farm->shop, farm->economy, farm->inventory, *farm->registry);
    shop->configure_tools(farm->tool_upgrades);
    // Assigning heard puts the new panel's connection in place of the previous one. The list of
    // cues is not emptied here, so a test that rebuilds the shop and counts cues clears it first.
    heard = shop->purchase_feedback.connect([this](const std::string& cue) { cues.push_back(cue); });
    shop->open_shop();
    driver.step_for(0.3);
  }
  StockButton* buy(const std::string& id) {
    return find<StockButton>(shop, QString::fromStdString("Buy_" + id));
  }
  QSpinBox* quantity(const std::string& id) {
    return find<QSpinBox>(shop, QString::fromStdString("Quantity_" + id));
  }
  std::int64_t held(const std::string& id) { return farm->inventory.get_quantity(id); }
  QString status() { return shop->status_line()->text(); }
  // A seed card's button wraps its text onto lines at spaces; read it as one line.
  static std::string label(QPushButton* button) {
    return button->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
  }
};

// The dialog exists before the HUD configures it, and a window resize reaches it in that time.
TEST_F(PanelTest, AShopNotYetConfiguredTakesAResize) {
  // Built by hand on the base fixture, since make_shop would configure it.
  FarmShopPanel unconfigured(root, driver, tweens, false);
  unconfigured.adapt_layout(640, true);
  unconfigured.adapt_layout(1200, false);
  driver.step_for(0.1);
  EXPECT_EQ(unconfigured.card("carrot_seed"), nullptr);
}

TEST_F(ShopPanelTest, CardsFollowTheOffersAndTheirKinds) {
  // Looked up with SceneNodes directly because the fixture's find records a failure for a missing
  // widget, and here absence is the expected result.
  EXPECT_EQ(SceneNodes::find<QWidget>(shop, QStringLiteral("Buy_carrot")), nullptr);  // sells only
  const FarmShopPanel::Card* seed = shop->card("carrot_seed");
  ASSERT_NE(seed, nullptr);
  EXPECT_EQ(s(seed->title->text()), "Cenoura");  // titled by its crop
  EXPECT_EQ(seed->frame->parentWidget()->objectName(), QStringLiteral("FarmingCards"));
  // The expected text comes from the crop's own duration and the game's formatter, so a change in
  // growth time does not break the check.
  EXPECT_EQ(s(seed->cycle_value->text()),
            GameClock::format_duration(static_cast<std::int64_t>(seed->crop->growth_duration_seconds)));
  EXPECT_EQ(label(buy("carrot_seed")), "Comprar 1 · 5 moedas");

  const FarmShopPanel::Card* wood = shop->card("wood");
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->frame->parentWidget()->objectName(), QStringLiteral("MaterialCards"));
  EXPECT_TRUE(s(find<QLabel>(shop, QStringLiteral("MaterialUses_wood"))->text()).starts_with("Usado em: "));
  EXPECT_EQ(label(buy("wood")), "Comprar");
  EXPECT_EQ(SceneNodes::find<QWidget>(shop, QStringLiteral("Quantity_wood")), nullptr);

  const FarmShopPanel::Card* fertilizer = shop->card("fertilizer");
  ASSERT_NE(fertilizer, nullptr);
  EXPECT_EQ(s(fertilizer->badge->text()), "20% prata · 7% ouro");
  EXPECT_EQ(s(fertilizer->cycle_value->text()), "1 ciclo");

  // isHidden reports the widget's own flag and does not depend on whether its ancestors are on
  // screen, which suits checks on which section is switched on.
  EXPECT_FALSE(find(shop, QStringLiteral("ShopMaterialsTab"))->isHidden());
  shop->select_materials(true);
  EXPECT_TRUE(find(shop, QStringLiteral("FarmingCards"))->isHidden());
  EXPECT_FALSE(find(shop, QStringLiteral("MaterialCards"))->isHidden());
  EXPECT_EQ(s(find<QLabel>(shop, QStringLiteral("ShopBalance"))->text()), "1000");
  EXPECT_EQ(shop->material_uses("carrot"), "Nenhuma construção disponível");
}

TEST_F(ShopPanelTest, AClickBuysTheQuantityHoldingRepeatsAndShiftBuysTheMost) {
  quantity("carrot_seed")->setValue(5);
  EXPECT_EQ(label(buy("carrot_seed")), "Comprar 5 · 25 moedas");
  // A press without a release: the first purchase happens on the press itself, and the button
  // stays down for the repeats.
  QTest::mousePress(buy("carrot_seed"), Qt::LeftButton, {}, buy("carrot_seed")->rect().center());
  EXPECT_EQ(held("carrot_seed"), 5);
  EXPECT_EQ(s(status()), "Compra: Semente de cenoura × 5 · 25 moedas");
  driver.step_frames(21);  // 0.35 s
  EXPECT_EQ(held("carrot_seed"), 5);
  driver.step_frames(1);  // past 0.36 s: the first repeat
  EXPECT_EQ(held("carrot_seed"), 10);
  // Ten frames cover two more repeats of five seeds, taking 10 to 20.
  driver.step_frames(10);  // then one every 0.075 s (five frames of 1/60 s)
  EXPECT_EQ(held("carrot_seed"), 20);
  QTest::mouseRelease(buy("carrot_seed"), Qt::LeftButton, {}, buy("carrot_seed")->rect().center());
  driver.step_for(0.5);
  EXPECT_EQ(held("carrot_seed"), 20);
  // The press and three repeats give one cue each: 4 × 5 = 20 seeds.
  EXPECT_EQ(cues, std::vector<std::string>(4, "buy"));

  // Shift buys min(balance / price, room in the stack), whatever the field says. (The tutorial's
  // rewards may have added coins: read the balance.)
  const std::int64_t balance = farm->economy.get_balance();
  // Without rewards 1000 − 100 = 900 coins buy 180 seeds at once. The stack has room for far more,
  // so the money decides and less than one seed's price is left.
  click(buy("carrot_seed"), Qt::ShiftModifier);
  EXPECT_EQ(held("carrot_seed"), 20 + balance / 5);
  EXPECT_LT(farm->economy.get_balance(), 5);
  driver.step_for(1.0);  // a Shift press never repeats
  EXPECT_EQ(held("carrot_seed"), 20 + balance / 5);
  EXPECT_FALSE(buy("carrot_seed")->isEnabled());
}

TEST_F(ShopPanelTest, HoldingStopsOnItsOwnWhenTheMoneyRunsOut) {
  set_coins(18);
  QTest::mousePress(buy("carrot_seed"), Qt::LeftButton, {}, buy("carrot_seed")->rect().center());
  driver.step_for(3.0);
  // A lower bound, because rewards may add coins while the buying goes on. The field stays at 1,
  // so the number held is also the number of purchases.
  EXPECT_GE(held("carrot_seed"), 3);
  EXPECT_LT(farm->economy.get_balance(), 5);  // bought until the coins ran out
  EXPECT_FALSE(buy("carrot_seed")->isEnabled());
  // Checked before the release below, so it is the empty wallet and not the release that ended the
  // repeating.
  EXPECT_FALSE(buy("carrot_seed")->repeating());
  QTest::mouseRelease(buy("carrot_seed"), Qt::LeftButton);
  // One cue per purchase: the repeats that ran into the empty wallet stay silent.
  EXPECT_EQ(cues, std::vector<std::string>(static_cast<std::size_t>(held("carrot_seed")), "buy"));
}

// Each case sets the farm up so that one check fails; the shop shows that check's text everywhere.
TEST_F(ShopPanelTest, EveryRefusalExplainsItselfInTheRulesOrder) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string item;
    int amount;
    std::string reason;
  };
  // At 5 coins each this many carrot seeds cost 10737418235, over the coin limit. The farm's 1000
  // coins would not pay for them either, so that case also shows the limit being checked before
  // the shortage.
  const std::int64_t max = InventorySystem::MAX_QUANTITY;
  // The first case has two reasons to refuse, a paused game and a level not reached, and expects
  // the pause to be named.
  std::vector<Case> cases = {
      {"paused before locked", [this] { set_running(false); }, "bean_seed", 1,
       "Jogo pausado. Clique em ▶ para comprar."},
      {"locked", [] {}, "bean_seed", 1, "Alcance o nível indicado para comprar."},
      {"coin cap", [] {}, "carrot_seed", static_cast<int>(max), "Valor ultrapassa o limite de moedas."},
      {"coins short",
       [this] {
         // Level first, since level-ups pay coins and would spoil the balance set next. Five
         // potato seeds cost 50, so 40 coins leave 10 missing.
         reach_level(3);
         set_coins(40);
       },
       "potato_seed", 5, "Faltam 10 moedas."},
      {"barn full", [this] { stock("carrot_seed", max); }, "carrot_seed", 1, "Celeiro cheio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_farm(1000);
    c.arrange();
    make_shop();
    cues.clear();
    // A locked card hides its quantity field and a material may have none; the amount is then left
    // alone. isVisibleTo tells whether the field would show whenever the shop itself is shown.
    if (QSpinBox* field = SceneNodes::find<QSpinBox>(shop, QString::fromStdString("Quantity_" + c.item));
        field && field->isVisibleTo(shop)) {
      field->setValue(c.amount);
    }
    StockButton* button = buy(c.item);
    EXPECT_FALSE(button->isEnabled());
    // A locked card names the needed level in its tooltip and reason line, not the general text
    // expected here, so for it only the message line is compared.
    const bool locked = !farm->shop.is_item_unlocked(c.item);
    if (!locked) {
      EXPECT_EQ(s(button->toolTip()), c.reason);
      QLabel* reason = find<QLabel>(shop, QString::fromStdString("BuyReason_" + c.item));
      EXPECT_EQ(s(reason->text()), c.reason);
      EXPECT_FALSE(reason->isHidden());
    }
    const std::int64_t before = farm->economy.get_balance();
    // The button is disabled and must still answer the click: it writes the reason, gives one
    // denied cue and leaves the coins alone.
    click(button);
    EXPECT_EQ(s(status()), c.reason);
    EXPECT_EQ(cues, std::vector<std::string>{"denied"});
    EXPECT_EQ(farm->economy.get_balance(), before);
  }
}

TEST_F(ShopPanelTest, EveryResultHasItsText) {
  using R = ShopSystem::Result;
  set_coins(40);
  const std::vector<std::pair<R, std::string>> texts = {
      {R::SUCCESS, ""},
      {R::BUSY, "Concluindo transação."},
      {R::PAUSED, "Jogo pausado. Clique em ▶ para comprar."},
      {R::INVALID_QUANTITY, "Quantidade inválida."},
      {R::NOT_OFFERED, "Item não disponível para esta operação."},
      {R::LOCKED, "Alcance o nível indicado para comprar."},
      {R::BALANCE_LIMIT, "Valor ultrapassa o limite de moedas."},
      {R::INSUFFICIENT_COINS, "Faltam 10 moedas."},  // 10 × 5 − 40
      {R::INVENTORY_REJECTED, "Celeiro cheio"},
  };
  for (const auto& [result, text] : texts) {
    // Asks for the texts directly, so results such as BUSY need not be brought about in the rules.
    // A failure prints the result's number.
    EXPECT_EQ(s(shop->denial_text(result, "carrot_seed", 10)), text) << static_cast<int>(result);
  }
}

TEST_F(ShopPanelTest, TotalsAreShownWhole) {
  // The largest amount times the price needs 64 bits; the label shows it unwrapped.
  quantity("carrot_seed")->setValue(static_cast<int>(InventorySystem::MAX_QUANTITY));
  EXPECT_EQ(label(buy("carrot_seed")), "Comprar 2147483647 · 10737418235 moedas");
  // The levels unlock the watermelon seed and also pay coins, so the balance is emptied
  // afterwards.
  reach_level(20);
  set_coins(0);
  quantity("watermelon_seed")->setValue(static_cast<int>(InventorySystem::MAX_QUANTITY));
  EXPECT_EQ(label(buy("watermelon_seed")), "Comprar 2147483647 · 118111600585 moedas");
  EXPECT_EQ(s(buy("watermelon_seed")->toolTip()), "Valor ultrapassa o limite de moedas.");
  // This total stays 12 below 2147483647; one seed more, at 55 coins, would pass it.
  quantity("watermelon_seed")->setValue(39045157);  // 39045157 × 55 = 2147483635, within the cap
  EXPECT_EQ(s(buy("watermelon_seed")->toolTip()), "Faltam 2147483635 moedas.");
}

TEST_F(ShopPanelTest, LockedCardsAndThePausedShopSayWhy) {
  const FarmShopPanel::Card* bean = shop->card("bean_seed");
  ASSERT_NE(bean, nullptr);
  EXPECT_EQ(label(bean->buy), "Nível 9");
  EXPECT_EQ(s(bean->buy->toolTip()), "Disponível no nível 9.");
  EXPECT_EQ(s(bean->reason->text()), "Disponível no nível 9.");
  EXPECT_TRUE(bean->selector->isHidden());
  EXPECT_TRUE(s(bean->frame->toolTip()).starts_with("Disponível no nível 9.\nTem: 0"));

  set_running(false);
  const FarmShopPanel::Card* carrot = shop->card("carrot_seed");
  EXPECT_EQ(s(carrot->reason->text()), "Jogo pausado. Clique em ▶ para comprar.");
  // On the card the lock outranks the pause, the reverse of the message after a press, where a
  // paused game is named even for a locked item.
  EXPECT_EQ(s(bean->reason->text()), "Disponível no nível 9.");
  hints.set_touch(true);
  EXPECT_EQ(s(carrot->reason->text()), "Jogo pausado. Toque em ▶ para comprar.");
  EXPECT_EQ(s(carrot->buy->toolTip()), "Jogo pausado. Toque em ▶ para comprar.");
  for (const FarmShopPanel::Card& card : shop->cards()) EXPECT_FALSE(card.buy->isEnabled());
  // A touch tap on a refused button explains it in the touch wording.
  EXPECT_TRUE(PointerGestures::run_touch_action(carrot->buy));
  EXPECT_EQ(s(status()), "Jogo pausado. Toque em ▶ para comprar.");
  // Touch: the number fields lose their arrows, and a tap takes the whole number for retyping.
  EXPECT_EQ(quantity("carrot_seed")->buttonSymbols(), QAbstractSpinBox::NoButtons);
  EXPECT_EQ(quantity("carrot_seed")->focusPolicy(), Qt::ClickFocus);
  set_running(true);
  quantity("carrot_seed")->setValue(15);
  EXPECT_TRUE(PointerGestures::run_touch_action(quantity("carrot_seed")));
  EXPECT_EQ(QApplication::focusWidget(), quantity("carrot_seed"));
  // With the old 15 selected, typing 5 replaces it; otherwise the digit would be added to the old
  // text.
  quantity("carrot_seed")->selectAll();
  QTest::keyClicks(quantity("carrot_seed"), QStringLiteral("5"));
  EXPECT_EQ(quantity("carrot_seed")->value(), 5);               // typed values count at once
  EXPECT_TRUE(PointerGestures::run_touch_action(carrot->buy));  // buys the chosen amount, never the most
  EXPECT_EQ(farm->inventory.get_quantity("carrot_seed"), 5);
  hints.set_touch(false);
  EXPECT_EQ(quantity("carrot_seed")->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
}

TEST_F(ShopPanelTest, ReceiptsLastTwoAndAHalfSecondsFromTheLastOne) {
  // Purchases fall at 0 and 2.0 s. At 4.0 s the first receipt's 2.5 s are long over, so the text
  // still there is the second's; at 4.6 s that one is 2.6 s old and gone.
  click(buy("carrot_seed"));
  driver.step_for(2.0);
  click(buy("carrot_seed"));
  EXPECT_FALSE(status().isEmpty());
  driver.step_for(2.0);
  EXPECT_FALSE(status().isEmpty());  // restarted by the second purchase
  driver.step_for(0.6);
  EXPECT_TRUE(status().isEmpty());
  EXPECT_EQ(SceneNodes::find<QWidget>(shop, QStringLiteral("ReceiptFlight")), nullptr);  // flown and gone
}

TEST_F(ShopPanelTest, ARefusalTiltsTheButtonAndAPurchaseFliesUnlessMotionIsReduced) {
  StockButton* bean = buy("bean_seed");
  click(bean);
  driver.step_for(0.05);
  EXPECT_GT(bean->property("tilt").toDouble(), 0.0);
  EXPECT_NE(bean->graphicsEffect(), nullptr);
  driver.step_for(0.3);
  EXPECT_EQ(bean->graphicsEffect(), nullptr);  // back to plain drawing
  click(buy("carrot_seed"));
  driver.step();
  EXPECT_NE(SceneNodes::find<QWidget>(shop, QStringLiteral("ReceiptFlight")), nullptr);
  // Lets this flight finish, so that the later check for none cannot find it.
  driver.step_for(1.0);

  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), true);
  // Starts from a known zero, so a value above it could only come from the next click.
  bean->setProperty("tilt", 0.0);
  click(bean);
  driver.step_for(0.05);
  EXPECT_EQ(bean->graphicsEffect(), nullptr);
  EXPECT_EQ(bean->property("tilt").toDouble(), 0.0);
  click(buy("carrot_seed"));
  driver.step();
  EXPECT_EQ(SceneNodes::find<QWidget>(shop, QStringLiteral("ReceiptFlight")), nullptr);
  EXPECT_FALSE(status().isEmpty());  // the receipt text still shows
  EXPECT_EQ(cues, (std::vector<std::string>{"denied", "buy", "denied", "buy"}));
  // The preference is stored through a static call, not in the fixture, so it is put back here.
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), false);
}

TEST_F(ShopPanelTest, CompactWindowsTakeFewerColumns) {
  shop->adapt_layout(600, true);
  const FarmShopPanel::Card* first = shop->card("carrot_seed");
  auto* grid = static_cast<QGridLayout*>(first->frame->parentWidget()->layout());
  int row = 0, column = 0, span_r = 0, span_c = 0;
  // The potato seed is at index 2, so its cell gives the column count away: with two columns it
  // falls to row 1, column 0, and with three or more it stays in row 0, column 2.
  grid->getItemPosition(grid->indexOf(shop->card("potato_seed")->frame), &row, &column, &span_r, &span_c);
  EXPECT_EQ(row, 1);  // the third seed card starts the second row at (600 + 10) / 214 = 2 columns
  EXPECT_EQ(column, 0);
  EXPECT_EQ(shop->tool_shop()->columns(), 2);
  shop->adapt_layout(900, false);
  grid->getItemPosition(grid->indexOf(shop->card("potato_seed")->frame), &row, &column, &span_r, &span_c);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(shop->tool_shop()->columns(), 3);
}

TEST_F(ShopPanelTest, OnPhonesTheBuyButtonsOfARowLineUp) {
  FarmPreferences::set_mobile_probe([] { return true; });
  make_shop();
  // Done twice with event processing between, since Qt delivers layout requests as posted events
  // and the second pass then works with settled card sizes.
  shop->resize_panel();
  QCoreApplication::processEvents();
  shop->resize_panel();
  QCoreApplication::processEvents();
  const FarmShopPanel::Card* wheat = shop->card("wheat_seed");    // no badge: a clear chip
  const FarmShopPanel::Card* carrot = shop->card("carrot_seed");  // unlocked: a quantity row
  EXPECT_FALSE(wheat->badge->isHidden());
  // A single space keeps the empty chip in the layout, so it takes up height like a real badge.
  EXPECT_EQ(s(wheat->badge->text()), " ");
  EXPECT_FALSE(carrot->spacer->isHidden());
  QWidget* grid = carrot->frame->parentWidget();
  auto top = [grid](const FarmShopPanel::Card* card) {
    return card->buy->mapTo(grid, QPoint(0, 0)).y() - card->frame->y();
  };
  EXPECT_EQ(top(wheat), top(carrot));  // same row: the first four seeds
  // The spacer makes up for what a card lacks, so wheat gets more of it than carrot with its
  // quantity row.
  EXPECT_GT(wheat->spacer->height(), carrot->spacer->height());
  // Clears the probe, which is set through a static call and would otherwise stay in place after
  // this test.
  FarmPreferences::set_mobile_probe({});
}

TEST_F(ShopPanelTest, ClosingResetsQuantitiesAndOpenItemOutlinesTheCard) {
  quantity("carrot_seed")->setValue(10);
  shop->close_shop();
  EXPECT_EQ(quantity("carrot_seed")->value(), 1);
  EXPECT_EQ(label(buy("carrot_seed")), "Comprar 1 · 5 moedas");
  driver.step_for(0.3);

  // Opening on a material also switches to its section, outlines its card and focuses its buy
  // button.
  shop->open_item("wood");
  driver.step();
  EXPECT_FALSE(find(shop, QStringLiteral("MaterialCards"))->isHidden());
  EXPECT_TRUE(shop->card("wood")->frame->property("outlined").toBool());
  EXPECT_FALSE(shop->card("carrot_seed")->frame->property("outlined").toBool());
  EXPECT_EQ(QApplication::focusWidget(), buy("wood"));
  shop->close_shop();
  driver.step_for(0.3);
  // An unknown id opens the shop with nothing outlined, and the outline on wood from the last
  // visit is gone too.
  shop->open_item("nothing_like_it");
  driver.step();
  for (const FarmShopPanel::Card& card : shop->cards())
    EXPECT_FALSE(card.frame->property("outlined").toBool());
}

// The packaged tools all start owned; a copy of the content adds a saw that does not, to buy it.
std::shared_ptr<const ContentRegistry> content_with_a_saw() {
  const auto& config = packaged::PackagedConfig::get();
  // Copies the content so the shared packaged one stays as it is. The copy still points to the
  // same tool objects, so the saw is a new object added to the copied list.
  auto content = std::make_shared<GameContent>(*config.content);
  auto saw = std::make_shared<ToolDefinition>(*config.registry->get_tool("axe"));
  saw->id = "saw";
  saw->display_name = "Serrote";
  saw->starts_owned = false;
  saw->hotkey_slot = 0;
  // The copied definition still shares its level objects with the axe, so the level is copied too
  // before its price changes.
  auto level = std::make_shared<ToolLevel>(*saw->levels.front());
  level->cost_coins = 30;
  saw->levels = {level};
  content->tools.push_back(saw);
  auto registry = ContentRegistry::create(content, config.land->placeables);
  EXPECT_TRUE(registry->is_valid()) << registry->validation_error;
  return registry;
}

TEST_F(ShopPanelTest, TheToolsTabBuysAndUpgradesTools) {
  std::shared_ptr<const ContentRegistry> registry = content_with_a_saw();
  // A second set of tool rules over the saw content, sharing the farm's coins, barn and level. The
  // panel is built by hand below because make_shop would use the farm's own registry and rules.
  ToolUpgradeSystem upgrades(registry, farm->inventory, farm->economy, farm->progression);
  delete shop;
  shop = new FarmShopPanel(root, driver, tweens);
  shop->configure(farm->shop, farm->economy, farm->inventory, *registry);
  shop->configure_tools(upgrades);
  shop->configure_tools(farm->tool_upgrades);  // a second call adds nothing
  heard = shop->purchase_feedback.connect([this](const std::string& cue) { cues.push_back(cue); });
  shop->open_shop();
  driver.step_for(0.3);

  shop->select_tools();
  FarmToolShop* tools = shop->tool_shop();
  EXPECT_FALSE(tools->isHidden());
  EXPECT_TRUE(find(shop, QStringLiteral("FarmingCards"))->isHidden());
  EXPECT_TRUE(find(shop, QStringLiteral("PurchaseHelp"))->isHidden());
  EXPECT_TRUE(find<QPushButton>(shop, QStringLiteral("ShopToolsTab"))->isChecked());

  const FarmToolShop::Card* saw = tools->card("saw");
  ASSERT_NE(saw, nullptr);
  EXPECT_EQ(s(saw->button->text()), "Comprar");
  EXPECT_EQ(s(saw->title->text()), "Serrote");
  EXPECT_EQ(s(saw->details->text()), "Corta árvores, tocos e cerca quebrada.\nNível 1 · 30 moedas");
  EXPECT_TRUE(saw->arrow->isHidden());
  click(saw->button);
  EXPECT_TRUE(upgrades.owns("saw"));
  EXPECT_EQ(farm->economy.get_balance(), 970);
  EXPECT_EQ(s(saw->button->text()), "Nível máximo");  // moved to the owned column at once
  EXPECT_EQ(s(saw->title->text()), "Serrote · nível 1");
  EXPECT_TRUE(saw->badge->isHidden());
  EXPECT_FALSE(saw->button->isEnabled());
  EXPECT_EQ(s(saw->button->toolTip()), "Sem melhoria disponível.");
  EXPECT_TRUE(s(saw->details->text()).ends_with("Sem melhoria disponível."));
  EXPECT_TRUE(saw->next_area->isHidden());

  const FarmToolShop::Card* hoe = tools->card("hoe");
  EXPECT_EQ(s(hoe->button->text()), "Melhorar");
  EXPECT_EQ(s(hoe->button->toolTip()), "Alcance o nível indicado para melhorar.");
  click(hoe->button);  // refused: the reason goes to the message line
  EXPECT_EQ(s(status()), "Alcance o nível indicado para melhorar.");
  EXPECT_EQ(cues, (std::vector<std::string>{"buy", "denied"}));

  // The hoe's next level asks for level 4, 80 coins and 5 wood. Level and coins come first, then
  // the wood, so the refusal moves from the level to the materials and then goes away.
  reach_level(4);
  set_coins(80);
  EXPECT_EQ(s(hoe->button->toolTip()), "Materiais insuficientes.");
  stock("wood", 5);
  ASSERT_TRUE(hoe->button->isEnabled());
  EXPECT_EQ(s(hoe->details->text()),
            "Área: 1 canteiro(s)\nPróxima área: 2 · nível 4\n80 moedas · Madeira ×5");
  EXPECT_FALSE(hoe->arrow->isHidden());
  EXPECT_EQ(hoe->next_area->covered_count(), 2);
  click(hoe->button);
  EXPECT_EQ(upgrades.level("hoe"), 2);
  EXPECT_EQ(s(hoe->title->text()), "Enxada · nível 2");
  EXPECT_EQ(s(hoe->badge->text()), "II");
  EXPECT_FALSE(hoe->badge->isHidden());
  EXPECT_EQ(hoe->current_area->covered_count(), 2);
  EXPECT_EQ(cues.back(), "buy");

  // Pauses only the local rules this tab listens to. The saw at its last level then names the
  // pause too, instead of the missing upgrade.
  upgrades.set_simulation_active(false);
  for (const FarmToolShop::Card& card : tools->cards()) {
    EXPECT_FALSE(card.button->isEnabled());
    EXPECT_EQ(s(card.button->toolTip()), "Retome o jogo para melhorar ferramentas.");
  }
  shop->select_materials(false);
  EXPECT_TRUE(tools->isHidden());
  EXPECT_FALSE(find<QPushButton>(shop, QStringLiteral("ShopToolsTab"))->isChecked());
  // The local rules end with this test body, before TearDown closes the dialogs still open.
  delete shop;  // before the rules it listens to
  shop = nullptr;
}

TEST_F(ShopPanelTest, NamesBuiltFromContentStayUnique) {
  // The tests reach widgets by object name, so two of the same name would make a lookup ambiguous.
  // The prefix Quantity has no underscore and so also covers names beyond the item fields.
  EXPECT_EQ(
      repeated_names(shop, {QStringLiteral("Buy_"), QStringLiteral("BuyReason_"), QStringLiteral("Quantity"),
                            QStringLiteral("MaterialUses_"), QStringLiteral("Card_"),
                            QStringLiteral("UpgradeTool_"), QStringLiteral("ToolCard_")}),
      std::vector<std::string>{});
}

}  // namespace
}  // namespace brotelia::panel_test

namespace brotelia::panel_test {
namespace {

// The "+N" receipt starts beside the balance but never over the close button, whatever the width.
TEST_F(ShopPanelTest, TheReceiptFlightKeepsOffTheCloseButton) {
  ASSERT_TRUE(farm->economy.earn(5000));
  for (const QSize size : {QSize(1280, 800), QSize(915, 412), QSize(740, 360), QSize(600, 800), QSize(412, 800)}) {
    root->window()->resize(size);
    // No layout ties root to the window, so it is resized by hand before the panel takes its size.
    root->setGeometry(root->window()->rect());
    shop->resize_panel();
    driver.step_for(0.3);
    click(buy("carrot_seed"));
    driver.step();
    QWidget* flight = SceneNodes::find<QWidget>(shop, QStringLiteral("ReceiptFlight"));
    ASSERT_NE(flight, nullptr) << size.width();
    // The close button may sit deeper in the dialog, so its corner is mapped to the shop's
    // coordinates, the ones the flight's geometry is compared in.
    const QRect close(shop->close_button->mapTo(shop, QPoint(0, 0)), shop->close_button->size());
    EXPECT_FALSE(flight->geometry().intersects(close)) << size.width() << "x" << size.height();
    EXPECT_TRUE(shop->rect().contains(flight->geometry())) << size.width() << "x" << size.height();
    // Lets the flight end, so the next size finds its own and not this one.
    driver.step_for(1.2);
  }
}

}  // namespace
}  // namespace brotelia::panel_test
