/*
 * Exercises the store's background saving, where request_save hands a snapshot to a writer thread
 * and returns at once. One write runs at a time and one more request may wait behind it. The
 * outcome reaches the caller's side when poll or wait_for_pending collects it, which updates
 * last_error, is_protected and writes_completed and raises save_completed with the success flag
 * and the revision. Direct saves, loads and destruction also wait for the running write, but
 * differ in what they do with the waiting request and with events.
 */
#include <gtest/gtest.h>

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "features/save/farm_save_store.h"
#include "features/save/save_store_fixture.h"

namespace brotelia {
namespace {

using Events = std::vector<std::pair<bool, std::int64_t>>;

// The writer thread is held inside its validation by the validator's gate, so a test can queue
// requests while a write is surely running, then release it and wait: no sleeps, no races.
class FarmSaveStoreWriterTest : public SaveStoreTest {
 protected:
  // Call it before request_save, so the writer stops at the gate. Release it before anything that
  // waits for the writer, such as wait_for_pending, write_save, read_save or destroying the store,
  // or that call would wait forever.
  void hold_writer() { validator.gate().close(); }
  void release_writer() { validator.gate().open(); }
};

// The old error text is planted to show that collecting a successful write clears it. Until then
// is_saving stays true and no event is raised.
TEST_F(FarmSaveStoreWriterTest, BackgroundWriteIsCollectedWithItsRevision) {
  auto& s = make_store();
  s.last_error = "antigo";
  hold_writer();
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 41));
  EXPECT_TRUE(s.is_saving());
  s.poll();  // still running: left alone, nothing blocks
  EXPECT_TRUE(s.is_saving());
  EXPECT_TRUE(events.empty());
  release_writer();
  s.wait_for_pending();
  EXPECT_FALSE(s.is_saving());
  EXPECT_EQ(events, (Events{{true, 41}}));
  EXPECT_EQ(s.last_error, "");
  EXPECT_EQ(s.writes_completed, 1);
  EXPECT_EQ(coins_in(primary), 1);
  // The main validator never ran on the writer thread; the thread had its own copy.
  EXPECT_EQ(validator.worker_copies, 1);
  for (auto id : validator.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Request 1 is already running, 2 waits, and 3 takes the place of 2. The replaced request gets no
// event, and the backup holding 1 coin, not 2, shows that it was never written.
TEST_F(FarmSaveStoreWriterTest, OnlyTheNewestQueuedRequestIsWritten) {
  auto& s = make_store();
  hold_writer();
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 1));
  Json caller = farm_snapshot(2);
  ASSERT_TRUE(s.request_save(caller, 2));
  ASSERT_TRUE(s.request_save(farm_snapshot(3), 3));
  caller["coins"] = 999;  // the store took its own copy
  release_writer();
  s.wait_for_pending();
  EXPECT_EQ(events, (Events{{true, 1}, {true, 3}}));
  EXPECT_EQ(coins_in(primary), 3);
  EXPECT_EQ(coins_in(primary + ".bak"), 1);
  EXPECT_EQ(s.writes_completed, 2);
}

// Here the caller changes the snapshot that the running writer is using, while the test above
// changes one that was only queued.
TEST_F(FarmSaveStoreWriterTest, SnapshotIsCopiedBeforeRequestReturns) {
  auto& s = make_store();
  hold_writer();
  Json caller = farm_snapshot(5);
  ASSERT_TRUE(s.request_save(caller, 1));
  caller["coins"] = 6;  // would race with the thread (and show up in the file) without the copy
  release_writer();
  s.wait_for_pending();
  EXPECT_EQ(coins_in(primary), 5);
}

// A single poll both collects the finished write and starts the waiting one, so is_saving is still
// true right after the first event.
TEST_F(FarmSaveStoreWriterTest, PollStartsTheQueuedRequestAfterCollecting) {
  auto& s = make_store();
  hold_writer();
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 1));
  ASSERT_TRUE(s.request_save(farm_snapshot(2), 2));
  release_writer();
  while (events.empty()) s.poll();  // a frame loop
  EXPECT_EQ(events, (Events{{true, 1}}));
  EXPECT_TRUE(s.is_saving());  // the queued one is now running
  s.wait_for_pending();
  EXPECT_EQ(events, (Events{{true, 1}, {true, 2}}));
  EXPECT_EQ(coins_in(primary), 2);
}

// The running write 1 is joined and counted, the waiting 2 is dropped, and then 3 is written
// directly; hence two completed writes and a backup of 1. Neither the joined nor the dropped
// request raises an event, not even at a later wait.
TEST_F(FarmSaveStoreWriterTest, DirectWriteDropsTheQueueAndJoinsWithoutEvents) {
  auto& s = make_store();
  hold_writer();
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 1));
  ASSERT_TRUE(s.request_save(farm_snapshot(2), 2));
  release_writer();
  ASSERT_TRUE(s.write_save(farm_snapshot(3)));
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(s.is_saving());
  EXPECT_EQ(coins_in(primary), 3);
  EXPECT_EQ(coins_in(primary + ".bak"), 1);
  EXPECT_EQ(s.writes_completed, 2);
  s.wait_for_pending();
  EXPECT_TRUE(events.empty());
}

// Unlike a direct save, a load lets the queued request finish too and raises both events. Dropping
// it would return farm 1 although farm 2 had already been accepted.
TEST_F(FarmSaveStoreWriterTest, LoadWaitsForTheRunningAndTheQueuedWrite) {
  auto& s = make_store();
  hold_writer();
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 1));
  ASSERT_TRUE(s.request_save(farm_snapshot(2), 2));
  release_writer();
  auto result = s.read_save();
  EXPECT_EQ(events, (Events{{true, 1}, {true, 2}}));
  EXPECT_EQ(result.status, "ok");
  EXPECT_EQ(canonical_text(result.data), canonical_text(farm_snapshot(2)));
}

TEST_F(FarmSaveStoreWriterTest, PrimaryChangedOnDiskComesBackAsProtectionAndDropsTheQueue) {
  auto& s = make_store();
  ASSERT_TRUE(s.write_save(farm_snapshot(1)));
  put(primary, "[]");
  hold_writer();
  ASSERT_TRUE(s.request_save(farm_snapshot(2), 7));
  ASSERT_TRUE(s.request_save(farm_snapshot(3), 8));
  // Both requests were accepted because the changed file is noticed only by the writer, which is
  // still held. Protection appears on the store once the result is collected.
  EXPECT_FALSE(s.is_protected);
  release_writer();
  s.wait_for_pending();
  EXPECT_EQ(events, (Events{{false, 7}}));  // the dropped request gets no event
  EXPECT_TRUE(s.is_protected);
  EXPECT_EQ(s.last_error, "Arquivo alterado ou inválido. Carregue antes de salvar; original preservado.");
  EXPECT_EQ(contents(primary), "[]");
  EXPECT_FALSE(s.request_save(farm_snapshot(4), 9));
  EXPECT_EQ(s.last_error, "Salvamento protegido. Resolva o arquivo ou confirme Nova fazenda.");
}

// A failed rename does not put the existing file in doubt, so protection stays off and the store
// remains open to another try.
TEST_F(FarmSaveStoreWriterTest, FailedBackgroundWriteKeepsItsMessage) {
  auto& s = make_store();
  files->fail("rename", primary);
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 3));
  s.wait_for_pending();
  EXPECT_EQ(events, (Events{{false, 3}}));
  EXPECT_EQ(s.last_error, "Falha ao substituir o salvamento. Cópia anterior preservada.");
  EXPECT_FALSE(s.is_protected);
  EXPECT_EQ(s.writes_completed, 0);
}

// Revision 2 was accepted while the writer was busy, so when its thread cannot start, the only way
// left to report it is a failed event. Revision 3 finds the store idle, and request_save can
// refuse it directly by returning false.
TEST_F(FarmSaveStoreWriterTest, ThreadThatCannotStartRefusesOrReportsTheQueuedRevision) {
  int starts = 0;
  auto& s = make_store([&starts](std::function<void()> work) {
    // The first start makes a real thread; the second, for the queued request, and later ones
    // throw as the system does when it has no thread to give.
    if (++starts > 1)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(work));
  });
  hold_writer();
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 1));
  ASSERT_TRUE(s.request_save(farm_snapshot(2), 2));
  release_writer();
  s.wait_for_pending();
  EXPECT_EQ(events, (Events{{true, 1}, {false, 2}}));
  EXPECT_EQ(s.last_error, "Falha ao gravar. Salvamento anterior preservado.");
  EXPECT_FALSE(s.request_save(farm_snapshot(3), 3));
  EXPECT_EQ(s.last_error, "Falha ao gravar. Salvamento anterior preservado.");
  EXPECT_FALSE(s.is_saving());
  EXPECT_EQ(coins_in(primary), 1);
}

// The running write is finished, not cut short: farm 1 is in place and no ".tmp" remains. The
// queued farm 2 is discarded, and no event is raised from the store while it is being destroyed.
TEST_F(FarmSaveStoreWriterTest, DestroyingTheStoreJoinsTheWriterAndDropsTheQueue) {
  make_store();
  hold_writer();
  ASSERT_TRUE(store->request_save(farm_snapshot(1), 1));
  ASSERT_TRUE(store->request_save(farm_snapshot(2), 2));
  release_writer();
  store.reset();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(coins_in(primary), 1);
  EXPECT_FALSE(exists(primary + ".tmp"));
}

TEST_F(FarmSaveStoreWriterTest, ListenerMayRequestTheNextSaveFromTheEvent) {
  auto& s = make_store();
  bool again = true;
  s.save_completed.connect([&](bool, std::int64_t) {
    // The exchange lets only the first event ask for another save; otherwise each completion would
    // queue the next and wait_for_pending would not come to an end. The wait also covers the save
    // requested from inside the event.
    if (std::exchange(again, false)) {
      EXPECT_TRUE(s.request_save(farm_snapshot(9), 9));
    }
  });
  ASSERT_TRUE(s.request_save(farm_snapshot(1), 1));
  s.wait_for_pending();
  EXPECT_EQ(events, (Events{{true, 1}, {true, 9}}));
  EXPECT_EQ(coins_in(primary), 9);
}

}  // namespace
}  // namespace brotelia
