// The order-board view over the packaged farm: a card per active order, the bell that rings while an
// order can be delivered (and stands while the game is paused), and the delivery celebration that
// waits for the orders dialog to close.
#include "features/rendering/order_board_view.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "engine/fake_frame_driver.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh_node.h"
#include "engine/render/text_label.h"
#include "features/ui/farm_modal.h"
#include "production_fixture.h"

namespace brotelia {
namespace {

using world_test::ProductionFarm;

class OrderBoardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = farm.build("order_board");
    ASSERT_FALSE(board.empty());
    farm.session->orders.advance(0.5);  // the first orders
    ASSERT_FALSE(farm.session->orders.active_orders().empty());
  }
  // Puts the goods of the first active order into the barn.
  Json stock_first_order() {
    const Json order = farm.session->orders.active_orders().front();
    for (const auto& [item, quantity] : order["items"].items())
      farm.stock(item, quantity.get<std::int64_t>());
    return order;
  }
  std::vector<TextLabel*> burst_labels() const {
    std::vector<TextLabel*> labels;
    for (const auto& child : farm.boards->children()) {
      if (child->name() != "OrderDelivered") continue;
      for (const auto& part : child->children())
        if (auto* l = dynamic_cast<TextLabel*>(part.get())) labels.push_back(l);
    }
    return labels;
  }
  int bursts() const {
    int n = 0;
    for (const auto& child : farm.boards->children()) n += child->name() == "OrderDelivered";
    return n;
  }
  ProductionFarm farm;
  std::string board;
};

TEST_F(OrderBoardViewTest, ACardShowsForEachActiveOrderUpToThree) {
  EXPECT_EQ(farm.boards->board_ids(), std::vector<std::string>{board});
  const auto active = [&] { return int(farm.session->orders.active_orders().size()); };
  EXPECT_EQ(farm.boards->visible_cards(board), std::min(3, active()));
  while (active() > 0) {
    ASSERT_TRUE(farm.session->orders.decline(farm.session->orders.active_orders().front()));
    EXPECT_EQ(farm.boards->visible_cards(board), std::min(3, active()));
  }
  EXPECT_EQ(farm.boards->visible_cards(board), 0);
  EXPECT_EQ(farm.boards->visible_cards("no_such_board"), 0);
  // A model rebuilt by the scenery is let go until the next refresh finds the new one.
  farm.scenery->refresh_instance(board);
  farm.boards->refresh_cards();
  farm.frames(0.1f);
  EXPECT_EQ(farm.boards->visible_cards(board), 0);
  farm.boards->refresh();
  EXPECT_EQ(farm.boards->visible_cards(board), 0);
  EXPECT_FALSE(farm.scenery->models().at(board)->find_child("Card_01_Cream")->visible());
}

TEST_F(OrderBoardViewTest, TheBellRingsWhileAnOrderCanBeDeliveredAndStandsWhilePaused) {
  EXPECT_FALSE(farm.boards->can_deliver());
  farm.frames(3.0f);
  EXPECT_FALSE(farm.boards->is_ringing());
  stock_first_order();
  EXPECT_TRUE(farm.boards->can_deliver());
  farm.frames(2.7f);
  EXPECT_TRUE(farm.boards->is_ringing());
  auto* bell = farm.scenery->models().at(board)->find<MeshNode>("Bell");
  ASSERT_NE(bell, nullptr);
  // Mid-swing the bell hangs off its rest pose; paused, it holds still and nothing rings.
  farm.frames(0.1f);
  farm.clock.set_paused(true);
  EXPECT_FALSE(farm.boards->can_deliver());
  const QQuaternion held = bell->rotation();
  farm.frames(5.0f);
  EXPECT_EQ(bell->rotation(), held);
  EXPECT_TRUE(farm.boards->is_ringing());
  farm.clock.set_paused(false);
  farm.frames(0.8f);
  EXPECT_FALSE(farm.boards->is_ringing());
  EXPECT_NEAR(std::abs(QQuaternion::dotProduct(held, bell->rotation())), 1.0, 0.2);
  // The swing dies away onto the rest pose.
  farm.frames(1.0f);
  EXPECT_FLOAT_EQ(farm.boards->swing_angle(), 0.0f);

  // A refresh in mid-swing keeps the bell's true rest: it comes back upright.
  const QMatrix4x4 rest = bell->transform();
  farm.boards->ring();
  farm.frames(0.15f);
  ASSERT_NE(bell->transform(), rest);
  farm.boards->refresh();
  for (int i = 0; i < 60 && farm.boards->is_ringing(); ++i) farm.frames(1.0f / 30);
  ASSERT_FALSE(farm.boards->is_ringing());
  EXPECT_TRUE(qFuzzyCompare(bell->transform(), rest));

  farm.boards->reduced_motion = true;
  farm.frames(6.0f);
  EXPECT_FALSE(farm.boards->is_ringing());
}

TEST_F(OrderBoardViewTest, ADeliveryIsCelebratedWithItsCoinsAndReputation) {
  const Json order = stock_first_order();
  const std::int64_t coins = order["reward_coins"].get<std::int64_t>();
  ASSERT_GT(coins, 0);
  ASSERT_TRUE(farm.session->orders.deliver(order));
  EXPECT_EQ(bursts(), 1);
  EXPECT_TRUE(farm.boards->is_ringing());
  const auto labels = burst_labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text.toStdString(), "+" + std::to_string(coins));
  EXPECT_EQ(labels[0]->font_size, 40);
  EXPECT_EQ(labels[1]->text.toStdString(), "+1 reputação");
  EXPECT_EQ(labels[1]->font_size, 28);
  EXPECT_EQ(labels[1]->outline_size, 10);
  EXPECT_FALSE(labels[1]->depth_test);
  int thrown = 0;
  for (const auto& child : farm.boards->find_child("OrderDelivered")->children())
    thrown += child->name() == "DeliveredCoin";
  EXPECT_EQ(thrown, OrderBoardView::coin_count(coins));
  const float start = labels[1]->position().y();
  farm.tween(0.6f);
  EXPECT_GT(labels[1]->position().y(), start + 0.3f);
  farm.tween(1.2f);
  EXPECT_EQ(bursts(), 0);  // freed after 1.6 seconds
}

TEST(OrderBoardCoins, TheCoinsFollowTheReward) {
  const std::pair<std::int64_t, int> cases[] = {{0, 0},   {-5, 0},  {1, 3},   {100, 3},
                                                {160, 4}, {300, 7}, {5000, 7}};
  for (const auto& [reward, coins] : cases) EXPECT_EQ(OrderBoardView::coin_count(reward), coins) << reward;
}

TEST_F(OrderBoardViewTest, CelebrationsWaitForTheOrdersDialogToClose) {
  QWidget root;
  root.resize(800, 600);
  FakeFrameDriver driver;
  TweenSystem ui_tweens;
  auto* dialog = new FarmModal(&root, driver, ui_tweens);
  dialog->build(QStringLiteral("Pedidos"));
  ScopedConnection watch =
      dialog->opened_changed.connect([this](bool) { farm.boards->on_panel_visibility(); });
  farm.boards->panel = dialog;
  dialog->open_shop();
  ASSERT_TRUE(dialog->is_open());
  // A delivery of an order without coins: only the reputation label.
  Json order = stock_first_order();
  ASSERT_TRUE(farm.session->orders.deliver(order));
  order["reward_coins"] = 0;
  farm.boards->on_completed(order);
  EXPECT_EQ(farm.boards->pending_celebrations(), 2);
  EXPECT_EQ(bursts(), 0);
  EXPECT_FALSE(farm.boards->is_ringing());
  dialog->close_shop();
  driver.step();
  EXPECT_FALSE(dialog->is_open());
  EXPECT_EQ(farm.boards->pending_celebrations(), 0);
  EXPECT_EQ(bursts(), 2);
  EXPECT_TRUE(farm.boards->is_ringing());
  // The second burst starts 0.4 seconds after the first and has no coin label.
  const auto labels = burst_labels();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[2]->text.toStdString(), "+1 reputação");
  farm.tween(0.2f);
  EXPECT_TRUE(labels[0]->visible());
  EXPECT_FALSE(labels[2]->visible());
  farm.tween(0.3f);
  EXPECT_TRUE(labels[2]->visible());
  farm.boards->panel = nullptr;
}

TEST_F(OrderBoardViewTest, WithoutBoardsDeliveriesAreDroppedUncelebrated) {
  ASSERT_TRUE(farm.session->buildings.remove(board));
  farm.scenery->refresh_instance(board);
  farm.refresh();
  EXPECT_TRUE(farm.boards->board_ids().empty());
  const Json order = stock_first_order();
  ASSERT_TRUE(farm.session->orders.deliver(order));
  EXPECT_EQ(farm.boards->pending_celebrations(), 0);
  EXPECT_EQ(bursts(), 0);
  EXPECT_FALSE(farm.boards->is_ringing());
}

}  // namespace
}  // namespace brotelia
