#pragma once
// The storefront binding as the game calls it. A binding registers one with `install` when it is
// present; none exists in builds without a storefront, and tests script their own.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"

namespace brotelia {

class StorefrontBackend {
 public:
  enum class Call {
    INIT,
    IS_RUNNING,
    APP_ID,
    RUN_CALLBACKS,
    SET_ACHIEVEMENT,
    SET_STAT,
    GET_STAT,
    STORE_STATS
  };
  // Every call the services need, in the order they are checked.
  static constexpr std::array<Call, 8> REQUIRED = {Call::INIT,          Call::IS_RUNNING,      Call::APP_ID,
                                                   Call::RUN_CALLBACKS, Call::SET_ACHIEVEMENT, Call::SET_STAT,
                                                   Call::GET_STAT,      Call::STORE_STATS};
  static std::string_view call_name(Call call);

  // The process-wide binding, held weakly: it may go away while the game runs.
  static void install(std::weak_ptr<StorefrontBackend> backend);
  static std::shared_ptr<StorefrontBackend> installed();

  virtual ~StorefrontBackend() = default;

  // Whether this binding offers a call, and the store confirmation event.
  virtual bool offers(Call call) const = 0;
  virtual bool offers_store_confirmation() const = 0;

  // The status of the start-up (0 on success); none when the binding gave no status.
  virtual std::optional<std::int64_t> init(std::int64_t app_id) = 0;
  virtual std::int64_t app_id() = 0;
  virtual bool is_running() = 0;
  // Delivers pending binding events, among them `stats_stored`.
  virtual void run_callbacks() = 0;
  virtual bool set_achievement(const std::string& id) = 0;
  virtual bool set_stat(const std::string& name, std::int64_t value) = 0;
  virtual std::int64_t get_stat(const std::string& name) = 0;
  // True when the store request was issued; its outcome arrives later as `stats_stored`.
  virtual bool store_stats() = 0;

  // (game id, result): result 1 means stored.
  Signal<std::int64_t, std::int64_t> stats_stored;
};

}  // namespace brotelia
