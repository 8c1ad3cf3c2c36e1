/*
 * Bounds the time between leaving and returning, runs it through the clock while a summary
 * listens, and builds the report from what really ran. The time away is reported apart from the
 * simulated time, since only the latter is cut to MAX_SECONDS.
 */
#include "features/time/offline_catch_up.h"

#include <algorithm>
#include <cmath>

#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/time/offline_summary.h"

namespace brotelia {

double OfflineCatchUp::duration(double saved_at, double now, bool enabled, bool paused) {
  if (!enabled || paused) return 0.0;
  // Leaving at 1000 and returning at 20000 is 19000 s away, of which 14400 are run.
  return std::min(away_seconds(saved_at, now), MAX_SECONDS);
}

double OfflineCatchUp::away_seconds(double saved_at, double now) {
  if (!std::isfinite(saved_at) || !std::isfinite(now) || !(saved_at > 0.0)) return 0.0;
  // Both finite and the time of leaving positive, so the difference cannot overflow; a clock that went
  // back gives no time away rather than a negative one.
  const double away = now - saved_at;
  if (!(away > 0.0)) return 0.0;
  return std::min(away, MAX_AWAY_SECONDS);
}

Json OfflineCatchUp::apply(GameClock& clock, FarmSession& session, double saved_at, double now,
                           bool enabled) {
  OfflineSummary summary(session);
  return apply(clock, summary, saved_at, now, enabled);
}

Json OfflineCatchUp::apply(GameClock& clock, OfflineSummary& summary, double saved_at, double now,
                           bool enabled) {
  const double seconds = duration(saved_at, now, enabled, clock.is_manually_paused());
  Json report{{"seconds", seconds},
              {"away_seconds", away_seconds(saved_at, now)},
              {"capped", seconds >= MAX_SECONDS},
              {"entries", Json::array()}};
  if (seconds <= 0.0) return report;
  summary.attach();
  const double ran = clock.advance_unscaled(seconds, STEP_SECONDS);
  summary.detach();
  // A listener may stop the clock partway, so both values are taken again from the seconds that
  // ran; a full run is 1440 steps of 10 and gives exactly 14400.
  report["seconds"] = ran;
  report["capped"] = ran >= MAX_SECONDS;
  report["entries"] = summary.entries();
  return report;
}

}  // namespace brotelia
