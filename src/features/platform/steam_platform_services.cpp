/*
 * Queues unlocks and raised statistics, and hands them to the storefront backend from poll, which
 * does nothing until initialize has succeeded and must then be called regularly. A batch is copied
 * from the pending lists to the sent ones, and on_stats_stored moves it to the confirmed lists
 * when the store succeeds. Entries stay pending until then, so a refusal or a timeout loses
 * nothing. The _waiting flag keeps a single batch outstanding, and the confirmed lists, held in
 * memory, filter out repeats.
 */
#include "features/platform/steam_platform_services.h"

#include <algorithm>
#include <cmath>

#include "core/identifier.h"
#include "features/platform/achievements.h"
#include "features/platform/storefront_backend.h"

namespace brotelia {
namespace {

using StatList = std::vector<std::pair<std::string, std::int64_t>>;

bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// -1 for a statistic never seen, so a first report of 0 counts as a rise.
std::int64_t stat_value(const StatList& list, const std::string& id) {
  for (const auto& [name, value] : list)
    if (name == id) return value;
  return -1;
}

void set_value(StatList& list, const std::string& id, std::int64_t value) {
  for (auto& entry : list) {
    if (entry.first == id) {
      entry.second = value;
      return;
    }
  }
  list.emplace_back(id, value);
}

}  // namespace

SteamPlatformServices::SteamPlatformServices(std::int64_t application_id,
                                             std::shared_ptr<StorefrontBackend> backend)
    : app_id(application_id), _owned(std::move(backend)) {
  _backend = _owned;
}

bool SteamPlatformServices::is_accepted_id(const std::string& id) {
  return is_identifier_shaped(id, MAX_ID_LENGTH);
}

bool SteamPlatformServices::initialize() {
  if (_initialized) return is_available();
  // Set before any check, so the first call decides for the life of the object: a failed start is
  // not attempted again.
  _initialized = true;
  if (!_owned) _backend = StorefrontBackend::installed();
  // The lock holds the backend for this call only. An installed binding may go away later, which
  // is why is_available and poll lock again.
  std::shared_ptr<StorefrontBackend> backend = _backend.lock();
  if (!backend) {
    last_error = "Vaporlink não está instalado.";
    return false;
  }
  for (StorefrontBackend::Call call : StorefrontBackend::REQUIRED) {
    if (!backend->offers(call)) {
      last_error = "API Vaporlink incompatível: " + std::string(StorefrontBackend::call_name(call));
      return false;
    }
  }
  if (!backend->offers_store_confirmation()) {
    last_error = "Vaporlink não oferece confirmação de estatísticas.";
    return false;
  }
  if (app_id < 0 || app_id > MAX_APP_ID) return false;
  if (backend->init(app_id).value_or(-1) != 0) {
    last_error = "Não foi possível inicializar a Steam.";
    return false;
  }
  // The backend's id replaces the requested one, because on_stats_stored compares incoming events
  // with it.
  app_id = backend->app_id();
  _available = app_id > 0 && backend->is_running();
  if (_available) {
    _confirmation = backend->stats_stored.connect(
        [this](std::int64_t game_id, std::int64_t result) { on_stats_stored(game_id, result); });
  }
  return _available;
}

bool SteamPlatformServices::is_available() const {
  if (!_available) return false;
  std::shared_ptr<StorefrontBackend> backend = _backend.lock();
  return backend && backend->is_running();
}

void SteamPlatformServices::unlock_achievement(const std::string& id) {
  if (!is_accepted_id(id) || contains(_confirmed_unlocks, id) || contains(_pending_unlocks, id)) return;
  _pending_unlocks.push_back(id);
  // Only ever shortens the wait: 80 s left becomes 1 s, while 0.4 s left stays 0.4 s.
  _remaining_wait = std::min(_remaining_wait, 1.0);
}

void SteamPlatformServices::set_stat(const std::string& id, std::int64_t value) {
  if (!is_accepted_id(id) || value < 0 || value > Achievements::MAX_VALUE) return;
  if (value <= stat_value(_confirmed_stats, id) || value <= stat_value(_pending_stats, id)) return;
  // Read before the insert, so that only the first entry starts the interval. With statistics
  // raised at 0 s and 50 s, both go out at 120 s; later updates cannot postpone the batch.
  bool was_empty = queue_empty();
  set_value(_pending_stats, id, value);
  if (was_empty) _remaining_wait = STAT_INTERVAL;
}

void SteamPlatformServices::retry(const std::string& message) {
  last_error = message;
  _waiting = false;
  _remaining_wait = RETRY_INTERVAL;
}

void SteamPlatformServices::poll(double delta) {
  if (!std::isfinite(delta) || delta < 0.0 || !is_available()) return;
  std::shared_ptr<StorefrontBackend> backend = _backend.lock();
  // This may run on_stats_stored before it returns, so the waiting state and the remaining wait
  // are examined only afterwards.
  backend->run_callbacks();
  _remaining_wait = std::max(0.0, _remaining_wait - delta);
  if (_waiting) {
    _waiting_seconds += delta;
    if (_waiting_seconds < CONFIRMATION_TIMEOUT) {
      if (_waiting_seconds >= RETRY_INTERVAL)
        last_error = "Aguardando confirmação da Steam; progresso local preservado.";
      return;
    }
    // Given up: the batch is still pending and goes out again below.
    _waiting = false;
  }
  if (_remaining_wait > 0.0 || queue_empty()) return;

  // Copies, because new unlocks and higher values may join the pending lists before the
  // confirmation arrives.
  _sent_stats = _pending_stats;
  _sent_unlocks = _pending_unlocks;
  for (const auto& [name, value] : _sent_stats) {
    std::int64_t on_platform = backend->get_stat(name);
    // Avoids lowering the platform's value: 40 here against 55 there sends 55.
    if (backend->set_stat(name, std::max(value, on_platform)) != true) {
      retry("A Steam recusou uma estatística.");
      return;
    }
  }
  for (const std::string& id : _sent_unlocks) {
    if (backend->set_achievement(id) != true) {
      retry("A Steam recusou uma conquista.");
      return;
    }
  }
  // Set before the request: on_stats_stored ignores events while this is false, so a confirmation
  // signalled during the call would be dropped.
  _waiting = true;
  _waiting_seconds = 0.0;
  if (backend->store_stats() != true) retry("A Steam não confirmou o envio.");
}

void SteamPlatformServices::on_stats_stored(std::int64_t game_id, std::int64_t result) {
  if (game_id != app_id || !_waiting) return;
  if (result != 1) {
    retry("A Steam não armazenou as conquistas; nova tentativa pendente.");
    return;
  }
  for (const std::string& id : _sent_unlocks) {
    if (!contains(_confirmed_unlocks, id)) _confirmed_unlocks.push_back(id);
    std::erase(_pending_unlocks, id);
  }
  // A pair, not a structured binding: clang (the fuzz build) cannot capture bindings in a lambda yet.
  for (const auto& sent : _sent_stats) {
    set_value(_confirmed_stats, sent.first, sent.second);
    // Drops the entry only when its value is unchanged. If 10 was sent and the statistic rose to
    // 12 meanwhile, 12 stays pending for the next batch.
    std::erase_if(_pending_stats, [&](const auto& entry) { return entry == sent; });
  }
  _sent_unlocks.clear();
  _sent_stats.clear();
  _waiting = false;
  // An unlock queued during the wait follows after 1 s; otherwise the full interval starts again.
  _remaining_wait = _pending_unlocks.empty() ? STAT_INTERVAL : 1.0;
  last_error.clear();
}

}  // namespace brotelia
