// Save and continue in the real window: the order dialog's rows and the barn's quality tiles stand
// where they stood before the window was closed, though the save hands back their keys sorted.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/farm_play_fixture.h"
#include "features/orders/order_board.h"
#include "features/orders/placed_order.h"
#include "features/progression/progression_system.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/farm_orders_panel.h"

namespace brotelia {
namespace {

class ContinuedRows : public FarmPlayFixture {
 protected:
  void shot(const char* what) { save_shot(QStringLiteral("continued_rows_%1.png").arg(QLatin1String(what))); }

  // The item rows of the card that shows the order, top to bottom, as the dialog draws them.
  std::vector<std::string> order_rows(std::int64_t id) {
    key(Qt::Key_O);
    settle();
    EXPECT_TRUE(hud->orders_panel->isVisible());
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& card : hud->orders_panel->cards()) {
      if (card->order_id != id) continue;
      for (const auto& row : card->item_rows) {
        if (row.row->isVisible())
          rows.emplace_back(row.row->mapTo(window.get(), QPoint()).y(), row.label->text().toStdString());
      }
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> labels;
    for (const auto& [y, label] : rows) labels.push_back(label);
    return labels;
  }

  // The quality tiles of the barn's products tab in reading order (row by row, left to right).
  std::vector<std::string> barn_tiles() {
    std::string barn;
    for (const std::string& id : farm().grid.objects()->placed_ids())
      if (farm().grid.objects()->definition_id_of(id) == "barn") barn = id;
    EXPECT_FALSE(barn.empty());
    // The level-up notice and a tip card stand over the barn until they are put away.
    for (const char* name : {"CloseUnlock", "UnderstoodTip"}) {
      QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
      if (control && control->isVisible()) {
        click_control(name);
        frames(20);
      }
    }
    click_object(barn);
    settle();
    EXPECT_TRUE(hud->barn_panel->isVisible());
    std::vector<std::tuple<int, int, std::string>> tiles;
    for (QWidget* tile : hud->barn_panel->findChildren<QWidget*>()) {
      const QString name = tile->objectName();
      if (!name.startsWith(QStringLiteral("Item_")) || !name.contains(QLatin1Char('@')) || !tile->isVisible())
        continue;
      const QPoint at = tile->mapTo(window.get(), QPoint());
      tiles.emplace_back(at.y(), at.x(), name.mid(5).toStdString());
    }
    std::sort(tiles.begin(), tiles.end());
    std::vector<std::string> names;
    for (const auto& [y, x, name] : tiles) names.push_back(name);
    return names;
  }
};

TEST_F(ContinuedRows, OrderRowsAndBarnTilesKeepTheirPlaces) {
  FarmSession& s = farm();
  while (s.progression.level() < 5)
    ASSERT_TRUE(s.progression.add_xp(s.progression.config->xp_for_level(s.progression.level()), "test"));
  // Made potato, wheat, carrot; a save sorts them carrot, potato, wheat; the products list carrot first.
  for (const auto& [item, quality] : {std::pair{"potato", ItemQuality::GOLD},
                                      {"wheat", ItemQuality::SILVER},
                                      {"carrot", ItemQuality::SILVER}})
    ASSERT_TRUE(s.inventory.add(s.registry->get_item(item), 2, true, quality));
  wait_game(2.0);  // the board's first orders arrive
  // Drawn stone, wood, brick; a save sorts them brick, stone, wood.
  const Json board = order_test::with_order(s.orders, *s.registry, "restoration_materials",
                                            {{"stone", 5}, {"wood", 4}, {"brick", 6}}, s.progression.level());
  ASSERT_TRUE(board.is_object());
  ASSERT_TRUE(s.orders.restore(board));
  std::int64_t id = 0;
  for (const Json& slot : board["slots"])
    if (id == 0 && !slot["order"].empty()) id = slot["order"]["id"].get<std::int64_t>();

  const std::vector<std::string> rows = order_rows(id);
  EXPECT_EQ(rows, (std::vector<std::string>{"Madeira ×4 · você tem 0", "Pedra ×5 · você tem 0",
                                            "Tijolo ×6 · você tem 0"}));
  shot("orders_before");
  key(Qt::Key_Escape);
  settle();
  const std::vector<std::string> tiles = barn_tiles();
  EXPECT_EQ(tiles, (std::vector<std::string>{"carrot@silver", "wheat@silver", "potato@gold"}));
  shot("barn_before");
  key(Qt::Key_Escape);
  settle();

  // Closed (which saves) and started again.
  ASSERT_TRUE(main->handle_close_request());
  ASSERT_NO_FATAL_FAILURE(restart_scene());
  ASSERT_EQ(farm().orders.get_order(Json(id))["items"].begin().key(), "brick");  // sorted on reading
  EXPECT_EQ(order_rows(id), rows);
  shot("orders_after");
  key(Qt::Key_Escape);
  settle();
  EXPECT_EQ(barn_tiles(), tiles);
  shot("barn_after");
}

}  // namespace
}  // namespace brotelia
