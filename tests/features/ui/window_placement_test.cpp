// Window placement over a scripted display and preferences held in memory: the pure calculation and
// the placement's life (start, sampling, storing after rest, fullscreen switches).
#include "features/ui/window_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/fake_frame_driver.h"
#include "engine/qt_test_print.h"
#include "features/ui/qt_window_display.h"
#include "features/ui/window_display.h"
#include "features/ui/window_preferences.h"

namespace brotelia {
namespace {

using Placement = WindowPlacement::Placement;
using Mode = WindowDisplay::Mode;

Placement placement(QRect rect, bool maximized = false, int screen = 0) {
  return {rect, maximized, screen};
}

// Uses EXPECT for each field, so one failing case reports all its differences and the loop over
// the table goes on. The name passed in tells which case failed.
void expect_placement(const Placement& actual, const Placement& expected, const std::string& what) {
  EXPECT_EQ(actual.rect, expected.rect) << what;
  EXPECT_EQ(actual.maximized, expected.maximized) << what;
  EXPECT_EQ(actual.screen, expected.screen) << what;
}

TEST(WindowPlacementCalculate, CentredDefaultsFitsAndSavedRectangles) {
  const QRect full_hd(0, 0, 1920, 1080);
  const QRect second(1920, 0, 1920, 1080);
  struct Case {
    const char* name;
    std::vector<QRect> areas;
    // May be out of range: 7 with two screens counts as the last one, which puts the default at
    // 1920 + 320 = 2240. With no screens at all the result is the minimum size at 0, 0, maximized
    // on screen 0.
    int current;
    // A saved rectangle is used only if it is at least 960 by 640 and enough of it is on a screen;
    // otherwise the default is calculated. At x 3200 just 640 of its 1280 pixels are on the second
    // screen, which isn't enough. The saved screen number is not relied on: the rectangle at x
    // 2000 is saved with screen 0 and comes back with screen 1.
    std::optional<Placement> saved;
    // The frame's total size is taken off the area before centring, and the inset, from the
    // frame's corner to the content, is added after. With a frame of 2 by 30 and an inset of 1,
    // 29, y is (1080 - 30 - 800) / 2 + 29 = 154. The inset also counts for saved rectangles:
    // content at y 10 under an inset of 30 puts the frame at -20, so it is rejected.
    QSize decoration;
    QPoint inset;
    Placement expected;
  };
  // The default of 1280 by 800 is centred: (1920 - 1280) / 2 = 320. On smaller screens the numbers
  // fit a limit of 90% of the height or 95% of the width at 1.6 to 1, rounded down: 768 gives 691
  // high and 1105 wide. If the area can't hold 960 by 640, that size is still centred, even at a
  // negative y such as (600 - 640) / 2 = -20, and the window is maximized.
  const std::vector<Case> cases = {
      {"default size centred", {full_hd}, 0, std::nullopt, {}, {}, placement({320, 140, 1280, 800})},
      {"usable area offset",
       {QRect(0, 40, 1920, 1040)},
       0,
       std::nullopt,
       {},
       {},
       placement({320, 160, 1280, 800})},
      {"low screen: 1.6 to 1 fit",
       {QRect(0, 0, 1366, 768)},
       0,
       std::nullopt,
       {},
       {},
       placement({130, 38, 1105, 691})},
      {"narrow screen: fit by width",
       {QRect(0, 0, 1100, 1000)},
       0,
       std::nullopt,
       {},
       {},
       placement({28, 173, 1044, 653})},
      {"frame subtracted, inset added",
       {full_hd},
       0,
       std::nullopt,
       {2, 30},
       {1, 29},
       placement({320, 154, 1280, 800})},
      {"below the minimum: maximized",
       {QRect(0, 0, 1000, 600)},
       0,
       std::nullopt,
       {},
       {},
       placement({20, -20, 960, 640}, true)},
      {"frame pushes below the minimum",
       {QRect(0, 0, 1000, 660)},
       0,
       std::nullopt,
       {0, 30},
       {0, 30},
       placement({20, 25, 960, 640}, true)},
      {"no screens", {}, 3, std::nullopt, {}, {}, placement({0, 0, 960, 640}, true)},
      {"current clamped",
       {full_hd, second},
       7,
       std::nullopt,
       {},
       {},
       placement({2240, 140, 1280, 800}, false, 1)},
      {"saved on the second screen",
       {full_hd, second},
       0,
       placement({2000, 100, 1280, 800}, true, 0),
       {},
       {},
       placement({2000, 100, 1280, 800}, true, 1)},
      {"saved half off every screen",
       {full_hd, second},
       0,
       placement({3200, 100, 1280, 800}),
       {},
       {},
       placement({320, 140, 1280, 800})},
      {"saved frame off the screen",
       {full_hd},
       0,
       placement({0, 10, 1280, 800}),
       {0, 30},
       {0, 30},
       placement({320, 155, 1280, 800})},
      {"saved too small",
       {full_hd},
       0,
       placement({10, 10, 900, 600}),
       {},
       {},
       placement({320, 140, 1280, 800})},
  };
  for (const Case& c : cases) {
    expect_placement(WindowPlacement::calculate(c.areas, c.current, c.saved, c.decoration, c.inset),
                     c.expected, c.name);
  }
}

// Each setter logs its name and also changes the state that the getters return, so the placement
// reads back what it did, and tests can check both the order of the calls and the end result.
class ScriptedDisplay : public WindowDisplay {
 public:
  std::vector<QRect> areas = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
  int screen = 0;
  Mode window_mode = Mode::NORMAL;
  QRect rect{0, 0, 640, 480};
  std::vector<std::string> calls;

  std::vector<QRect> screen_areas() const override { return areas; }
  int current_screen() const override { return screen; }
  Mode mode() const override { return window_mode; }
  QRect content_rect() const override { return rect; }
  QSize decoration() const override { return {0, 0}; }
  QPoint inset() const override { return {}; }
  void show_normal() override {
    calls.push_back("normal");
    window_mode = Mode::NORMAL;
  }
  // Changes only the screen number. The rectangle stays where it was until move sets it, so a test
  // can set screen and rectangle apart.
  void move_to_screen(int index) override {
    calls.push_back("screen " + std::to_string(index));
    screen = index;
  }
  void resize(QSize size) override {
    calls.push_back("resize");
    rect.setSize(size);
  }
  void move(QPoint position) override {
    calls.push_back("move");
    rect.moveTopLeft(position);
  }
  // Leaves the rectangle alone, so after maximizing, the display still reports the normal
  // rectangle.
  void maximize() override {
    calls.push_back("maximize");
    window_mode = Mode::MAXIMIZED;
  }
};

// Records what it is asked to do without acting on it: storing doesn't change the saved state, and
// applying fullscreen neither changes the flag nor emits a signal. The tests emit the two signals
// by hand to play the part of a fullscreen switch.
class MemoryWindowPreferences : public WindowPreferences {
 public:
  std::optional<Placement> saved;
  bool full = false;
  std::vector<Placement> stored;
  std::vector<bool> applied;
  Signal<> changing;
  Signal<bool> changed;

  std::optional<Placement> window_state() const override { return saved; }
  void store_window(const Placement& state) override { stored.push_back(state); }
  bool fullscreen() const override { return full; }
  void apply_fullscreen(bool on) override { applied.push_back(on); }
  Signal<>& display_changing() override { return changing; }
  Signal<bool>& display_changed() override { return changed; }
};

class WindowPlacementTest : public ::testing::Test {
 protected:
  FakeFrameDriver frames;
  ScriptedDisplay display;
  MemoryWindowPreferences preferences;
  // Declared last so that it is destroyed first, while the frame driver, display and preferences
  // it refers to are still alive.
  std::unique_ptr<WindowPlacement> subject;

  // Kept apart from the fixture's setup because the placement reads the preferences when it is
  // built; a test must set them before calling this.
  void start() { subject = std::make_unique<WindowPlacement>(nullptr, &frames, display, preferences); }
  // Runs past the first store, which comes about 0.6 seconds after the start, and forgets it, so
  // that later counts cover only the test's own changes.
  void settle() {
    frames.step_for(1.0, 0.1);
    preferences.stored.clear();
  }
};

TEST_F(WindowPlacementTest, PlacesTheWindowAndStoresTheFirstPlacementShortlyAfter) {
  preferences.saved = placement({2000, 100, 1280, 800}, true);
  start();
  // The window is made normal before it is moved and sized, and maximized last, so that the
  // rectangle becomes the one it returns to. The screen step appears because the saved rectangle
  // lies on screen 1 while the display starts on 0.
  EXPECT_EQ(display.calls, (std::vector<std::string>{"normal", "screen 1", "resize", "move", "maximize"}));
  EXPECT_EQ(display.rect, QRect(2000, 100, 1280, 800));
  EXPECT_EQ(preferences.applied, (std::vector<bool>{false}));
  EXPECT_TRUE(subject->pending());
  // The first store must fall after 0.55 and by 0.65 seconds; the two runs bracket it without
  // depending on the exact frame.
  frames.step_for(0.55, 0.05);
  EXPECT_TRUE(preferences.stored.empty());
  frames.step_for(0.1, 0.05);
  ASSERT_EQ(preferences.stored.size(), 1u);
  expect_placement(preferences.stored[0], placement({2000, 100, 1280, 800}, true, 1), "first store");
}

TEST_F(WindowPlacementTest, AFullscreenPreferenceLeavesTheWindowToTheStore) {
  preferences.full = true;
  start();
  // In fullscreen the placement makes no display call at all, and only passes the preference on.
  EXPECT_TRUE(display.calls.empty());
  EXPECT_EQ(preferences.applied, (std::vector<bool>{true}));
}

TEST_F(WindowPlacementTest, ADragIsStoredOnlyAfterItRests) {
  start();
  settle();
  // The window moves for 40 * 0.05 = 2 seconds, far longer than the rest needed, so a store in
  // this time would mean that movement doesn't restart the wait.
  for (int i = 0; i < 40; ++i) {
    display.rect.translate(3, 1);
    frames.step(0.05);
  }
  EXPECT_TRUE(preferences.stored.empty());
  // The sample that saw the last move counts toward the rest.
  frames.step_for(0.4, 0.05);
  EXPECT_TRUE(preferences.stored.empty());
  frames.step_for(0.2, 0.05);
  ASSERT_EQ(preferences.stored.size(), 1u);
  EXPECT_EQ(preferences.stored[0].rect, display.rect);
  // Once stored, a window that stays still is not stored again.
  frames.step_for(2.0);
  EXPECT_EQ(preferences.stored.size(), 1u);
}

TEST_F(WindowPlacementTest, MinimizingStoresNothing) {
  start();
  settle();
  display.window_mode = Mode::MINIMIZED;
  display.rect = QRect(0, 0, 10, 10);
  frames.step_for(2.0);
  // Even an explicit flush must not record the tiny rectangle, or the next start would lose the
  // user's real placement.
  subject->flush();
  EXPECT_TRUE(preferences.stored.empty());
}

TEST_F(WindowPlacementTest, FullscreenStoresTheNormalPlacementFirstAndComesBackToIt) {
  start();
  settle();
  display.maximize();
  frames.step_for(0.3);  // seen, not yet stored
  EXPECT_TRUE(preferences.stored.empty());
  // The signal comes before the switch, which is the last moment the normal placement can be read,
  // so the waiting change is stored at once instead of after its rest.
  preferences.changing.emit();
  ASSERT_EQ(preferences.stored.size(), 1u);
  EXPECT_TRUE(preferences.stored[0].maximized);
  display.window_mode = Mode::FULLSCREEN;
  display.rect = QRect(0, 0, 1920, 1080);
  frames.step_for(2.0);
  EXPECT_EQ(preferences.stored.size(), 1u);

  // Drops the "maximize" logged by the test's own call above, leaving only what the return from
  // fullscreen does.
  display.calls.clear();
  preferences.changed.emit(false);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"normal", "resize", "move", "maximize"}));
  // The display still held the fullscreen rectangle, so this value can only come from the
  // placement's own memory of the normal window. No screen step is logged because the window is
  // already on screen 0.
  EXPECT_EQ(display.rect, QRect(320, 140, 1280, 800));
}

TEST_F(WindowPlacementTest, MaximizingOnAnotherScreenMovesTheNormalWindowThere) {
  start();
  settle();
  display.window_mode = Mode::MAXIMIZED;
  display.screen = 1;
  // No frame runs after the change, so flush has to take a fresh sample itself. The normal
  // rectangle keeps its place relative to the screen: 320 + 1920 = 2240.
  subject->flush();
  ASSERT_EQ(preferences.stored.size(), 1u);
  expect_placement(preferences.stored[0], placement({2240, 140, 1280, 800}, true, 1), "moved");
}

TEST_F(WindowPlacementTest, LeavingStoresAPendingChangeAndStopsListening) {
  start();
  // Destroyed before its first store was due, so the destructor has to write it. The signals and
  // the frame driver outlive the placement, and a listener or frame callback left behind would
  // call into a destroyed object.
  subject.reset();
  EXPECT_EQ(preferences.stored.size(), 1u);
  EXPECT_EQ(preferences.changing.listener_count(), 0u);
  EXPECT_EQ(preferences.changed.listener_count(), 0u);
  EXPECT_EQ(frames.pending_count(), 0u);
}

TEST(QtWindowDisplay, ReadsAndPlacesARealWidget) {
  QWidget window;
  QtWindowDisplay display(&window);
  ASSERT_FALSE(display.screen_areas().empty());
  EXPECT_EQ(display.current_screen(), 0);
  display.resize(QSize(400, 300));
  display.move(QPoint(30, 40));
  EXPECT_EQ(display.content_rect(), QRect(30, 40, 400, 300));
  EXPECT_EQ(display.mode(), Mode::NORMAL);
  display.maximize();
  EXPECT_EQ(display.mode(), Mode::MAXIMIZED);
  display.show_normal();
  EXPECT_EQ(display.mode(), Mode::NORMAL);
  // The frame's size depends on the window system and may be zero, so only its sign is checked.
  EXPECT_GE(display.decoration().width(), 0);
}

}  // namespace
}  // namespace brotelia
