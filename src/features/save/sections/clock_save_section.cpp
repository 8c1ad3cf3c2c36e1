/*
 * Saves and restores the three top-level clock keys through session.saved_clock. Elapsed time and
 * the pause flag are required, while speed may be absent and then becomes 1. The restore reads the
 * required keys without testing them, so it depends on validate having accepted the data.
 */
#include "features/save/sections/clock_save_section.h"

#include <algorithm>

#include "core/text.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"

namespace brotelia {

namespace {
constexpr double MAX_ELAPSED = 1000000000000.0;
}

ClockSaveSection::ClockSaveSection()
    : SaveSection("clock", {"elapsed_seconds", "manually_paused", "speed"}) {}

std::string ClockSaveSection::validate(const Json& payload, SaveContext&) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  const Json* speed = _field(payload, "speed");
  if (speed != nullptr) {
    if (!_integer(speed, 1, 5)) return tr("Velocidade inválida.");
    const std::int64_t value = _as_int(*speed);
    // Being within 1 to 5 is not enough: the value must also be one of the listed speeds.
    if (std::find(GameClock::SPEEDS.begin(), GameClock::SPEEDS.end(), value) == GameClock::SPEEDS.end()) {
      return tr("Velocidade inválida.");
    }
  }
  const Json* paused = _field(payload, "manually_paused");
  // The null test on `paused` has to come before is_boolean, which would otherwise go through a
  // null pointer.
  if (!_number(_field(payload, "elapsed_seconds"), 0.0, MAX_ELAPSED) || paused == nullptr ||
      !paused->is_boolean()) {
    return tr("Relógio inválido.");
  }
  return "";
}

Json ClockSaveSection::capture(const FarmSession& session) const {
  return {{"elapsed_seconds", session.saved_clock.elapsed_seconds},
          {"manually_paused", session.saved_clock.manually_paused},
          {"speed", session.saved_clock.speed}};
}

void ClockSaveSection::restore(FarmSession& session, const Json& data) const {
  const Json* speed = _field(data, "speed");
  session.saved_clock =
      FarmSession::SavedClock{*as_number(data["elapsed_seconds"]), data["manually_paused"].get<bool>(),
                              speed != nullptr ? _as_int(*speed) : 1};
}

}  // namespace brotelia
