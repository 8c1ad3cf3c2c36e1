// The top bar, the orders button, the land offer and the inspection balloon over the island as the game
// window draws them, on a desktop window and on a phone held upright and sideways, with the first goal
// showing: every card inside the screen, none overlapping another, the coin counter and the balloon
// painted.
#include <QCursor>

#include "../../../engine/screenshot_checks.h"
#include "../../rendering/world_fixture.h"
#include "app/farm_world.h"
#include "engine/game_gl_view.h"
#include "engine/game_window.h"
#include "engine/gl_support.h"
#include "features/expansion/expansion_system.h"
#include "features/expansion/land_area.h"
#include "features/interaction/pointer_gestures.h"
#include "features/orders/order_board.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/orders_button.h"
#include "hud_fixture.h"

namespace brotelia::hud_test {
namespace {

struct Shot {
  QSize size;
  const char* file;
  bool touch;
  // Whether a phone's touch row stays while the land offer is open (upright there is no room for
  // both, and it gives way).
  bool touch_row_with_offer;
};

class TopBarGl : public ::testing::TestWithParam<Shot> {};

// The visible HUD cards that must not overlap one another (the balloon follows the pointer over them;
// an objectives card the land offer needs the room of makes way while the offer is open).
std::vector<QWidget*> cards(FarmHUD& hud) {
  std::vector<QWidget*> out;
  for (QWidget* w : {hud.actions_panel, static_cast<QWidget*>(hud.progression_hud->card),
                     static_cast<QWidget*>(hud.orders_button), hud.purchase_panel, hud.hotbar_dock,
                     hud.touch_controls, static_cast<QWidget*>(hud.objectives_panel)})
    if (w && w->isVisible()) out.push_back(w);
  return out;
}

TEST_P(TopBarGl, TheTopRowTheOfferAndTheBalloonFitTheScreen) {
  if (!GlSupport::available()) GTEST_SKIP() << "run under a virtual X server";
  const Shot shot = GetParam();
  FarmSkin::load_fonts();
  // The touch shots are phones: their fonts and touch sizes.
  FarmPreferences::set_mobile_probe([phone = shot.touch] { return phone; });
  struct ProbeReset {
    ~ProbeReset() { FarmPreferences::set_mobile_probe({}); }
  } probe_reset;
  FakeFrameDriver driver;
  TweenSystem tweens;
  FakeTimeSource time;
  GameClock clock(time);
  FarmInputHints hints;
  hints.set_touch(false);
  world_test::Farm farm(
      Json::object({{"coins", 5000},
                    {"progression", Json::object({{"xp", config().progression->total_xp_for_level(3)}})}}));
  FarmSession& s = *farm.session;
  FarmWorld world;
  GameWindow window(driver);
  ASSERT_TRUE(window.has_gl());
  window.resize(shot.size);
  tweens.drive_from(driver, &window, [](double dt) { return dt; });
  FarmHUD hud(&window, driver, tweens, &hints);
  hud.configure(s.grid, s.farming, s.registry, clock, s.inventory, s.economy, s);
  hud.configure_expansion(s.expansion);
  hud.configure_orders(s, clock);
  hud.configure_objectives(s.objectives);
  s.orders.set_simulation_active(true);
  s.orders.advance(3600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.set_painter(world.painter());
  world.configure_scenery(s);
  world.configure_farm_view(s.grid);
  world.configure_crop_view(s.grid);
  PointerGestures gestures(driver);
  gestures.touch_mode = shot.touch;
  hud.bind_gestures(gestures);

  // A growing carrot under the pointer, and the offer of the first lot for sale.
  const Cell cell{8, 8};
  farm.stock("carrot_seed", 1);
  ASSERT_TRUE(farm.plant(cell, "carrot"));
  ASSERT_EQ(s.farming.water(cell), FarmingSystem::WaterResult::SUCCESS);
  s.farming.advance_time(farm.crop("carrot")->growth_duration_seconds * 0.4);
  for (const Ref<LandArea>& area : s.expansion.get_areas())
    if (s.expansion.validate_purchase(area->id) == ExpansionSystem::Result::SUCCESS) {
      hud.open_offer(area);
      break;
    }
  ASSERT_FALSE(hud.purchase_panel->isHidden());
  hud.show_inspection(cell, {});
  const QPoint pointer(hud.layout_root()->width() / 2, hud.layout_root()->height() / 2);
  hud.inspection_pointer = pointer;
  QCursor::setPos(hud.layout_root()->mapToGlobal(pointer));
  hud.show_sale(25);
  driver.step_for(0.3);
  QCoreApplication::processEvents();

  const QImage img = window.capture();
  img.save(screenshot::artifact(QString::fromLatin1(shot.file)));
  const QRect screen = hud.layout_root()->rect();
  const std::vector<QWidget*> shown = cards(hud);
  // Only a short screen gives up the title sign.
  EXPECT_EQ(hud.progression_hud->is_short_card(), shot.size.height() < 480);
  EXPECT_GE(shown.size(), 4u);
  EXPECT_EQ(hud.touch_controls && hud.touch_controls->isVisible(), shot.touch_row_with_offer);
  EXPECT_TRUE(screen.contains(hud.info_panel->geometry()));
  for (QWidget* a : shown) {
    EXPECT_TRUE(screen.contains(a->geometry())) << a->objectName().toStdString();
    for (QWidget* b : shown)
      if (a < b) {
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << a->objectName().toStdString() << " / " << b->objectName().toStdString();
      }
  }
  // Every text of the cards fits its label: nothing is cut at the edge.
  for (QWidget* card : shown)
    for (QLabel* label : card->findChildren<QLabel*>())
      if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
        EXPECT_LE(label->sizeHint().width(), label->width() + 1) << label->objectName().toStdString();
      }
  // The coin counter is painted in ink on the paper.
  const QRect coins(hud.coins_label->mapTo(&window, QPoint(0, 0)), hud.coins_label->size());
  int ink = 0;
  for (int x = coins.left(); x < coins.right(); ++x)
    for (int y = coins.top(); y < coins.bottom(); ++y)
      ink += screenshot::colour_distance(img.pixel(x, y), FarmSkin::INK.rgb()) < 80;
  EXPECT_GT(ink, 20);

  // Closed, the offer gives the touch row and the dock their places back.
  const QRect offered_dock = hud.hotbar_dock->geometry();
  hud.close_offer();
  driver.step_for(0.1);
  QCoreApplication::processEvents();
  if (shot.touch) {
    ASSERT_TRUE(hud.touch_controls->isVisible());
    EXPECT_FALSE(hud.touch_controls->geometry().intersects(hud.hotbar_dock->geometry()));
    // Centred, unless the objectives card reaches down beside it (a phone held sideways).
    if (hud.hotbar_dock->geometry().center().x() != screen.center().x()) {
      ASSERT_TRUE(hud.objectives_panel->isVisible());
      EXPECT_GT(hud.hotbar_dock->x(), hud.objectives_panel->geometry().right());
    }
  } else {
    EXPECT_EQ(hud.hotbar_dock->geometry(), offered_dock);
  }
  window.set_painter(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, TopBarGl,
                         ::testing::Values(Shot{QSize(1280, 800), "top_bar_desktop.png", false, false},
                                           Shot{QSize(1024, 600), "top_bar_desktop_small.png", false, false},
                                           Shot{QSize(1920, 1080), "top_bar_desktop_large.png", false,
                                                false}));
INSTANTIATE_TEST_SUITE_P(PhoneScreens, TopBarGl,
                         ::testing::Values(Shot{QSize(412, 800), "top_bar_phone.png", true, false},
                                           Shot{QSize(800, 412), "top_bar_phone_landscape.png", true, true}));

}  // namespace
}  // namespace brotelia::hud_test
