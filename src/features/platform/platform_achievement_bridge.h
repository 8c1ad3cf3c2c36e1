#pragma once
// Connects the achievements ledger to whichever platform services are in use, and reports what the
// ledger already holds when it is made. Lives with one main scene and one ledger.
#include <memory>

#include "core/signal.h"

namespace brotelia {

class Achievements;
class PlatformServices;

class PlatformAchievementBridge {
 public:
  // The ledger must outlive the bridge, or `detach` must be called first.
  PlatformAchievementBridge(std::shared_ptr<PlatformServices> platform, Achievements& achievements);
  PlatformAchievementBridge(const PlatformAchievementBridge&) = delete;
  PlatformAchievementBridge& operator=(const PlatformAchievementBridge&) = delete;

  // Stops listening to the ledger; harmless when already detached.
  void detach();

  const std::shared_ptr<PlatformServices> services;
  Achievements& ledger;

 private:
  ScopedConnection _statistic_changed;
  ScopedConnection _unlocked;
};

}  // namespace brotelia
