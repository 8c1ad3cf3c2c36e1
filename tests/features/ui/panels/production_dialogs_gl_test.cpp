// The production dialogs in the real game window (GL under the virtual X server), played with synthetic
// mouse input only: a mill, a hen house and the order board are opened from the world, a recipe is
// queued and its flour arrives after game time, hens are bought and fed until an egg is laid, and an
// order is delivered. Screenshots of each dialog at the desktop size and at a phone's size land in
// the artifacts folder for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "app/farm_hud_services.h"
#include "app/farm_main.h"
#include "app/farm_play_fixture.h"
#include "app/farm_world.h"
#include "app/main_scene.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/render/camera.h"
#include "engine/user_data_folder.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_quality.h"
#include "features/rendering/animal_view.h"
#include "features/rendering/order_board_view.h"
#include "features/rendering/processor_view.h"
#include "features/rendering/production_badge.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_modal.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/panels/farm_animal_panel.h"
#include "features/ui/panels/farm_orders_panel.h"
#include "features/ui/panels/farm_processor_panel.h"

namespace brotelia {
namespace {

class ProductionDialogsGl : public FarmPlayFixture {
 protected:
  void stock(const std::string& id, std::int64_t amount, int quality = 0) {
    ASSERT_TRUE(farm().inventory.add(farm().registry->get_item(id), amount, true, quality)) << id;
  }
  QPoint screen_of(double x, double z) {
    return world->camera_rig()->camera()->unproject_position(QVector3D(float(x), 0.5f, float(z))).toPoint();
  }
  // The building on the free anchor nearest the middle of the window, paid for as the player would.
  std::string build_near_middle(const std::string& id) {
    Ref<PlaceableDefinition> kind = farm().registry->get_placeable(id);
    for (const auto& [item, quantity] : kind->cost_materials) stock(item, quantity);
    Cell best = FarmGrid::INVALID_CELL;
    double best_distance = 1e9;
    for (int z = 0; z < farm().grid.depth(); ++z) {
      for (int x = 0; x < farm().grid.width(); ++x) {
        if (!farm().buildings.can_place(kind, {x, z})) continue;
        const WorldPoint p = farm().grid.cell_to_world({x, z});
        const QPoint at = screen_of(p.x, p.z);
        const double distance = std::hypot(at.x() - 640.0, at.y() - 400.0);
        if (distance < best_distance) {
          best_distance = distance;
          best = {x, z};
        }
      }
    }
    return best == FarmGrid::INVALID_CELL ? std::string() : farm().buildings.place(kind, best);
  }
  void click_at(QPoint at) {
    QTest::mouseMove(window->windowHandle(), at);
    frames(2);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    frames(2);
  }
  void click_control(const QString& name) {
    QWidget* control = window->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    settle();
    ASSERT_TRUE(control->isVisible()) << name.toStdString();
    click_at(control->mapTo(window.get(), control->rect().center()));
  }
  // A finger's tap on a control of the window, as a phone's touch arrives.
  void tap_control(const QString& name) {
    static QPointingDevice* finger = QTest::createTouchDevice();
    QWidget* control = window->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    settle();
    const QPoint at = control->mapTo(window.get(), control->rect().center());
    QTest::touchEvent(window->windowHandle(), finger).press(0, at, window->windowHandle());
    frames(2);
    QTest::touchEvent(window->windowHandle(), finger).release(0, at, window->windowHandle());
    frames(2);
  }
  void save_shot(const QString& name) {
    QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
    EXPECT_TRUE(window->capture().save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/") + name));
  }
  // The shown dialog's panel lies inside the window, and every visible text of it inside the panel.
  void expect_inside(FarmModal* dialog) {
    const QRect panel(dialog->panel->mapTo(window.get(), QPoint(0, 0)), dialog->panel->size());
    EXPECT_TRUE(window->rect().contains(panel)) << dialog->objectName().toStdString();
    for (QLabel* label : dialog->panel->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      QWidget* scroll = label->parentWidget();
      while (scroll && !qobject_cast<QAbstractScrollArea*>(scroll)) scroll = scroll->parentWidget();
      if (scroll) continue;  // a scrolled text may lie out of view
      const QRect at(label->mapTo(window.get(), QPoint(0, 0)), label->size());
      EXPECT_TRUE(panel.contains(at)) << label->text().toStdString();
    }
  }
  void phone_shot(FarmModal* dialog, const QString& name) {
    window->resize(844, 390);
    settle();
    expect_inside(dialog);
    save_shot(name);
    window->resize(1280, 800);
    settle();
  }
  void close_top() {
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(FarmModal::stack().empty());
  }
  // The order board brought under the point where its first "Entregar" stands once the dialog is open,
  // with the goods of every order in the barn. Returns that point and that button.
  std::pair<QPoint, QPushButton*> board_under_its_delivery() {
    while (farm().progression.level() < 3) {
      EXPECT_TRUE(farm().progression.add_xp(
          farm().progression.config->xp_for_level(farm().progression.level()), "test"));
    }
    wait_game(1.0);  // the first orders arrive
    for (const Json& slot : farm().orders.slots()) {
      if (slot["order"].empty()) continue;
      for (const auto& [stack, quantity] : slot["order"]["items"].items()) {
        stock(ItemQuality::base_id(stack), quantity.get<std::int64_t>(),
              std::max(0, ItemQuality::from_key(stack)));
      }
    }
    // Where the first "Entregar" stands once the dialog is open.
    hud->orders_panel->open_orders();
    settle();
    QPushButton* deliver = nullptr;
    for (const auto& card : hud->orders_panel->cards()) {
      if (!deliver && card->order_id != 0 && card->deliver->isEnabled()) deliver = card->deliver;
    }
    if (!deliver) return {};
    const QPoint target = deliver->mapTo(window.get(), deliver->rect().center());
    close_top();

    // The camera brings the order board under that point.
    std::string board;
    const IslandObjects* objects = farm().grid.objects();
    for (const auto& [id, cell] : objects->anchors()) {
      if (objects->definition(id)->processor_id == "orders") board = id;
    }
    if (board.empty()) return {};
    const Cell anchor = *objects->anchor_of(board);
    const auto footprint = objects->definition(board)->rotated_footprint(objects->rotation_of(board));
    const WorldPoint a = farm().grid.cell_to_world(anchor);
    const WorldPoint b = farm().grid.cell_to_world({anchor.x + footprint.x - 1, anchor.z + footprint.y - 1});
    const QVector3D centre(float((a.x + b.x) / 2), 0.0f, float((a.z + b.z) / 2));
    for (int attempt = 0; attempt < 4; ++attempt) {
      // The ground point now under the target, found over a fine grid around the board.
      QVector3D under = centre;
      double best = 1e9;
      for (int i = -200; i <= 200; ++i) {
        for (int j = -200; j <= 200; ++j) {
          const QVector3D p = centre + QVector3D(float(i) * 0.05f, 0.0f, float(j) * 0.05f);
          const QPoint at = screen_of(p.x(), p.z());
          const double distance = std::hypot(at.x() - target.x(), at.y() - target.y());
          if (distance < best) {
            best = distance;
            under = p;
          }
        }
      }
      world->camera_rig()->pan_world(centre - under);
      frames(3);
    }
    const QPoint on_board = screen_of(centre.x(), centre.z());
    EXPECT_LT(std::hypot(on_board.x() - target.x(), on_board.y() - target.y()), 12.0);
    return {on_board, deliver};
  }
};

TEST_F(ProductionDialogsGl, AMillAHenHouseAndTheOrderBoardArePlayedFromTheWorld) {
  while (farm().progression.level() < 6) {
    ASSERT_TRUE(farm().progression.add_xp(farm().progression.config->xp_for_level(farm().progression.level()),
                                          "test"));
  }
  ASSERT_TRUE(farm().economy.earn(2000));
  const std::string mill = build_near_middle("mill");
  ASSERT_FALSE(mill.empty());
  frames(5);

  // The mill: queue flour from wheat, wait for it in game time.
  stock("wheat", 7);
  click_object(mill);
  settle();
  ASSERT_TRUE(hud->processor_panel->is_open());
  EXPECT_EQ(hud->processor_panel->instance_id(), mill);
  click_control(QStringLiteral("Enqueue_mill_flour"));
  EXPECT_EQ(farm().inventory.get_quantity("wheat"), 4);
  frames(3);
  // In the world the open mill's badge stands out, shows the work and the sails turn.
  ProcessorView* processors = world->views().processor_view;
  ASSERT_NE(processors, nullptr);
  ProductionBadge* mill_badge = processors->badge(mill);
  ASSERT_NE(mill_badge, nullptr);
  processors->show_inspection(Cell{}, std::string());  // the open dialog alone keeps it emphasised
  EXPECT_TRUE(mill_badge->emphasized);
  EXPECT_EQ(mill_badge->status.state, "working");
  EXPECT_TRUE(processors->is_turning(mill));
  expect_inside(hud->processor_panel);
  save_shot(QStringLiteral("processor_dialog.png"));
  phone_shot(hud->processor_panel, QStringLiteral("processor_dialog_phone.png"));
  wait_game(45.0);
  EXPECT_EQ(farm().inventory.get_quantity("flour"), 2);
  close_top();
  QTest::mouseMove(window->windowHandle(), QPoint(4, 300));  // off the building: no inspection
  frames(3);
  EXPECT_FALSE(mill_badge->emphasized);

  // The hen house: two hens bought and fed by clicks, then an egg.
  const std::string coop = build_near_middle("chicken_coop");
  ASSERT_FALSE(coop.empty());
  frames(5);
  click_object(coop);
  settle();
  ASSERT_TRUE(hud->animal_panel->is_open());
  AnimalView* animals = world->views().animal_view;
  ASSERT_NE(animals, nullptr);
  ASSERT_NE(animals->badge(coop), nullptr);
  animals->show_inspection(Cell{}, std::string());
  EXPECT_TRUE(animals->badge(coop)->emphasized);
  click_control(QStringLiteral("BuyAnimal_chicken"));
  tap_control(QStringLiteral("BuyAnimal_chicken"));  // a finger buys the second
  EXPECT_EQ(farm().animals.animals(coop).size(), 2u);
  click_control(QStringLiteral("Feed_wheat_5"));
  EXPECT_EQ(farm().inventory.get_quantity("wheat"), 0);  // the 5 button moved all 4
  frames(3);
  expect_inside(hud->animal_panel);
  save_shot(QStringLiteral("shelter_dialog.png"));
  phone_shot(hud->animal_panel, QStringLiteral("shelter_dialog_phone.png"));
  wait_game(65.0);
  EXPECT_GE(farm().inventory.get_quantity("egg"), 1);
  close_top();
  QTest::mouseMove(window->windowHandle(), QPoint(4, 300));  // off the building: no inspection
  frames(3);
  EXPECT_FALSE(animals->badge(coop)->emphasized);
  EXPECT_EQ(animals->animal_count(coop), 2);
  // The mill and the hen house in the world, with their badges and the hens.
  stock("wheat", 3);
  ASSERT_TRUE(farm().processor.enqueue(mill, "mill_flour"));
  frames(20);
  save_shot(QStringLiteral("production_world.png"));

  // The order board: the goods of every order are put in the barn, so any "Entregar" that came to lie
  // under the pointer would take the click that opened the board. The first order is delivered.
  std::string board;
  for (const auto& [id, cell] : farm().grid.objects()->anchors()) {
    if (farm().grid.objects()->definition(id)->processor_id == "orders") board = id;
  }
  ASSERT_FALSE(board.empty());
  std::int64_t order_id = 0;
  Json order;
  for (const Json& slot : farm().orders.slots()) {
    if (slot["order"].empty()) continue;
    if (order_id == 0) {
      order = slot["order"];
      order_id = order["id"].get<std::int64_t>();
    }
    for (const auto& [stack, quantity] : slot["order"]["items"].items()) {
      stock(ItemQuality::base_id(stack), quantity.get<std::int64_t>(),
            std::max(0, ItemQuality::from_key(stack)));
    }
  }
  ASSERT_NE(order_id, 0);
  click_object(board);
  settle();
  ASSERT_TRUE(hud->orders_panel->is_open());
  OrderBoardView* boards = world->views().order_board_view;
  ASSERT_NE(boards, nullptr);
  EXPECT_EQ(boards->panel, hud->orders_panel);
  EXPECT_EQ(farm().orders.reputation(), 0) << "the click that opened the board delivered nothing";
  expect_inside(hud->orders_panel);
  save_shot(QStringLiteral("orders_dialog.png"));
  const std::int64_t coins = farm().economy.get_balance();
  click_control(QStringLiteral("DeliverOrder_%1").arg(order_id));
  EXPECT_EQ(farm().economy.get_balance(), coins + order["reward_coins"].get<std::int64_t>());
  frames(6);
  // The board's celebration waits for the dialog to close.
  EXPECT_EQ(boards->pending_celebrations(), 1);
  save_shot(QStringLiteral("orders_dialog_stamp.png"));
  settle();
  phone_shot(hud->orders_panel, QStringLiteral("orders_dialog_phone.png"));

  // "?" closes the board and asks for both order tips again.
  while (!farm().first_time_tips.current().empty()) farm().first_time_tips.acknowledge();
  click_control(QStringLiteral("OrdersHelp"));
  settle();
  EXPECT_TRUE(FarmModal::stack().empty());
  EXPECT_EQ(boards->pending_celebrations(), 0);
  ASSERT_EQ(farm().first_time_tips.pending().size(), 2u);
  EXPECT_EQ(farm().first_time_tips.current().value("id", ""), "orders");

  // Photo mode takes the production badges out of the picture and gives them back.
  while (!farm().first_time_tips.current().empty()) farm().first_time_tips.acknowledge();
  frames(3);
  ASSERT_TRUE(mill_badge->visible());
  QTest::keyClick(window->windowHandle(), Qt::Key_P);
  frames(3);
  EXPECT_FALSE(mill_badge->visible());
  EXPECT_FALSE(animals->badge(coop)->visible());
  QTest::keyClick(window->windowHandle(), Qt::Key_P);
  frames(3);
  EXPECT_TRUE(mill_badge->visible());
  EXPECT_TRUE(animals->badge(coop)->visible());
}

TEST_F(ProductionDialogsGl, TheClickThatOpensTheBoardPressesNothingInIt) {
  const auto [on_board, deliver] = board_under_its_delivery();
  ASSERT_NE(deliver, nullptr);
  click_at(on_board);
  settle();
  ASSERT_TRUE(hud->orders_panel->is_open());
  // Geometry rather than widgetAt: other test windows may share the display and cover this one.
  EXPECT_TRUE(deliver->isVisible() && deliver->rect().contains(deliver->mapFrom(window.get(), on_board)))
      << "the button lies under the pointer";
  EXPECT_EQ(farm().orders.reputation(), 0) << "the click that opened the board delivered nothing";
  save_shot(QStringLiteral("orders_opened_under_pointer.png"));
}

// The board opened at once by the world's answer to the press, before the window hands the press on:
// the press, its moves and its release still press nothing in it. Then a click of the player's own on
// "Entregar" delivers.
TEST_F(ProductionDialogsGl, ABoardOpenedAtOnceUnderThePressTakesNothingOfIt) {
  const auto [on_board, deliver] = board_under_its_delivery();
  ASSERT_NE(deliver, nullptr);
  ScopedConnection at_once = controller().orders_requested.connect([this] {
    if (!hud->orders_panel->is_open()) hud->orders_panel->open_orders();
  });
  QTest::mouseMove(window->windowHandle(), on_board);
  frames(2);
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, on_board);
  ASSERT_TRUE(hud->orders_panel->is_open()) << "opened before the release";
  QCoreApplication::processEvents();
  EXPECT_TRUE(deliver->isVisible() && deliver->rect().contains(deliver->mapFrom(window.get(), on_board)))
      << "the button lies under the pointer";
  QTest::mouseMove(window->windowHandle(), on_board + QPoint(3, 1));
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, on_board + QPoint(3, 1));
  settle();
  ASSERT_TRUE(hud->orders_panel->is_open());
  EXPECT_EQ(farm().orders.reputation(), 0) << "the click that opened the board delivered nothing";
  save_shot(QStringLiteral("orders_opened_at_once_under_pointer.png"));

  click_at(deliver->mapTo(window.get(), deliver->rect().center()));
  settle();
  EXPECT_GT(farm().orders.reputation(), 0) << "a click of the player's own delivers";
}

}  // namespace
}  // namespace brotelia
