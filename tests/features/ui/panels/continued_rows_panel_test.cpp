// Save and continue must not move rows around. A save writes every object's keys sorted, so a
// continued farm gets back its barn stacks and each order's goods in another order than the one they
// were made or drawn in; the orders dialog and the barn list them in catalogue order, the same before
// and after. The farm here holds goods whose making order, sorted order and catalogue order all differ.
#include <QLabel>
#include <QPushButton>

#include "features/inventory/item_quality.h"
#include "features/orders/order_board.h"
#include "features/orders/placed_order.h"
#include "features/save/farm_save_codec.h"
#include "features/save/save_file_form.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/farm_orders_panel.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "production_fixture.h"

namespace brotelia::panel_test {
namespace {

struct ContinuedRowsTest : ProductionTest {
  std::unique_ptr<FarmSession> continued;

  // An order for building materials with its goods in the order given, put in the first occupied slot.
  std::int64_t place_materials_order(const StackOrder::Stacks& goods) {
    const Json board = order_test::with_order(farm->orders, *farm->registry, "restoration_materials", goods,
                                              farm->progression.level());
    EXPECT_TRUE(board.is_object());
    if (!board.is_object()) return 0;
    EXPECT_TRUE(farm->orders.restore(board))
        << OrderBoard::validate_snapshot(board, *farm->registry, farm->progression.level());
    for (const Json& slot : board["slots"]) {
      if (!slot["order"].empty()) return slot["order"]["id"].get<std::int64_t>();
    }
    return 0;
  }

  // Saved to the file's bytes, read back and continued, as the start screen's "Continuar" does.
  void save_and_continue() {
    std::unique_ptr<FarmSaveCodec> codec = packaged::PackagedConfig::get().codec();
    const std::string bytes = SaveFileForm::encode(codec->capture(*farm, 100.0, false));
    std::optional<Json> read = SaveFileForm::decode(bytes);
    ASSERT_TRUE(read);
    continued = codec->create_session(*read);
    ASSERT_NE(continued, nullptr);
    continued->orders.set_simulation_active(true);
  }

  struct OrderRows {
    std::vector<std::string> labels;
    std::string deliver_tip;
  };
  OrderRows order_rows(FarmSession& session, std::int64_t id) {
    auto* dialog = new FarmOrdersPanel(root, driver, tweens);
    dialog->configure(session, *clock);
    dialog->open_orders();
    driver.step_for(0.3);
    OrderRows rows;
    for (const auto& card : dialog->cards()) {
      if (card->order_id != id) continue;
      for (const auto& row : card->item_rows) {
        if (!row.row->isHidden()) rows.labels.push_back(s(row.label->text()));
      }
      rows.deliver_tip = s(card->deliver->toolTip());
    }
    dialog->close_shop();
    driver.step_for(0.3);
    return rows;
  }

  std::vector<std::string> barn_tiles(FarmSession& session) {
    auto* barn = new FarmShopPanel(root, driver, tweens, true);
    barn->configure(session.shop, session.economy, session.inventory, *session.registry);
    std::vector<std::string> shown = barn->inventory_panel->shown_stacks();
    barn->deleteLater();
    return std::vector<std::string>(
        shown.begin() + static_cast<long>(barn->inventory_panel->products().size()), shown.end());
  }
};

TEST_F(ContinuedRowsTest, OrderRowsStayInCatalogueOrderAcrossAContinue) {
  reach_level(5);  // the materials orders open
  farm->orders.advance(0.1);
  // Drawn as stone, wood, brick; the file sorts them brick, stone, wood; the catalogue lists wood first.
  const std::int64_t id = place_materials_order({{"stone", 5}, {"wood", 4}, {"brick", 6}});
  ASSERT_NE(id, 0);
  stock("wood", 1, ItemQuality::SILVER);  // short of everything, then...
  const OrderRows before_short = order_rows(*farm, id);
  EXPECT_EQ(before_short.labels, (std::vector<std::string>{"Madeira ×4 · você tem 1", "Pedra ×5 · você tem 0",
                                                           "Tijolo ×6 · você tem 0"}));
  EXPECT_EQ(before_short.deliver_tip, "Falta: Madeira ×3, Pedra ×5, Tijolo ×6");
  // ...with enough of all, the tooltip names what delivering takes, in the same order.
  stock("brick", 6);
  stock("stone", 5);
  stock("wood", 3);
  const OrderRows before = order_rows(*farm, id);
  ASSERT_EQ(before.labels.size(), 3u);
  EXPECT_EQ(before.deliver_tip, "Usa: Madeira ×3, Madeira · Prata ×1, Pedra ×5, Tijolo ×6");

  ASSERT_NO_FATAL_FAILURE(save_and_continue());
  const Json saved_items = continued->orders.get_order(Json(id))["items"];
  ASSERT_EQ(saved_items.begin().key(), "brick");  // the fault's cause: keys back in sorted order
  const OrderRows after = order_rows(*continued, id);
  EXPECT_EQ(after.labels, before.labels);
  EXPECT_EQ(after.deliver_tip, before.deliver_tip);
}

TEST_F(ContinuedRowsTest, BarnQualityTilesStayInTheProductsOrderAcrossAContinue) {
  // Made potato, wheat, carrot; sorted carrot, potato, wheat; the products list carrot, wheat, potato.
  stock("potato", 2, ItemQuality::GOLD);
  stock("wheat", 3, ItemQuality::SILVER);
  stock("carrot", 4, ItemQuality::DIAMOND);
  stock("carrot", 1, ItemQuality::SILVER);
  const std::vector<std::string> expected = {"carrot@silver", "carrot@diamond", "wheat@silver",
                                             "potato@gold"};
  EXPECT_EQ(barn_tiles(*farm), expected);
  ASSERT_NO_FATAL_FAILURE(save_and_continue());
  ASSERT_EQ(continued->inventory.get_stacks().front().first, "carrot@diamond");  // sorted on reading
  EXPECT_EQ(barn_tiles(*continued), expected);
}

}  // namespace
}  // namespace brotelia::panel_test
