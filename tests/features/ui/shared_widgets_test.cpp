// The shared widgets: hold-to-repeat and the "Tudo" button of StockButton, quality titles and styles,
// the tier badge, and the area drawing's limits.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>

#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "engine/scene_nodes.h"
#include "features/inventory/item_definition.h"
#include "features/ui/area_pattern_view.h"
#include "features/ui/elided_label.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/focus_frame.h"
#include "features/ui/quality_style.h"
#include "features/ui/stock_button.h"
#include "features/ui/tool_tier_badge.h"

namespace brotelia {
namespace {

// The hints reach the button through a property on its window rather than as an argument. Every
// test starts in mouse mode with a button that has sent nothing yet.
struct StockButtonTest : ::testing::Test {
  FakeFrameDriver driver;
  QWidget window;
  FarmInputHints hints;
  StockButton* button = nullptr;
  std::vector<bool> transfers;
  ScopedConnection c;
  void SetUp() override {
    // The property goes on the window before the button is created under it, so the hints can
    // already be found at construction.
    window.setProperty(FarmInputHints::PROPERTY, QVariant::fromValue<QObject*>(&hints));
    hints.set_touch(false);
    new QHBoxLayout(&window);
    button = new StockButton(driver, QStringLiteral("+"), &window);
    button->setObjectName(QStringLiteral("Send_carrot"));
    window.layout()->addWidget(button);
    window.show();
    // Each signal adds one entry, true for moving everything and false for an ordinary press, so
    // the tests can check both how many transfers came and of which kind.
    c = button->transfer.connect([this](bool all) { transfers.push_back(all); });
  }
};

// The press itself counts as the first transfer. Nothing more has come at 0.35 s and the second is
// there by 0.37 s, which pins the delay between the two. The next 0.15 s bring two more, so the
// interval is much shorter than the delay.
TEST_F(StockButtonTest, HoldRepeatsAfterTheDelayThenEveryInterval) {
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_EQ(transfers.size(), 1u);
  driver.step_for(0.35, 0.01);
  EXPECT_EQ(transfers.size(), 1u);
  driver.step_for(0.02, 0.01);
  EXPECT_EQ(transfers.size(), 2u);
  driver.step_for(0.15, 0.005);
  EXPECT_EQ(transfers.size(), 4u);
  QTest::mouseRelease(button, Qt::LeftButton);
  // Half a second after the release would be enough for several repeats, so the count staying at
  // four shows that letting go ended them.
  driver.step_for(0.5);
  EXPECT_EQ(transfers, (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(button->hasFocus());
}

TEST_F(StockButtonTest, ShiftMovesEverythingOnceAndDisablingStopsTheRepeat) {
  // With Shift held one transfer takes the whole stock, so a full second of holding must not add a
  // second one.
  QTest::mousePress(button, Qt::LeftButton, Qt::ShiftModifier);
  driver.step_for(1.0);
  EXPECT_EQ(transfers, (std::vector<bool>{true}));
  QTest::mouseRelease(button, Qt::LeftButton);
  transfers.clear();
  QTest::mousePress(button, Qt::LeftButton);
  // Disabled while the mouse is still down and with no release sent, so the repeat has to stop
  // because of the disabling alone.
  button->setEnabled(false);
  driver.step_for(1.0);
  EXPECT_EQ(transfers.size(), 1u);
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_EQ(transfers.size(), 1u);  // a disabled button ignores presses
}

TEST_F(StockButtonTest, AllButtonShowsOnlyInTouchModeAndFollowsEnabled) {
  // The extra button takes its name from the main one, "Send_carrot" plus "All", so the main
  // button must be named before this call.
  QPushButton* all = button->add_all_button(&window);
  EXPECT_EQ(all->objectName(), QStringLiteral("Send_carrotAll"));
  EXPECT_FALSE(all->isVisible());
  hints.set_touch(true);
  EXPECT_TRUE(all->isVisible());
  // The click comes out of the main button's own transfer signal as true, so a listener needs no
  // second connection.
  QTest::mouseClick(all, Qt::LeftButton);
  EXPECT_EQ(transfers, (std::vector<bool>{true}));
  button->setEnabled(false);
  EXPECT_FALSE(all->isEnabled());
}

TEST(QualityStyle, TitlesAndBorders) {
  ItemDefinition carrot;
  carrot.id = "carrot";
  carrot.display_name = "Cenoura";
  // Quality 0 leaves the name bare, while a higher one adds its own title after a dot.
  EXPECT_EQ(QualityStyle::title(carrot, 0), QStringLiteral("Cenoura"));
  EXPECT_EQ(QualityStyle::title(carrot, 2), QString::fromUtf8("Cenoura · Ouro"));
  EXPECT_TRUE(QualityStyle::panel(0).contains(QStringLiteral("border-width: 1px")));
  EXPECT_TRUE(QualityStyle::panel(3).contains(QStringLiteral("border-width: 3px")));
  EXPECT_TRUE(QualityStyle::panel(3).contains(QStringLiteral("#6dd4e9")));
}

TEST(ToolTierBadge, NumeralsAndVisibility) {
  // Levels without a Roman numeral here, such as 7 and -1, fall back to plain digits.
  EXPECT_EQ(ToolTierBadge::numeral(7), QStringLiteral("7"));
  EXPECT_EQ(ToolTierBadge::numeral(-1), QStringLiteral("-1"));
  EXPECT_EQ(ToolTierBadge::numeral(4), QStringLiteral("IV"));
  QWidget tool;
  tool.resize(64, 64);
  tool.show();
  ToolTierBadge* badge = ToolTierBadge::attach(&tool);
  EXPECT_EQ(badge->objectName(), QStringLiteral("TierBadge"));
  // Level 1 hides the badge and level 2 brings it back, so the same badge can follow a tool as its
  // level changes.
  badge->show_level(1);
  EXPECT_FALSE(badge->isVisible());
  badge->show_level(2);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->text(), QStringLiteral("II"));
  // QRect::right() is the last column inside the rectangle. The tool is 64 px wide and ends at
  // column 63, so 62 leaves one free pixel beside the badge, and the same below it.
  EXPECT_EQ(badge->geometry().right(), 62);
  EXPECT_EQ(badge->geometry().bottom(), 62);
}

TEST(AreaPatternView, LimitsAndDrawnCells) {
  AreaPatternView view;
  EXPECT_EQ(view.minimumSize(), QSize(45, 45));
  // Values that are too small are raised, not refused: radius 0 becomes 1 and a 2 px cell becomes
  // 4 px.
  view.set_radius(0);
  EXPECT_EQ(view.radius(), 1);
  view.set_cell_px(2);
  EXPECT_DOUBLE_EQ(view.cell_px(), 4.0);
  // With radius 1 the drawing covers offsets -1 to 1, so (3, 0) counts as covered but is not
  // drawn. The minimum size is then 3 cells of 4 px, or 12 px a side.
  view.set_pattern({QPoint(0, 0), QPoint(1, 1), QPoint(3, 0)});
  EXPECT_EQ(view.covered_count(), 3);
  EXPECT_EQ(view.drawn_covered(), 2);
  EXPECT_EQ(view.minimumSize(), QSize(12, 12));
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

TEST(ElidedLabel, KeepsToItsLinesAndEndsWithAnEllipsis) {
  ElidedLabel label(
      QString::fromUtf8("Colha as cenouras maduras antes que o sol se ponha sobre a fazenda inteira"), 2);
  QStringList lines = label.lines_at(120);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8("…")));
  // Compared with the font's own line spacing, since pixel heights differ with the fonts
  // installed.
  EXPECT_EQ(label.heightForWidth(120), 2 * QFontMetrics(label.font()).lineSpacing());
  EXPECT_EQ(label.lines_at(4000).size(), 1);
}

TEST(FocusFrame, DrawsOutsideTheFocusedButtonAndAboveItsSiblings) {
  QWidget root;
  root.resize(300, 200);
  FarmSkin::apply_theme(&root);
  auto* button = new QPushButton(QStringLiteral("Ok"), &root);
  button->setGeometry(50, 60, 80, 30);
  root.show();
  root.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
  button->setFocus();
  // The test creates no frame itself; it is expected under the themed root once a button has the
  // focus.
  auto* frame = SceneNodes::find<FocusFrame>(&root, QStringLiteral("FocusFrame"));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  // The frame stands 5 px out on every side: 50 - 5 = 45, 60 - 5 = 55, 80 + 10 = 90 and 30 + 10 =
  // 40.
  EXPECT_EQ(frame->geometry(), QRect(45, 55, 90, 40));
  // The frame lies above the buttons, so it must let the mouse through or it would catch clicks
  // meant for them.
  EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
  button->clearFocus();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
  FarmSkin::clickable_tree(&root);
  // Added after the call above, so the hand cursor has to reach buttons that join the tree later
  // as well.
  auto* later = new QPushButton(&root);
  later->show();
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(later->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// A green primary button keeps room for its line at every height the HUD and the dialogs give one
// (42 is the least, on the progression card and the storage toast), at the scales a phone or a big
// desktop size reach, and with the theme's own buttons beside it it is no taller than they are.
TEST(PrimaryButton, ItsLineFitsInsideTheGreenFrame) {
  QWidget root;
  FarmSkin::apply_theme(&root);
  struct Case {
    int height;
    int font;
  };
  for (const Case c : {Case{42, 15}, Case{44, 15}, Case{48, 15}, Case{42, 13}, Case{53, 19}, Case{63, 23}}) {
    auto* button = new QPushButton(QStringLiteral("Entendi · Desfazer"), &root);
    FarmSkin::primary(button);
    QFont font = button->font();
    font.setPixelSize(c.font);
    button->setFont(font);
    button->setFixedSize(260, c.height);
    // The root is never shown, and Qt otherwise polishes a widget when it first appears. Without
    // this the theme's padding and borders might be missing from the measured rectangle.
    button->ensurePolished();
    QStyleOptionButton option;
    // The option is filled by hand because QPushButton's own initStyleOption is protected.
    option.initFrom(button);
    option.text = button->text();
    const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_GE(inside.height(), QFontMetrics(font).height())
        << c.height << " px high, " << c.font << " px text";
    delete button;
  }
  // Both buttons carry the same text, so any difference in height comes from the styling; up to 2
  // px is allowed.
  auto* plain = new QPushButton(QStringLiteral("Cancelar"), &root);
  auto* green = new QPushButton(QStringLiteral("Cancelar"), &root);
  FarmSkin::primary(green);
  EXPECT_LE(green->sizeHint().height(), plain->sizeHint().height() + 2);
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// In a scrolling list the ring moves with the focused button, and leaves with it once it scrolls out
// of sight (and no part of it is drawn beyond the list's edges).
TEST(FocusFrame, FollowsTheFocusedButtonThroughAScrollingList) {
  QWidget root;
  root.resize(300, 300);
  FarmSkin::apply_theme(&root);
  auto* area = new QScrollArea(&root);
  area->setGeometry(20, 40, 200, 150);
  area->setFrameShape(QFrame::NoFrame);
  // Created without a parent because setWidget hands it to the scroll area, which then owns it.
  auto* list = new QWidget;
  list->resize(180, 800);
  auto* button = new QPushButton(QStringLiteral("Comprar"), list);
  button->setGeometry(10, 60, 120, 40);
  area->setWidget(list);
  root.show();
  root.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
  button->setFocus();
  auto* frame = SceneNodes::find<FocusFrame>(&root, QStringLiteral("FocusFrame"));
  ASSERT_NE(frame, nullptr);
  const int grow = FocusFrame::OUTSIDE + FocusFrame::WIDTH;
  // The position is mapped afresh on each call, since scrolling moves the button within the root.
  auto ring_for = [&] {
    return QRect(button->mapTo(&root, QPoint(0, 0)), button->size()).adjusted(-grow, -grow, grow, grow);
  };
  ASSERT_TRUE(frame->isVisible());
  // The area's corner (20, 40) plus the button's place in the list (10, 60) gives (30, 100) in the
  // root.
  EXPECT_EQ(frame->geometry(), QRect(30 - grow, 100 - grow, 120 + 2 * grow, 40 + 2 * grow));

  struct Step {
    int scroll;
    bool shown;
  };
  // The button takes rows 60 to 99 of the list and the view is 150 px high. Scrolled by 30 it is
  // fully visible, by 80 its upper half is cut off but the ring stays, by 400 it is gone, and back
  // at 0 the ring must return.
  for (const Step step : {Step{30, true}, Step{80, true}, Step{400, false}, Step{0, true}}) {
    area->verticalScrollBar()->setValue(step.scroll);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->isVisible(), step.shown) << step.scroll;
    if (!step.shown) continue;
    // The geometry is the whole ring even when the button is partly out of view, so cutting it at
    // the list's edge is left to the mask checked below.
    EXPECT_EQ(frame->geometry(), ring_for()) << step.scroll;
    // What is drawn stays within the list's box (and the ring's own margin around it).
    const QRect list_box = QRect(area->viewport()->mapTo(&root, QPoint(0, 0)), area->viewport()->size())
                               .adjusted(-grow, -grow, grow, grow);
    // An empty mask means that Qt clips nothing, so the full rectangle counts as drawn. The mask
    // is in the frame's own coordinates and has to be moved by its position before it is compared
    // with the list's box.
    const QRegion drawn = frame->mask().isEmpty() ? QRegion(frame->rect()) : frame->mask();
    EXPECT_TRUE(QRegion(list_box).contains(drawn.translated(frame->pos()).boundingRect())) << step.scroll;
  }
}

}  // namespace
}  // namespace brotelia
