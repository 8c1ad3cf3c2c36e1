// The order board dialog over the real rules and the packaged content: the board's own orders with
// what the barn holds at each quality, delivering by click with the stamp and the pay, declining, the
// waiting card, the reputation row at each tier, paused refusals and the one-column layout.
#include "features/ui/panels/farm_orders_panel.h"

#include <QProgressBar>

#include "engine/translation.h"
#include "features/inventory/item_quality.h"
#include "features/inventory/stack_order.h"
#include "features/orders/order_board.h"
#include "features/orders/order_template.h"
#include "features/ui/centred_picture_effect.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/quality_style.h"
#include "production_fixture.h"

namespace brotelia::panel_test {
namespace {

// Drives a real farm session and its order dialog together, so each test changes the rules, steps
// the frame driver and reads the widgets back. SetUp runs the base fixture first, then raises the
// level and advances the orders, because the board must hold orders before the dialog is
// configured with the farm. Game time moves only when a test advances the orders, while stamps and
// opening animations move with the driver, so the two are stepped separately. Cards are refilled
// in place, which lets a test keep a reference to one and watch it pass from order to stamp to
// waiting.
struct OrdersPanelTest : ProductionTest {
  FarmOrdersPanel* dialog = nullptr;

  void SetUp() override {
    ProductionTest::SetUp();
    reach_level(3);             // the board opens
    farm->orders.advance(0.1);  // and its first orders arrive
    dialog = new FarmOrdersPanel(root, driver, tweens);
    dialog->configure(*farm, *clock);
  }
  // The locale is global to the process and one test switches it to English. Resetting it here
  // also covers a test that stops early at a failed assertion, so the Portuguese texts expected
  // elsewhere still match.
  void TearDown() override {
    Translation::set_locale(QString::fromUtf8(Translation::PORTUGUESE));
    ProductionTest::TearDown();
  }
  void open() {
    dialog->open_orders();
    driver.step_for(0.3);
  }
  // Gives a copy of the order in the first occupied slot, so its items and reward stay readable
  // after the board has delivered or declined it. With no order on the board it gives an empty
  // object, which callers test with empty().
  Json first_order() {
    for (const Json& slot : farm->orders.slots()) {
      if (!slot["order"].empty()) return slot["order"];
    }
    return Json::object();
  }
  const FarmOrdersPanel::Card& card(std::size_t index) { return *dialog->cards().at(index); }
  // Builds the name a stack should show: the quality suffix is cut from the key to find the item,
  // and a negative quality is raised to 0 before it is titled. A key the registry does not know
  // comes back unchanged.
  std::string title(const std::string& stack) {
    auto item = farm->registry->get_item(ItemQuality::base_id(stack));
    return item ? s(QualityStyle::title(*item, std::max(0, ItemQuality::from_key(stack)))) : stack;
  }
  // Sets the points by editing a snapshot and restoring it, without delivering that many orders.
  // The id counter is lifted along with them: for 80 points next_id becomes at least 81, and a
  // higher saved value is kept. If the restore is refused, the validator's own message is printed.
  // The assertion leaves only this helper, so the calling test goes on.
  void restore_reputation(std::int64_t points) {
    Json saved = farm->orders.snapshot();
    saved["reputation"] = points;
    saved["next_id"] = std::max<std::int64_t>(saved["next_id"].get<std::int64_t>(), points + 1);
    ASSERT_TRUE(farm->orders.restore(saved)) << OrderBoard::validate_snapshot(saved, *farm->registry, 1);
  }
};

TEST_F(OrdersPanelTest, AnOrderCountsBetterQualityAsHeldAndIsDeliveredWithItsStamp) {
  // Taken before the dialog opens and kept as a copy, since the reward and items are compared
  // again after the delivery has emptied the slot.
  const Json order = first_order();
  ASSERT_FALSE(order.empty());
  const std::int64_t id = order["id"].get<std::int64_t>();
  open();
  ASSERT_TRUE(dialog->is_open());
  ASSERT_EQ(dialog->cards().size(), static_cast<std::size_t>(farm->orders.slot_count()));
  const FarmOrdersPanel::Card& shown = card(0);
  EXPECT_EQ(shown.order_id, id);
  auto* deliver = find<QPushButton>(dialog, QStringLiteral("DeliverOrder_%1").arg(id));
  auto* decline = find<QPushButton>(dialog, QStringLiteral("DeclineOrder_%1").arg(id));
  ASSERT_TRUE(deliver && decline);
  EXPECT_EQ(s(shown.reward->text()),
            "Recompensa: " + std::to_string(order["reward_coins"].get<std::int64_t>()) + " moedas · " +
                std::to_string(order["reward_xp"].get<std::int64_t>()) + " XP · +1 reputação");
  EXPECT_FALSE(deliver->isEnabled());
  EXPECT_TRUE(decline->isEnabled());
  EXPECT_EQ(s(decline->toolTip()), "Recusar sem custo. Outro pedido chega em 2 min.");

  // Nothing held: every stack is short, in catalogue order (a continued farm has the goods sorted).
  StackOrder::Stacks asked;
  for (const auto& [stack, quantity] : order["items"].items())
    asked.emplace_back(stack, quantity.get<std::int64_t>());
  // The tooltip and the rows follow catalogue order, while the order's own items may be stored in
  // another. Sorting here is what makes the joined text and the row indexes below line up.
  StackOrder(farm->registry->get_items()).sort(asked);
  std::string missing;
  for (const auto& [stack, quantity] : asked) {
    missing += (missing.empty() ? "" : ", ") + title(stack) + " ×" + std::to_string(quantity);
  }
  EXPECT_EQ(s(deliver->toolTip()), "Falta: " + missing);
  EXPECT_EQ(s(shown.item_rows.front().label->text()),
            title(asked.front().first) + " ×" + std::to_string(asked.front().second) + " · você tem 0");

  // Each stack held one short at its quality and one better: the better one counts.
  for (const auto& [stack, quantity] : asked) {
    const std::string item = ItemQuality::base_id(stack);
    const int quality = std::max(0, ItemQuality::from_key(stack));
    // For 5 normal carrots this stocks 4 normal and 1 silver, and the order must still count 5 as
    // held. When a single one is asked, nothing is stocked at its own quality and the better one
    // alone has to satisfy it. The quality stops at 3, so a stack already at the top is simply
    // filled with its own kind.
    if (quantity > 1) stock(item, quantity - 1, quality);
    stock(item, 1, std::min(quality + 1, 3));
    EXPECT_EQ(dialog->have(stack), quantity) << stack;
  }
  driver.step();
  std::size_t row = 0;
  for (const auto& [stack, quantity] : asked) {
    QLabel* label = shown.item_rows.at(row++).label;
    EXPECT_EQ(s(label->text()),
              title(stack) + " ×" + std::to_string(quantity) + " · você tem " + std::to_string(quantity));
    EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("#3f7a1f"))) << s(label->text());
  }
  ASSERT_TRUE(deliver->isEnabled());
  std::string uses;
  // The plan has to be read before the click, while the goods are still in the barn. It names the
  // stacks that would really be taken, so a better carrot standing in for a normal one appears
  // under its own quality and not under the one asked for.
  StackOrder::Stacks plan = farm->orders.delivery_plan(Json(id));
  StackOrder(farm->registry->get_items()).sort(plan);
  for (const auto& [stack, quantity] : plan) {
    uses += (uses.empty() ? "" : ", ") + title(stack) + " ×" + std::to_string(quantity);
  }
  EXPECT_EQ(s(deliver->toolTip()), "Usa: " + uses);

  const std::int64_t coins = farm->economy.get_balance();
  const std::string delivered_title = s(shown.title->text());
  click(deliver);
  EXPECT_EQ(farm->economy.get_balance(), coins + order["reward_coins"].get<std::int64_t>());
  EXPECT_EQ(farm->orders.reputation(), 1);
  EXPECT_TRUE(shown.celebrating);
  EXPECT_TRUE(shown.stamp->isVisible());
  EXPECT_EQ(s(shown.stamp->text()), "Entregue!");
  EXPECT_FALSE(deliver->isEnabled());
  EXPECT_FALSE(decline->isEnabled());
  // A second press during the stamp does nothing, and the card keeps the delivered order meanwhile.
  click(deliver);
  EXPECT_EQ(farm->orders.reputation(), 1);
  // At 0.3 s the stamp is still up and the card must hold the old id and title, although the board
  // has already paid. The next 0.4 s bring the total to 0.7 s, by which time the stamp is gone and
  // the same card object shows what its slot holds now.
  driver.step_for(0.3);
  EXPECT_EQ(shown.order_id, id);
  EXPECT_EQ(s(shown.title->text()), delivered_title);
  driver.step_for(0.4);
  EXPECT_FALSE(shown.celebrating);
  EXPECT_FALSE(shown.stamp->isVisible());
  EXPECT_NE(shown.order_id, id) << "the slot's next state shows";
}

TEST_F(OrdersPanelTest, DecliningLeavesAWaitingCardThatCountsInRealTime) {
  const std::int64_t id = first_order()["id"].get<std::int64_t>();
  open();
  click(find<QPushButton>(dialog, QStringLiteral("DeclineOrder_%1").arg(id)));
  EXPECT_TRUE(farm->orders.get_order(Json(id)).empty());
  // The reference stays on the same card through the advance below, so the countdown is read from
  // the card that was declined and not from a new one. An order_id of 0 marks a card with no
  // order.
  const FarmOrdersPanel::Card& waiting = card(0);
  EXPECT_EQ(waiting.order_id, 0);
  EXPECT_EQ(s(waiting.title->text()), "Esperando pedido");
  EXPECT_EQ(s(waiting.reward->text()), "Novo pedido em 2 min");
  EXPECT_FALSE(waiting.deliver->isVisible());
  EXPECT_FALSE(waiting.decline->isVisible());
  // Button names carry the order's id, so once the order is gone no button may still answer to it.
  EXPECT_TRUE(SceneNodes::find<QPushButton>(dialog, QStringLiteral("DeliverOrder_%1").arg(id)) == nullptr);

  farm->orders.advance(20.0);
  clock->set_speed(5);
  driver.step();
  // The 2 minutes are 120 s of game time. After 20 s there are 100 left, and at speed 5 those pass
  // in 20 real seconds.
  EXPECT_EQ(s(waiting.reward->text()), "Novo pedido em 20 s");
  // The decline tooltip speaks of game time at every speed.
  EXPECT_EQ(s(card(1).decline->toolTip()), "Recusar sem custo. Outro pedido chega em 2 min.");
}

TEST_F(OrdersPanelTest, PausedOrdersRefuseBothButtons) {
  run(false);
  open();
  EXPECT_EQ(s(dialog->status_line()->text()), "Jogo pausado");
  for (const auto& shown : dialog->cards()) {
    // A waiting card has no order to refuse and hides its buttons, so only cards with an order are
    // checked.
    if (shown->order_id == 0) continue;
    EXPECT_FALSE(shown->deliver->isEnabled());
    EXPECT_FALSE(shown->decline->isEnabled());
  }
  run(true);
  driver.step();
  EXPECT_EQ(s(dialog->status_line()->text()),
            "Entregar usa primeiro a qualidade mais baixa que serve. O pagamento é o do pedido.");
}

TEST_F(OrdersPanelTest, TheReputationRowShowsTheWayToTheNextTier) {
  struct Case {
    std::int64_t points;
    std::string label;
    int value;
    int maximum;
  };
  // The bar counts from the start of the current tier, not from zero. Gold begins at 75 and
  // Diamond at 200, so 80 points read as 80 - 75 = 5 out of 200 - 75 = 125. The last tier has
  // nothing to climb to, so its label gives the plain total and the bar stands full at 1 of 1.
  for (const Case& c :
       {Case{0, "Reputação Bronze · 0/25 para Reputação Prata · pedidos pagam 1,7×", 0, 25},
        Case{80, "Reputação Ouro · 5/125 para Reputação Diamante · pedidos pagam 1,8×", 5, 125},
        Case{230, "Reputação Diamante · 230 pedidos · pedidos pagam 2×", 1, 1}}) {
    restore_reputation(c.points);
    open();
    EXPECT_EQ(s(dialog->reputation_label()->text()), c.label);
    EXPECT_EQ(dialog->reputation_bar()->value(), c.value) << c.points;
    EXPECT_EQ(dialog->reputation_bar()->maximum(), c.maximum) << c.points;
    dialog->close_shop();
    driver.step_for(0.3);
  }
  // More slots at a higher tier: cards are added, never removed.
  EXPECT_EQ(dialog->cards().size(), static_cast<std::size_t>(farm->orders.slot_count()));
}

TEST_F(OrdersPanelTest, TheMultiplierFollowsTheLanguageAndTheTierNamesClamp) {
  // One decimal is kept when there is one, with the language's own separator, and a whole
  // multiplier drops it: 1.8 gives "1,8" and 2.0 gives "2".
  EXPECT_EQ(FarmOrdersPanel::multiplier_text(1.7 + 0.1), "1,8");
  EXPECT_EQ(FarmOrdersPanel::multiplier_text(2.0), "2");
  ASSERT_TRUE(Translation::set_locale(QString::fromUtf8(Translation::ENGLISH)));
  EXPECT_EQ(FarmOrdersPanel::multiplier_text(1.8), "1.8");
  ASSERT_TRUE(Translation::set_locale(QString::fromUtf8(Translation::PORTUGUESE)));
  // Tiers outside the range fall back to the nearest end, so -2 names the first tier and 9 the
  // last.
  EXPECT_EQ(FarmOrdersPanel::tier_name(-2), "Reputação Bronze");
  EXPECT_EQ(FarmOrdersPanel::tier_name(9), "Reputação Diamante");
}

TEST_F(OrdersPanelTest, TheStampGrowsInUnlessMotionIsReduced) {
  // Both passes share one dialog and one farm, so the end of each pass has to leave the dialog
  // closed and the board supplied for the next.
  for (bool reduced : {false, true}) {
    FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), reduced);
    const Json order = first_order();
    ASSERT_FALSE(order.empty());
    for (const auto& [stack, quantity] : order["items"].items()) {
      stock(ItemQuality::base_id(stack), quantity.get<std::int64_t>(),
            std::max(0, ItemQuality::from_key(stack)));
    }
    open();
    const FarmOrdersPanel::Card* shown = nullptr;
    for (const auto& c : dialog->cards()) {
      if (c->order_id == order["id"].get<std::int64_t>()) shown = c.get();
    }
    ASSERT_NE(shown, nullptr);
    click(shown->deliver);
    ASSERT_TRUE(shown->celebrating);
    ASSERT_NE(shown->stamp_effect, nullptr);
    // The scale is read straight after the click, before any frame has run, so it is the tween's
    // starting value. With reduced motion the stamp is at full size from the start.
    EXPECT_DOUBLE_EQ(shown->stamp_effect->scale, reduced ? 1.0 : 1.4) << reduced;
    driver.step_for(0.1);
    if (reduced) {
      EXPECT_DOUBLE_EQ(shown->stamp_effect->scale, 1.0);
    } else {
      EXPECT_LT(shown->stamp_effect->scale, 1.4);  // settling, with the back curve's overshoot
      // The back curve carries the scale past its target before it settles, so it may already be
      // below 1.0 here. The check is therefore for inequality and not for a value above 1.0.
      EXPECT_NE(shown->stamp_effect->scale, 1.0);
    }
    driver.step_for(0.6);
    EXPECT_FALSE(shown->celebrating);
    dialog->close_shop();
    driver.step_for(0.3);
    // Runs past the refresh wait, so the slot just delivered can offer an order again in the
    // second pass.
    farm->orders.advance(FarmSession::ORDER_REFRESH_SECONDS + 1.0);
  }
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("reduced_motion"), false);
}

TEST_F(OrdersPanelTest, APremiumOrderNamesItsQualityAndItsStacks) {
  reach_level(12);
  // An order does not say by itself that it is premium. Its template does, through a minimum
  // quality above 0, so each active order is looked up in the registry. An empty object means none
  // is on the board.
  auto premium = [&]() -> Json {
    for (const Json& order : farm->orders.active_orders()) {
      auto source = farm->registry->get_order_template(order["template_id"].get<std::string>());
      if (source && source->quality_min > 0) return order;
    }
    return Json::object();
  };
  // New orders are drawn until the board offers a premium one.
  for (int round = 0; round < 200 && premium().empty(); ++round) {
    for (const Json& order : farm->orders.active_orders()) farm->orders.decline(Json(order["id"]));
    // Every order was declined above, so the wait is passed by one second to let the slots fill
    // again. The draw may still bring no premium order, and after 200 rounds the assertion below
    // fails the test instead of looping on.
    farm->orders.advance(FarmSession::ORDER_DECLINE_SECONDS + 1.0);
  }
  const Json order = premium();
  ASSERT_FALSE(order.empty());
  open();
  const FarmOrdersPanel::Card* shown = nullptr;
  for (const auto& c : dialog->cards()) {
    if (c->order_id == order["id"].get<std::int64_t>()) shown = c.get();
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(s(shown->title->text()), "Pedido premium · qualidade prata");
  const std::string stack = order["items"].begin().key();
  EXPECT_EQ(ItemQuality::from_key(stack), ItemQuality::SILVER);
  EXPECT_TRUE(shown->item_rows.front().label->text().startsWith(QString::fromStdString(title(stack))));
  EXPECT_NE(title(stack).find(" · Prata"), std::string::npos);
}

TEST_F(OrdersPanelTest, TheHelpButtonClosesTheDialogFirst) {
  open();
  // Starts as true so that a signal that never fires fails the test as well. The handler records
  // the dialog's state at the moment of the signal, which is what proves the closing comes first.
  bool open_when_asked = true;
  ScopedConnection link = dialog->help_requested.connect([&] { open_when_asked = dialog->is_open(); });
  click(dialog->help_button());
  EXPECT_FALSE(open_when_asked);
  EXPECT_EQ(s(dialog->help_button()->toolTip()), "Sobre pedidos e reputação");
}

TEST_F(OrdersPanelTest, ANarrowWindowStandsTheCardsInOneColumn) {
  open();
  EXPECT_EQ(dialog->columns(), 2);
  window.resize(520, 800);
  // The layout root is resized along with the window, because the cards' columns follow the space
  // they are given. The short step lets the new layout settle before positions are read.
  root->resize(520, 800);
  driver.step_for(0.1);
  EXPECT_EQ(dialog->columns(), 1);
  EXPECT_EQ(card(1).panel->x(), card(0).panel->x());
  EXPECT_GT(card(1).panel->y(), card(0).panel->y());
}

}  // namespace
}  // namespace brotelia::panel_test
