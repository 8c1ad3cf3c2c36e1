#pragma once
// A storefront binding scripted by the test: which calls it offers, what each answers, the values it
// holds, and the store confirmations it delivers at the next `run_callbacks`. Every call is logged.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/platform/storefront_backend.h"

namespace brotelia::testing {

class ScriptedStorefront : public StorefrontBackend {
 public:
  std::set<Call> missing;
  bool confirmation_event = true;
  std::optional<std::int64_t> init_status = 0;
  std::int64_t reported_app_id = 480;
  bool running = true;
  bool accept_stats = true;
  bool accept_achievements = true;
  bool accept_store = true;
  // Confirms each store request at once with this result; none leaves it unanswered.
  std::optional<std::int64_t> auto_confirm = 1;

  std::map<std::string, std::int64_t> stats;
  std::set<std::string> achievements;
  std::vector<std::string> log;
  std::vector<std::pair<std::int64_t, std::int64_t>> queued_events;
  std::optional<std::int64_t> init_app_id;
  int stores = 0;

  void confirm(std::int64_t result, std::optional<std::int64_t> game_id = std::nullopt) {
    queued_events.emplace_back(game_id.value_or(reported_app_id), result);
  }

  bool offers(Call call) const override { return missing.count(call) == 0; }
  bool offers_store_confirmation() const override { return confirmation_event; }
  std::optional<std::int64_t> init(std::int64_t app_id) override {
    init_app_id = app_id;
    return init_status;
  }
  std::int64_t app_id() override { return reported_app_id; }
  bool is_running() override { return running; }
  void run_callbacks() override {
    auto events = std::move(queued_events);
    queued_events.clear();
    for (auto [game, result] : events) stats_stored.emit(game, result);
  }
  bool set_achievement(const std::string& id) override {
    log.push_back("achievement " + id);
    if (accept_achievements) achievements.insert(id);
    return accept_achievements;
  }
  bool set_stat(const std::string& name, std::int64_t value) override {
    log.push_back("stat " + name + "=" + std::to_string(value));
    if (accept_stats) stats[name] = value;
    return accept_stats;
  }
  std::int64_t get_stat(const std::string& name) override {
    auto it = stats.find(name);
    return it == stats.end() ? 0 : it->second;
  }
  bool store_stats() override {
    ++stores;
    log.push_back("store");
    if (accept_store && auto_confirm) confirm(*auto_confirm);
    return accept_store;
  }
};

}  // namespace brotelia::testing
