// What the HUD shows around building, over the real rules and the packaged content: the placement label
// (texts per mode and input mode, the refusal texts, hiding under a dialog), the spend receipts, the
// object context menu (buttons, focus, costs, pause, a vanished object) and the storage toast.
#include <QLabel>
#include <QPushButton>

#include "core/text.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/economy/economy_system.h"
#include "features/interaction/interaction_controller.h"
#include "features/inventory/inventory_system.h"
#include "features/progression/progression_system.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/building_placement_hud.h"
#include "features/ui/hud/farm_object_menu.h"
#include "features/ui/hud/farm_storage_toast.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

// Drives the placement label, the object menu and the storage toast from one session and one
// controller. A test changes the rules or the tool, steps the frame driver so that the widgets
// catch up, then reads their texts and visibility; a few calls, such as reason() and
// result_text(), are read without a step. Pausing goes through set_simulation_active on the
// building system, and an open shop panel stands for any dialog. The helpers buy, find and count
// what the tests need.
class BuildingHud : public HudTest {
 public:
  // The base fixture runs first because everything below uses its session and HUD. Building must
  // be active, since a paused simulation turns the refusals into "Jogo pausado". The controller is
  // configured before the placement label receives it.
  void SetUp() override {
    HudTest::SetUp();
    session->buildings.set_simulation_active(true);
    controller.registry = session->registry;
    controller.buildings = &session->buildings;
    controller.configure(&session->grid, nullptr, &session->farming, crop("carrot"));
    hud->placement_hud->configure(*session, controller, nullptr, nullptr, hud->hotbar_dock);
    hud->object_menu->configure(*session, nullptr, nullptr);
    hud->storage_toast->configure(*session);
    heard.emplace_back(hud->object_menu->close_requested.connect([this] { ++closes; }));
  }
  // Dialogs are closed from the top down, and the 0.3 s of frames lets them finish closing. The
  // connections go before the base teardown, so no callback holding this fixture is still attached
  // by then.
  void TearDown() override {
    while (FarmModal::top()) FarmModal::top()->close_shop();
    driver.step_for(0.3);
    heard.clear();
    HudTest::TearDown();
  }
  Ref<PlaceableDefinition> placeable(const std::string& id) { return objects().catalog()->find(id); }
  IslandObjects& objects() { return *session->grid.objects(); }
  // Adds the XP of the current level on each pass until the level is reached; a player already
  // there gets nothing. A failed ASSERT leaves this helper only, not the test that called it.
  void reach_level(std::int64_t level) {
    while (session->progression.level() < level) {
      ASSERT_TRUE(session->progression.add_xp(
          session->progression.config->xp_for_level(session->progression.level()), "test"));
    }
  }
  // Buys and places a kind at the first spot that takes it.
  std::string build(const std::string& kind) {
    const Ref<PlaceableDefinition> definition = placeable(kind);
    // Only the materials are handed out, in exactly the amounts of the cost. The coins come from
    // the session's own balance, so call this before emptying it.
    for (const auto& [item, count] : definition->cost_materials) {
      session->inventory.add(session->registry->get_item(item), count);
    }
    // Tries the cells row by row from {0, 0}. When none takes the building the result is an empty
    // id, which callers can test for.
    for (int z = 0; z < session->grid.depth(); ++z) {
      for (int x = 0; x < session->grid.width(); ++x) {
        if (session->buildings.can_place(definition, {x, z}))
          return session->buildings.place(definition, {x, z});
      }
    }
    return {};
  }
  // Takes a definition id and gives the id of a placed instance, or an empty string when there is
  // none.
  std::string first_of(const std::string& kind) {
    for (const std::string& id : objects().placed_ids()) {
      if (objects().definition_id_of(id) == kind) return id;
    }
    return {};
  }
  BuildingPlacementHUD& label() { return *hud->placement_hud; }
  FarmObjectMenu& menu() { return *hud->object_menu; }
  static std::string s(const QString& text) { return text.toStdString(); }
  std::vector<QWidget*> chips() {
    std::vector<QWidget*> out;
    // findChildren searches the whole subtree, so the parent check keeps just the chips sitting
    // directly in the cost row.
    for (QWidget* w : label().costs->findChildren<QWidget*>(QStringLiteral("CostChip"))) {
      if (w->parentWidget() == label().costs) out.push_back(w);
    }
    return out;
  }
  std::vector<QWidget*> receipts() {
    std::vector<QWidget*> out;
    // Receipts are counted the same way, by direct parent, so nested widgets cannot raise the
    // number.
    for (QWidget* w : label().receipts->findChildren<QWidget*>(QStringLiteral("SpendReceipt"))) {
      if (w->parentWidget() == label().receipts) out.push_back(w);
    }
    return out;
  }

  InteractionController controller;
  // Close requests heard from the object menu, counted by the connection made in SetUp.
  int closes = 0;
  std::vector<ScopedConnection> heard;
};

TEST_F(BuildingHud, ANewSmallBuildingShowsItsCostsTheHintAgainAndTheRotateButton) {
  // The bench unlocks at level 6.
  reach_level(6);
  controller.begin_build(placeable("bench"));
  driver.step();
  ASSERT_TRUE(label().panel->isVisible());
  EXPECT_TRUE(label().is_preview_active());
  EXPECT_EQ(s(label().title_label->text()), "Banco de jardim");
  const std::vector<QWidget*> row = chips();
  ASSERT_EQ(row.size(), 2u);
  // The coin chip comes first and carries no item id; the material chips follow with theirs. For
  // the bench that is 45 coins, then 3 wood.
  EXPECT_EQ(row[0]->property("item").toString(), QString());
  EXPECT_EQ(row[0]->property("amount").toLongLong(), 45);
  EXPECT_EQ(row[1]->property("item").toString(), QStringLiteral("wood"));
  EXPECT_EQ(row[1]->property("amount").toLongLong(), 3);
  EXPECT_EQ(s(label().hint->text()), "Clique para colocar outro · Esc ou Cancelar sai");
  EXPECT_TRUE(label().rotate_button->isVisible());
  EXPECT_EQ(s(label().rotate_button->text()), "Girar · R");
  // The ghost stands nowhere yet: the refusal says so.
  EXPECT_EQ(s(label().reason_label->text()), "Fora da ilha");
  // Touch mode drops the keys from the texts: no Esc in the hint and no R on the rotate button.
  hints.set_touch(true);
  driver.step();
  EXPECT_EQ(s(label().hint->text()), "Toque para colocar outro · Cancelar sai");
  EXPECT_EQ(s(label().rotate_button->text()), "Girar");
  // A dialog hides the label at once, placement or not.
  hud->shop_panel->open_shop();
  driver.step();
  EXPECT_FALSE(label().panel->isVisible());
  hud->shop_panel->close_shop();
  // The label returns once the dialog has had time to close, because the tool stayed active
  // beneath it.
  driver.step_for(0.3);
  EXPECT_TRUE(label().panel->isVisible());
  controller.cancel_tool();
  driver.step();
  EXPECT_FALSE(label().panel->isVisible());
}

TEST_F(BuildingHud, LargerBuildingsFencesRestoresAndMovesShowTheirOwnLabel) {
  reach_level(6);
  controller.begin_build(placeable("chicken_coop"));
  driver.step();
  // Unlike the bench, the coop's hint does not offer to place another.
  EXPECT_EQ(s(label().hint->text()), "Esc ou Cancelar sai");
  controller.begin_build(placeable("fence"));
  driver.step();
  EXPECT_FALSE(label().rotate_button->isVisible());

  // Restoring is free and never refused for its cost.
  const std::string coop = build("chicken_coop");
  ASSERT_FALSE(coop.empty());
  // Removing the coop puts it in storage, and its id is then passed to begin_build to restore that
  // instance. The balance is emptied in between, so a cost check would show up as a refusal about
  // coins instead of "Fora da ilha".
  ASSERT_TRUE(session->buildings.remove(coop));
  session->economy.spend(session->economy.get_balance());
  controller.begin_build(placeable("chicken_coop"), coop);
  driver.step();
  EXPECT_NE(label().panel->findChild<QLabel*>(QStringLiteral("PlacementFree")), nullptr);
  EXPECT_TRUE(chips().empty());
  EXPECT_EQ(s(label().hint->text()), "Esc ou Cancelar sai");
  EXPECT_EQ(s(label().reason()), "Fora da ilha");
  // reason() is read without a step and already reports the pause, which takes precedence over the
  // ghost's position.
  session->buildings.set_simulation_active(false);
  EXPECT_EQ(s(label().reason()), "Jogo pausado");
  session->buildings.set_simulation_active(true);
  controller.cancel_tool();

  // Moving shows no cost row; where it stands now it fits.
  const std::string market = first_of("market");
  controller.begin_move(market);
  driver.step();
  ASSERT_TRUE(label().panel->isVisible());
  EXPECT_FALSE(label().costs->isVisible());
  EXPECT_EQ(s(label().hint->text()), "Esc ou Cancelar sai");
  // The market's own cells do not count as occupied while it is being moved, so there is no
  // refusal.
  EXPECT_EQ(s(label().reason()), "");
  session->buildings.set_simulation_active(false);
  EXPECT_EQ(s(label().reason()), "Jogo pausado");
}

TEST_F(BuildingHud, RefusalsReadAsThePlayerExpects) {
  using R = BuildSystem::PlacementResult;
  // Emptying the balance first makes the 44 coins exact. The bench costs 45, so 1 is missing and
  // the text is singular; the fountain lacks 556, which puts its price at 600.
  session->economy.spend(session->economy.get_balance());
  ASSERT_TRUE(session->economy.earn(44));
  const Ref<PlaceableDefinition> bench = placeable("bench");
  const Ref<PlaceableDefinition> fountain = placeable("fountain");  // 20 stone, 10 brick
  // With 17 of the 20 stones, 3 are missing. The text names the stone alone, though the fountain
  // needs brick too.
  session->inventory.add(session->registry->get_item("stone"), 17);
  struct Case {
    R result;
    Ref<PlaceableDefinition> definition;
    const char* text;
  };
  const Case cases[] = {
      {R::SUCCESS, bench, ""},
      {R::OUTSIDE, bench, "Fora da ilha"},
      {R::TILLED, bench, "Solo arado"},
      {R::WATER, bench, "Água"},
      {R::OCCUPIED, bench, "Ocupado"},
      {R::PAUSED, bench, "Jogo pausado"},
      {R::LOCKED, bench, "Nível 6"},
      {R::NO_COINS, bench, "Falta 1 moeda"},
      {R::NO_COINS, fountain, "Faltam 556 moedas"},
      {R::NO_MATERIALS, fountain, "Faltam 3 pedras"},
      {R::LIMIT, bench, "Limite de objetos atingido"},
      {R::UNAVAILABLE, bench, "Construção indisponível"},
  };
  // The results are passed in directly, so each text is checked without bringing about the refusal
  // itself. Amounts still come from the session's balance and inventory.
  for (const Case& c : cases) EXPECT_EQ(s(label().result_text(c.result, c.definition)), c.text) << c.text;
  // Now 19 of 20 stones are held, and both verb and noun turn singular.
  session->inventory.add(session->registry->get_item("stone"), 2);
  EXPECT_EQ(s(label().result_text(R::NO_MATERIALS, fountain)), "Falta 1 pedra");
}

TEST_F(BuildingHud, SpendReceiptsKeepAtMostSixAndVanishAfterThreeQuartersOfASecond) {
  reach_level(6);
  const std::string bench = build("bench");
  ASSERT_FALSE(bench.empty());
  driver.step();
  // The purchase itself showed one: coins and wood.
  ASSERT_EQ(receipts().size(), 1u);
  EXPECT_EQ(receipts()[0]->findChildren<QWidget*>(QStringLiteral("ReceiptChip")).size(), 2u);
  // With the purchase's receipt these make seven, so one has to go to keep the limit of six.
  for (int i = 0; i < 6; ++i) label().show_spend(bench);
  EXPECT_EQ(receipts().size(), 6u);
  // Nothing for a free building or an unknown instance.
  label().show_spend(first_of("barn"));
  label().show_spend("nothing_1");
  EXPECT_EQ(receipts().size(), 6u);
  // 0.8 s is just past the 0.75 s a receipt lasts.
  driver.step_for(0.8);
  EXPECT_TRUE(receipts().empty());
}

TEST_F(BuildingHud, TheObjectMenuOffersWhatTheObjectAllows) {
  reach_level(6);
  const std::string bench = build("bench");
  menu().show_object(bench);
  driver.step();
  ASSERT_TRUE(menu().isVisible());
  // isVisibleTo asks whether the button would show inside the menu, whatever the state of the
  // widgets above the menu.
  EXPECT_FALSE(menu().open_button->isVisibleTo(&menu()));
  EXPECT_TRUE(menu().move_button->isEnabled());
  // Focus goes to the first action on offer: moving for the bench, opening for the coop below,
  // which has a dialog.
  EXPECT_TRUE(menu().move_button->hasFocus());
  // No upgrades: the upgrade button says so and there is no cost.
  EXPECT_FALSE(menu().upgrade_button->isEnabled());
  EXPECT_EQ(s(menu().upgrade_button->toolTip()), "Melhorar\nSem melhorias disponíveis.");
  EXPECT_FALSE(menu().cost_label->isVisibleTo(&menu()));
  EXPECT_EQ(s(menu().store_button->toolTip()),
            "Guardar · sem reembolso\nGuardar não reembolsa moedas ou materiais.");

  // A building with a dialog and an upgrade above the player's level.
  const std::string coop = build("chicken_coop");
  menu().show_object(coop);
  driver.step();
  EXPECT_TRUE(menu().open_button->isVisibleTo(&menu()));
  EXPECT_TRUE(menu().open_button->hasFocus());
  // The player is at level 6 and the upgrade needs level 10, so the cost is shown while the button
  // stays disabled.
  EXPECT_EQ(s(menu().cost_label->text()), "Nível 10 · Custo: 300 moedas · Madeira ×12 · Pedra ×6");
  EXPECT_FALSE(menu().upgrade_button->isEnabled());

  // Paused: only opening is possible, and the cost says why.
  session->buildings.set_simulation_active(false);
  driver.step();
  EXPECT_FALSE(menu().move_button->isEnabled());
  EXPECT_FALSE(menu().store_button->isEnabled());
  EXPECT_TRUE(menu().open_button->isEnabled());
  // The pause is added as a last line, so the cost itself stays readable above it.
  EXPECT_TRUE(s(menu().cost_label->text()).ends_with("\nJogo pausado")) << s(menu().cost_label->text());

  // The store notice shows in touch mode only.
  EXPECT_FALSE(menu().store_notice->isVisibleTo(&menu()));
  // No step follows: the notice reacts to the input mode change itself.
  hints.set_touch(true);
  EXPECT_TRUE(menu().store_notice->isVisibleTo(&menu()));

  // A dialog hides the menu; a vanished object asks to close it.
  session->buildings.set_simulation_active(true);
  hud->shop_panel->open_shop();
  menu().refresh();
  EXPECT_FALSE(menu().isVisible());
  hud->shop_panel->close_shop();
  driver.step_for(0.3);
  // The menu keeps its object while a dialog hides it, so a refresh alone brings it back.
  menu().refresh();
  EXPECT_TRUE(menu().isVisible());
  ASSERT_TRUE(session->buildings.remove(coop));
  driver.step();
  // The menu may ask more than once, so only a minimum is checked.
  EXPECT_GE(closes, 1);
  EXPECT_FALSE(menu().isVisible());
  menu().show_object({});
  EXPECT_FALSE(menu().isVisible());
}

TEST_F(BuildingHud, TheMenuButtonsAskForTheirActions) {
  reach_level(6);
  const std::string coop = build("chicken_coop");
  std::vector<std::string> asked;
  heard.emplace_back(
      menu().open_requested.connect([&](const std::string& id) { asked.push_back("open " + id); }));
  heard.emplace_back(
      menu().move_requested.connect([&](const std::string& id) { asked.push_back("move " + id); }));
  heard.emplace_back(
      menu().store_requested.connect([&](const std::string& id) { asked.push_back("store " + id); }));
  menu().show_object(coop);
  driver.step();
  // The buttons only announce the action with the object's id; nothing here moves or stores the
  // coop, so all four can be clicked in turn. The close count of 1 shows that the other three did
  // not ask for closing.
  click(menu().open_button);
  click(menu().move_button);
  click(menu().store_button);
  click(menu().close_button);
  EXPECT_EQ(asked, (std::vector<std::string>{"open " + coop, "move " + coop, "store " + coop}));
  EXPECT_EQ(closes, 1);
}

TEST_F(BuildingHud, TheStorageToastCountsDownAndHidesWithTheReceipt) {
  FarmStorageToast& toast = *hud->storage_toast;
  const std::string market = first_of("market");
  // Storing an object opens the 5 s in which it can be undone, and the toast follows that time.
  ASSERT_TRUE(session->buildings.remove(market));
  driver.step();
  ASSERT_TRUE(toast.isVisible());
  EXPECT_EQ(s(toast.message->text()), "No depósito: Barraca da feira · 5 s");
  EXPECT_TRUE(toast.undo_button->isEnabled());
  EXPECT_EQ(toast.y(), FarmStorageToast::TOP);
  // 5 − 2.2 leaves 2.8 s, shown rounded up as 3.
  session->buildings.advance_undo(2.2);
  driver.step();
  EXPECT_EQ(s(toast.message->text()), "No depósito: Barraca da feira · 3 s");
  // A pause disables undo but leaves the toast up, with the reason in the tooltip.
  session->buildings.set_simulation_active(false);
  driver.step();
  EXPECT_FALSE(toast.undo_button->isEnabled());
  EXPECT_EQ(s(toast.undo_button->toolTip()), "Jogo pausado");
  session->buildings.set_simulation_active(true);
  hud->shop_panel->open_shop();
  driver.step();
  EXPECT_FALSE(toast.isVisible());
  hud->shop_panel->close_shop();
  driver.step_for(0.3);
  EXPECT_TRUE(toast.isVisible());
  // 2.2 + 3.0 = 5.2 s is past the 5 s, so the undo has lapsed and the toast goes.
  session->buildings.advance_undo(3.0);
  driver.step();
  EXPECT_FALSE(toast.isVisible());
}

}  // namespace
}  // namespace brotelia::hud_test
