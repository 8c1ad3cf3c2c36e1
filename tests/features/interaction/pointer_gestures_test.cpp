// The gesture recogniser over a window with a 3D view and HUD controls, driven by real mouse, wheel and
// touch events with frames stepped by hand: world or interface decided at the press, hover through
// transparent parts, mouse navigation, touch taps, strokes, long presses and two-finger gestures, the
// drag distance from the UI scale, and the touch dispatcher that alone activates controls.
#include "features/interaction/pointer_gestures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cmath>

#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/stock_button.h"
#include "features/ui/touch_choice_menu.h"
#include "features/ui/touch_tooltip.h"
#include "features/ui/ui_scale.h"
#include "gesture_window.h"

namespace brotelia {
namespace {

using Names = std::vector<std::string>;
constexpr double DEG = 3.14159265358979323846 / 180.0;

// ---- mouse ----

using MouseGestures = GestureWindow;

TEST_F(MouseGestures, APressOnTheWorldTapsAndStrokesUntilTheRelease) {
  mouse_mode();
  press({100, 100});
  move({130, 100});
  release({130, 100});
  EXPECT_EQ(world(), (Names{"tap", "stroke_begin", "stroke_move", "stroke_end"}));
  EXPECT_EQ(first("tap")->at, QPointF(100, 100));
  EXPECT_EQ(first("stroke_begin")->at, QPointF(100, 100));
  EXPECT_EQ(first("stroke_end")->at, QPointF(130, 100));
}

TEST_F(MouseGestures, APressOnAControlNeverReachesTheWorld) {
  mouse_mode();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  // A refused button that still takes presses, and one that is plainly disabled.
  auto* refused = new QPushButton(QStringLiteral("Comprar"), window.get());
  refused->setProperty("refused", true);
  refused->setGeometry(600, 20, 80, 40);
  auto* disabled = new QPushButton(QStringLiteral("Vender"), window.get());
  disabled->setEnabled(false);
  disabled->setGeometry(500, 20, 80, 40);
  refused->show();
  disabled->show();
  for (QPoint at : {QPoint(740, 40), QPoint(640, 40), QPoint(540, 40)}) {
    press(at);
    move(at + QPoint(0, 200));  // dragging off the control onto the world changes nothing
    release(at + QPoint(0, 200));
  }
  EXPECT_EQ(world(), Names{});
  press({740, 40});
  release({740, 40});
  EXPECT_EQ(clicks, 1);  // the control itself still gets the press
}

TEST_F(MouseGestures, HoverAndPressesReachTheWorldThroughTransparentPartsOfTheHud) {
  mouse_mode();
  // A caption that lets the pointer through, and a card masked to its button.
  auto* caption = new QLabel(QStringLiteral("Cenoura"), window.get());
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  caption->setGeometry(100, 300, 200, 40);
  auto* card = new QWidget(window.get());
  card->setGeometry(400, 300, 300, 200);
  auto* inner = new QPushButton(QStringLiteral("Plantar"), card);
  inner->setGeometry(0, 0, 100, 40);
  card->setMask(QRegion(inner->geometry()));
  caption->show();
  card->show();

  move({150, 320});
  driver.step();
  ASSERT_FALSE(hovers.empty());
  EXPECT_EQ(hovers.back(), QPointF(150, 320));
  EXPECT_EQ(gestures->control_under_mouse(), nullptr);
  move({600, 450});  // inside the card, outside its mask
  driver.step();
  EXPECT_EQ(hovers.back(), QPointF(600, 450));
  EXPECT_EQ(gestures->control_under_mouse(), nullptr);
  move({420, 310});
  EXPECT_EQ(gestures->control_under_mouse(), inner);

  press({150, 320});
  release({150, 320});
  press({600, 450});
  release({600, 450});
  EXPECT_EQ(count("tap"), 2);
  press({420, 310});
  release({420, 310});
  EXPECT_EQ(count("tap"), 2);
}

TEST_F(MouseGestures, TheHudsHitTestDecidesWhereTheInterfaceIs) {
  mouse_mode();
  gestures->set_hit_test([this](const QPointF& p) { return p.x() < 200 ? button : nullptr; });
  press({100, 500});
  release({100, 500});
  press({740, 40});  // over the button, but the hook says the world shows here
  release({740, 40});
  EXPECT_EQ(count("tap"), 1);
  EXPECT_EQ(first("tap")->at, QPointF(740, 40));
  gestures->set_hit_test({});
  EXPECT_EQ(gestures->hit_test({740, 40}), button);
  EXPECT_EQ(gestures->hit_test({100, 500}), nullptr);  // the 3D view is the world
}

TEST_F(MouseGestures, AStrokeEndsWhenThePointerReachesAControl) {
  mouse_mode();
  press({600, 200});
  move({700, 100});
  move({740, 40});
  move({600, 200});
  release({600, 200});
  EXPECT_EQ(world(), (Names{"tap", "stroke_begin", "stroke_move", "stroke_end"}));
  EXPECT_EQ(first("stroke_end")->at, QPointF(740, 40));
}

TEST_F(MouseGestures, RightDragOrbitsUnlessTheSecondaryPressWasTaken) {
  mouse_mode();
  press({300, 300}, Qt::RightButton);
  move({320, 300});
  press({330, 300});  // a left press during navigation is ignored
  release({330, 300});
  release({330, 300}, Qt::RightButton);
  EXPECT_EQ(world(), Names{"secondary"});
  EXPECT_EQ(first("secondary")->at, QPointF(300, 300));
  EXPECT_DOUBLE_EQ(total("orbit"), -30.0);
  EXPECT_EQ(count("navigation"), 2);
  EXPECT_FALSE(gestures->navigating());

  log.clear();
  ScopedConnection take =
      gestures->secondary.connect([this](const QPointF&) { gestures->consume_secondary(); });
  press({300, 300}, Qt::RightButton);
  move({350, 300});
  release({350, 300}, Qt::RightButton);
  EXPECT_EQ(count("secondary"), 1);
  EXPECT_EQ(count("orbit"), 0);
  EXPECT_EQ(count("navigation"), 0);
}

TEST_F(MouseGestures, MiddleDragPansAndTheWheelZoomsByWholeNotches) {
  mouse_mode();
  press({300, 300}, Qt::MiddleButton);
  move({310, 290});
  release({310, 290}, Qt::MiddleButton);
  ASSERT_EQ(count("pan"), 1);
  EXPECT_EQ(first("pan")->at, QPointF(10, -10));

  log.clear();
  wheel({200, 200}, 120);
  wheel({200, 200}, -120);
  wheel({200, 200}, 60);  // half a notch waits for the other half
  EXPECT_EQ(count("pinch"), 2);
  wheel({200, 200}, 60);
  wheel({740, 40}, 120);  // over a control: the control scrolls, the camera does not
  ASSERT_EQ(count("pinch"), 3);
  EXPECT_FLOAT_EQ(log[0].value, 1.12f);
  EXPECT_FLOAT_EQ(log[1].value, 1.0f / 1.12f);
  EXPECT_FLOAT_EQ(log[2].value, 1.12f);
  EXPECT_EQ(log[0].at, QPointF(200, 200));
}

TEST_F(MouseGestures, FocusLossLeavingTheWindowAndADialogCancelTheStroke) {
  mouse_mode();
  for (int way = 0; way < 3; ++way) {
    log.clear();
    press({100, 100});
    if (way == 0) {
      QEvent deactivate(QEvent::WindowDeactivate);
      QCoreApplication::sendEvent(window.get(), &deactivate);
    } else if (way == 1) {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(handle(), &leave);
      EXPECT_FALSE(gestures->pointer_inside);
    } else {
      gestures->set_world_enabled(false);
    }
    move({150, 100});
    release({150, 100});
    EXPECT_EQ(world(), (Names{"tap", "stroke_begin", "stroke_end"})) << way;
    EXPECT_EQ(count("cancelled"), 1) << way;
  }
  press({100, 100});
  EXPECT_EQ(count("tap"), 1);  // the world stays off until enabled again
  release({100, 100});
}

// Counts the mouse events a widget gets, of every kind.
class MouseLog : public QObject {
 public:
  explicit MouseLog(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  int events = 0;
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        ++presses;
        [[fallthrough]];
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
        ++events;
        break;
      default:
        break;
    }
    return false;
  }
};

// The world's answer to a press opens a widget right under the pointer, as a click on a building opens
// its dialog: a plain button, and a stock button, which acts on the press itself.
struct OpenedCase {
  const char* name;
  Qt::MouseButton button;
  bool stock;
  bool double_click;  // the widget opens on the second press of a double click
};
void PrintTo(const OpenedCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenedUnderThePress : public GestureWindow, public ::testing::WithParamInterface<OpenedCase> {};

TEST_P(OpenedUnderThePress, GetsNothingOfThatPressButTheNextClick) {
  const OpenedCase& c = GetParam();
  mouse_mode();
  const QPoint at(300, 300);
  QAbstractButton* opened = nullptr;
  int clicks = 0;
  int transfers = 0;
  ScopedConnection transfer_link;
  int answers = 0;
  MouseLog* seen = nullptr;
  auto open = [&] {
    if (opened || ++answers < (c.double_click ? 2 : 1)) return;
    if (c.stock) {
      auto* stock = new StockButton(driver, QStringLiteral("Entregar"), window.get());
      transfer_link = ScopedConnection(stock->transfer.connect([&](bool) { ++transfers; }));
      opened = stock;
    } else {
      opened = new QPushButton(QStringLiteral("Entregar"), window.get());
    }
    QObject::connect(opened, &QAbstractButton::clicked, [&] { ++clicks; });
    opened->setGeometry(200, 250, 200, 100);
    opened->show();
    seen = new MouseLog(opened);
  };
  ScopedConnection on_tap = gestures->tap.connect([&](const QPointF&) { open(); });
  ScopedConnection on_secondary = gestures->secondary.connect([&](const QPointF&) { open(); });
  ScopedConnection on_navigation = gestures->navigation_changed.connect([&](bool on) {
    if (on && c.button == Qt::MiddleButton) open();
  });

  if (c.double_click) {
    QTest::mouseDClick(handle(), c.button, {}, at);
  } else {
    press(at, c.button);
    move(at + QPoint(20, 10));
    move(at + QPoint(40, 20));
    release(at + QPoint(40, 20), c.button);
  }
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(opened->geometry().contains(at + QPoint(40, 20)));
  EXPECT_EQ(seen->events, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(transfers, 0);
  EXPECT_FALSE(opened->isDown());

  // The withholding ends with the release: the player's next click on it is its own.
  QTest::mouseClick(handle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(seen->presses, 1);
  EXPECT_EQ(c.stock ? transfers : clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Gestures, OpenedUnderThePress,
                         ::testing::Values(OpenedCase{"left", Qt::LeftButton, false, false},
                                           OpenedCase{"left_stock", Qt::LeftButton, true, false},
                                           OpenedCase{"right", Qt::RightButton, false, false},
                                           OpenedCase{"middle_stock", Qt::MiddleButton, true, false},
                                           OpenedCase{"double_click", Qt::LeftButton, false, true},
                                           OpenedCase{"double_click_stock", Qt::LeftButton, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseGestures, AWithheldPressWhoseReleaseWentElsewhereHoldsBackNothingMore) {
  mouse_mode();
  const QPoint at(300, 300);
  QPushButton* opened = nullptr;
  ScopedConnection on_tap = gestures->tap.connect([&](const QPointF&) {
    if (opened) return;
    opened = new QPushButton(QStringLiteral("Entregar"), window.get());
    opened->setGeometry(200, 250, 200, 100);
    opened->show();
  });
  // Another window where the release lands, at the very screen point of the press: no move comes
  // between the release and the next press.
  QWidget other;
  other.setGeometry(window->geometry());
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  press(at);
  ASSERT_NE(opened, nullptr);
  QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, {}, other.mapFromGlobal(window->mapToGlobal(at)));
  int clicks = 0;
  QObject::connect(opened, &QPushButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(handle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MouseGestures, AWorldPressThatOpensNothingUnderThePointerStillReachesTheView) {
  mouse_mode();
  auto* seen = new MouseLog(view);
  // A dialog elsewhere changes nothing under the pointer.
  QPushButton* elsewhere = nullptr;
  ScopedConnection on_tap = gestures->tap.connect([&](const QPointF&) {
    elsewhere = new QPushButton(QStringLiteral("Loja"), window.get());
    elsewhere->setGeometry(600, 400, 100, 40);
    elsewhere->show();
  });
  press({100, 100});
  move({120, 100});
  release({120, 100});
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_EQ(seen->presses, 1);
  EXPECT_EQ(seen->events, 3);
  EXPECT_EQ(world(), (Names{"tap", "stroke_begin", "stroke_move", "stroke_end"}));
}

// ---- touch ----

using TouchGestures = GestureWindow;

TEST_F(TouchGestures, ModeFollowsTheLastKindOfInput) {
  mouse_mode();
  EXPECT_FALSE(gestures->touch_mode);
  down(0, {100, 100});
  EXPECT_TRUE(gestures->touch_mode);
  up(0, {100, 100});
  gestures->show_choices(button, {QStringLiteral("A"), QStringLiteral("B")}, [](int) {});
  ASSERT_NE(gestures->open_choices(), nullptr);
  move({200, 200});
  EXPECT_FALSE(gestures->touch_mode);
  EXPECT_EQ(gestures->open_choices(), nullptr);  // switching to the mouse closes the touch menu
  std::vector<double> switches;
  for (const Gesture& g : log)
    if (g.name == "modality") switches.push_back(g.value);
  EXPECT_EQ(switches, (std::vector<double>{1.0, 0.0}));

  gestures->modality_locked = true;
  down(0, {100, 100});
  up(0, {100, 100});
  EXPECT_FALSE(gestures->touch_mode);
}

TEST_F(TouchGestures, AFingerLiftedWithoutDraggingTaps) {
  touch_mode();
  down(0, {100, 100});
  driver.step_for(0.2);
  drag(0, {105, 100});
  up(0, {108, 100});
  EXPECT_EQ(world(), (Names{"tap", "stroke_end"}));
  EXPECT_EQ(first("tap")->at, QPointF(108, 100));
  EXPECT_EQ(count("contact"), 1);
}

// The drag distance, from the UI scale the recogniser is given: a move one pixel short of it lifts as
// a tap, a move of it is a drag, which strokes once the finger has been down 0.1 s.
struct DragCase {
  const char* name;
  bool phone;         // the UI scale of a phone at 192 dpi: density 1.2
  bool mouse_locked;  // the mode stays on the mouse: touches use the mouse distance
  double expected;
};
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class DragDistance : public GestureWindow, public ::testing::WithParamInterface<DragCase> {
 protected:
  void SetUp() override {
    GestureWindow::SetUp();
    UserDataFolder::set_override(tmp.path());
    FarmPreferences::load_settings({}, false);
    scale = std::make_unique<UiScale>(driver);
    scale->is_mobile = [this] { return GetParam().phone; };
    scale->is_deck = [] { return false; };
    scale->dpi_override = 192;
    scale->configure(window.get(), {});
    scale->refresh();
    gestures->set_ui_scale(scale.get());
  }
  void TearDown() override {
    scale.reset();
    GestureWindow::TearDown();
    UserDataFolder::set_override({});
  }
  QTemporaryDir tmp;
  std::unique_ptr<UiScale> scale;
};

TEST_P(DragDistance, ShortMovesTapAndLongerOnesDrag) {
  const DragCase& c = GetParam();
  if (c.mouse_locked) {
    mouse_mode();
    gestures->modality_locked = true;
  } else {
    touch_mode();
  }
  EXPECT_DOUBLE_EQ(gestures->drag_distance(), c.expected);
  const int d = int(c.expected);

  down(0, {100, 100});
  drag(0, {100 + d - 1, 100});
  driver.step_for(0.2);
  up(0, {100 + d - 1, 100});
  EXPECT_EQ(world(), (Names{"tap", "stroke_end"}));

  log.clear();
  down(0, {100, 100});
  drag(0, {100 + d, 100});
  if (!c.mouse_locked) {
    EXPECT_EQ(world(), Names{});  // not yet 0.1 s down
    driver.step_for(0.15);
    ASSERT_EQ(world(), (Names{"stroke_begin", "stroke_move"}));
    EXPECT_EQ(first("stroke_begin")->at, QPointF(100, 100));
    EXPECT_EQ(first("stroke_move")->at, QPointF(100 + d, 100));
    drag(0, {100 + d, 140});
  }
  up(0, {100 + d, 140});
  EXPECT_EQ(count("tap"), 0);
  EXPECT_EQ(count("stroke_end"), c.mouse_locked ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Gestures, DragDistance,
                         ::testing::Values(DragCase{"Touch", false, false, 10.0},
                                           DragCase{"PhoneDensity", true, false, 12.0},
                                           DragCase{"MouseLocked", true, true, 12.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchGestures, HoldingStillForHalfASecondIsALongPress) {
  touch_mode();
  down(0, {200, 200});
  driver.step_for(0.45);
  EXPECT_EQ(count("long_press"), 0);
  driver.step_for(0.06);
  ASSERT_EQ(count("long_press"), 1);
  EXPECT_EQ(first("long_press")->at, QPointF(200, 200));
  driver.step_for(1.0);
  drag(0, {260, 200});
  up(0, {260, 200});
  EXPECT_EQ(world(), Names{"long_press"});  // the hold is used up: no tap, no stroke
}

TEST_F(TouchGestures, AFingerSlidingOntoAControlEndsItsStrokeAndDoesNothingMore) {
  touch_mode();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  down(0, {600, 200});
  driver.step_for(0.15);
  drag(0, {650, 150});
  drag(0, {740, 40});
  drag(0, {600, 300});
  driver.step_for(1.0);
  up(0, {740, 40});
  EXPECT_EQ(world(), (Names{"stroke_begin", "stroke_move", "stroke_end"}));
  EXPECT_EQ(clicks, 0);
}

// A widget that appears under a finger held on the world (a dialog opened meanwhile, or by the world's
// answer to that finger) is neither pressed nor scrolled by it; the next tap on it is the player's own.
TEST_F(TouchGestures, AWidgetAppearingUnderAWorldFingerIsNotActivatedByIt) {
  enum class When { DURING_THE_HOLD, ON_THE_LONG_PRESS, ON_THE_TAP };
  for (When when : {When::DURING_THE_HOLD, When::ON_THE_LONG_PRESS, When::ON_THE_TAP}) {
    SCOPED_TRACE(int(when));
    touch_mode();
    const QPoint at(300, 300);
    auto* list = new QScrollArea(window.get());
    auto* opened = new QPushButton(QStringLiteral("Entregar"));
    opened->setMinimumSize(180, 400);
    list->setWidget(opened);
    list->setGeometry(200, 250, 200, 100);
    int clicks = 0;
    QObject::connect(opened, &QPushButton::clicked, [&] { ++clicks; });
    auto open = [&] { list->show(); };
    ScopedConnection on_long = gestures->long_press.connect([&](const QPointF&) {
      if (when == When::ON_THE_LONG_PRESS) open();
    });
    ScopedConnection on_tap = gestures->tap.connect([&](const QPointF&) {
      if (when == When::ON_THE_TAP) open();
    });
    down(0, at);
    driver.step();
    if (when == When::DURING_THE_HOLD) open();
    const QPoint lift = when == When::ON_THE_TAP ? at : at + QPoint(5, -40);
    if (when != When::ON_THE_TAP) {
      driver.step_for(0.6);
      drag(0, at + QPoint(0, -30));  // a drag that would scroll the list
      drag(0, lift);
    }
    up(0, lift);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(count("tap"), when == When::ON_THE_TAP ? 1 : 0);

    down(1, at);
    up(1, at);
    EXPECT_EQ(clicks, 1);
    delete list;
  }
}

TEST_F(TouchGestures, ASecondFingerEndsTheStrokeAndStartsWorldNavigation) {
  touch_mode();
  down(0, {300, 300});
  driver.step_for(0.15);
  drag(0, {340, 300});
  down(1, {500, 300});
  EXPECT_EQ(world(), (Names{"stroke_begin", "stroke_move", "stroke_end"}));
  EXPECT_TRUE(gestures->navigating());
  up(1, {500, 300});
  EXPECT_EQ(count("touch_navigation_ended"), 1);
  drag(0, {200, 300});  // the remaining finger does nothing until it lifts
  driver.step_for(1.0);
  up(0, {200, 300});
  EXPECT_EQ(world(), (Names{"stroke_begin", "stroke_move", "stroke_end"}));
  EXPECT_FALSE(gestures->navigating());
  EXPECT_EQ(gestures->contact_count(), 0);
}

TEST_F(TouchGestures, TwoFingersPinchAboutTheirCentreAndPanByHalfEachMove) {
  touch_mode();
  down(0, {300, 300});
  down(1, {500, 300});
  log.clear();
  drag(1, {600, 300});
  ASSERT_EQ(count("pinch"), 1);
  EXPECT_FLOAT_EQ(first("pinch")->value, 1.5f);
  EXPECT_EQ(first("pinch")->at, QPointF(450, 300));
  EXPECT_EQ(first("pan")->at, QPointF(50, 0));
  EXPECT_EQ(gestures->position, QPointF(450, 300));
  // Both fingers moving together pan without zooming.
  log.clear();
  touch().move(0, {300, 350}, handle()).move(1, {600, 350}, handle());
  EXPECT_EQ(count("pan"), 2);
  double zoom = 1.0;
  for (const Gesture& g : log)
    if (g.name == "pinch") zoom *= g.value;
  EXPECT_NEAR(zoom, 1.0, 0.02);
}

// Two fingers turning about one of them: the first 8 degrees are swallowed.
class Twist : public GestureWindow, public ::testing::WithParamInterface<double> {};

TEST_P(Twist, StartsPastTheThreshold) {
  const double turned = twist(GetParam());
  up(1, {500, 400});
  if (turned <= 8.0) {
    EXPECT_EQ(count("twist"), 0);
  } else {
    EXPECT_NEAR(total("twist") / DEG, turned - 8.0, 1e-3);
  }
  ASSERT_EQ(count("touch_navigation_ended"), 1);
  EXPECT_EQ(first("touch_navigation_ended")->value, turned > 8.0 ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Gestures, Twist, ::testing::Values(5.0, 10.0, 30.0));

TEST_F(TouchGestures, ASystemCancelEndsEverything) {
  touch_mode();
  down(0, {300, 300});
  driver.step_for(0.15);
  drag(0, {340, 300});
  QTouchEvent cancel(QEvent::TouchCancel, touch_screen());
  QCoreApplication::sendEvent(handle(), &cancel);
  EXPECT_EQ(world(), (Names{"stroke_begin", "stroke_move", "stroke_end"}));
  EXPECT_EQ(gestures->contact_count(), 0);
  up(0, {340, 300});
  EXPECT_EQ(world(), (Names{"stroke_begin", "stroke_move", "stroke_end"}));
}

// ---- the touch dispatcher ----

class TouchDispatch : public GestureWindow {
 protected:
  void SetUp() override {
    GestureWindow::SetUp();
    touch_mode();
  }
  void tap_on(QWidget* w, QPoint offset = {5, 5}) {
    const QPoint at = w->mapTo(window.get(), offset);
    down(0, at);
    driver.step();
    up(0, at);
  }
};

// A widget that counts the touch events it gets.
class TouchCounter : public QPushButton {
 public:
  using QPushButton::QPushButton;
  int touches = 0;
  int presses = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate || e->type() == QEvent::TouchEnd)
      ++touches;
    if (e->type() == QEvent::MouseButtonPress) ++presses;
    return QPushButton::event(e);
  }
};

TEST_F(TouchDispatch, TouchesReachControlsOnlyThroughTheDispatcher) {
  auto* target = new TouchCounter(QStringLiteral("Plantar"), window.get());
  target->setAttribute(Qt::WA_AcceptTouchEvents);
  target->setGeometry(100, 500, 100, 40);
  target->show();
  int clicks = 0;
  QObject::connect(target, &QPushButton::clicked, [&] { ++clicks; });
  down(0, {120, 510});
  EXPECT_EQ(clicks, 0);
  up(0, {120, 510});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(target->touches, 0);
  EXPECT_EQ(target->presses, 0);  // no mouse press made up from the touch either
  EXPECT_EQ(world(), Names{});

  // Lifted outside the control: nothing.
  down(0, {120, 510});
  up(0, {300, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world(), Names{});
}

TEST_F(TouchDispatch, ButtonsTogglesListsAndTouchActions) {
  auto* toggle = new QCheckBox(QStringLiteral("Música"), window.get());
  toggle->setGeometry(100, 100, 120, 40);
  auto* list = new QComboBox(window.get());
  list->addItems({QStringLiteral("Baixo"), QStringLiteral("Médio"), QStringLiteral("Alto")});
  qobject_cast<QStandardItemModel*>(list->model())->item(1)->setEnabled(false);
  list->setGeometry(100, 200, 120, 40);
  auto* own = new QPushButton(QStringLiteral("Comprar"), window.get());
  own->setGeometry(100, 300, 120, 40);
  for (QWidget* w : std::initializer_list<QWidget*>{toggle, list, own}) w->show();
  int own_clicks = 0, own_actions = 0, chosen = -1;
  QObject::connect(own, &QPushButton::clicked, [&] { ++own_clicks; });
  QObject::connect(list, &QComboBox::activated, [&](int i) { chosen = i; });
  PointerGestures::set_touch_action(own, [&] { ++own_actions; });

  tap_on(toggle);
  EXPECT_TRUE(toggle->isChecked());
  tap_on(own);
  EXPECT_EQ(own_actions, 1);
  EXPECT_EQ(own_clicks, 0);  // a touch action replaces the ordinary activation

  tap_on(list);
  TouchChoiceMenu* menu = gestures->open_choices();
  ASSERT_NE(menu, nullptr);
  auto* disabled = menu->findChild<QPushButton*>(QStringLiteral("TouchChoice1"));
  auto* loud = menu->findChild<QPushButton*>(QStringLiteral("TouchChoice2"));
  ASSERT_TRUE(disabled && loud);
  EXPECT_FALSE(disabled->isEnabled());
  tap_on(loud);  // the menu is hit first, over everything
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_TRUE(menu->closing());

  // A tap on the menu's background closes it through its touch action.
  tap_on(list);
  menu = gestures->open_choices();
  ASSERT_NE(menu, nullptr);
  down(0, {790, 590});
  up(0, {790, 590});
  EXPECT_TRUE(menu->closing());
  EXPECT_FALSE(gestures->close_choices());
  EXPECT_EQ(world(), Names{});
}

TEST_F(TouchDispatch, HoldingAStockButtonRepeatsItsTransferOnTheFrames) {
  auto* stock = new StockButton(driver, QStringLiteral("+1"), window.get());
  stock->setGeometry(100, 100, 80, 40);
  stock->show();
  std::vector<std::uint64_t> frames;
  ScopedConnection watch = stock->transfer.connect([&](bool all) {
    EXPECT_FALSE(all);
    frames.push_back(driver.frame_index());
  });
  tap_on(stock);
  EXPECT_EQ(frames.size(), 1u);  // a quick tap moves one unit

  frames.clear();
  down(0, {120, 110});
  const std::uint64_t start = driver.frame_index();
  driver.step_frames(40);  // 0.667 s at 60 frames a second
  up(0, {120, 110});
  // Ages 22/60 (the first frame at or after 0.36 s), then every 5 frames (0.0833 >= 0.075).
  std::vector<std::uint64_t> expected;
  for (std::uint64_t f = 22; f <= 40; f += 5) expected.push_back(start + f);
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(gestures->open_tooltip(), nullptr);
}

TEST_F(TouchDispatch, ALongHoldShowsTheTooltipAndTheReleaseDoesNotActivate) {
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  button->setToolTip(QStringLiteral("Abre a loja"));
  down(0, {740, 40});
  driver.step_for(0.55);
  TouchTooltip* tip = gestures->open_tooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->label->text(), QStringLiteral("Abre a loja"));
  up(0, {740, 40});
  EXPECT_EQ(clicks, 0);
}

TEST_F(TouchDispatch, DraggingOnAListScrollsItInsteadOfPressing) {
  auto* area = new QScrollArea(window.get());
  area->setGeometry(100, 100, 200, 200);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  QPushButton* first_row = nullptr;
  for (int i = 0; i < 20; ++i) {
    auto* row = new QPushButton(QStringLiteral("Linha %1").arg(i), body);
    row->setMinimumHeight(40);
    column->addWidget(row);
    if (i == 2) first_row = row;
  }
  area->setWidget(body);
  area->show();
  area->verticalScrollBar()->setValue(100);
  int clicks = 0;
  QObject::connect(first_row, &QPushButton::clicked, [&] { ++clicks; });
  const QPoint at = first_row->mapTo(window.get(), QPoint(20, 10));
  down(0, at);
  drag(0, at + QPoint(0, -4));  // within the drag distance: nothing yet
  EXPECT_EQ(area->verticalScrollBar()->value(), 100);
  drag(0, at + QPoint(0, -10));
  drag(0, at + QPoint(0, -30));
  EXPECT_EQ(area->verticalScrollBar()->value(), 126);
  up(0, at + QPoint(0, -30));
  EXPECT_EQ(clicks, 0);
}

TEST_F(TouchDispatch, ASliderFollowsTheFinger) {
  auto* slider = new QSlider(Qt::Horizontal, window.get());
  slider->setRange(0, 100);
  slider->setGeometry(100, 100, 201, 30);
  slider->show();
  down(0, {150, 110});
  EXPECT_EQ(slider->value(), 25);
  drag(0, {500, 110});
  EXPECT_EQ(slider->value(), 100);
  up(0, {500, 110});
  EXPECT_EQ(world(), Names{});
}

TEST_F(TouchDispatch, ATapOutsideTheTopDialogClosesItAndOneInsideDoesNot) {
  QTemporaryDir tmp;
  UserDataFolder::set_override(tmp.path());
  FarmPreferences::load_settings({}, false);
  TweenSystem tweens;
  QObject driving;
  tweens.drive_from(driver, &driving, [](double) { return 0.0; });
  auto* dialog = new FarmModal(window.get(), driver, tweens);
  dialog->build(QStringLiteral("Loja"));
  auto* note = new QLabel(QStringLiteral("Sementes"), dialog->content);
  dialog->content->layout()->addWidget(note);
  dialog->open_shop();
  driver.step_for(0.5);
  ASSERT_TRUE(dialog->is_open());
  tap_on(note);
  EXPECT_TRUE(dialog->is_open());
  down(0, {5, 5});
  up(0, {5, 5});
  EXPECT_FALSE(dialog->is_open());
  EXPECT_EQ(world(), Names{});
  delete dialog;
  UserDataFolder::set_override({});
}

}  // namespace
}  // namespace brotelia
