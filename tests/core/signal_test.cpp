/*
 * Checks when a signal calls its listeners: in connection order, not after they disconnect, and
 * not in the emission that added them.
 */
#include "core/signal.h"

#include <gtest/gtest.h>

namespace brotelia {
namespace {

TEST(SignalTest, ListenersRunInConnectionOrder) {
  Signal<int> s;
  std::vector<std::string> log;
  s.connect([&](int v) { log.push_back("a" + std::to_string(v)); });
  s.connect([&](int v) { log.push_back("b" + std::to_string(v)); });
  s.emit(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
}

TEST(SignalTest, ScopedConnectionDisconnectsAndOutlivingSignalIsSafe) {
  int calls = 0;
  auto s = std::make_unique<Signal<>>();
  {
    ScopedConnection c = s->connect([&] { ++calls; });
    s->emit();
  }
  s->emit();
  EXPECT_EQ(calls, 1);
  ScopedConnection late = s->connect([&] { ++calls; });
  s.reset();
  late.disconnect();  // the signal is gone: harmless
  EXPECT_EQ(calls, 1);
}

TEST(SignalTest, DisconnectDuringEmissionSkipsLaterListener) {
  Signal<> s;
  int second = 0, added = 0;
  // Declared before the first listener, which captures it by reference and uses it only once the
  // signal is emitted.
  Connection c2;
  s.connect([&] {
    c2.disconnect();
    s.connect([&] { ++added; });
  });
  c2 = s.connect([&] { ++second; });
  s.emit();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(added, 0);  // connected during the emission: waits for the next one
  s.emit();
  // The second emission adds another listener, which has to wait in turn, so the count is 1.
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace brotelia
