/*
 * Drives the platform services against a scripted backend instead of a real client. Statistics and
 * unlocks wait in queues; `poll` moves time forward, sends what is due and takes in the answers
 * that the backend hands out from `run_callbacks`. An entry leaves its queue only when a
 * confirmation with result 1 for the service's own app id arrives, so a send usually needs one
 * more poll to settle. Time is just the sum of the values given to `poll`, so minutes pass without
 * sleeping. The installed backend is shared by the whole process, and a test that installs one has
 * to clear it again. The last tests put the achievement ledger and its bridge in front of the same
 * service.
 */
#include "features/platform/platform_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "features/platform/achievements.h"
#include "features/platform/null_platform_services.h"
#include "features/platform/platform_achievement_bridge.h"
#include "features/platform/steam_platform_services.h"
#include "scripted_storefront.h"

namespace brotelia {
namespace {

using testing::ScriptedStorefront;
using Call = StorefrontBackend::Call;

// The provider is compared with case, so "Steam" and the empty string fall back to the offline
// service just as "null" does, and Android falls back even with "steam".
TEST(PlatformServicesChoice, StorefrontOnlyOnADesktopThatSelectsIt) {
  struct Case {
    const char* os;
    const char* provider;
    bool storefront;
  };
  const Case cases[] = {{"Linux", "steam", true},    {"Windows", "steam", true}, {"macOS", "steam", true},
                        {"Android", "steam", false}, {"Linux", "null", false},   {"Linux", "Steam", false},
                        {"Linux", "", false}};
  for (const Case& c : cases) {
    // The third value is the app id; 7 has to reach `app_id` unchanged, before any call to
    // `initialize`.
    auto services = PlatformServices::create_default({c.os, c.provider, 7});
    auto* storefront = dynamic_cast<SteamPlatformServices*>(services.get());
    EXPECT_EQ(storefront != nullptr, c.storefront) << c.os << " " << c.provider;
    if (storefront != nullptr) {
      EXPECT_EQ(storefront->app_id, 7);
    } else {
      // The offline service initializes with success yet is not available, so a true result from
      // `initialize` does not prove that a storefront is present.
      EXPECT_TRUE(services->initialize());
      EXPECT_FALSE(services->is_available());
      EXPECT_EQ(services->platform_name(), "Offline");
    }
  }
}

// Each case spoils one thing before the first `initialize`, then checks that the failure sticks.
TEST(PlatformServicesInitialize, EveryFaultIsRecordedAndFinal) {
  struct Case {
    const char* name;
    std::function<void(ScriptedStorefront&)> script;
    std::int64_t app_id;
    std::string error;
  };
  // An empty error marks a failure that leaves no message: an id of -1, an id of 4294967296 (one
  // more than 32 unsigned bits can hold), a reported id of 0, and a stopped client. App id 0 is
  // itself accepted and means that the reported id is used.
  const Case cases[] = {
      {"missing call", [](ScriptedStorefront& b) { b.missing.insert(Call::GET_STAT); }, 0,
       "API Vaporlink incompatível: get_stat"},
      {"first missing call",
       [](ScriptedStorefront& b) {
         // `missing` is a set, so the order written here is lost. Only one missing call is named,
         // and it is `is_running` although `STORE_STATS` is written first.
         b.missing = {Call::STORE_STATS, Call::IS_RUNNING};
       },
       0, "API Vaporlink incompatível: is_running"},
      {"no confirmation", [](ScriptedStorefront& b) { b.confirmation_event = false; }, 0,
       "Vaporlink não oferece confirmação de estatísticas."},
      {"no status", [](ScriptedStorefront& b) { b.init_status.reset(); }, 0,
       "Não foi possível inicializar a Steam."},
      {"failed status", [](ScriptedStorefront& b) { b.init_status = 2; }, 0,
       "Não foi possível inicializar a Steam."},
      {"negative id", [](ScriptedStorefront&) {}, -1, ""},
      {"id too large", [](ScriptedStorefront&) {}, 4294967296, ""},
      {"no running app", [](ScriptedStorefront& b) { b.reported_app_id = 0; }, 0, ""},
      {"client not running", [](ScriptedStorefront& b) { b.running = false; }, 0, ""},
  };
  for (const Case& c : cases) {
    auto backend = std::make_shared<ScriptedStorefront>();
    c.script(*backend);
    SteamPlatformServices services(c.app_id, backend);
    EXPECT_FALSE(services.initialize()) << c.name;
    EXPECT_EQ(services.last_error, c.error) << c.name;
    // Nothing is ever sent afterwards, whatever the binding does now.
    backend->running = true;
    // In the "no running app" and "client not running" cases this state removes the very cause of
    // the failure, so the second `initialize` can only fail because the first result was
    // remembered.
    backend->reported_app_id = 480;
    EXPECT_FALSE(services.initialize()) << c.name;
    services.unlock_achievement("first_harvest");
    services.poll(5.0);
    // The log holds achievement, stat and store calls but not `init`, so it stays empty even
    // though `initialize` reached the backend in some cases.
    EXPECT_TRUE(backend->log.empty()) << c.name;
  }

  // Finds no backend only while the installed slot is empty, which is why a test that fills the
  // slot must empty it again.
  SteamPlatformServices without_binding;
  EXPECT_FALSE(without_binding.initialize());
  EXPECT_EQ(without_binding.last_error, "Vaporlink não está instalado.");
}

TEST(PlatformServicesInitialize, TakesTheIdTheStorefrontReportsAndTheInstalledBinding) {
  auto backend = std::make_shared<ScriptedStorefront>();
  StorefrontBackend::install(backend);
  // With no arguments the app id is 0 and the backend is the installed one. `init` receives that
  // 0, and the service then adopts 480 from the backend.
  SteamPlatformServices services;
  EXPECT_TRUE(services.initialize());
  EXPECT_EQ(backend->init_app_id, 0);
  EXPECT_EQ(services.app_id, 480);
  EXPECT_TRUE(services.is_available());
  EXPECT_EQ(services.platform_name(), "Steam");
  // A binding that goes away, or a client that stops, makes the service unavailable.
  backend->running = false;
  EXPECT_FALSE(services.is_available());
  backend->running = true;
  // Drops the test's owning pointer while `running` is true again. The service must now be
  // unavailable, so neither it nor the installed slot may keep the backend alive.
  backend.reset();
  EXPECT_FALSE(services.is_available());
  StorefrontBackend::install({});
}

// Gives each test a fresh backend and a service that is already initialized. The id 480 equals the
// backend's default reported id, so a plain `confirm(1)` is meant for this service.
class StorefrontQueueTest : public ::testing::Test {
 protected:
  // Must stay above `services`, whose initializer uses it.
  std::shared_ptr<ScriptedStorefront> backend = std::make_shared<ScriptedStorefront>();
  SteamPlatformServices services{480, backend};

  void SetUp() override { ASSERT_TRUE(services.initialize()); }
  // Frames of `step` seconds for `seconds` seconds.
  void run(double seconds, double step = 0.5) {
    // The small margin absorbs rounding in the summed steps, which could otherwise add one poll.
    // `run(119.5)` makes 239 polls of 0.5 s.
    for (double t = 0; t < seconds - 1e-9; t += step) services.poll(step);
  }
};

TEST_F(StorefrontQueueTest, IdentifiersAndValuesThatAreIgnored) {
  // One character over the limit; the 64-character name further down is accepted. The other
  // rejected forms are a leading digit, a hyphen and an empty name.
  const std::string too_long(65, 'a');
  for (const std::string& id :
       {too_long, std::string("9lives"), std::string("gold-harvest"), std::string()}) {
    services.set_stat(id, 3);
    services.unlock_achievement(id);
  }
  services.set_stat(std::string(64, 'a'), 1);
  services.set_stat("sold", -1);
  services.set_stat("harvested", Achievements::MAX_VALUE + 1);
  EXPECT_TRUE(services.pending_unlocks().empty());
  // Only the 64-character name got in: -1 and a value one above `MAX_VALUE` are dropped, not
  // clamped.
  ASSERT_EQ(services.pending_stats().size(), 1u);

  services.set_stat("harvested", 0);  // never seen counts as -1, so 0 is queued
  services.set_stat("harvested", 0);
  services.set_stat("harvested", 4);
  services.set_stat("harvested", 3);
  ASSERT_EQ(services.pending_stats().size(), 2u);
  // A name has one entry that can only rise: 0, 0, 4 and 3 leave a single harvested=4.
  EXPECT_EQ(services.pending_stats()[1], (std::pair<std::string, std::int64_t>{"harvested", 4}));
}

TEST_F(StorefrontQueueTest, StatisticsWaitTwoMinutesAndAnUnlockCutsTheWait) {
  services.set_stat("harvested", 5);
  // Stops half a second short of the 120 s wait, so the next poll of 0.5 s is the one that sends.
  run(119.5);
  EXPECT_TRUE(backend->log.empty());
  run(0.5);
  EXPECT_EQ(backend->log, (std::vector<std::string>{"stat harvested=5", "store"}));

  backend->log.clear();
  services.set_stat("harvested", 6);
  run(10.0);
  // Only 10 of the 120 s have passed, so the send that follows is due to this unlock. It takes the
  // waiting statistic along: statistics first, then achievements, then one store call for the
  // batch.
  services.unlock_achievement("first_harvest");
  run(1.0);
  EXPECT_EQ(backend->log,
            (std::vector<std::string>{"stat harvested=6", "achievement first_harvest", "store"}));
  // Confirmed at the next frame: neither is queued again.
  services.poll(0.0);
  services.unlock_achievement("first_harvest");
  services.set_stat("harvested", 6);
  EXPECT_TRUE(services.pending_unlocks().empty());
  EXPECT_TRUE(services.pending_stats().empty());
  EXPECT_TRUE(services.last_error.empty());
}

TEST_F(StorefrontQueueTest, TheStorefrontsHigherValueIsKept) {
  backend->stats["harvested"] = 50;
  services.set_stat("harvested", 5);
  // Makes the queue go out within the next second instead of after two minutes, so the 5 meets the
  // stored 50 during this short run.
  services.unlock_achievement("x");
  run(1.0);
  EXPECT_EQ(backend->stats["harvested"], 50);
}

TEST_F(StorefrontQueueTest, RefusalsRetryTheWholeQueueAfterThirtySeconds) {
  struct Case {
    const char* name;
    std::function<void(ScriptedStorefront&, bool)> refuse;
    std::string error;
  };
  const Case cases[] = {
      {"statistic", [](ScriptedStorefront& b, bool on) { b.accept_stats = !on; },
       "A Steam recusou uma estatística."},
      {"unlock", [](ScriptedStorefront& b, bool on) { b.accept_achievements = !on; },
       "A Steam recusou uma conquista."},
      {"store", [](ScriptedStorefront& b, bool on) { b.accept_store = !on; },
       "A Steam não confirmou o envio."},
      {"negative confirmation", [](ScriptedStorefront& b, bool on) { b.auto_confirm = on ? 2 : 1; },
       "A Steam não armazenou as conquistas; nova tentativa pendente."},
  };
  for (const Case& c : cases) {
    auto binding = std::make_shared<ScriptedStorefront>();
    SteamPlatformServices subject(480, binding);
    ASSERT_TRUE(subject.initialize());
    subject.set_stat("harvested", 5);
    subject.unlock_achievement("first_harvest");
    // Switched on only after `initialize` and queuing, so the send itself is what fails.
    c.refuse(*binding, true);
    subject.poll(1.0);
    subject.poll(0.0);  // delivers a confirmation queued by the store request
    EXPECT_EQ(subject.last_error, c.error) << c.name;
    // Both entries stay queued even when just one was refused. In the "unlock" case the statistic
    // had already been accepted, yet it is kept and sent again with the rest.
    EXPECT_EQ(subject.pending_unlocks().size(), 1u) << c.name;
    EXPECT_EQ(subject.pending_stats().size(), 1u) << c.name;
    c.refuse(*binding, false);
    // Read rather than assumed, because the cases fail at different steps and need not have
    // reached the store call.
    int stores = binding->stores;
    // 29 s must not retry; the next second completes the 30 s. The polls of 0.0 deliver
    // confirmations without moving this timer.
    for (int i = 0; i < 29; ++i) subject.poll(1.0);
    EXPECT_EQ(binding->stores, stores) << c.name;
    subject.poll(1.0);
    subject.poll(0.0);
    EXPECT_EQ(binding->stores, stores + 1) << c.name;
    EXPECT_TRUE(subject.pending_unlocks().empty()) << c.name;
    EXPECT_TRUE(subject.pending_stats().empty()) << c.name;
    EXPECT_TRUE(subject.last_error.empty()) << c.name;
    EXPECT_EQ(binding->achievements.count("first_harvest"), 1u) << c.name;
  }
}

TEST_F(StorefrontQueueTest, ConfirmationsForAnotherGameOrWhenNothingIsAwaitedChangeNothing) {
  // From here on only explicit `confirm` calls answer a store request, which lets the test pick
  // the moment and the game id.
  backend->auto_confirm.reset();
  // This event is still queued when the polls begin. It has to be taken in before the unlock is
  // sent, or it would pass for the answer to that send.
  backend->confirm(1);  // nothing awaited yet
  services.unlock_achievement("a");
  run(1.0);
  EXPECT_TRUE(services.awaiting_confirmation());
  // 999 is not the service's id 480, so the batch stays queued and awaited.
  backend->confirm(1, 999);
  services.poll(0.5);
  EXPECT_TRUE(services.awaiting_confirmation());
  EXPECT_EQ(services.pending_unlocks().size(), 1u);
  backend->confirm(1);
  services.poll(0.5);
  EXPECT_FALSE(services.awaiting_confirmation());
  EXPECT_TRUE(services.pending_unlocks().empty());
}

TEST_F(StorefrontQueueTest, AValueRaisedWhileItsBatchAwaitsConfirmationStaysPending) {
  backend->auto_confirm.reset();
  services.set_stat("harvested", 5);
  services.unlock_achievement("a");
  run(1.0);
  // The batch under way carried 5. Its confirmation settles only that value, so the 7 must survive
  // it.
  services.set_stat("harvested", 7);
  backend->confirm(1);
  services.poll(0.5);
  ASSERT_EQ(services.pending_stats().size(), 1u);
  EXPECT_EQ(services.pending_stats()[0].second, 7);
  // 6 is below the pending 7.
  services.set_stat("harvested", 6);
  EXPECT_EQ(services.pending_stats()[0].second, 7);
  // The 7 waits a nearly full new interval after the confirmation; the 1 s margin covers the poll
  // that delivered it.
  EXPECT_GT(services.remaining_wait(), SteamPlatformServices::STAT_INTERVAL - 1.0);
}

TEST_F(StorefrontQueueTest, AConfirmationThatNeverComesDoesNotSilenceReporting) {
  backend->auto_confirm.reset();
  services.unlock_achievement("a");
  run(1.0);
  ASSERT_EQ(backend->stores, 1);
  // 30 s without an answer sets the message but sends nothing: unlike a refusal, an open request
  // is not repeated after the retry interval.
  run(30.0);
  EXPECT_EQ(services.last_error, "Aguardando confirmação da Steam; progresso local preservado.");
  EXPECT_EQ(backend->stores, 1);
  // After a few retry intervals the queue goes out again, and a confirmation of that send lands.
  run(SteamPlatformServices::CONFIRMATION_TIMEOUT - 30.0);
  EXPECT_EQ(backend->stores, 2);
  backend->confirm(1);
  services.poll(0.5);
  EXPECT_TRUE(services.pending_unlocks().empty());
  EXPECT_TRUE(services.last_error.empty());
}

TEST_F(StorefrontQueueTest, PollIgnoresBadFrameTimesAndAStoppedClient) {
  services.unlock_achievement("a");
  services.poll(-1.0);
  // NaN added to a timer would make its later comparisons false for good, and infinity would end a
  // wait at once. The single store at the end shows that neither was taken in.
  services.poll(std::nan(""));
  services.poll(std::numeric_limits<double>::infinity());
  backend->running = false;
  // While the client is stopped the unlock stays queued. It goes out once the client runs again,
  // with no second `initialize`.
  services.poll(5.0);
  EXPECT_EQ(backend->stores, 0);
  backend->running = true;
  services.poll(1.0);
  EXPECT_EQ(backend->stores, 1);
}

// Writes down each call as text and filters nothing, so the bridge's order and repeats can be
// compared directly.
class RecordingServices : public PlatformServices {
 public:
  std::vector<std::string> calls;
  void unlock_achievement(const std::string& id) override { calls.push_back("unlock " + id); }
  void set_stat(const std::string& id, std::int64_t value) override {
    calls.push_back("stat " + id + "=" + std::to_string(value));
  }
};

TEST(PlatformAchievementBridge, ReportsTheLedgerThenFollowsItUntilDetached) {
  Achievements ledger;
  ASSERT_FALSE(ledger.catalog->definitions.empty());
  std::string first_id = ledger.catalog->definitions.front()->id;
  std::string statistic = ledger.catalog->definitions.front()->statistic;
  // Recording exactly the target unlocks the first definition, so the ledger already holds a value
  // and an unlock before the bridge exists.
  ASSERT_TRUE(ledger.record(statistic, ledger.catalog->definitions.front()->target));
  ASSERT_TRUE(ledger.is_unlocked(first_id));

  auto services = std::make_shared<RecordingServices>();
  PlatformAchievementBridge bridge(services, ledger);
  // The constructor reports the whole ledger: one line for each statistic, zeros included, then
  // the unlocks. The first unlock is therefore found at index `STATISTICS.size()`.
  ASSERT_EQ(services->calls.size(), Achievements::STATISTICS.size() + ledger.unlocked_ids().size());
  EXPECT_EQ(services->calls[0], "stat harvested=" + std::to_string(ledger.value("harvested")));
  EXPECT_EQ(services->calls[Achievements::STATISTICS.size()], "unlock " + ledger.unlocked_ids().front());

  services->calls.clear();
  ledger.record("sold", 3);
  ASSERT_FALSE(services->calls.empty());
  // Only the first call is compared, as recording a value may also report unlocks.
  EXPECT_EQ(services->calls.front(), "stat sold=3");
  bridge.detach();
  // A second detach must change nothing.
  bridge.detach();
  services->calls.clear();
  ledger.record("sold", 3);
  EXPECT_TRUE(services->calls.empty());
}

TEST(PlatformAchievementBridge, AFreshLedgerAfterANewGameNeverLowersTheStorefront) {
  auto backend = std::make_shared<ScriptedStorefront>();
  auto services = std::make_shared<SteamPlatformServices>(480, backend);
  ASSERT_TRUE(services->initialize());
  {
    Achievements ledger;
    ledger.record("harvested", 12);
    PlatformAchievementBridge bridge(services, ledger);
    for (int i = 0; i < 240; ++i) services->poll(1.0);
    ASSERT_EQ(backend->stats["harvested"], 12);
    bridge.detach();
  }
  Achievements fresh;
  PlatformAchievementBridge bridge(services, fresh);
  // The new bridge reports zeros, but the service remembers what it sent for the earlier ledger,
  // 12 harvested among it, and queues only values above that. The 1 recorded next is dropped for
  // the same reason.
  EXPECT_TRUE(services->pending_stats().empty());
  fresh.record("harvested", 1);
  EXPECT_TRUE(services->pending_stats().empty());
}

}  // namespace
}  // namespace brotelia
