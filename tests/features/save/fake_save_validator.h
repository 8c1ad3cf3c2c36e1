#pragma once
// A small stand-in for the save codec: the few checks and messages the store's behaviour depends on,
// with a gate that can hold the writer thread's copy inside `validate` so tests never sleep.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/json.h"
#include "core/text.h"
#include "features/save/save_validator.h"

namespace brotelia {

class WriterGate {
 public:
  void close() {
    std::lock_guard lock(_mutex);
    _open = false;
  }
  void open() {
    {
      std::lock_guard lock(_mutex);
      _open = true;
    }
    _changed.notify_all();
  }
  void pass() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _open; });
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _open = true;
};

class FakeSaveValidator : public SaveValidator {
 public:
  FakeSaveValidator() : _gate(std::make_shared<WriterGate>()) {}

  SaveCheck check(const Json& data) override {
    if (_is_worker_copy) _gate->pass();
    threads.push_back(std::this_thread::get_id());
    if (!data.is_object()) return SaveCheck::invalid(tr("Formato de salvamento inválido."));
    const Json* version = find_field(data, "schema_version");
    if (version == nullptr || !is_integer_in(*version, 0, 2147483647))
      return SaveCheck::invalid(tr("Metadados de versão inválidos."));
    if (*as_integer(*version) != 22) return SaveCheck::incompatible(tr("Versão de salvamento incompatível."));
    if (const Json* game = find_field(data, "game_version"); game != nullptr) {
      if (!game->is_string() || game->get<std::string>().size() > 128)
        return SaveCheck::incompatible(tr("Versão do jogo inválida."));
    }
    if (const Json* layout = find_field(data, "layout"); layout == nullptr || *layout != "island") {
      return SaveCheck::incompatible(tr("Layout da fazenda incompatível."));
    }
    if (const Json* coins = find_field(data, "coins");
        coins != nullptr && !is_integer_in(*coins, 0, 2147483647)) {
      return SaveCheck::invalid(tr("Moedas inválidas."));
    }
    return SaveCheck::valid();
  }

  std::unique_ptr<SaveValidator> worker_copy() const override {
    auto copy = std::make_unique<FakeSaveValidator>();
    copy->_gate = _gate;
    copy->_is_worker_copy = true;
    ++worker_copies;
    return copy;
  }

  // Holds every worker copy made from now on at its next `validate` until opened.
  WriterGate& gate() { return *_gate; }

  // Threads this validator ran on; the main validator must only ever see the main thread.
  std::vector<std::thread::id> threads;
  mutable int worker_copies = 0;

 private:
  std::shared_ptr<WriterGate> _gate;
  bool _is_worker_copy = false;
};

// A snapshot the fake accepts; `coins` tells snapshots apart.
inline Json farm_snapshot(int coins) {
  Json data = Json::object();
  data["schema_version"] = 22;
  data["layout"] = "island";
  data["coins"] = coins;
  return data;
}

}  // namespace brotelia
