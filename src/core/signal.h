#pragma once
// Events of the rule systems. Listeners run in connection order; a listener may disconnect itself or
// others while an emission is under way (a disconnected listener is not called again).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace brotelia {

class ScopedConnection;

namespace detail {
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

// A handle to one listener; disconnecting after the signal died is harmless.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
  void disconnect() {
    if (auto core = _core.lock()) core->disconnect(_id);
    _core.reset();
  }
  bool connected() const { return !_core.expired(); }

 private:
  std::weak_ptr<detail::SignalCore> _core;
  std::uint64_t _id = 0;
};

// Disconnects when it goes out of scope, so a replaced owner leaves no dangling listener.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : _c(std::move(c)) {}  // NOLINT: implicit on purpose
  ScopedConnection(ScopedConnection&& o) noexcept : _c(std::move(o._c)) { o._c = Connection(); }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      _c.disconnect();
      _c = std::move(o._c);
      o._c = Connection();
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { _c.disconnect(); }
  void disconnect() { _c.disconnect(); }

 private:
  Connection _c;
};

template <typename... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Signal() : _core(std::make_shared<Core>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Connection connect(Slot slot) {
    std::uint64_t id = ++_core->next_id;
    _core->slots.push_back({id, std::make_shared<Slot>(std::move(slot))});
    return Connection(_core, id);
  }

  void emit(Args... args) const {
    // Snapshot the ids so listeners connected during the emission wait for the next one.
    std::shared_ptr<Core> core = _core;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Slot>>> current;
    current.reserve(core->slots.size());
    for (auto& e : core->slots) current.emplace_back(e.id, e.slot);
    for (auto& [id, slot] : current) {
      if (core->contains(id)) (*slot)(args...);
    }
  }

  void operator()(Args... args) const { emit(args...); }
  std::size_t listener_count() const { return _core->slots.size(); }
  void disconnect_all() { _core->slots.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Slot> slot;
  };
  struct Core : detail::SignalCore {
    std::vector<Entry> slots;
    std::uint64_t next_id = 0;
    void disconnect(std::uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if (it->id == id) {
          slots.erase(it);
          return;
        }
      }
    }
    bool contains(std::uint64_t id) const {
      for (auto& e : slots)
        if (e.id == id) return true;
      return false;
    }
  };
  std::shared_ptr<Core> _core;
};

}  // namespace brotelia
