#pragma once
// Runs the time the player was away through the game clock at once, in steps of at most ten game
// seconds and for at most four hours, so the farm grows as if the game had stayed open, and reports
// what happened for the welcome-back panel. The report is {"seconds": game seconds run, "away_seconds":
// wall-clock seconds since leaving, "capped": whether the full four hours ran, "entries": the summary}.
#include "core/json.h"

namespace brotelia {

class FarmSession;
class GameClock;
class OfflineSummary;

class OfflineCatchUp {
 public:
  static constexpr double MAX_SECONDS = 14400.0;
  static constexpr double STEP_SECONDS = 10.0;
  // Reported time away never passes this (about 68 years), so the panel and telemetry can always turn it
  // into a whole number of seconds.
  static constexpr double MAX_AWAY_SECONDS = 2147483647.0;

  // Seconds to catch up: 0 when switched off, when the game was left paused, when the time of leaving is
  // unknown (0 or less) or when either time is not finite; else the time away within 0..MAX_SECONDS.
  static double duration(double saved_at, double now, bool enabled, bool paused);
  // Wall-clock seconds away, not limited to the catch-up: always finite, within 0..MAX_AWAY_SECONDS; 0 when
  // the time of leaving is unknown, a time is not finite or the system clock went back.
  static double away_seconds(double saved_at, double now);

  // Catches the session up on the clock (which must be wired to the session's systems).
  static Json apply(GameClock& clock, FarmSession& session, double saved_at, double now, bool enabled = true);
  // The same with the summary given; it is attached only while the clock runs.
  static Json apply(GameClock& clock, OfflineSummary& summary, double saved_at, double now,
                    bool enabled = true);
};

}  // namespace brotelia
