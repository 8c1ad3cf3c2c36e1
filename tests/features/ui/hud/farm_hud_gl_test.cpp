// The HUD over the island as the game window draws it: the hotbar with its tools and seeds at the
// bottom, the status line above it and the help card, with the island showing through everywhere else.
#include <QDir>

#include "../../rendering/world_fixture.h"
#include "app/farm_world.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

int difference(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(FarmHudGl, HotbarAndStatusLineOverTheIsland) {
  if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
  FarmSkin::load_fonts();
  FakeFrameDriver driver;
  TweenSystem tweens;
  FakeTimeSource time;
  GameClock clock(time);
  FarmInputHints hints;
  hints.set_touch(false);
  world_test::Farm farm;
  FarmSession& s = *farm.session;
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("carrot_seed"), 12));
  ASSERT_TRUE(s.inventory.add(s.registry->get_item("fertilizer"), 3));
  FarmWorld world;
  GameWindow window(driver);
  ASSERT_TRUE(window.has_gl());
  window.resize(1280, 800);
  tweens.drive_from(driver, &window, [](double dt) { return dt; });
  FarmHUD hud(&window, driver, tweens, &hints);
  hud.configure(s.grid, s.farming, s.registry, clock, s.inventory, s.economy, s);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.set_painter(world.painter());
  world.configure_scenery(s);
  world.configure_farm_view(s.grid);
  world.configure_crop_view(s.grid);
  hud.show_tool(s.registry->get_tool("hoe"));
  hud.show_tilling_result(FarmingSystem::TillResult::SUCCESS, Cell{0, 0});
  hud.show_help_card(true);
  driver.step_for(0.5);
  QCoreApplication::processEvents();

  const QImage img = window.capture();
  QDir().mkpath(QStringLiteral(BROTELIA_ARTIFACTS_DIR));
  img.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/hud_over_island.png"));
  ASSERT_EQ(img.size(), QSize(1280, 800) * img.devicePixelRatio());

  // The island shows in the middle; the hoe's button is drawn in the dock, pressed green.
  const QRgb sky = world.scene().background.rgb();
  EXPECT_GT(difference(img.pixel(640, 380), sky), 60);
  QWidget* hoe = hud.layout_root()->findChild<QWidget*>(QStringLiteral("HoeButton"));
  ASSERT_TRUE(hoe);
  const QPoint corner = hoe->mapTo(&window, QPoint(4, hoe->height() / 2));
  EXPECT_LT(difference(img.pixel(corner), qRgb(0xc9, 0xde, 0x7b)), 90);
  // The status line is painted: ivory letters with a brown outline somewhere on its row.
  const QRect line(hud.status_label->mapTo(&window, QPoint(0, 0)), hud.status_label->size());
  int ivory = 0;
  for (int x = line.left(); x < line.right(); ++x)
    for (int y = line.top(); y < line.bottom(); ++y)
      ivory += difference(img.pixel(x, y), qRgb(0xff, 0xf7, 0xdb)) < 40;
  EXPECT_GT(ivory, 40);

  // The shop opens on its key over the HUD and the island: the dialog covers the world.
  hud.shop_panel->configure(s.shop, s.economy, s.inventory, *s.registry);
  QKeyEvent shop_key(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier);
  QCoreApplication::sendEvent(window.windowHandle(), &shop_key);
  ASSERT_TRUE(hud.shop_panel->is_open());
  driver.step_for(0.5);
  QCoreApplication::processEvents();
  const QImage shop = window.capture();
  shop.save(QStringLiteral(BROTELIA_ARTIFACTS_DIR "/hud_shop_open.png"));
  EXPECT_GT(difference(shop.pixel(640, 380), img.pixel(640, 380)), 30);
  hud.shop_panel->close_shop();
  driver.step_for(0.5);
  window.set_painter(nullptr);
}

}  // namespace
}  // namespace brotelia::hud_test
