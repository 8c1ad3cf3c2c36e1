#pragma once
// Sends achievement unlocks and raised statistics to the storefront through its binding, in batches:
// statistics wait up to two minutes to travel together, an unlock goes out within a second, and every
// refusal is tried again later with the whole queue. Local progress never depends on the outcome.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "features/platform/platform_services.h"

namespace brotelia {

class StorefrontBackend;

class SteamPlatformServices : public PlatformServices {
 public:
  static constexpr double STAT_INTERVAL = 120.0;
  static constexpr double RETRY_INTERVAL = 30.0;
  // A store confirmation that has not come after this long is given up, and the queue goes out again:
  // a lost confirmation must not stop reporting for the rest of the session.
  static constexpr double CONFIRMATION_TIMEOUT = 3 * RETRY_INTERVAL;
  static constexpr std::size_t MAX_ID_LENGTH = 64;
  static constexpr std::int64_t MAX_APP_ID = 4294967295;

  // Without a backend the installed binding is taken at `initialize`.
  explicit SteamPlatformServices(std::int64_t application_id = 0,
                                 std::shared_ptr<StorefrontBackend> backend = nullptr);

  bool initialize() override;
  void unlock_achievement(const std::string& id) override;
  void set_stat(const std::string& id, std::int64_t value) override;
  bool is_available() const override;
  std::string platform_name() const override { return "Steam"; }
  void poll(double delta) override;

  static bool is_accepted_id(const std::string& id);

  std::int64_t app_id;
  // The latest problem, for diagnosis only; empty after a confirmed store.
  std::string last_error;

  const std::vector<std::string>& pending_unlocks() const { return _pending_unlocks; }
  const std::vector<std::pair<std::string, std::int64_t>>& pending_stats() const { return _pending_stats; }
  bool awaiting_confirmation() const { return _waiting; }
  double remaining_wait() const { return _remaining_wait; }

 private:
  void on_stats_stored(std::int64_t game_id, std::int64_t result);
  void retry(const std::string& message);
  bool queue_empty() const { return _pending_unlocks.empty() && _pending_stats.empty(); }

  std::shared_ptr<StorefrontBackend> _owned;
  std::weak_ptr<StorefrontBackend> _backend;
  bool _initialized = false;
  bool _available = false;
  std::vector<std::string> _pending_unlocks;
  std::vector<std::pair<std::string, std::int64_t>> _pending_stats;
  std::vector<std::string> _confirmed_unlocks;
  std::vector<std::pair<std::string, std::int64_t>> _confirmed_stats;
  std::vector<std::string> _sent_unlocks;
  std::vector<std::pair<std::string, std::int64_t>> _sent_stats;
  bool _waiting = false;
  double _remaining_wait = 0.0;
  double _waiting_seconds = 0.0;
  ScopedConnection _confirmation;
};

}  // namespace brotelia
