/*
 * Keeps a shared list of tweens, steps each one on its own clock and drops those whose step
 * reports the end.
 */
#include "engine/tween_system.h"

#include <algorithm>

#include "engine/frame_driver.h"

namespace brotelia {

std::shared_ptr<Tween> TweenSystem::create(Tween::Clock clock) {
  auto tween = std::make_shared<Tween>(clock);
  _tweens.push_back(tween);
  return tween;
}

void TweenSystem::advance(float real_seconds, float game_seconds) {
  // Tweens created by a step run from the next frame on: take the list as it is now.
  const auto current = _tweens;
  // Raw pointers stay valid until the return, because `current` holds a reference to every tween
  // even if a step empties `_tweens`.
  std::vector<const Tween*> done;
  for (const auto& t : current) {
    const float dt = t->clock() == Tween::Clock::Real ? real_seconds : game_seconds;
    if (t->advance(dt)) done.push_back(t.get());
  }
  if (done.empty()) return;
  // Matched by pointer, not by index, since steps may have changed `_tweens` meanwhile.
  std::erase_if(_tweens,
                [&](const auto& t) { return std::find(done.begin(), done.end(), t.get()) != done.end(); });
}

std::uint64_t TweenSystem::drive_from(FrameDriver& driver, QObject* owner,
                                      std::function<double(double)> game_seconds) {
  // The callback captures `this`, so the system must outlive it. Without `game_seconds`,
  // game-clock tweens get 0.
  return driver.on_frame(owner, [this, game_seconds = std::move(game_seconds)](double real) {
    advance(static_cast<float>(real), static_cast<float>(game_seconds ? game_seconds(real) : 0.0));
  });
}

void TweenSystem::kill_all() {
  for (auto& t : _tweens) t->kill();
  _tweens.clear();
}

int TweenSystem::running_count() const {
  return static_cast<int>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->is_running(); }));
}

}  // namespace brotelia
