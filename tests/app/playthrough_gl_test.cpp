// A new player's road through the game in the real window, with synthetic input only: the tutorial
// chain from an empty farm, the farm saved and started again, and the farm found after two hours away.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <optional>

#include "app/farm_play_fixture.h"
#include "features/animals/animal_system.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/interaction/pointer_gestures.h"
#include "features/objectives/objective_definition.h"
#include "features/objectives/objective_system.h"
#include "features/platform/farm_mobile.h"
#include "features/progression/progression_system.h"
#include "features/shop/market_hub.h"
#include "features/ui/dialogs/farm_welcome_panel.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_achievement_hud.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/level_up_celebration.h"
#include "features/ui/hud/orders_button.h"
#include "features/ui/menu/farm_save_panel.h"
#include "features/ui/panels/farm_animal_panel.h"
#include "features/ui/panels/farm_orders_panel.h"
#include "features/ui/panels/farm_processor_panel.h"

namespace brotelia {
namespace {

class Playthrough : public FarmPlayFixture {
 protected:
  std::string goal() {
    const Ref<ObjectiveDefinition> current = farm().objectives.current();
    return current ? current->id : std::string{};
  }
  int step = 0;
  void shot(const char* what) {
    save_shot(QStringLiteral("playthrough_%1_%2.png")
                  .arg(++step, 2, 10, QLatin1Char('0'))
                  .arg(QLatin1String(what)));
  }
  // A tip card asks for "Entendi" before the farm takes clicks again.
  void read_tip() {
    QWidget* understood = window->findChild<QWidget*>(QStringLiteral("UnderstoodTip"));
    if (understood && understood->isVisible()) {
      shot("tip");
      click_control("UnderstoodTip");
      frames(20);
    }
  }
  // A tool from the hotbar, once any tip card is read.
  void pick(const char* button) {
    read_tip();
    click_control(button);
  }
  // Clicks each cell in turn; what the status line said after each click, for failure messages.
  std::string click_cells(const std::vector<Cell>& cells) {
    std::string said;
    for (Cell c : cells) {
      read_tip();
      click_cell(c);
      said += std::to_string(c.x) + "," + std::to_string(c.z) + ": " +
              hud->status_label->text().toStdString() + "\n";
    }
    read_tip();
    return said;
  }
  // The game started again on the same data folder, as the player does after quitting; `now` is the
  // system clock of the new start.
  void restart(std::optional<std::int64_t> now = std::nullopt) {
    unix_time = now;
    restart_scene();
  }
  // Every stack of the item goes to the stall's counters, one click per unit; the first tile's button
  // has a name of its own.
  void send_all(const std::string& item) {
    for (int quality = 0; quality <= 3; ++quality) {
      const std::string stack = ItemQuality::key(item, quality);
      const QString name = QStringLiteral("Send_") + QString::fromStdString(stack);
      const QByteArray control =
          window->findChild<QWidget*>(name) ? name.toLatin1() : QByteArray("SendProduce");
      for (std::int64_t n = farm().inventory.get_quantity(stack); n > 0; --n)
        click_control(control.constData());
    }
  }
  // Free cells of the starting land in a row from near the middle of the window.
  std::vector<Cell> free_cells(int count) {
    const FarmGrid& grid = farm().grid;
    auto free = [&grid](Cell c) {
      return grid.contains(c) && grid.is_unlocked(c) && grid.is_empty(c) && !grid.is_tilled(c) &&
             !grid.has_object(c) && !grid.is_water(c);
    };
    const QPointF middle(window->width() / 2.0, window->height() / 2.0);
    Cell first = FarmGrid::INVALID_CELL;
    double best = 1e9;
    for (int z = 0; z < grid.depth(); ++z)
      for (int x = 0; x < grid.width(); ++x) {
        const QPointF at = cell_point({x, z});
        const double distance = std::hypot(at.x() - middle.x(), at.y() - middle.y());
        if (free({x, z}) && distance < best) {
          best = distance;
          first = {x, z};
        }
      }
    std::vector<Cell> cells;
    for (int dx = 0; int(cells.size()) < count && dx < 20; ++dx)
      if (free({first.x + dx, first.z})) cells.push_back({first.x + dx, first.z});
    return cells;
  }
};

TEST_F(Playthrough, TheTutorialChainFromANewFarm) {
  shot("new_farm");
  EXPECT_EQ(goal(), "buy_carrot_seeds");
  // The shop: three carrot seeds, one click each.
  key(Qt::Key_L);
  settle();
  ASSERT_TRUE(hud->shop_panel->is_open());
  for (int i = 0; i < 3; ++i) click_control("Buy_carrot_seed");
  EXPECT_EQ(farm().inventory.get_quantity("carrot_seed"), 3);
  shot("shop_bought");
  key(Qt::Key_Escape);
  settle();
  EXPECT_EQ(goal(), "till_first_beds");
  EXPECT_EQ(hud->coins_label->text().toStdString(), std::to_string(farm().economy.get_balance()));
  shot("after_shop");

  const std::vector<Cell> beds = free_cells(3);
  ASSERT_EQ(beds.size(), 3u);
  pick("HoeButton");
  click_cells(beds);
  shot("tilled");
  EXPECT_EQ(goal(), "plant_carrots");
  pick("SeedButton");
  click_cells(beds);
  shot("planted");
  EXPECT_EQ(goal(), "water_beds");
  pick("WaterButton");
  click_cells(beds);
  shot("watered");
  EXPECT_EQ(goal(), "harvest_carrots");

  // The speed button hurries the wait.
  click_control("SpeedButton");
  click_control("SpeedButton");
  EXPECT_EQ(main->clock->speed(), 5);
  shot("speed5");
  wait_game(40.0);
  click_control("SpeedButton");
  EXPECT_EQ(main->clock->speed(), 1);
  shot("ripe");
  pick("BasketButton");
  click_cells(beds);
  shot("harvested");
  EXPECT_EQ(goal(), "sell_carrots");
  // The level-up celebration, then the notice over the market for its 2.5 seconds: the player waits
  // for them (ten seconds at the most).
  auto& progression = *hud->progression_hud;
  frames(2);
  for (int i = 0; i < 600 && (progression.celebration->playing || progression.notice->isVisible()); ++i)
    frames(1);
  EXPECT_FALSE(hud->progression_hud->notice->isVisible());
  click_object("market");
  settle();
  ASSERT_TRUE(hud->market_panel->is_open());
  shot("market");
  send_all("carrot");
  shot("market_sent");
  key(Qt::Key_Escape);
  settle();
  wait_game(farm().market.seconds_per_sale() * 4 + 2.0);
  shot("sold");
  EXPECT_EQ(goal(), "buy_wheat_seeds");

  // Wheat: four seeds, six more beds, sown, watered, grown and cut with the sickle.
  key(Qt::Key_L);
  settle();
  for (int i = 0; i < 4; ++i) click_control("Buy_wheat_seed");
  EXPECT_EQ(farm().inventory.get_quantity("wheat_seed"), 4);
  key(Qt::Key_Escape);
  settle();
  EXPECT_EQ(goal(), "till_more_beds");
  std::vector<Cell> wheat = free_cells(6);
  ASSERT_EQ(wheat.size(), 6u);
  pick("HoeButton");
  const std::string tilled = click_cells(wheat);
  EXPECT_EQ(goal(), "harvest_wheat") << tilled;
  shot("wheat_tilled");
  wheat.resize(4);
  // The wheat took the first seed slot of the hotbar, on the key 7.
  key(Qt::Key_7);
  ASSERT_NE(controller().plant_definition(), nullptr);
  EXPECT_EQ(controller().plant_definition()->id, "wheat");
  click_cells(wheat);
  pick("WaterButton");
  click_cells(wheat);
  shot("wheat_sown");
  click_control("SpeedButton");
  click_control("SpeedButton");
  wait_game(60.0);
  click_control("SpeedButton");
  pick("HarvestButton");
  click_cells(wheat);
  shot("wheat_cut");
  EXPECT_EQ(goal(), "build_decoration");
  frames(170);

  // A flower bed from the build catalogue.
  key(Qt::Key_C);
  settle();
  click_control("Category_decoration");
  settle();
  shot("build_catalogue");
  click_control("Build_flower_bed");
  settle();
  const Cell spot = free_cells(1).front();
  click_cell(spot);
  frames(10);
  shot("flower_bed");
  EXPECT_EQ(goal(), "buy_lot");
  key(Qt::Key_Escape);
  frames(170);
  shot("before_lot");

  // The first lot for sale, east of the farm: its marker opens the offer, the offer buys it.
  Ref<LandArea> east;
  for (const Ref<LandArea>& area : farm().expansion.get_areas())
    if (area->id == "east") east = area;
  ASSERT_NE(east, nullptr);
  click_cell(
      {east->cells.position.x + east->cells.width / 2, east->cells.position.z + east->cells.depth / 2});
  settle();
  shot("land_offer");
  ASSERT_TRUE(hud->purchase_panel->isVisible());
  click_control("ExpandButton");
  frames(30);
  shot("lot_bought");
  EXPECT_TRUE(farm().grid.is_area_unlocked(east->cells));
  EXPECT_EQ(goal(), "reach_level_5");
  EXPECT_EQ(hud->coins_label->text().toStdString(), std::to_string(farm().economy.get_balance()));

  // Saved by closing the window, started again: the same farm continues.
  const Json before = main->snapshot();
  ASSERT_TRUE(main->handle_close_request());
  restart();
  const Json after = main->snapshot();
  EXPECT_NEAR(after["elapsed_seconds"].get<double>(), before["elapsed_seconds"].get<double>(), 1.0);
  for (const auto& [section, value] : before.items()) {
    if (section == "elapsed_seconds" || section == "saved_at_unix") continue;
    // The order of keys inside a record carries nothing.
    EXPECT_EQ(nlohmann::json::parse(after.value(section, Json()).dump()), nlohmann::json::parse(value.dump()))
        << section;
  }
  shot("continued");
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// Closed with crops in the ground and carrots on the stall's counter, started again two hours later:
// the crops are ripe, the carrots sold, and the welcome-back panel tells so; the HUD shows the coins.
TEST_F(Playthrough, TheFarmFoundTwoHoursLater) {
  FarmSession& s = farm();
  const Ref<PlantDefinition> carrot = main->registry->get_crop("carrot");
  ASSERT_TRUE(s.inventory.add(carrot->seed_item, 3));
  ASSERT_TRUE(s.inventory.add(carrot->harvest_item, 4));
  const std::vector<Cell> beds = free_cells(3);
  ASSERT_EQ(beds.size(), 3u);
  pick("HoeButton");
  click_cells(beds);
  key(Qt::Key_7);
  click_cells(beds);
  pick("WaterButton");
  click_cells(beds);
  click_object("market");
  settle();
  ASSERT_TRUE(hud->market_panel->is_open());
  send_all("carrot");
  key(Qt::Key_Escape);
  settle();
  ASSERT_EQ(held("carrot"), 0);
  const std::int64_t coins = s.economy.get_balance();
  shot("left");
  ASSERT_TRUE(main->handle_close_request());

  const std::int64_t left_at = main->snapshot()["saved_at_unix"].get<std::int64_t>();
  restart(left_at + 2 * 3600);
  FarmSession& back = farm();
  for (Cell c : beds)
    EXPECT_EQ(back.farming.validate_harvest(c), FarmingSystem::HarvestResult::SUCCESS) << c.x << "," << c.z;
  EXPECT_GT(back.economy.get_balance(), coins);
  EXPECT_EQ(hud->coins_label->text().toStdString(), std::to_string(back.economy.get_balance()));
  FarmWelcomePanel* welcome = hud->welcome_panel;
  ASSERT_TRUE(welcome->isVisible());
  ASSERT_FALSE(welcome->lines().isEmpty());
  EXPECT_TRUE(welcome->lines().contains(QStringLiteral("Prontas para colher: 3 plantas")))
      << welcome->lines().join(QLatin1Char('|')).toStdString();
  settle();
  shot("welcome_back");
  QTest::mouseMove(window->windowHandle(), centre_of(welcome->continue_button()));
  frames(2);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    centre_of(welcome->continue_button()));
  settle();
  EXPECT_FALSE(welcome->isVisible());
  shot("back_on_the_farm");
  // The ripe carrots come in with the basket.
  pick("BasketButton");
  click_cells(beds);
  EXPECT_GE(held("carrot"), 3);
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// A phone held in landscape, as the game locks it, played with the finger only.
class PhonePlaythrough : public Playthrough {
 protected:
  // The phone has its touch screen before the game starts, and its fonts and touch sizes, as the
  // game's start sets them up on a phone.
  PhonePlaythrough() : finger(touch_screen()) { phone_mode(true); }
  ~PhonePlaythrough() override { phone_mode(false); }
  QPointingDevice* finger;

  void tap(QPoint at) {
    QTest::touchEvent(window->windowHandle(), finger).press(0, at, window->windowHandle());
    frames(2);
    QTest::touchEvent(window->windowHandle(), finger).release(0, at, window->windowHandle());
    frames(3);
  }
  void tap_control(const char* name) {
    QWidget* control = window->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    settle_layout();
    ASSERT_TRUE(control->isVisible()) << name;
    // A control below the fold of a dialog is first brought up, as a swipe would.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
      if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(control);
    settle_layout();
    tap(centre_of(control));
  }
  // A tap in the middle of a placed object's footprint.
  void tap_object(const std::string& id) {
    const IslandObjects* objects = farm().grid.objects();
    const Cell anchor = *objects->anchor_of(id);
    const auto footprint = objects->definition(id)->rotated_footprint(objects->rotation_of(id));
    const WorldPoint a = farm().grid.cell_to_world(anchor);
    const WorldPoint b = farm().grid.cell_to_world({anchor.x + footprint.x - 1, anchor.z + footprint.y - 1});
    tap(world->camera_rig()
            ->camera()
            ->unproject_position(QVector3D(float((a.x + b.x) / 2), 0.5f, float((a.z + b.z) / 2)))
            .toPoint());
  }
  void tap_cells(const std::vector<Cell>& cells) {
    for (Cell c : cells) tap(cell_point(c));
  }
  // The HUD cards on screen: inside the window and clear of one another, and every one-line text of
  // theirs whole (an ellipsis is the only cut allowed, where a label elides by design).
  void expect_cards_apart() {
    std::vector<QWidget*> shown;
    for (QWidget* w : {hud->actions_panel, static_cast<QWidget*>(hud->orders_button), hud->hotbar_dock,
                       hud->touch_controls, static_cast<QWidget*>(hud->objectives_panel),
                       static_cast<QWidget*>(hud->progression_hud->card), hud->purchase_panel})
      if (w && w->isVisible()) shown.push_back(w);
    const QRect screen(QPoint(0, 0), window->size());
    for (QWidget* a : shown) {
      const QRect ra(a->mapTo(window.get(), QPoint(0, 0)), a->size());
      EXPECT_TRUE(screen.contains(ra)) << a->objectName().toStdString();
      for (QWidget* b : shown) {
        const QRect rb(b->mapTo(window.get(), QPoint(0, 0)), b->size());
        if (a < b) {
          EXPECT_FALSE(ra.intersects(rb))
              << a->objectName().toStdString() << " / " << b->objectName().toStdString();
        }
      }
      for (QLabel* label : a->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap() &&
            !label->text().endsWith(QChar(0x2026))) {
          EXPECT_LE(label->sizeHint().width(), label->width() + 1)
              << a->objectName().toStdString() << ": " << label->text().toStdString();
        }
      for (QPushButton* button : a->findChildren<QPushButton*>())
        if (button->isVisible() && !button->text().isEmpty()) {
          EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
              << a->objectName().toStdString() << ": " << button->text().toStdString();
        }
    }
  }
};

struct PhoneScreen {
  QSize size;
  // The player has reached the level of the first orders: the orders button shows under the top row.
  bool orders;
};

// The landscape sizes of common phones, before and after the orders button comes: the HUD cards stay
// on the screen and apart, with the objectives card collapsed (as a phone starts it) and opened, with a
// tool chosen (the hotbar rises above the touch row), with the land offer open, and the level-up
// notice comes in inside the screen.
class PhoneScreens : public PhonePlaythrough, public ::testing::WithParamInterface<PhoneScreen> {};

TEST_P(PhoneScreens, TheHudCardsStayApart) {
  const PhoneScreen param = GetParam();
  const QSize size = param.size;
  const QString name = QStringLiteral("%1x%2%3")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(param.orders ? QStringLiteral("_orders") : QString());
  window->resize(size);
  frames(20);
  settle();
  FarmSession& s = farm();
  auto level_up = [&] {
    const std::int64_t level = s.progression.level();
    ASSERT_TRUE(s.progression.add_xp(s.progression.config->xp_for_level(level) - s.progression.xp_in_level(),
                                     "test"));
  };
  if (param.orders) {
    while (!hud->orders_unlocked()) ASSERT_NO_FATAL_FAILURE(level_up());
    // The celebration and its notice have come and gone; the orders' tip card is read.
    frames(400);
    settle();
    QWidget* understood = window->findChild<QWidget*>(QStringLiteral("UnderstoodTip"));
    if (understood && understood->isVisible()) tap_control("UnderstoodTip");
    settle();
  }
  ASSERT_EQ(hud->orders_button->isVisible(), param.orders);
  ASSERT_TRUE(hud->objectives_panel->is_collapsed());
  save_shot(QStringLiteral("phone_cards_%1_collapsed.png").arg(name));
  expect_cards_apart();
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("objectives_collapsed"), false);
  frames(5);
  settle();
  ASSERT_FALSE(hud->objectives_panel->is_collapsed());
  save_shot(QStringLiteral("phone_cards_%1_open.png").arg(name));
  expect_cards_apart();
  tap_control("HoeButton");
  settle();
  ASSERT_TRUE(window->findChild<QWidget*>(QStringLiteral("CancelToolButton"))->isVisible());
  save_shot(QStringLiteral("phone_cards_%1_hoe.png").arg(name));
  expect_cards_apart();
  // The offer of the first lot on sale: the card, the hotbar and the touch row all keep clear.
  for (const Ref<LandArea>& area : s.expansion.get_areas())
    if (s.grid.contains(area->cells.position) && !s.grid.is_unlocked(area->cells.position)) {
      hud->open_offer(area);
      break;
    }
  settle();
  ASSERT_TRUE(hud->purchase_panel->isVisible());
  save_shot(QStringLiteral("phone_cards_%1_offer.png").arg(name));
  expect_cards_apart();
  hud->close_offer();
  settle();
  ASSERT_FALSE(hud->purchase_panel->isVisible());
  // Closed, the offer gives back whatever made way for it.
  EXPECT_TRUE(hud->hotbar_dock->isVisible());
  EXPECT_TRUE(hud->touch_controls->isVisible());
  EXPECT_TRUE(hud->objectives_panel->isVisible());
  expect_cards_apart();
  ASSERT_NO_FATAL_FAILURE(level_up());
  frames(120);
  save_shot(QStringLiteral("phone_cards_%1_level_notice.png").arg(name));
  QWidget* notice = hud->progression_hud->notice;
  ASSERT_TRUE(notice->isVisible());
  EXPECT_TRUE(QRect(QPoint(0, 0), window->size())
                  .contains(QRect(notice->mapTo(window.get(), QPoint(0, 0)), notice->size())));
  expect_cards_apart();
  // Once the notice is gone the objectives card takes taps again.
  frames(200);
  ASSERT_FALSE(notice->isVisible());
  QWidget* collapse = window->findChild<QWidget*>(QStringLiteral("CollapseObjectives"));
  ASSERT_TRUE(collapse && collapse->isVisible());
  EXPECT_EQ(window->childAt(centre_of(collapse)), collapse);
}

INSTANTIATE_TEST_SUITE_P(
    Landscape, PhoneScreens,
    ::testing::Values(PhoneScreen{QSize(915, 412), false}, PhoneScreen{QSize(915, 412), true},
                      PhoneScreen{QSize(800, 412), false}, PhoneScreen{QSize(800, 412), true},
                      PhoneScreen{QSize(740, 360), false}, PhoneScreen{QSize(740, 360), true}),
    [](const ::testing::TestParamInfo<PhoneScreen>& info) {
      return std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height()) +
             (info.param.orders ? "_orders" : "");
    });

TEST_F(PhonePlaythrough, TheFirstCarrotsByTouch) {
  window->resize(915, 412);
  frames(20);
  settle();
  shot("phone_new_farm");

  tap_control("ShopButton");
  settle();
  ASSERT_TRUE(hud->shop_panel->is_open());
  for (int i = 0; i < 3; ++i) tap_control("Buy_carrot_seed");
  EXPECT_EQ(farm().inventory.get_quantity("carrot_seed"), 3);
  shot("phone_shop");
  tap_control("CloseShopButton");
  settle();
  EXPECT_FALSE(hud->shop_panel->is_open());

  const std::vector<Cell> beds = free_cells(3);
  ASSERT_EQ(beds.size(), 3u);
  tap_control("HoeButton");
  tap_cells(beds);
  shot("phone_tilled");
  tap_control("SeedButton");
  tap_cells(beds);
  tap_control("WaterButton");
  tap_cells(beds);
  for (Cell c : beds) EXPECT_TRUE(farm().grid.is_watered(c)) << c.x << "," << c.z;
  shot("phone_watered");
  wait_game(35.0);
  tap_control("BasketButton");
  tap_cells(beds);
  EXPECT_GE(held("carrot"), 3);
  frames(170);
  shot("phone_harvested");

  tap_object("market");
  settle();
  ASSERT_TRUE(hud->market_panel->is_open());
  EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("SendProduce")), nullptr);
  tap_control("SendProduce");
  EXPECT_EQ(held("carrot"), 2);
  shot("phone_market");
  // The touch wording throughout the stall.
  for (QLabel* label : hud->market_panel->findChildren<QLabel*>())
    if (label->isVisible()) {
      EXPECT_FALSE(label->text().startsWith(QStringLiteral("Clique"))) << label->text().toStdString();
    }
  tap_control("CloseMarketButton");
  settle();
  EXPECT_FALSE(hud->market_panel->is_open());
  shot("phone_selling");
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// Further along the chain, on a farm of level 6 with coins, wheat and building materials: a mill built
// from the catalogue and placed, flour made in it, an order of the board delivered, and a chicken coop
// with two chickens fed.
class ProductionPlaythrough : public Playthrough {
 protected:
  std::string placed(const std::string& kind) {
    for (const std::string& id : farm().grid.objects()->placed_ids())
      if (farm().grid.objects()->definition_id_of(id) == kind) return id;
    return {};
  }
  void build(const char* category, const std::string& kind, int width, int depth) {
    key(Qt::Key_C);
    settle();
    click_control((std::string("Category_") + category).c_str());
    settle();
    click_control(("Build_" + kind).c_str());
    settle();
    const Cell anchor = free_block(width, depth);
    ASSERT_NE(anchor, FarmGrid::INVALID_CELL);
    place_at(anchor, width, depth);
    frames(37);
    read_tip();
    if (QWidget* close = window->findChild<QWidget*>(QStringLiteral("CloseUnlock"));
        close && close->isVisible())
      click_control("CloseUnlock");
  }
};

TEST_F(ProductionPlaythrough, TheMillTheOrdersAndTheChickens) {
  FarmSession& s = farm();
  while (s.progression.level() < 6)
    ASSERT_TRUE(s.progression.add_xp(s.progression.config->xp_for_level(s.progression.level()), "test"));
  ASSERT_TRUE(s.economy.earn(1000));
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("wood"), 20));
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("stone"), 5));
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("wheat"), 20));
  frames(200);
  read_tip();

  build("production", "mill", 2, 2);
  const std::string mill = placed("mill");
  ASSERT_FALSE(mill.empty());
  shot("mill_built");
  click_object(mill);
  settle();
  ASSERT_TRUE(hud->processor_panel->isVisible());
  click_control("Enqueue_mill_flour");
  shot("mill_queue");
  EXPECT_EQ(held("wheat"), 17);
  key(Qt::Key_Escape);
  settle();
  wait_game(45.0);
  read_tip();
  click_object(mill);
  settle();
  shot("mill_ready");
  click_control("CollectProcessorButton");
  EXPECT_EQ(held("flour"), 2);
  key(Qt::Key_Escape);
  settle();

  // The order board: the goods of the first order are put in the barn, and its delivery pays.
  const Json order = s.orders.slots().front()["order"];
  ASSERT_TRUE(order.is_object());
  for (const auto& [item, quantity] : order["items"].items())
    ASSERT_TRUE(s.inventory.add(s.registry->get_item(item), quantity.get<std::int64_t>()));
  const std::int64_t before_order = s.economy.get_balance();
  key(Qt::Key_O);
  settle();
  ASSERT_TRUE(hud->orders_panel->isVisible());
  shot("orders");
  click_control(("DeliverOrder_" + std::to_string(order["id"].get<std::int64_t>())).c_str());
  settle();
  shot("order_delivered");
  EXPECT_EQ(s.orders.reputation(), 1);
  EXPECT_EQ(s.economy.get_balance(), before_order + order["reward_coins"].get<std::int64_t>());
  key(Qt::Key_Escape);
  settle();
  EXPECT_EQ(hud->coins_label->text().toStdString(), std::to_string(s.economy.get_balance()));

  build("animal", "chicken_coop", 2, 2);
  const std::string coop = placed("chicken_coop");
  ASSERT_FALSE(coop.empty());
  click_object(coop);
  settle();
  ASSERT_TRUE(hud->animal_panel->isVisible());
  click_control("BuyAnimal_chicken");
  click_control("BuyAnimal_chicken");
  EXPECT_EQ(s.animals.count("chicken"), 2);
  click_control("Feed_wheat_5");
  shot("coop");
  key(Qt::Key_Escape);
  settle();
  wait_game(65.0);
  read_tip();
  EXPECT_GE(held("egg"), 2);
  shot("eggs");
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// The farm menu over the farm: a save, the settings, photo mode, and back to playing.
class MenuPlaythrough : public Playthrough {
 protected:
  MenuPlaythrough() { farm_menu = true; }
  FarmSavePanel& menu() { return *static_cast<FarmPanelServices&>(main->panels()).farm_menu(); }
};

TEST_F(MenuPlaythrough, SaveSettingsAndPhotoModeFromTheFarmMenu) {
  key(Qt::Key_Escape);
  settle();
  ASSERT_TRUE(menu().is_open());
  EXPECT_FALSE(main->clock->is_running());
  shot("farm_menu");
  click_control("SaveNowButton");
  settle();
  main->save_store->wait_for_pending();
  frames(5);
  shot("saved");
  EXPECT_FALSE(menu().status().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("farm.json"))));

  click_control("SettingsButton");
  settle();
  shot("settings");
  key(Qt::Key_Escape);
  settle();
  EXPECT_TRUE(menu().is_open());
  shot("menu_again");

  click_control("PhotoModeButton");
  settle();
  shot("photo_mode");
  key(Qt::Key_Escape);
  settle();
  frames(10);
  shot("after_photo");
  // The balloon over the fence, first sized under the hidden HUD, shows its texts whole.
  ASSERT_TRUE(hud->info_panel->isVisible());
  EXPECT_GE(hud->info_panel->height(), hud->info_panel->minimumSizeHint().height());
  for (QLabel* label : hud->info_panel->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) {
      EXPECT_GE(label->height(), label->minimumSizeHint().height()) << label->text().toStdString();
    }
  if (menu().is_open()) key(Qt::Key_Escape);
  settle();
  EXPECT_FALSE(menu().is_open());
  EXPECT_TRUE(main->clock->is_running());
}

}  // namespace
}  // namespace brotelia
