#pragma once
// Runs every tween of the game. The frame driver calls `advance` once per frame with the real frame
// time and the game time that passed (0 while the game is paused); views and the HUD share one system.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween.h"

class QObject;

namespace brotelia {

class FrameDriver;

class TweenSystem {
 public:
  // A new empty tween, running from the next `advance`; the system keeps it until it ends or is killed.
  std::shared_ptr<Tween> create(Tween::Clock clock = Tween::Clock::Real);
  void advance(float real_seconds, float game_seconds);
  // Advances on every frame of the driver while `owner` lives; `game_seconds` turns a frame's real
  // seconds into the game time that passed (0 while paused). Returns the driver's handle.
  std::uint64_t drive_from(FrameDriver& driver, QObject* owner, std::function<double(double)> game_seconds);
  void kill_all();
  int running_count() const;

 private:
  std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace brotelia
