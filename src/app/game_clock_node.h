#pragma once
// The game clock as the main scene's child "GameClock". The frame loop hands it each frame's real
// duration; its own per-frame processing can be stopped (the release self-check steps it by hand).
#include <QObject>

#include "features/time/game_clock.h"
#include "features/time/time_source.h"

namespace brotelia {

class GameClockNode : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* NAME = "GameClock";

  explicit GameClockNode(QObject* parent = nullptr);

  GameClock& clock() { return _clock; }
  // Accumulates the frame while processing is on.
  void frame(double real_seconds);
  bool processing() const { return _processing; }
  void set_processing(bool on) { _processing = on; }

 private:
  // The clock only measures time itself while output is recorded at a fixed rate, which the game never
  // does: every frame's duration comes from the frame driver instead.
  class DriverTime : public TimeSource {
   public:
    std::int64_t monotonic_usec() const override { return 0; }
    bool is_recording_fixed_rate() const override { return false; }
    double nominal_frame_seconds() const override { return 0.0; }
  };

  DriverTime _time;
  GameClock _clock;
  bool _processing = true;
};

}  // namespace brotelia
