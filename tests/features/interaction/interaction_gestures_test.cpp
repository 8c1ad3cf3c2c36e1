// The controller bound to the real gesture recogniser: which gesture reaches which rule.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "engine/fake_frame_driver.h"
#include "features/interaction/interaction_fixture.h"
#include "features/interaction/pointer_gestures.h"

namespace brotelia::interaction_test {
namespace {

class GestureBindingTest : public InteractionTest {
 protected:
  // The base setup creates the farm that tool() reads, so it comes first. The log is cleared last,
  // so that selecting the hoe leaves no trace in the counts.
  void SetUp() override {
    InteractionTest::SetUp();
    gestures = std::make_unique<PointerGestures>(driver);
    controller.bind_gestures(gestures.get());
    controller.set_tool(tool("hoe"));
    log.clear();
  }
  // gestures belongs to this class and is destroyed before the controller in the base class, so
  // the controller has to let go of it here.
  void TearDown() override {
    links.clear();
    controller.bind_gestures(nullptr);
  }

  FakeFrameDriver driver;
  std::unique_ptr<PointerGestures> gestures;
};

// The tap tills (12,14) and stroke_begin on the same cell adds nothing; the move to (14,14) then
// covers (13,14) and (14,14), which makes 3.
TEST_F(GestureBindingTest, WithTheMouseThePressIsTheTapAndTheStrokeFollowsIt) {
  gestures->touch_mode = false;
  const Cell a{12, 14}, b{14, 14};
  gestures->tap.emit(at(a));
  gestures->stroke_begin.emit(at(a));  // already handled by the tap
  gestures->stroke_move.emit(at(b));
  gestures->stroke_end.emit(at(b));
  EXPECT_EQ(count("tilling_finished"), 3);
  EXPECT_EQ(count("stroke_ended"), 1);
}

TEST_F(GestureBindingTest, OnTouchTheStrokeStartsWhereTheFingerWentDownAndIsNeverDenied) {
  gestures->touch_mode = true;
  EXPECT_TRUE(controller.touch_mode());
  const Cell a{12, 14}, b{13, 14};
  till(a);
  gestures->stroke_begin.emit(at(a));
  gestures->stroke_move.emit(at(b));
  gestures->stroke_end.emit(at(b));
  EXPECT_EQ(count("action_denied"), 0);
  // Counts results of any kind: one for a, which was already tilled, and one for b.
  EXPECT_EQ(count("tilling_finished"), 2);
  EXPECT_EQ(count("stroke_ended"), 1);
}

TEST_F(GestureBindingTest, TheClearSelectionButtonCancelsTheTool) {
  gestures->request_secondary();
  EXPECT_EQ(controller.active_tool(), nullptr);
  EXPECT_EQ(count("cancelled"), 1);
}

TEST_F(GestureBindingTest, HoverOverAControlIsOffTheWorldAndEndsTheStroke) {
  controller.control_under_pointer = [](const QPointF& p) { return p.y() > 700; };
  gestures->tap.emit(at(Cell{12, 14}));
  ASSERT_TRUE(controller.stroking());
  gestures->hover.emit(at(Cell{12, 14}));
  EXPECT_TRUE(controller.stroking());
  EXPECT_EQ(controller.hovered_cell(), (Cell{12, 14}));
  // SetUp centres the view on (12,14), so that cell lies far above y 700, while 710 falls on the
  // control.
  gestures->hover.emit(QPointF(640, 710));
  EXPECT_FALSE(controller.stroking());
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
  // The mouse out of the window: the same.
  gestures->pointer_inside = false;
  // With the control gone, only pointer_inside can explain the invalid cell below.
  controller.control_under_pointer = nullptr;
  gestures->hover.emit(at(Cell{12, 14}));
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
}

TEST_F(GestureBindingTest, TheTouchInspectionRunsOnTheGesturesFrames) {
  gestures->touch_mode = true;
  gestures->tap.emit(at(Cell{12, 14}));
  gestures->stroke_end.emit(at(Cell{12, 14}));
  ASSERT_EQ(controller.hovered_cell(), (Cell{12, 14}));
  dialog = true;
  // No gesture is emitted between these steps, so the change must come from the frame itself; the
  // last touch is kept and shows again once the dialog closes.
  driver.step();
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
  dialog = false;
  driver.step();
  EXPECT_EQ(controller.hovered_cell(), (Cell{12, 14}));
}

TEST_F(GestureBindingTest, LeavingTheWindowEndsTheStrokeAndClearsTheInspection) {
  QWidget window;
  controller.watch_window(&window);
  gestures->hover.emit(at(Cell{12, 14}));
  gestures->tap.emit(at(Cell{12, 14}));
  ASSERT_TRUE(controller.stroking());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&window, &leave);
  EXPECT_FALSE(controller.stroking());
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
  // A hover that arrives after Leave is ignored until Enter, so a late event cannot bring the
  // inspection back.
  gestures->hover.emit(at(Cell{12, 14}));
  EXPECT_EQ(controller.hovered_cell(), FarmGrid::INVALID_CELL);
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(&window, &enter);
  gestures->hover.emit(at(Cell{12, 14}));
  EXPECT_EQ(controller.hovered_cell(), (Cell{12, 14}));
  // Losing focus ends a stroke too.
  gestures->tap.emit(at(Cell{13, 14}));
  QEvent away(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&window, &away);
  EXPECT_FALSE(controller.stroking());
}

// The empty log also shows that the secondary press cancelled nothing, since dropping the hoe
// would log cancelled.
TEST_F(GestureBindingTest, WhileSuspendedNoGestureReachesTheRules) {
  controller.set_suspended(true);
  gestures->tap.emit(at(Cell{12, 14}));
  gestures->long_press.emit(at(Cell{12, 14}));
  gestures->hover.emit(at(Cell{12, 14}));
  gestures->request_secondary();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(controller.active_tool(), tool("hoe"));
}

}  // namespace
}  // namespace brotelia::interaction_test
