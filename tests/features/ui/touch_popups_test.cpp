// The touch pop-ups: the choice list's placement, choices and closing; the tooltip bubble's placement
// above or below the finger, its lifetime and its source; layers keep the pop-ups above dialogs.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/scene_nodes.h"
#include "features/ui/touch_choice_menu.h"
#include "features/ui/touch_tooltip.h"
#include "features/ui/ui_layers.h"

namespace brotelia {
namespace {

// The expected points imply a margin of 8 at the edges: the far corner gives 400 - 200 - 8 = 192
// across and 300 - 100 - 8 = 192 down. A position that already fits is returned unchanged. When
// the list is larger than the bounds the near margin wins, so its start stays visible at 8, 8.
TEST(TouchChoiceMenu, PlacementStaysInsideTheBounds) {
  QRectF small(0, 0, 400, 300);
  EXPECT_EQ(TouchChoiceMenu::place({390, 290}, small, {200, 100}), QPoint(192, 192));
  EXPECT_EQ(TouchChoiceMenu::place({100, 50}, small, {200, 100}), QPoint(100, 50));
  EXPECT_EQ(TouchChoiceMenu::place({390, 290}, small, {500, 400}), QPoint(8, 8));  // larger than the bounds
}

TEST(TouchChoiceMenu, ChoosingCallsBackAndClosesAndAGoneOwnerClosesIt) {
  FakeFrameDriver driver;
  QWidget window;
  window.resize(800, 600);
  auto* owner = new QPushButton(QStringLiteral("Semente"), &window);
  owner->setGeometry(700, 560, 90, 30);
  window.show();
  int chosen = -1;
  // The last argument lists the indices of the choices that can't be picked, here the first. The
  // callback writes to a local by reference, so the menu must not call it after this test returns.
  TouchChoiceMenu* menu =
      TouchChoiceMenu::open(&window, owner, {QStringLiteral("Cenoura"), QStringLiteral("Beterraba")},
                            [&](int i) { chosen = i; }, driver, {0});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(UiLayers::layer_of(menu), UiLayers::TOUCH_MENU);
  EXPECT_EQ(menu->property("touch_action").toString(), QStringLiteral("close"));
  auto* first = SceneNodes::find<QPushButton>(menu, QStringLiteral("TouchChoice0"));
  auto* second = SceneNodes::find<QPushButton>(menu, QStringLiteral("TouchChoice1"));
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->isEnabled());
  EXPECT_GE(second->minimumWidth(), 180);
  QRect panel = menu->panel->geometry();
  // QRect::right() and bottom() are one less than the true edge, hence the + 1. The owner ends at
  // 790, 590, so a panel opened there has to be moved back to keep the margin of 8.
  EXPECT_LE(panel.right() + 1, 800 - 8);
  EXPECT_LE(panel.bottom() + 1, 600 - 8);
  QTest::mouseClick(second, Qt::LeftButton);
  EXPECT_EQ(chosen, 1);
  EXPECT_TRUE(menu->closing());

  // An empty callback is accepted here. Hiding the owner is followed by one frame before the
  // check, since the menu looks at its owner while frames run.
  TouchChoiceMenu* again = TouchChoiceMenu::open(&window, owner, {QStringLiteral("A")}, {}, driver);
  owner->hide();
  driver.step();
  EXPECT_TRUE(again->closing());
}

TEST(TouchTooltip, BubbleGoesAboveTheFingerOrBelowNearTheTop) {
  // Above the finger: x is 300 + 24 and y is 400 - 60 - 24 = 316. With the finger at y 40 that
  // would be -44, so the bubble goes below at 40 + 32 = 72. At the right edge x is held to 800 -
  // 200 - 8 = 592.
  QRectF view(0, 0, 800, 600);
  EXPECT_EQ(TouchTooltip::place({300, 400}, {200, 60}, view), QPoint(324, 316));
  EXPECT_EQ(TouchTooltip::place({300, 40}, {200, 60}, view), QPoint(324, 72));
  EXPECT_EQ(TouchTooltip::place({790, 590}, {200, 60}, view), QPoint(592, 506));
}

TEST(TouchTooltip, ClosesAfterItsLifetimeOrWithItsSource) {
  FakeFrameDriver driver;
  QWidget window;
  window.resize(800, 600);
  auto* source = new QPushButton(QStringLiteral("Regador"), &window);
  source->setToolTip(QString::fromUtf8("Rega uma área de 3 × 3."));
  window.show();
  TouchTooltip* tip = TouchTooltip::open(&window, source, {100, 100}, driver);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->label->text(), source->toolTip());
  EXPECT_EQ(UiLayers::layer_of(tip), UiLayers::TOUCH_TOOLTIP);
  // The two runs bracket the lifetime: still open after 3.9 seconds, closing by 4.1. Steps of 0.1
  // keep the frame times fine enough for that window.
  driver.step_for(3.9, 0.1);
  EXPECT_FALSE(tip->closing());
  driver.step_for(0.2, 0.1);
  EXPECT_TRUE(tip->closing());
  TouchTooltip* second = TouchTooltip::open(&window, source, {100, 100}, driver);
  source->hide();
  driver.step();
  EXPECT_TRUE(second->closing());
}

TEST(UiLayers, HigherLayersStayOnTopWhenALowerOneIsRaised) {
  QWidget parent;
  auto* menu = new QWidget(&parent);
  auto* dialog = new QWidget(&parent);
  UiLayers::set_layer(menu, UiLayers::TOUCH_MENU);
  // The dialog is the newer child and has just been raised, so plain Qt stacking would leave it
  // last, which means on top. The menu ends last only because raising also restores the order of
  // the layers.
  UiLayers::raise(dialog);
  EXPECT_EQ(parent.children().last(), menu);
}

}  // namespace
}  // namespace brotelia
