// The top bar, the orders button and the land offer over the real rules of the packaged content: the
// coin counter, pause and speed, the buttons' requests, the badge of open orders and the land lot card
// with its reasons and its purchase.
#include "features/ui/hud/top_bar.h"

#include <QProgressBar>

#include "core/text.h"
#include "features/economy/economy_system.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/expansion/land_discovery.h"
#include "features/inventory/inventory_system.h"
#include "features/orders/order_board.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/land_offer.h"
#include "features/ui/hud/orders_button.h"
#include "features/ui/panels/farm_build_panel.h"
#include "features/ui/panels/farm_orders_panel.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

// The start state carries a total experience figure, not a level: `total_xp_for_level` turns the
// wanted level into the xp that reaches it, so these tests keep working when the level curve of
// the content changes.
Json farm_at_level(std::int64_t level, std::int64_t coins = 5000) {
  return Json::object(
      {{"coins", coins},
       {"progression", Json::object({{"xp", config().progression->total_xp_for_level(level)}})}});
}

// Base of the top bar, orders and land tests. Requests that the HUD emits are written to `log` as
// short words in the order they arrive, so a test can check both which requests came and their
// order.
class TopBarTest : public HudTest {
 protected:
  // The links are made after the base has set up, because they attach to `clock` and `hud`.
  void SetUp() override {
    HudTest::SetUp();
    follow_clock();
  }
  // As the main scene's wiring does.
  void follow_clock() {
    // The HUD's paused look in these tests comes through this link: `clock->set_paused` changes
    // the clock, and the signal passes the new state on to `show_running`.
    links.emplace_back(clock->running_changed.connect([this](bool running) { hud->show_running(running); }));
    // The four requests below have no real receiver here. Logging them is their whole effect, so a
    // logged "build" or "menu" opens no dialog.
    links.emplace_back(hud->clear_selection_requested.connect([this] { log.push_back("clear"); }));
    links.emplace_back(hud->build_requested.connect([this] { log.push_back("build"); }));
    links.emplace_back(hud->menu_requested.connect([this] { log.push_back("menu"); }));
    links.emplace_back(hud->orders_requested.connect([this] { log.push_back("orders"); }));
  }
  void TearDown() override {
    // Dialogs are closed from the top of the shared stack downwards, with time stepped after each
    // so that its closing can finish. The loop ends when the stack is empty, and the base fixture
    // is torn down after that.
    while (!FarmModal::stack().empty()) {
      FarmModal::stack().back()->close_shop();
      driver.step_for(0.5);
    }
    HudTest::TearDown();
  }
  // Reads the text through Qt's property system, so the same helper serves labels and buttons
  // without knowing their class. The name must exist in the layout, since the found widget is used
  // directly.
  std::string text_of(const char* name) const {
    return hud->layout_root()
        ->findChild<QWidget*>(QString::fromUtf8(name))
        ->property("text")
        .toString()
        .toStdString();
  }
  std::vector<std::string> log;
};

TEST_F(TopBarTest, CoinsSpeedAndPauseFollowTheWalletAndTheClock) {
  EXPECT_EQ(text_of("CoinsLabel"), "5000");
  // 5000 - 120 = 4880. The label is read straight after the purchase with no frame stepped, so it
  // has to follow the wallet at once.
  ASSERT_TRUE(session->economy.spend(120));
  EXPECT_EQ(text_of("CoinsLabel"), "4880");

  // 1, 2, 5 and back to 1, the tooltip naming each speed.
  HarvestHintButton* speed = named("SpeedButton");
  // Three clicks make the full round from 1x, so the last row also shows that the fastest speed
  // wraps to the normal one.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"2x", "Rápido · alternar velocidade"},
      {"5x", "Super rápido · alternar velocidade"},
      {"1x", "Normal · alternar velocidade"}};
  EXPECT_EQ(speed->text().toStdString(), "1x");
  for (const auto& [text, tip] : steps) {
    click(speed);
    EXPECT_EQ(speed->text().toStdString(), text);
    EXPECT_EQ(speed->toolTip().toStdString(), tip);
  }

  // The pause button asks; the clock's answer disables the speed and says so on the status line.
  click(named("PauseButton"));
  // The click only raises the request count. The test then stops the clock itself, which shows
  // that the bar reacts to the clock's state and not to its own button.
  EXPECT_EQ(pauses, 1);
  clock->set_paused(true);
  EXPECT_FALSE(speed->isEnabled());
  EXPECT_EQ(status(), "Tempo e ações agrícolas pausados.");
  EXPECT_EQ(named("PauseButton")->toolTip().toStdString(), "Pausar / continuar · Espaço");
  clock->set_paused(false);
  EXPECT_TRUE(speed->isEnabled());
  // Resuming must also take the pause message away and bring the usual hint back.
  EXPECT_EQ(status(), "Passe o mouse sobre um canteiro para ver o que fazer.");
}

TEST_F(TopBarTest, ButtonsOpenTheShopAndAskForTheOtherDialogs) {
  // The panel gets its shop, wallet, inventory and registry before the click, because this button
  // opens the panel directly and does not go through a request that the test could answer.
  hud->shop_panel->configure(session->shop, session->economy, session->inventory, *session->registry);
  click(named("ShopButton"));
  EXPECT_TRUE(hud->shop_panel->is_open());
  hud->shop_panel->close_shop();
  // Time for the closing to finish before the next dialog opens.
  driver.step_for(0.5);
  hud->build_panel->configure(*session);
  click(named("BuildButton"));
  EXPECT_TRUE(hud->build_panel->is_open());
  hud->build_panel->close_shop();
  driver.step_for(0.5);
  click(named("SaveMenuButton"));
  // The whole log after three clicks: one selection clear, then the build and menu requests. The
  // shop adds no word of its own, as the HUD opens it itself.
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "build", "menu"}));
  // The shortcut belongs in the tooltip only; the accessible name stays the plain word.
  EXPECT_EQ(named("BuildButton")->toolTip().toStdString(), "Construir · C");
  EXPECT_EQ(named("BuildButton")->accessibleName().toStdString(), "Construir");

  // The help button toggles the guide.
  click(named("HelpButton"));
  // `isHidden` reads the card's own hidden flag, so the answer does not depend on whether the
  // window around it is on screen.
  EXPECT_FALSE(hud->help_card->isHidden());
  click(named("HelpButton"));
  EXPECT_TRUE(hud->help_card->isHidden());

  // Every control of the row sits inside the panel, none clipped.
  const QRect panel = hud->actions_panel->rect();
  // `rect()` is in the panel's own coordinates, so each control's corner is mapped into the panel
  // before the comparison. Only direct children are taken, as widgets nested deeper are parts of a
  // control.
  for (QWidget* control : hud->top_bar->actions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(panel.contains(QRect(control->mapTo(hud->actions_panel, QPoint(0, 0)), control->size())))
        << control->objectName().toStdString();
}

TEST_F(TopBarTest, ACropOrItemUnlockOpensTheShopAndPlaceablesAskTheBuildCatalogue) {
  // The shop is configured first because the crop unlock below opens it at once.
  hud->shop_panel->configure(session->shop, session->economy, session->inventory, *session->registry);
  std::vector<std::string> asked;
  // Both requests go into one list with a prefix, so the final check covers which route each
  // building took as well as the order.
  links.emplace_back(hud->highlight_requested.connect(
      [&](const Ref<PlaceableDefinition>& d) { asked.push_back("highlight " + d->id); }));
  links.emplace_back(hud->build_definition_requested.connect(
      [&](const Ref<PlaceableDefinition>& d) { asked.push_back("card " + d->id); }));
  // The progression card's request comes here.
  hud->progression_hud->view_requested.emit(UnlockPresentation::Record(crop("wheat")));
  // A crop leads to the shop even when the request comes from the progression card's signal and
  // not from a direct `view_unlock` call.
  EXPECT_TRUE(hud->shop_panel->is_open());
  hud->shop_panel->close_shop();
  driver.step_for(0.5);
  hud->build_panel->configure(*session);
  std::vector<std::string> shown_on_map;
  links.emplace_back(hud->build_panel->highlight_requested.connect(
      [&](const Ref<PlaceableDefinition>& d) { shown_on_map.push_back(d->id); }));
  // One building of each kind is picked from the packaged content instead of being named, so the
  // test survives changes to the catalogue. The bought one must have a price and lie outside the
  // "wild" category.
  Ref<PlaceableDefinition> granted;
  Ref<PlaceableDefinition> bought;
  for (const auto& d : session->registry->get_placeables()) {
    if (d->granted && !granted) granted = d;
    if (!d->granted && d->category != "wild" && d->cost_coins > 0 && !bought) bought = d;
  }
  // Both kinds must exist in the content, otherwise the rest would dereference an empty reference.
  ASSERT_TRUE(granted && bought);
  hud->view_unlock(UnlockPresentation::Record(granted));
  // For a granted building the catalogue stays closed, yet the highlight signal of the build panel
  // still fires, as the next check shows.
  EXPECT_FALSE(hud->build_panel->is_open());
  // A granted building goes to the map the catalogue's way; a bought one opens the catalogue at it.
  EXPECT_EQ(shown_on_map, std::vector<std::string>{granted->id});
  hud->view_unlock(UnlockPresentation::Record(bought));
  EXPECT_FALSE(hud->shop_panel->is_open());
  EXPECT_TRUE(hud->build_panel->is_open());
  // One entry per building: the granted one asked for a highlight and the bought one for its card,
  // with neither taking both routes.
  EXPECT_EQ(asked, (std::vector<std::string>{"highlight " + granted->id, "card " + bought->id}));
  // Three unlocks were viewed, the crop and two buildings, and each cleared the selection.
  // Counting the word ignores anything else in the log.
  EXPECT_EQ(std::count(log.begin(), log.end(), "clear"), 3);
}

class OrdersButtonTest : public TopBarTest {
 protected:
  // Left empty on purpose for the fixture's flow: each test first picks its level through
  // `start_at`, which builds the session and HUD. Nothing from the fixture may be used before that
  // call.
  void SetUp() override {}
  // The order matters: the session is built first, then the links and the orders button attach to
  // it, and one frame lets the HUD settle before the checks.
  void start_at(std::int64_t level) {
    build(config().new_session(farm_at_level(level)));
    follow_clock();
    hud->configure_orders(*session, *clock);
    driver.step_frames(1);
  }
};

TEST_F(OrdersButtonTest, HiddenBelowTheFirstOrderLevelAndTheKeyIsSpentQuietly) {
  start_at(1);
  EXPECT_FALSE(hud->orders_unlocked());
  EXPECT_TRUE(hud->orders_button->isHidden());
  // The key must leave no trace below the unlock level, neither the orders request nor the
  // selection clear that precedes it once orders are open.
  key(Qt::Key_O);
  EXPECT_TRUE(log.empty());
}

TEST_F(OrdersButtonTest, TheBadgeCountsOpenOrdersAndTurnsGreenWhenOneCanBeDelivered) {
  start_at(3);
  ASSERT_TRUE(hud->orders_unlocked());
  EXPECT_FALSE(hud->orders_button->isHidden());
  EXPECT_TRUE(hud->orders_button->counter()->isHidden());  // no open order yet
  EXPECT_EQ(hud->orders_button->accessibleName().toStdString(), "Pedidos");
  EXPECT_EQ(hud->orders_button->toolTip().toStdString(), "Pedidos · O");

  // The board is activated before it is advanced, so that the time counts and orders can appear.
  session->orders.set_simulation_active(true);
  session->orders.advance(3600);
  const std::vector<Json> open = session->orders.active_orders();
  // Guards `open.front()` further down, which needs at least one order.
  ASSERT_FALSE(open.empty());
  // The badge has followed the board without being configured again. With nothing in stock, all
  // orders are open and none is deliverable.
  EXPECT_EQ(hud->orders_button->open_count(), static_cast<int>(open.size()));
  EXPECT_EQ(hud->orders_button->deliverable_count(), 0);
  EXPECT_EQ(hud->orders_button->counter()->text().toStdString(), std::to_string(open.size()));
  EXPECT_FALSE(hud->orders_button->counter()->isHidden());
  // The badge colour while no order can be delivered; the later check expects another one.
  EXPECT_TRUE(hud->orders_button->counter()->styleSheet().contains(QStringLiteral("#c97a2b")));

  // Stock the barn for the first order: the badge turns green.
  for (const auto& [key, quantity] : open.front()["items"].items())
    ASSERT_TRUE(session->inventory.add(session->registry->get_item(key), quantity.get<std::int64_t>()))
        << key;
  // At least one, not exactly one, because the goods added for the first order may be enough for
  // another order too.
  EXPECT_GE(hud->orders_button->deliverable_count(), 1);
  EXPECT_TRUE(hud->orders_button->counter()->styleSheet().contains(QStringLiteral("#5f9d33")));
  // Once there are counts, the accessible name states both, so the difference that the colour
  // shows is also available in words.
  EXPECT_EQ(hud->orders_button->accessibleName().toStdString(),
            brotelia::fill("Pedidos · %d abertos, %d prontos para entregar", open.size(),
                           hud->orders_button->deliverable_count()));

  // The badge stands out beyond the button's top-right corner.
  driver.step_frames(1);
  // Both geometries are in the same parent's coordinates, as the badge is a sibling of the button.
  // As its child it would be clipped at the button's edge.
  const QRect button = hud->orders_button->geometry();
  const QRect badge = hud->orders_button->counter()->geometry();
  // With a button top of 100 and a right edge of 200, the badge must have its top at 96 and its
  // right edge at 204.
  EXPECT_EQ(badge.top(), button.top() - 4);
  EXPECT_EQ(badge.right(), button.right() + 4);

  // The button and the key open the order board.
  hud->orders_panel->configure(*session, *clock);
  click(hud->orders_button);
  EXPECT_TRUE(hud->orders_panel->is_open());
  hud->orders_panel->close_shop();
  driver.step_for(0.5);
  key(Qt::Key_O);
  EXPECT_TRUE(hud->orders_panel->is_open());
  hud->orders_panel->close_shop();
  driver.step_for(0.5);
  // The click and the key leave the same pair, the selection clear first and the request second.
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "orders", "clear", "orders"}));

  // A change of the orders while a dialog is open keeps the badge beneath the dialog.
  hud->shop_panel->configure(session->shop, session->economy, session->inventory, *session->registry);
  hud->shop_panel->open_shop();
  // Sets the counts directly, so the badge is refreshed while the shop is open without having to
  // change real orders.
  hud->orders_button->show_counts(5, 1);
  // Qt paints later siblings over earlier ones, so the child order is the stacking order. The
  // badge must come right after its button, above it but below the dialog; raising it to the top
  // on a refresh would break this.
  const QObjectList order = hud->layout_root()->children();
  EXPECT_LT(order.indexOf(hud->orders_button->counter()), order.indexOf(hud->shop_panel));
  EXPECT_EQ(order.indexOf(hud->orders_button->counter()), order.indexOf(hud->orders_button) + 1);
}

class LandOfferTest : public TopBarTest {
 protected:
  // Builds its own level 3 session in place of the default one, then gives the HUD the expansion
  // rules that the offer card asks.
  void SetUp() override {
    build(config().new_session(farm_at_level(3)));
    follow_clock();
    hud->configure_expansion(session->expansion);
  }
  // The first lot for sale whose purchase check gives `wanted`.
  Ref<LandArea> lot(ExpansionSystem::Result wanted) const {
    // Owned lots are skipped by the position of their cells. The answer depends on the wallet,
    // level and pause state at the moment of the call, and it is null when no lot matches.
    for (const Ref<LandArea>& area : session->expansion.get_areas())
      if (!session->grid.is_unlocked(area->cells.position) &&
          session->expansion.validate_purchase(area->id) == wanted)
        return area;
    return nullptr;
  }
  std::string details() const { return hud->purchase_details->text().toStdString(); }
};

TEST_F(LandOfferTest, TheCardSaysWhyALotWaitsAndFollowsTheGameWithoutReopening) {
  const Ref<LandArea> locked = lot(ExpansionSystem::Result::LEVEL_LOCKED);
  ASSERT_TRUE(locked);
  // A lot that cannot be bought yet still opens the card, since the card is where the reason is
  // shown.
  hud->open_offer(locked);
  EXPECT_FALSE(hud->purchase_panel->isHidden());
  // Searched for as a part, because the card holds other lines around the reason.
  EXPECT_NE(details().find(brotelia::fill("Disponível no nível %d.", locked->required_level)),
            std::string::npos);
  EXPECT_FALSE(hud->expand_button->isEnabled());

  const Ref<LandArea> buyable = lot(ExpansionSystem::Result::SUCCESS);
  ASSERT_TRUE(buyable);
  // The second offer replaces the first on the open card; no closing is needed in between.
  hud->open_offer(buyable);
  const std::int64_t reserve = session->expansion.get_seed_reserve();
  // For a lot that can be bought the whole text is fixed: name and size, the coins that must stay
  // for seeds, then the hint of what may be found there.
  EXPECT_EQ(details(),
            brotelia::fill("%s · %d canteiros\n%s\n%s", buyable->display_name, buyable->cells.cell_count(),
                           brotelia::fill("É preciso manter %d moedas para sementes.", reserve),
                           LandDiscovery::hint_of(buyable->discovery)));
  EXPECT_EQ(hud->expand_button->text().toStdString(), brotelia::fill("Expandir · %d moedas", buyable->price));
  EXPECT_TRUE(hud->expand_button->isEnabled());

  // Paused: the reason and a disabled button, in the touch wording on touch; resuming enables it again.
  clock->set_paused(true);
  // The expansion rules have their own activity flag beside the clock, so the test switches both.
  // The open card must pick up the change by itself.
  session->expansion.set_simulation_active(false);
  EXPECT_NE(details().find("Jogo pausado. Clique em ▶ para comprar."), std::string::npos);
  EXPECT_FALSE(hud->expand_button->isEnabled());
  // Changing the pointer kind rewrites the text of the open card at once, from "Clique" to
  // "Toque".
  hud->pointer_modality(true);
  EXPECT_NE(details().find("Jogo pausado. Toque em ▶ para comprar."), std::string::npos);
  hud->pointer_modality(false);
  clock->set_paused(false);
  session->expansion.set_simulation_active(true);
  EXPECT_TRUE(hud->expand_button->isEnabled());

  // Spending down to the reserve shows the reserve's reason at once.
  ASSERT_TRUE(session->economy.spend(session->economy.get_balance() - buyable->price - reserve + 1));
  EXPECT_NE(details().find(brotelia::fill("Deixe %d moedas para comprar outra semente.", reserve)),
            std::string::npos);
  click(hud->expand_button);  // refused: nothing bought, the card stays
  EXPECT_FALSE(hud->purchase_panel->isHidden());
  EXPECT_FALSE(session->grid.is_unlocked(buyable->cells.position));

  // Any selection change closes it.
  hud->show_selection(Cell{1, 1});
  EXPECT_TRUE(hud->purchase_panel->isHidden());
}

TEST_F(LandOfferTest, ABoughtLotClosesTheCardWithItsSize) {
  const Ref<LandArea> buyable = lot(ExpansionSystem::Result::SUCCESS);
  ASSERT_TRUE(buyable);
  hud->open_offer(buyable);
  click(hud->expand_button);
  EXPECT_TRUE(session->grid.is_unlocked(buyable->cells.position));
  EXPECT_TRUE(hud->purchase_panel->isHidden());
  // The remembered cell is reset as well, so a closed card no longer points at the lot just
  // bought.
  EXPECT_EQ(hud->purchase_cell, FarmGrid::INVALID_CELL);
  EXPECT_EQ(status(), brotelia::fill("Ilha ampliada! +%d canteiros.", buyable->cells.cell_count()));
  // Compared with the wallet itself, so the label has to show the balance after the price was
  // taken.
  EXPECT_EQ(text_of("CoinsLabel"), std::to_string(session->economy.get_balance()));
}

// Checks the wording alone, on a HUD without a session, so `expansion_reason` must answer from the
// result and not from a running game.
TEST(LandOfferReasons, EveryResultHasItsText) {
  using R = ExpansionSystem::Result;
  FakeFrameDriver driver;
  TweenSystem tweens;
  FarmInputHints hints;
  // Declared before the HUD, so it outlives it: locals are destroyed in reverse order, and the HUD
  // leaves its parent first.
  QWidget host;
  FarmHUD hud(&host, driver, tweens, &hints);
  const std::vector<std::pair<R, std::string>> cases = {
      {R::PAUSED, "Jogo pausado. Clique em ▶ para comprar."},
      {R::NOT_ADJACENT, "Expanda primeiro uma margem vizinha."},
      {R::INSUFFICIENT_COINS, "Moedas insuficientes. Venda sua colheita."},
      {R::ALREADY_OWNED, "Esta margem já faz parte da ilha."},
      {R::BUSY, "Concluindo compra."},
      {R::LEVEL_LOCKED, "Alcance o nível indicado para comprar."},
      {R::UNKNOWN_AREA, "Margem indisponível."},
      {R::UNAVAILABLE, "Margem indisponível."},
  };
  for (const auto& [result, text] : cases)
    EXPECT_EQ(hud.land_offer->expansion_reason(result).toStdString(), text);
}

}  // namespace
}  // namespace brotelia::hud_test
namespace brotelia::hud_test {
namespace {

TEST_F(LandOfferTest, TheCardIsTallEnoughForItsWrappedText) {
  // Both pointer kinds are tried because the touch variant may size its controls differently;
  // `touch` is printed on a failure to tell the rounds apart.
  for (bool touch : {false, true}) {
    hud->pointer_modality(touch);
    hud->open_offer(lot(ExpansionSystem::Result::SUCCESS));
    driver.step_frames(2);
    // Qt delivers layout requests as posted events. They are handled between the frames, so the
    // heights below are those of the finished layout and not of an earlier pass.
    QCoreApplication::processEvents();
    driver.step_frames(1);
    QWidget* card = hud->purchase_panel;
    EXPECT_EQ(card->width(), HudLandOffer::WIDTH);
    // The width is fixed, so longer text can only grow downwards: the height must reach what the
    // wrapped content needs at that width.
    EXPECT_GE(card->height(), card->heightForWidth(card->width()));
    QLabel* details = hud->purchase_details;
    EXPECT_GE(details->height(), details->heightForWidth(details->width())) << touch;
    EXPECT_GE(hud->expand_button->height(), hud->expand_button->minimumSizeHint().height()) << touch;
  }
}

}  // namespace
}  // namespace brotelia::hud_test
