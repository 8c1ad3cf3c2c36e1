/*
 * Exercises phone vibration, the frame cap, device setup and the back request, with a recording
 * phone and hand-set time. A pulse call only stores a request and asks for a flush; flush decides
 * by the phone's clock whether to vibrate, and process_frame plays a second pulse once it is due.
 * Signals of a session wired by configure lead into the same path. The preview flag is static, so
 * a test that changes it has to put it back.
 */
#include "features/platform/farm_mobile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../../bench/packaged_config.h"
#include "features/platform/back_dialogs.h"
#include "platform_fakes.h"

namespace brotelia {
namespace {

using testing::FakeServicePreferences;
using testing::RecordingPhone;

// A phone (preview on) whose frame ends are stepped by hand: `end_frame` runs the requested flush.
class FarmMobileTest : public ::testing::Test {
 protected:
  RecordingPhone phone;
  FakeServicePreferences preferences;
  // Members are built in declaration order, so the phone and the preferences must stand above the
  // object that takes them.
  FarmMobile mobile{phone, preferences};
  int flush_requests = 0;

  void SetUp() override {
    FarmMobile::preview = true;
    // The callback only counts, so a request stays pending until the test steps the frame.
    mobile.request_flush = [this] { ++flush_requests; };
  }
  void TearDown() override { FarmMobile::preview = false; }

  // The order matters: requests are flushed at the old time, then time moves, then the frame runs.
  // With 200 ms after a level pulse, the second pulse, due at 105 ms, plays within the same call.
  void end_frame(std::int64_t advance_ms = 0) {
    mobile.flush();
    phone.now += advance_ms;
    mobile.process_frame();
  }
};

TEST_F(FarmMobileTest, RequestsOfOneFrameMergeIntoOnePulse) {
  for (int i = 0; i < 9; ++i) mobile.pulse(15);
  EXPECT_EQ(flush_requests, 1);
  end_frame(200);
  mobile.pulse(15);
  // The requests of 15 and 30 ms in this frame leave a single vibration of 30 ms.
  mobile.pulse(30);
  end_frame(200);
  EXPECT_EQ(phone.vibrations, (std::vector<int>{15, 30}));
}

TEST_F(FarmMobileTest, LevelUpTurnsTheFrameIntoTheTwoPulsePattern) {
  mobile.pulse(15);
  // The true argument asks for the two-pulse pattern. It swallows the 15 ms request already stored
  // for this frame.
  mobile.pulse(FarmMobile::LEVEL_PULSE_MS, true);
  mobile.flush();
  EXPECT_EQ(phone.vibrations, (std::vector<int>{25}));
  // Everything else is dropped until the second pulse has played, 105 ms after the first.
  phone.now += 104;
  mobile.process_frame();
  // A request made while the second pulse is pending is discarded, not postponed: no 30 turns up
  // later.
  mobile.pulse(30);
  mobile.flush();
  EXPECT_EQ(phone.vibrations, (std::vector<int>{25}));
  phone.now += 1;
  mobile.process_frame();
  EXPECT_EQ(phone.vibrations, (std::vector<int>{25, 25}));
  // The interval counts from the second pulse.
  phone.now += 99;
  // This is 99 ms after the second pulse but 204 ms after the first. If the interval ran from the
  // first pulse, the request would play.
  mobile.pulse(15);
  mobile.flush();
  EXPECT_EQ(phone.vibrations.size(), 2u);
}

TEST_F(FarmMobileTest, PulsesCloserThanTheIntervalAreDropped) {
  mobile.pulse(15);
  end_frame(50);
  mobile.pulse(15);  // 50 ms later
  end_frame(50);
  // The dropped request at 50 ms did not restart the interval, and exactly 100 ms is enough to
  // play again.
  mobile.pulse(15);  // 100 ms later
  end_frame();
  EXPECT_EQ(phone.vibrations, (std::vector<int>{15, 15}));
}

TEST(FarmMobileHaptics, NothingVibratesWhenNotAllowedAndADueSecondPulseIsCancelled) {
  struct Case {
    const char* name;
    std::function<void(FarmMobile&, FakeServicePreferences&)> forbid;
  };
  const Case cases[] = {
      {"vibration off", [](FarmMobile&, FakeServicePreferences& p) { p.vibration = false; }},
      {"in the background", [](FarmMobile& m, FakeServicePreferences&) { m.application_paused(); }},
      {"quiet presentation", [](FarmMobile& m, FakeServicePreferences&) { m.set_quiet_presentation(true); }},
      {"desktop", [](FarmMobile&, FakeServicePreferences&) { FarmMobile::preview = false; }},
  };
  // A pending second pulse and the running interval are state of the object, so each case builds
  // its own phone and FarmMobile. The preview flag is set anew because the desktop case clears it.
  for (const Case& c : cases) {
    RecordingPhone phone;
    FakeServicePreferences preferences;
    FarmMobile::preview = true;
    FarmMobile mobile(phone, preferences);
    mobile.pulse(FarmMobile::LEVEL_PULSE_MS, true);
    mobile.flush();
    // Only the first of the two pulses has played here; the second is still waiting when the
    // permission is taken away.
    ASSERT_EQ(phone.vibrations.size(), 1u) << c.name;

    c.forbid(mobile, preferences);
    // The second pulse was due 105 ms after the first, so this frame would play it if it were
    // still pending.
    phone.now += 500;
    mobile.process_frame();
    mobile.pulse(30);
    mobile.flush();
    EXPECT_EQ(phone.vibrations.size(), 1u) << c.name;

    // Allowed again: the cancelled second pulse does not come back, new pulses play.
    FarmMobile::preview = true;
    // Every permission is restored, whichever one the case removed, so the cases can share this
    // part.
    preferences.vibration = true;
    mobile.application_resumed();
    mobile.set_quiet_presentation(false);
    mobile.process_frame();
    EXPECT_EQ(phone.vibrations.size(), 1u) << c.name;
    // A length of 30 differs from the level pulse's 25, so the list tells a new pulse from a
    // revived one.
    mobile.pulse(30);
    mobile.flush();
    EXPECT_EQ(phone.vibrations, (std::vector<int>{25, 30})) << c.name;
  }
  FarmMobile::preview = false;
}

TEST_F(FarmMobileTest, FrameCapFollowsTheDevice) {
  // The stored "fps" value is 0 here, yet a phone still gets a cap of 60.
  EXPECT_EQ(FarmMobile::fps_limit(preferences), 60);
  preferences.saver = true;
  EXPECT_EQ(FarmMobile::fps_limit(preferences), 30);
  FarmMobile::preview = false;
  EXPECT_FALSE(FarmMobile::is_mobile());
  preferences.graphics["fps"] = 120;
  // The battery saver is still on, but off a phone the chosen 120 is returned, so the cap of 30
  // belongs to phones alone.
  EXPECT_EQ(FarmMobile::fps_limit(preferences), 120);
}

TEST_F(FarmMobileTest, ConfigureWiresThePulsesOnlyOnAMobileDevice) {
  const auto& config = packaged::PackagedConfig::get();
  // Stops with the load error as the message, before a session is requested from a configuration
  // that did not load.
  ASSERT_TRUE(config.ok()) << config.error;
  auto session = config.new_session();

  FarmMobile::preview = false;
  mobile.configure(*session);
  session->farming.harvested.emit(Cell{1, 1}, nullptr);
  end_frame();
  EXPECT_TRUE(phone.vibrations.empty());
  EXPECT_TRUE(phone.back_quits.empty());
  EXPECT_EQ(phone.landscape_locks, 0);

  // The preview makes a desktop count as a phone, but only a real device turns the screen.
  FarmMobile::preview = true;
  phone.real_device = false;
  mobile.configure(*session);
  EXPECT_EQ(phone.back_quits, (std::vector<bool>{false}));
  EXPECT_EQ(phone.landscape_locks, 0);
  phone.real_device = true;
  mobile.configure(*session);
  EXPECT_EQ(phone.landscape_locks, 1);

  // The harvest and the order share a frame and leave one 30. Each end_frame(200) then moves past
  // the interval, so the sale adds 15, the giant harvest 30, and the level-up 25 twice.
  session->farming.harvested.emit(Cell{1, 1}, nullptr);
  session->orders.order_completed.emit(Json::object());
  end_frame(200);
  session->shop.sold.emit("carrot", 1);
  end_frame(200);
  session->farming.giant_harvested.emit(Cell{1, 1}, nullptr, 1, 0);
  end_frame(200);
  session->progression.level_up.emit(2, {});
  end_frame(200);
  EXPECT_EQ(phone.vibrations, (std::vector<int>{30, 15, 30, 25, 25}));
}

// The farm menu and the dialogs above it, as the back request sees them.
class FakeDialogs : public BackDialogs {
 public:
  std::vector<std::string> stack;  // "menu", "quit", "shop", "start" (refuses to close)
  bool confirmation = false;
  bool subview = false;

  bool any_open() const override { return !stack.empty(); }
  // The empty test must come first, because back() on an empty vector is undefined.
  bool top_is_farm_menu() const override { return !stack.empty() && stack.back() == "menu"; }
  // Needs a non-empty stack, so the caller must have seen any_open answer true. "start" stays
  // where it is, which lets a test see a close request that has no effect.
  void close_top() override {
    if (stack.back() != "start") stack.pop_back();
  }
  bool menu_confirmation_pending() const override { return confirmation; }
  void cancel_menu_confirmation() override { confirmation = false; }
  bool menu_subview_visible() const override { return subview; }
  void show_menu_main_view() override { subview = false; }
  void open_menu() override { stack.push_back("menu"); }
  void open_quit_confirmation() override { stack.push_back("quit"); }
};

TEST(FarmMobileBack, StepsBackThroughTheDialogs) {
  using Step = FarmMobile::BackStep;
  FakeDialogs dialogs;
  EXPECT_EQ(FarmMobile::back(dialogs), Step::OPENED_MENU);
  dialogs.confirmation = true;
  // A pending confirmation goes before the quit question. The fake clears the flag when it is
  // cancelled, so the next back request finds the plain menu and asks to quit.
  EXPECT_EQ(FarmMobile::back(dialogs), Step::CANCELLED_CONFIRMATION);
  EXPECT_EQ(FarmMobile::back(dialogs), Step::ASKED_QUIT);
  EXPECT_EQ(dialogs.stack, (std::vector<std::string>{"menu", "quit"}));
  // Closing the question leaves the menu open.
  EXPECT_EQ(FarmMobile::back(dialogs), Step::CLOSED_DIALOG);
  EXPECT_EQ(dialogs.stack, (std::vector<std::string>{"menu"}));
  dialogs.subview = true;
  EXPECT_EQ(FarmMobile::back(dialogs), Step::SHOWED_MAIN_VIEW);
  EXPECT_FALSE(dialogs.subview);
  EXPECT_EQ(dialogs.stack, (std::vector<std::string>{"menu"}));
}

TEST(FarmMobileBack, OnTheStartScreenOnlyDialogsAboveTheMenuClose) {
  FakeDialogs dialogs;
  dialogs.stack = {"start", "shop"};
  FarmMobile::back(dialogs);
  EXPECT_EQ(dialogs.stack, (std::vector<std::string>{"start"}));
  // "start" refuses to close, and since a dialog is still open, no menu is put on top of it
  // either.
  FarmMobile::back(dialogs);
  EXPECT_EQ(dialogs.stack, (std::vector<std::string>{"start"}));
}

}  // namespace
}  // namespace brotelia
