// The shop open over the island in the real game window (GL under the virtual X server), as a player
// sees it after a few purchases; the barn and the market stall beside it. The screenshots land in the
// artifacts folder for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QSpinBox>
#include <QTest>

#include "../../rendering/world_fixture.h"
#include "app/farm_world.h"
#include "engine/fake_frame_driver.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "engine/scene_nodes.h"
#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/farm_inventory_panel.h"
#include "features/ui/panels/farm_market_panel.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "features/ui/stock_button.h"
#include "features/ui/ui_scale.h"

namespace brotelia {
namespace {

// Plays a short visit to the shop, the barn and the market in a real GL window, with mouse clicks
// on the actual buttons, and saves a picture of each stage. One fake driver steps the frames and
// feeds the tweens, so the animations advance by a counted number of frames and not by the
// machine's speed. A capture of the bare island is taken first and serves as the baseline for the
// pixel checks on the shop. The dialogs share one farm session, so what is bought or stocked in
// one stage carries into the next, and each dialog is closed before another opens.
QString artifact(const QString& name) {
  QDir dir(QString::fromUtf8(BROTELIA_ARTIFACTS_DIR));
  dir.mkpath(QStringLiteral("."));
  return dir.filePath(name);
}

// Adds up the gaps of the three colour channels, from 0 for equal colours to 765 for black against
// white. Alpha is ignored.
int difference(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(FarmShopPanelGl, TheShopOpensOverTheIsland) {
  if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
  QTemporaryDir tmp;
  // Settings are read from the user data folder, so it is pointed at a temporary one before they
  // are loaded. The player's own files then neither affect the pictures nor get changed.
  UserDataFolder::set_override(tmp.path());
  FarmPreferences::load_settings({}, false);
  FakeFrameDriver driver;
  TweenSystem tweens;
  FarmInputHints hints;
  world_test::Farm farm(Json::object({{"coins", 240}}));
  farm.session->shop.set_simulation_active(true);
  farm.session->tool_upgrades.set_simulation_active(true);
  // Declared outside the block below so that it outlives the window, which draws through the
  // painter taken from it. The hints object, handed over as a bare pointer, has to outlive the
  // window for the same reason.
  FarmWorld world;
  {
    GameWindow window(driver);
    ASSERT_TRUE(window.has_gl());
    tweens.drive_from(driver, &window, [](double) { return 0.0; });
    window.setProperty(FarmInputHints::PROPERTY, QVariant::fromValue<QObject*>(&hints));
    window.resize(1280, 800);
    window.set_painter(world.painter());
    world.configure_scenery(*farm.session);
    world.configure_farm_view(farm.grid());
    world.configure_crop_view(farm.grid());

    auto* root = new QWidget(&window);
    root->setObjectName(QStringLiteral("Layout"));
    root->setGeometry(window.rect());
    FarmSkin::apply_theme(root);
    UiScale scale(driver);
    // The density and the device check are fixed, so the interface has the same scale on every
    // machine and the pixel positions below hold.
    scale.dpi_override = 96;
    scale.is_deck = [] { return false; };
    FarmSession& session = *farm.session;
    auto* shop = new FarmShopPanel(root, driver, tweens);
    shop->configure(session.shop, session.economy, session.inventory, *session.registry);
    shop->configure_tools(session.tool_upgrades);
    // The barn is the same panel class, built with its last argument true. It is given the shop,
    // economy and inventory but no tool upgrades.
    auto* barn = new FarmShopPanel(root, driver, tweens, true);
    barn->configure(session.shop, session.economy, session.inventory, *session.registry);
    auto* market = new FarmMarketPanel(root, driver, tweens);
    market->configure(session.market, session.shop, session.inventory, session.economy, *session.registry);
    FarmSkin::clickable_tree(root);
    scale.configure(root, {});

    // Qt's pending events are handled before each step, so clicks, layouts and repaints posted by
    // one frame have taken effect when the next one runs.
    auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        QCoreApplication::processEvents();
        driver.step();
      }
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    frames(2);
    // Must be taken before any dialog opens, since both pixel comparisons need the uncovered
    // island.
    const QImage island = window.capture();

    // A few purchases, as a player makes them, then a refused one.
    shop->open_shop();
    frames(20);
    auto* carrots = SceneNodes::find<StockButton>(shop, QStringLiteral("Buy_carrot_seed"));
    ASSERT_NE(carrots, nullptr);
    // The amount is set before the click because the button buys what the spin box says, which the
    // count of 10 seeds confirms further down.
    SceneNodes::find<QSpinBox>(shop, QStringLiteral("Quantity_carrot_seed"))->setValue(10);
    QTest::mouseClick(carrots, Qt::LeftButton, {}, carrots->rect().center());
    auto* fertilizer = SceneNodes::find<StockButton>(shop, QStringLiteral("Buy_fertilizer"));
    ASSERT_NE(fertilizer, nullptr);
    QTest::mouseClick(fertilizer, Qt::LeftButton, {}, fertilizer->rect().center());
    frames(60);  // the receipt has flown
    const QImage bought = window.capture();
    EXPECT_TRUE(bought.save(artifact(QStringLiteral("shop_over_island.png"))));
    EXPECT_EQ(session.inventory.get_quantity("carrot_seed"), 10);

    // The shade darkens the island at the corner; the paper panel covers the middle.
    const QPoint corner(12, 12);
    EXPECT_LT(qGray(bought.pixel(corner)), qGray(island.pixel(corner)));
    const QRect panel(shop->panel->mapTo(&window, QPoint(0, 0)), shop->panel->size());
    EXPECT_LE(panel.width(), 1280 - 32);
    // A point halfway across and 30 pixels above the panel's lower edge. A summed difference above
    // 40 shows that paper, and not the island, is drawn there.
    const QPoint inside = panel.topLeft() + QPoint(panel.width() / 2, panel.height() - 30);
    EXPECT_GT(difference(bought.pixel(inside), island.pixel(inside)), 40);
    const QRect button(carrots->mapTo(&window, QPoint(0, 0)), carrots->size());
    EXPECT_TRUE(panel.contains(button));
    // The wrapped button is tall enough for its lines inside its green frame.
    EXPECT_GE(carrots->height(),
              (carrots->text().count(QLatin1Char('\n')) + 1) * carrots->fontMetrics().lineSpacing() + 36);

    shop->select_tools();
    frames(5);
    EXPECT_TRUE(window.capture().save(artifact(QStringLiteral("shop_tools_over_island.png"))));
    shop->close_shop();
    frames(15);

    barn->open_shop();
    barn->inventory_panel->select_tab(1);
    frames(15);
    EXPECT_TRUE(window.capture().save(artifact(QStringLiteral("barn_over_island.png"))));
    barn->close_shop();
    frames(15);

    farm.stock("carrot", 14);
    market->open_instance("market");
    frames(15);
    auto* send = SceneNodes::find<StockButton>(market, QStringLiteral("SendProduce"));
    ASSERT_NE(send, nullptr);
    // Shift sends as much of the 14 carrots as the counters will take, so the picture shows a
    // filled stall and not a single carrot.
    QTest::mouseClick(send, Qt::LeftButton, Qt::ShiftModifier, send->rect().center());
    session.market.advance(2.0);
    frames(3);
    EXPECT_TRUE(window.capture().save(artifact(QStringLiteral("market_over_island.png"))));
    market->close_shop();
    frames(15);
    // The painter is detached while both the window and the world still exist, so nothing is drawn
    // from the world during teardown.
    window.set_painter(nullptr);
  }
  UserDataFolder::set_override({});
}

}  // namespace
}  // namespace brotelia
