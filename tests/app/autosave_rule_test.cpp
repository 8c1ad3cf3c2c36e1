/*
 * Pins down when the autosave rule asks for a save and when it counts the farm as clean. The tests
 * feed it simulated frames, so no real time passes, and play the saver's part themselves by
 * calling accepted, completed or saved.
 */
#include "app/autosave_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace brotelia {
namespace {

// Frames of a quarter second (exact in binary, so the sums are too) until the rule asks for a save; the
// frame time at that moment, or -1 after `limit`.
double seconds_until_save(AutosaveRule& rule, const AutosaveRule::Gates& gates, double limit,
                          bool action_every_second = false) {
  // A limit of 5.0 means 20 frames. With action_every_second an action is queued on frames 4, 8,
  // 12 and so on, just before that frame is counted.
  for (int frame = 1; frame <= static_cast<int>(limit * 4); ++frame) {
    if (action_every_second && frame % 4 == 0) rule.queue_action(gates);
    if (rule.frame(0.25, gates)) return frame * 0.25;
  }
  return -1.0;
}

TEST(AutosaveRule, OneActionSavesAfterTheDebounce) {
  AutosaveRule rule;
  const AutosaveRule::Gates gates;
  rule.queue_action(gates);
  EXPECT_NEAR(seconds_until_save(rule, gates, 5.0), 1.5, 1e-9);
}

// Actions one second apart never leave the 1.5 second pause, so the ten second ceiling decides, on
// frame 40. After accepted the count starts afresh, hence 10.0 again and not less.
TEST(AutosaveRule, ActionsWithoutPauseSaveEveryTenSeconds) {
  AutosaveRule rule;
  const AutosaveRule::Gates gates;
  rule.queue_action(gates);
  EXPECT_NEAR(seconds_until_save(rule, gates, 20.0, true), 10.0, 1e-9);
  rule.accepted();
  EXPECT_NEAR(seconds_until_save(rule, gates, 20.0, true), 10.0, 1e-9);
}

TEST(AutosaveRule, ProgressAloneSavesAfterTenSeconds) {
  AutosaveRule rule;
  const AutosaveRule::Gates gates;
  EXPECT_EQ(seconds_until_save(rule, gates, 20.0), -1.0);  // clean: nothing to save
  rule.mark_progress(gates);
  // Progress is not an action, so the short debounce does not apply and the save comes at 10.0,
  // not 1.5.
  EXPECT_FALSE(rule.actions_pending());
  EXPECT_NEAR(seconds_until_save(rule, gates, 20.0), 10.0, 1e-9);
}

TEST(AutosaveRule, AChangeDuringAWriteKeepsTheFarmDirty) {
  AutosaveRule rule;
  const AutosaveRule::Gates gates;
  rule.queue_action(gates);
  ASSERT_GT(seconds_until_save(rule, gates, 5.0), 0.0);
  // Noted before the second action, so the write completes with an older revision than the present
  // one and may not clear the dirty state.
  const std::int64_t written = rule.revision();
  rule.accepted();
  rule.queue_action(gates);
  rule.completed(true, written);
  EXPECT_TRUE(rule.dirty());
  EXPECT_NEAR(seconds_until_save(rule, gates, 5.0), 1.5, 1e-9);
  rule.accepted();
  rule.completed(false, rule.revision());  // a failed write of the present revision
  EXPECT_TRUE(rule.dirty());
  rule.completed(true, rule.revision());
  EXPECT_FALSE(rule.dirty());
}

TEST(AutosaveRule, TheGatesHoldTheRuleStill) {
  struct Case {
    const char* name;
    AutosaveRule::Gates gates;
    bool marks_action;
    bool marks_progress;
  };
  // Starts from default gates, which let saves through, and changes just one, so each case tests a
  // single gate.
  auto with = [](auto change) {
    AutosaveRule::Gates g;
    change(g);
    return g;
  };
  const std::vector<Case> cases = {
      {"not composed", with([](auto& g) { g.composed = false; }), false, false},
      {"replacing", with([](auto& g) { g.replacing = true; }), false, false},
      {"farm menu", with([](auto& g) { g.menu_open = true; }), false, false},
      {"start screen", with([](auto& g) { g.start_screen = true; }), false, false},
      {"protected store", with([](auto& g) { g.store_protected = true; }), false, true},
      {"persistence off", with([](auto& g) { g.persistence = false; }), true, true},
  };
  for (const Case& c : cases) {
    AutosaveRule marked;
    marked.queue_action(c.gates);
    EXPECT_EQ(marked.dirty(), c.marks_action) << c.name;
    AutosaveRule progressed;
    progressed.mark_progress(c.gates);
    EXPECT_EQ(progressed.dirty(), c.marks_progress) << c.name;

    // Dirty from before: no timer runs and no save is asked for.
    AutosaveRule dirty;
    // Marked with default gates, so the farm is dirty before the case's gate comes into play.
    dirty.queue_action({});
    // 15 seconds outlasts both the 1.5 second debounce and the ten second ceiling.
    EXPECT_EQ(seconds_until_save(dirty, c.gates, 15.0), -1.0) << c.name;
    EXPECT_EQ(dirty.timer(), 0.0) << c.name;
  }
}

TEST(AutosaveRule, ADirectSaveCleansEverything) {
  AutosaveRule rule;
  rule.queue_action({});
  // One second stays below the debounce, so the action is still waiting when saved is called.
  rule.frame(1.0, {});
  rule.saved();
  EXPECT_FALSE(rule.dirty());
  EXPECT_FALSE(rule.actions_pending());
  EXPECT_EQ(rule.timer(), 0.0);
  EXPECT_EQ(rule.idle(), 0.0);
}

}  // namespace
}  // namespace brotelia
